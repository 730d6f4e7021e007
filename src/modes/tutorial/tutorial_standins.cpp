// STAND-IN controllers of the tutorial's lessons 2 and 3 until they land:
// each writes its name to the log and goes back to the lesson select.
#include "engine/standin_trace.h"
#include "engine/task_system.h"
#include "modes/tutorial/page_player.h"
#include "modes/tutorial/tutorial_controllers.h"
#include "modes/tutorial/tutorial_task.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr int kLessonSelectReturnPage = 13;

class LessonStandIn final : public tutorialCtrlTask {
 public:
  explicit LessonStandIn(const char* name) : name_(name) {
    NoteStandInCall(name_);
    platform::LogInfo("tutorial stand-in: %s is not built; back to the lesson select", name_);
  }
  void PageHook() override {
    if (!left_) SwitchTutorialController(kTutorialKindLessonSelect, kLessonSelectReturnPage);
    left_ = true;
  }

 private:
  const char* name_;
  bool left_ = false;
};

}  // namespace

tutorialCtrlTask* CreateLesson2Ctrl(SYSTEM_TASK* list) {
  return CreateTask<LessonStandIn>(list, list->prev, nullptr, "lesson2CtrlTask");
}

tutorialCtrlTask* CreateLesson3Ctrl(SYSTEM_TASK* list) {
  return CreateTask<LessonStandIn>(list, list->prev, nullptr, "lesson3CtrlTask");
}

}  // namespace kwal
