#pragma once
// The dialogs around a clone code: typing one for a search
// (`inputCloneCodeTask`), showing the own clone's code after its upload
// (`inputOwnCloneCodeTask`) with its menu (`inputOwnCloneCodeMenuTask`:
// close, copy to the clipboard, change the code) and the warning before a
// change (`inputOwnCloneCodeUpdateTask`). Owners poll `result` and close
// them with `PersonalCloneModeTask::Close`.
//
//   dialog                        result 0                    result 1
//   inputCloneCodeTask            a code (in `code`)          cancelled
//   inputOwnCloneCodeTask         change confirmed (value 0)  closed (1) or cancelled (-1)
//   inputOwnCloneCodeMenuTask     close (0) or change (2)     cancelled (0)
//   inputOwnCloneCodeUpdateTask   yes (0)                     no or cancel (-1)

#include <cstdint>
#include <string>

#include "app/menu/menu_cursor.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

class YnNoWindowClass;
class inputOkTask;

// The own clone's code on the clipboard: true when the clipboard took it.
bool CopyCloneCodeToClipboard(const std::string& code);

class inputCloneCodeTask : public PersonalCloneModeTask {
 public:
  inputCloneCodeTask();
  ~inputCloneCodeTask() override;
  void Exec() override;

  std::int32_t value = -1;
  std::string code;
  YnNoWindowClass* window = nullptr;
};

class inputOwnCloneCodeUpdateTask : public PersonalCloneModeTask {
 public:
  inputOwnCloneCodeUpdateTask();
  ~inputOwnCloneCodeUpdateTask() override;
  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  std::int32_t value = -1;
  MenuCursor cursor{};
};

class inputOwnCloneCodeMenuTask : public PersonalCloneModeTask {
 public:
  inputOwnCloneCodeMenuTask();
  ~inputOwnCloneCodeMenuTask() override;
  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  std::int32_t value = -1;
  MenuCursor cursor{};
  inputOwnCloneCodeUpdateTask* question = nullptr;
  inputOkTask* message = nullptr;
  // Whether the last copy reached the clipboard.
  bool copied = false;

 private:
  void Choose();
};

class inputOwnCloneCodeTask : public PersonalCloneModeTask {
 public:
  inputOwnCloneCodeTask();
  ~inputOwnCloneCodeTask() override;
  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  std::int32_t value = -1;
  std::string code;
  MenuCursor cursor{};
  inputOwnCloneCodeMenuTask* menu = nullptr;
};

}  // namespace kwal
