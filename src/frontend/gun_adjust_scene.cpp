#include "frontend/gun_adjust_scene.h"

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "stage/aim/gun_adjust.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_task.h"

namespace kwal {
namespace {

constexpr std::int32_t kGunSightBank = 7;
constexpr std::uint8_t kAllPads = 0xF;

// The pads to adjust: player 0's pad, or all four when it has none of the
// first two.
std::uint8_t AdjustMask() {
  const int pad = GetPlayerPad(0);
  return pad == 0 || pad == 1 ? static_cast<std::uint8_t>(1u << pad) : kAllPads;
}

void CreateGunAdjustChildren(SYSTEM_TASK* list) {
  AdjustGuns(AdjustMask());
  CreatePlainCameraTask(list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
}

void CreateGunAdjustRoot(SYSTEM_TASK* head) { CreateTask<GunAdjustModeTask>(head, head->prev, nullptr); }

}  // namespace

SceneFrameFunction InitGunAdjustScene() { return StartSceneRootList(&CreateGunAdjustRoot); }

GunAdjustModeTask::GunAdjustModeTask() {
  GameFlags &= ~kGameFlagJoinAllowed;
  saved_pad = GetPlayerPad(0);
  children = MakeChildList(&CreateGunAdjustChildren);
  RequestSprBankLoad(kGunSightBank);
  ++ScenePhase;
  SceneFrameCounter = 0;
  AddState(this, &GunAdjustModeTask::wait, 0, "&GunAdjustModeTask::wait", this);
}

GunAdjustModeTask::~GunAdjustModeTask() { KillChildList(children); }

void GunAdjustModeTask::wait() {
  if (!IsPlayerGunPad(0)) {
    AdjustGuns(0);
    finish();
    return;
  }
  if (GetLoadQueuePending() == 0) SetState(this, &GunAdjustModeTask::main, this);
}

void GunAdjustModeTask::main() {
  if (children != nullptr) RunTaskList(children);
  ++SceneFrameCounter;
  if (StepGunAdjust() && IsTopStateBelow(1)) {
    countdown_frames = FrameRate / 3;
    SetState(this, &GunAdjustModeTask::countdown, this);
  }
}

void GunAdjustModeTask::countdown() {
  if (--countdown_frames <= 0) finish();
}

// Leaves the scene: the player's own pad back, the sight's sprites released
// and the successor requested; the task then only waits for the change.
void GunAdjustModeTask::finish() {
  GetGunAdjustRecord().active = 0;
  SetPlayerPad(0, saved_pad);
  RequestSprBankRelease(kGunSightBank);
  RequestNextScene();
  SetState(this, &GunAdjustModeTask::idle, this);
}

}  // namespace kwal
