#pragma once
// `CloneDataOnotherMenuTask`: the menu of a downloaded clone slot (1 to
// 8), beside the slot's card: register it as the opponent, move it to
// another slot, refresh it from the server, download a new clone into the
// slot, or delete it. The server's entries are off while the clone screen
// has no server. Result 0 when the menu closes.

#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "net/event_server_replies.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

class CloneDataDownloadTask;
class CloneDataInfoClass;
class CloneDataNetWindowTask;
class CloneDataSlotTask;
class inputOkTask;
class inputYesNoTask;

inline constexpr int kOtherMenuEntries = 5;

// Whether entry 0 to 4 (register, move, refresh, new download, delete) can
// be chosen for a slot that holds a complete clone (a whole download, not a
// search preview) or not, with or without a server.
bool OtherMenuEntryEnabled(int entry, bool slotComplete, bool networkOn);

// A refreshed record into the slot: only from a search hit of the slot's
// own code, and only a record of the server's version. The slot keeps its
// code and takes the hit's date and counts. False: the slot as it was.
bool RefreshDownloadedClone(CloneRecord& slot, const CloneRecord& received, const CloneSummaryList& hits);

class CloneDataOnotherMenuTask : public PersonalCloneModeTask {
 public:
  explicit CloneDataOnotherMenuTask(std::uint8_t slot);
  ~CloneDataOnotherMenuTask() override;

  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  std::uint8_t slot = 1;
  MenuCursor cursor{};
  CloneDataInfoClass* card = nullptr;
  CloneDataDownloadTask* downloadTask = nullptr;
  CloneDataSlotTask* slotTask = nullptr;
  inputYesNoTask* confirmWindow = nullptr;
  inputOkTask* messageWindow = nullptr;
  CloneDataNetWindowTask* netWindow = nullptr;
  std::int32_t requestId = -1;
  CloneSummaryList summaries;

 private:
  bool SlotComplete() const;
  void RefreshCard();
  void ShowMessage(const char* text, std::int32_t next);
  void CloseNetWindow();
  void ReadRefreshSearch();
  void ReadRefreshDownload();
  void ReadNewDownload();
  void Draw() const;

  bool cardOpened_ = false;
};

}  // namespace kwal
