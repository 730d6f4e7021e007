#pragma once
// The small question dialogs of the profile and clone screens: a yes/no
// question (`inputYesNoTask`: 0 yes, 1 no or cancel) and an OK message
// (`inputOkTask`: always 0, over a dimmed screen). The owner creates one as
// a child task, polls `result` and, once it is 0 or more, closes it with
// `PersonalCloneModeTask::Close`.

#include <cstdint>
#include <string>

#include "app/menu/menu_cursor.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

inline constexpr float kDialogDepth = 0.0001f;

// The yes/no box: 200 wide while the text fits (8 pixels a byte), else 32
// wider than the text, centred on x 320. Returns the box's width.
float YesNoBoxWidth(std::size_t text_bytes);

class inputYesNoTask : public PersonalCloneModeTask {
 public:
  explicit inputYesNoTask(const char* text = nullptr);
  ~inputYesNoTask() override;
  void Exec() override;
  bool OnDecide();
  bool OnCancel();

  std::string text;
  MenuCursor cursor{};
};

class inputOkTask : public PersonalCloneModeTask {
 public:
  explicit inputOkTask(const char* text = nullptr);
  ~inputOkTask() override;
  void Exec() override;
  bool OnAnswer();

  std::string text;
  MenuCursor cursor{};
};

}  // namespace kwal
