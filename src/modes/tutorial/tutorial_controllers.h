#pragma once
// The tutorial's screen controllers, each made at the end of `list` (the
// tutorial's child list); null when the task heap is full.

#include "engine/task_node.h"

namespace kwal {

class tutorialCtrlTask;

enum TutorialControllerKind : int {
  kTutorialKindLessonSelect = 1,
  kTutorialKindLesson1 = 2,
  kTutorialKindLesson2 = 3,
  kTutorialKindLesson3 = 4,
};

tutorialCtrlTask* CreateLessonSelectCtrl(SYSTEM_TASK* list);
tutorialCtrlTask* CreateCourseSelectCtrl(SYSTEM_TASK* list);
tutorialCtrlTask* CreateLesson1Ctrl(SYSTEM_TASK* list);
tutorialCtrlTask* CreateLesson2Ctrl(SYSTEM_TASK* list);
tutorialCtrlTask* CreateLesson3Ctrl(SYSTEM_TASK* list);

}  // namespace kwal
