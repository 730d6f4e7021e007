/*
 * Shows two logo screens in turn and then asks for the next scene. InitLogoScene starts a root
 * list with LogoTask, whose constructor loads the graphics, builds the child list and registers
 * loop. Each pass of loop runs the children and draws the current screen; ScenePhase and
 * frame_counter together decide what is drawn and when it ends. Finish kills the children and
 * requests the scene, and the destructor gives the graphics back.
 */
#include "frontend/logo_scene.h"

#include "app/input/key_states.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/front_end_archives.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_put.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_task.h"

namespace kwal {
namespace {

constexpr float kLogoDepth = 0.0001f;
constexpr std::uint16_t kAnchorCentre = 10;
constexpr int kSecondLogoBoard = 352;
constexpr int kSecondLogoLine = 351;

void CreateLogoRoot(SYSTEM_TASK* head) { CreateTask<LogoTask>(head, head->prev, nullptr); }

void CreateLogoChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
}

bool SkipPressed() {
  return IsWatchedKeyNewlyDown(kWatchedEnter) || IsWatchedKeyNewlyDown(kWatchedLeftButton);
}

}  // namespace

SceneFrameFunction InitLogoScene() { return StartSceneRootList(&CreateLogoRoot); }

LogoTask::LogoTask() {
  GameFlags &= ~kGameFlagJoinAllowed;
  RequestSprBankLoad(kSpriteBankLogo);
  DrainLoadQueue();
  children = MakeChildList(&CreateLogoChildren);
  ScenePhase = kLogoFirstScreen;
  LoadLogoArchive();
  AddState(this, &LogoTask::loop, 0, "&LogoTask::loop", this);
}

LogoTask::~LogoTask() {
  ReleaseLogoTextures();
  KillChildList(children);
  RequestSprBankRelease(kSpriteBankLogo);
  DrainLoadQueue();
}

// Worked at a rate of 60: counter 15 gives 15/30 = 0.5 on the way in, and on the first screen
// counter 165 gives (180 - 165)/30 = 0.5 on the way out. Counter 180, the last one loop draws
// there, gives exactly 0.
float LogoScreenAlpha(std::int32_t phase, std::int32_t frame_counter, std::int32_t frame_rate) {
  const float half_second = static_cast<float>(frame_rate) / 2.0f;
  const float c = static_cast<float>(frame_counter);
  if (c < half_second) return c / half_second;
  if (phase == kLogoFirstScreen || phase == kLogoSecondScreen) {
    const float end = (phase == kLogoSecondScreen ? 10.0f : 3.0f) * static_cast<float>(frame_rate);
    if (c > end - half_second) return (end - c) / half_second;
  }
  return 1.0f;
}

void LogoTask::loop() {
  if (children != nullptr) RunTaskList(children);
  const float alpha = LogoScreenAlpha(ScenePhase, frame_counter, FrameRate);
  switch (ScenePhase) {
    case kLogoFirstScreen:
      PutLogoSprite(0, 320, 112, kLogoDepth, alpha);
      // Both ways out reset the counter, because the next screen's fade-in starts from 0.
      if (SkipPressed() || ++frame_counter > 3 * FrameRate) {
        frame_counter = 0;
        ScenePhase = kLogoBetweenScreens;
      }
      break;
    // A pass that draws nothing and tests no key, so the press that ended the first screen is not
    // tested for the second in the same pass.
    case kLogoBetweenScreens:
      frame_counter = 0;
      ScenePhase = kLogoSecondScreen;
      break;
    case kLogoSecondScreen:
      PutSprite(0, kAnchorCentre, kSecondLogoBoard, 320, 240, kLogoDepth, 1.0f, 1.0f, alpha);
      PutSprite(0, kAnchorCentre, kSecondLogoLine, 320, 240, kLogoDepth, 1.0f, 1.0f, alpha);
      if (SkipPressed() || ++frame_counter > 10 * FrameRate) {
        frame_counter = 0;
        ScenePhase = kLogoAfterScreens;
      }
      break;
    case kLogoAfterScreens:
      ScenePhase = kLogoFinishing;
      [[fallthrough]];
    case kLogoFinishing:
      SetState(this, &LogoTask::Finish, this);
      break;
    default:
      break;
  }
}

void LogoTask::Finish() {
  KillChildList(children);
  RequestNextScene();
}

}  // namespace kwal
