/*
 * Builds the tutorial scene and runs its lessons. The root list's callback makes the stage tasks
 * and then the tutorial task, which opens a child list whose own callback makes the keyboard guide
 * and the first controller. Each frame then steps the navigator figure and runs the child list. A
 * controller hands over by asking for a switch, which kills the old one and enters a course stage
 * or makes the next. The pieces find the tutorial through one pointer in the globals.
 */
#include "modes/tutorial/tutorial_task.h"

#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "gamestate/game_vars.h"
#include "gamestate/stage_flow.h"
#include "modes/scene_entries.h"
#include "modes/tutorial/keyboard_guide.h"
#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/page_player.h"
#include "modes/tutorial/tutorial_controllers.h"
#include "modes/tutorial/tutorial_globals.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/camera/character_model_sets.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/display/game_spr_disp.h"
#include "stage/npc/npc_menu_figure.h"
#include "stage/play/stage_build.h"
#include "stage/player/player_task.h"

namespace kwal {

const std::int32_t kNaviMotionTable[kNaviMotionCount] = {694, 695, 692, 698, 691, 690, 689, 699, 700};
// Entries index kNaviMotionTable, so set 0 plays 694, 695, 698, 699. StepNavigator queues them
// unchecked: each has to be 0 to 8.
const std::int32_t kNaviIdleSets[kNaviIdleSetCount][4] = {
    {0, 1, 3, 7}, {1, 7, 0, 3}, {3, 0, 7, 1}, {7, 8, 1, 0}, {8, 3, 7, 1},
    {6, 2, 8, 8}, {2, 6, 8, 8}, {4, 1, 3, 7}, {5, 1, 3, 7}, {6, 0, 6, 1},
};

namespace {

constexpr int kTutorialEntryVar = 14;
constexpr float kNaviMotionFrame = 2.0f;
constexpr int kReopenLesson3 = 3;
constexpr int kLesson3ReturnPage = 6;

// Navigator '3' talks; navigator '1' waits hidden for its own screens.
constexpr NpcMenuPreset kNavigatorPreset{'3', 102, 71, 6, 700};
constexpr NpcMenuPreset kSecondBoardPreset{'1', 101, 68, 6, 617};

struct CourseStage {
  int kind;
  std::int16_t stage;
  int lives;
  int credits;
};
// Searched before the lesson kinds, so a kind listed here leaves for its stage and makes no
// controller.
constexpr CourseStage kCourseStages[] = {
    {6, 73, 5, 3}, {7, 74, 5, 3}, {8, 75, 1, 1}, {9, 76, 5, 3}, {10, 77, 5, 3},
};

tutorialTask* Tutorial() { return GetTutorialGlobals().tutorial; }

void StartTutorialControllers(SYSTEM_TASK* list) {
  tutorialTask* tutorial = Tutorial();
  KeyboardTask* guide = CreateKeyboardTask(list);
  if (tutorial != nullptr) tutorial->keyboard = guide;
  SetGuideKeyboardMode(0);
  TutorialGlobals& globals = GetTutorialGlobals();
  // The code is cleared as it is used, so that it does not reopen lesson 3 a second time.
  if (globals.return_code == kReopenLesson3) {
    globals.return_code = 0;
    SwitchTutorialController(kTutorialKindLesson3, kLesson3ReturnPage);
    return;
  }
  tutorialCtrlTask* first =
      GetGameVar(kTutorialEntryVar) >= 1 ? CreateCourseSelectCtrl(list) : CreateLessonSelectCtrl(list);
  if (tutorial != nullptr) tutorial->controller = first;
  if (first != nullptr) first->SetPage(0);
}

// Drops an index outside the table, since StepNavigator looks up the queue's front without a
// check.
void QueueMotion(int index) {
  if (tutorialTask* tutorial = Tutorial()) {
    if (index >= 0 && index < kNaviMotionCount) tutorial->motion_queue.push_back(index);
  }
}

}  // namespace

tutorialTask::tutorialTask() {
  GetTutorialGlobals().tutorial = this;
  for (int set : kTutorialModelSets) LoadCharacterModelSet(set);
  DrainLoadQueue();
  // The children's callback needs the tutorial in the globals.
  children = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // `children` is set before this call because the callback may go through
  // SwitchTutorialController, which takes the list from there.
  if (children != nullptr) TaskListHeadInit(children, &StartTutorialControllers);
  navigator = CreateNpcMenuDispTask(kNavigatorPreset);
  if (navigator != nullptr) {
    navigator->SetVisible(true, false);
    navigator->EnableMotion();
  }
  second_board = CreateNpcMenuDispTask(kSecondBoardPreset);
  if (second_board != nullptr) {
    second_board->EnableMotion();
    second_board->HoldPose();
    second_board->SetVisible(false, false);
  }
  ResetTutorialBackdrop();
  AddState(this, &tutorialTask::loop, 0, "&tutorialTask::loop", this);
}

tutorialTask::~tutorialTask() {
  // The children go first, while the globals still lead to this task and the model sets are still
  // held.
  if (children != nullptr) KillTaskList(children);
  children = nullptr;
  for (int set : kTutorialModelSets) ReleaseCharacterModelSet(set);
  DrainLoadQueue();
  TutorialGlobals& globals = GetTutorialGlobals();
  // A later tutorial may already have put itself there; its pointer must stay.
  if (globals.tutorial == this) globals.tutorial = nullptr;
}

// Acts only once the current motion has ended. Queued motions come first; when they run out the
// idle set is queued again, so it loops, and with no set the rest motion plays.
void tutorialTask::StepNavigator() {
  if (navigator == nullptr || !navigator->IsMotionEnded()) return;
  if (motion_queue.empty() && idle_set < 0) {
    navigator->PlayMotion(kNaviRestMotion, kNaviMotionFrame);
    return;
  }
  if (motion_queue.empty()) {
    for (std::int32_t index : kNaviIdleSets[idle_set]) motion_queue.push_back(index);
  }
  const std::int32_t index = motion_queue.front();
  motion_queue.erase(motion_queue.begin());
  navigator->PlayMotion(kNaviMotionTable[index], kNaviMotionFrame);
}

void tutorialTask::loop() {
  const TutorialBackdrop& backdrop = GetTutorialBackdrop();
  // Put before the children run, so a backdrop changed by a controller shows from the next frame.
  PutCharacterModelSet(backdrop.index, backdrop.time);
  if (children == nullptr) {
    KillSelf();
    return;
  }
  StepNavigator();
  RunTaskList(children);
}

void SetNaviIdleSet(int set) {
  tutorialTask* tutorial = Tutorial();
  if (tutorial == nullptr) return;
  tutorial->motion_queue.clear();
  // An idle set outside the table leaves the navigator at rest.
  if (set < 0 || set >= kNaviIdleSetCount) {
    tutorial->idle_set = -1;
    return;
  }
  tutorial->idle_set = set;
  for (std::int32_t index : kNaviIdleSets[set]) QueueMotion(index);
}

// Leaves idle_set alone: the motion plays once and the idle set then resumes. An index outside the
// table just empties the queue.
void PlayNaviMotion(int index) {
  tutorialTask* tutorial = Tutorial();
  if (tutorial == nullptr) return;
  tutorial->motion_queue.clear();
  QueueMotion(index);
}

void SwitchTutorialController(int kind, std::int32_t page) {
  tutorialTask* tutorial = Tutorial();
  if (tutorial != nullptr) {
    ResetTutorialBackdrop();
    if (tutorial->controller != nullptr) {
      tutorial->controller->Kill();
      tutorial->controller = nullptr;
    }
  }
  ClearGuideKeys();
  platform::LogDebug("tutorial: controller kind %d at page %d", kind, page);
  for (const CourseStage& course : kCourseStages) {
    if (course.kind != kind) continue;
    EnterModeStage(course.credits, course.stage, course.lives);
    return;
  }
  tutorialCtrlTask* next = nullptr;
  // The controllers live in the tutorial's child list, where the running
  // controller asks for the switch.
  SYSTEM_TASK* list = tutorial != nullptr ? tutorial->children : nullptr;
  // Without a tutorial list the new controller joins the list of the task now running; with no
  // such task nothing is made.
  if (list == nullptr) {
    SYSTEM_TASK* running = CurrentTaskForSpawn();
    if (running == nullptr) return;
    list = running->list;
  }
  switch (kind) {
    case kTutorialKindLessonSelect:
      next = CreateLessonSelectCtrl(list);
      SetGuideKeyboardMode(0);
      break;
    case kTutorialKindLesson1:
    case kTutorialKindLesson2:
    case kTutorialKindLesson3:
      next = kind == kTutorialKindLesson1   ? CreateLesson1Ctrl(list)
             : kind == kTutorialKindLesson2 ? CreateLesson2Ctrl(list)
                                            : CreateLesson3Ctrl(list);
      SetGuideKeyboardMode(1);
      SetTutorialBackdrop(12, 100.0f);
      break;
    default:
      // An unknown kind ends here with the old controller already killed and none in its place.
      return;
  }
  if (next == nullptr) return;
  if (tutorial != nullptr) tutorial->controller = next;
  next->SetPage(page);
}

void BuildTutorialScene(SYSTEM_TASK* head) {
  CreatePlainCameraTask(head);
  RunStageTaskCreator(StageBuildStep::kBackground, head);
  CreatePrePlayerTask(head);
  CreatePlayerTask0(head);
  CreatePlayerTask1(head);
  CreatePostPlayerTask(head);
  RunStageTaskCreator(StageBuildStep::kEnemyControl, head);
  RunStageTaskCreator(StageBuildStep::kEffectControl, head);
  CreateColliCtrlTask(head);
  CreateGameSprDispClass(head);
  RunStageTaskCreator(StageBuildStep::kWordBoxManager, head);
  // Made last; if it cannot be created the error is logged and the other tasks stay in the list.
  if (CreateTask<tutorialTask>(head, head->prev, nullptr) == nullptr)
    platform::LogError("KZ_ERROR: no task heap left for the tutorial");
}

SceneFrameFunction InitTutorialScene() {
  platform::LogInfo("scene %d (touch-typing tutorial)", GetCurrentScene());
  auto* head = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // Without memory for the list head no root list is set and the caller gets a null frame
  // function.
  if (head == nullptr) return nullptr;
  TaskListHeadInit(head, &BuildTutorialScene);
  SetSceneRootList(head);
  return &RunSceneTasks;
}

}  // namespace kwal
