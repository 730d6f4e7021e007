#pragma once
// `CloneDataOwnMenuTask`: the menu of the player's own clone (slot 0),
// beside its card: register it as the opponent, upload it to the server
// (which answers with its clone code, shown with the code menu), or give it
// a DNA item. Result 0 when the menu closes.

#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

class CloneDataInfoClass;
class CloneDataItemClass;
class CloneDataNetWindowTask;
class inputOkTask;
class inputOwnCloneCodeTask;

inline constexpr int kOwnMenuEntries = 3;

// Server result codes of a clone upload that ask for the other kind: the
// clone is already registered (603), or not registered yet (604).
inline constexpr std::int32_t kCloneAlreadyRegistered = 603;
inline constexpr std::int32_t kCloneNotRegistered = 604;
// The search's "no such clone".
inline constexpr std::int32_t kCloneNotFound = 801;

// Whether entry 0 to 2 (register, upload, DNA) can be chosen.
bool OwnMenuEntryEnabled(int entry, bool ownReady, bool networkOn);

class CloneDataOwnMenuTask : public PersonalCloneModeTask {
 public:
  CloneDataOwnMenuTask();
  ~CloneDataOwnMenuTask() override;

  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  MenuCursor cursor{};
  CloneDataInfoClass* card = nullptr;
  CloneDataNetWindowTask* netWindow = nullptr;
  CloneDataItemClass* itemWindow = nullptr;
  inputOkTask* messageWindow = nullptr;
  inputOwnCloneCodeTask* codeWindow = nullptr;
  std::int32_t uploadKind = 0;
  std::int32_t requestId = -1;
  // The upload was sent once as the other kind already: a second 603 or
  // 604 ends it as a failure.
  bool flipped = false;

 private:
  void RunRequest(std::int32_t id, std::int32_t next);
  // The finished request's code once its window has answered; -1 before.
  bool WindowAnswered() const;
  void CloseNetWindow();
  void ReadUpload();
  void ReadOwnSearch();
  void SendCloneUpload();
  void ShowMessage(const char* text, std::int32_t next);
  void RefreshCard();
  void Draw() const;

  bool cardOpened_ = false;
};

}  // namespace kwal
