/*
 * Runs the title as a root task over a list of child tasks. The root requests the banks and waits
 * for the load queue to empty; then it runs the children and counts a frame on each step until the
 * time limit, when it asks for the next scene. The display task, created last in the list, holds
 * back until the camera path bank has loaded or failed, then draws the sprites and flies the
 * camera. The two tasks share TitleFrameCounter, which the root raises only after the children
 * have run.
 */
#include "frontend/title_scene.h"

#include <algorithm>
#include <cmath>

#include "app/input/pads.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/front_end_archives.h"
#include "frontend/main_menu_scene.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "gamestate/stage_number.h"
#include "render2d/sprite_put.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_paths.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_task.h"

namespace kwal {

std::uint32_t TitleFrameCounter = 0;

namespace {

constexpr int kTitleMenuBank = 39;
constexpr int kTitleLogoBank = 38;
constexpr int kTitleModelBank = 34;
constexpr int kTitleCameraPathBank = 9;
constexpr int kTitleCameraPath = 190;
constexpr float kTitleFarClip = 10000.0f;
constexpr float kPathStart = 360.0f;
constexpr float kPathStep = 0.6f;  // the flight lasts 600 frames
constexpr int kTitleSeconds = 10;

constexpr int kTitleLogoSprite = 1512;
constexpr int kCornerSprite = 1514;
constexpr int kStartPromptSprite = 1532;
constexpr std::uint16_t kAnchorTopCentre = 6;
constexpr float kElementDepth = 0.0001f;
constexpr float kFrontDepth = 0.00002f;
// The logo shows from frame 21 and is opaque from frame 50.
constexpr std::uint32_t kLogoFirstFrame = 20;
constexpr float kLogoFadeFrames = 30.0f;

void CreateTitleRoot(SYSTEM_TASK* head) { CreateTask<TitleTask>(head, head->prev, nullptr); }

void CreateTitleChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
  CreateBGCtrlTaskIn(list);
  CreateTask<TitleDispTask>(list, list->prev, list);
}

}  // namespace

SceneFrameFunction InitTitleScene() { return StartSceneRootList(&CreateTitleRoot); }

TitleTask::TitleTask() {
  TitleFrameCounter = 0;
  ClearHiddenSequence();
  DisplayFlags &= static_cast<std::uint16_t>(~kDisplayFlagExtraReadout);
  SetPlayerPad(0, -1);
  SetPlayerPad(1, -1);
  RequestSprBankLoad(kTitleMenuBank);
  RequestSprBankLoad(kTitleLogoBank);
  RequestMdlBankLoad(kTitleModelBank);
  RequestCpBankLoad(kTitleCameraPathBank);
  // The list is built here but first run by LoopStep, once preLoop has seen the load queue empty.
  children = MakeChildList(&CreateTitleChildren);
  SetCameraFarClip(kTitleFarClip);
  LoadTitleExtrasArchive();
  LoadMenuExtrasArchive();
  AddState(this, &TitleTask::preLoop, 0, "&TitleTask::preLoop", this);
}

TitleTask::~TitleTask() {
  RequestSprBankRelease(kTitleMenuBank);
  RequestSprBankRelease(kTitleLogoBank);
  RequestCpBankRelease(kTitleCameraPathBank);
  DrainLoadQueue();
  KillChildList(children);
}

void TitleTask::preLoop() {
  // Polls instead of blocking; while loads are pending no child runs and no frame is counted.
  if (GetLoadQueuePending() > 0) return;
  SetState(this, &TitleTask::LoopStep, this);
}

void TitleTask::LoopStep() {
  if (children != nullptr) RunTaskList(children);
  ++TitleFrameCounter;
  // With a FrameRate of 60 the limit is 600, so the step that raises the count to 601 leaves this
  // state.
  if (TitleFrameCounter > static_cast<std::uint32_t>(kTitleSeconds * FrameRate)) {
    SetState(this, &TitleTask::FinishStep, this);
  }
}

// The children are not run in this state, so the flight and the title's drawing stop once it is
// entered.
void TitleTask::FinishStep() { RequestNextScene(); }

TitleDispTask::TitleDispTask() {
  AddState(this, &TitleDispTask::preCtrl, 0, "&TitleDispTask::preCtrl", this);
}

void TitleDispTask::preCtrl() {
  // A bank that cannot be read does not hold the title back: the camera
  // then stays where it is.
  if (!IsCameraPathBankLoaded(kTitleCameraPathBank) && !HasCameraPathBankFailed(kTitleCameraPathBank)) return;
  path_time = kPathStart;
  // Gives the camera its opening view already in this step; the first Draw places it at 360 again
  // before lowering the time to 359.4.
  PlaceCamera();
  SetStageNumber(1);
  // The flight passes over area 1 of the title's background, the one the
  // backdrop draws.
  BackgroundArea() = {1, 6};
  SetBGCurrentArea(1);
  SetState(this, &TitleDispTask::Draw, this);
}

void TitleDispTask::PlaceCamera() {
  float position[3];
  float target[3];
  std::int32_t roll = 0;
  float field_of_view = 0;
  // The arrays start unset and are read only after a successful evaluation; on failure the camera
  // keeps its last aim.
  if (EvalPathTrack(kTitleCameraPath, path_time, position, target, &roll, &field_of_view)) {
    AimCamera(position, target, roll, field_of_view);
  }
}

void TitleDispTask::Draw() {
  if (TitleFrameCounter > kLogoFirstFrame) {
    // The subtraction is unsigned and relies on the test above to stay positive. Frame 21 gives
    // 1/30, frame 35 gives 0.5, and from frame 50 the minimum holds the value at 1.0.
    const float alpha =
        std::min(1.0f, static_cast<float>(TitleFrameCounter - kLogoFirstFrame) / kLogoFadeFrames);
    PutSprite(0, kAnchorTopCentre, kTitleLogoSprite, 370, 0, kElementDepth, 1.0f, 1.0f, alpha);
    PutSprite(0, kAnchorTopCentre, kCornerSprite, 582, 442, kFrontDepth, 1.0f, 1.0f, 1.0f);
  }
  // Pulses between 0.5 and 1.0 every 64 frames.
  const float phase = static_cast<float>(GlobalFrameCount % 64) * 2.0f * 3.14159265f / 64.0f;
  // A count of 0 modulo 64 gives alpha 0.75, 16 gives 1.0 and 48 gives 0.5.
  PutSprite(0, kAnchorTopCentre, kStartPromptSprite, 320, 392, kElementDepth, 1.0f, 1.0f,
            0.5f + 0.25f * (1.0f + std::sin(phase)));
  PlaceCamera();
  // The time runs down from 360, so the path is flown from its end; the clamp keeps rounding or
  // extra frames from taking it below 0.
  path_time = std::max(0.0f, path_time - kPathStep);
}

}  // namespace kwal
