/*
 * Runs two full-screen profile scenes that share one controller. A root task owns a child list of
 * camera, background and control tasks and runs it each frame; the control task spawns one status
 * page, polls its answer and asks for the next scene. Step and Put meet through fadeLevel and
 * brightening: Step picks the direction of the black cover, Put moves the level, and Step does
 * nothing until the level has reached its end. The cover therefore paces the whole path from
 * entry, through the page, to the scene change.
 */
#include "profile/status/status_scenes.h"

#include <algorithm>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "gamestate/game_vars.h"
#include "platform/log.h"
#include "profile/scene_entries.h"
#include "profile/status/status_navi_advice.h"
#include "profile/status/status_typing_ability.h"
#include "render2d/sprite_put.h"
#include "render2d/system_sheet.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

constexpr int kProfileBackdropBank = 20;
constexpr int kBackdropSprite = 360;
constexpr float kBackdropDepth = 100.0f;
constexpr float kCoverDepth = 0.00002f;
constexpr float kFadeStep = 0.05f;

void CreateStatusChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  CreateTask<PlayerStatusCtrlTask>(list, list->prev, list);
}

void CreateAdviceChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  CreateTask<PlayerAdviceCtrlTask>(list, list->prev, list);
}

void CreateStatusRoot(SYSTEM_TASK* head) { CreateTask<PlayerStatusTask>(head, head->prev, nullptr); }
void CreateAdviceRoot(SYSTEM_TASK* head) { CreateTask<PlayerAdviceTask>(head, head->prev, nullptr); }

}  // namespace

SceneFrameFunction InitPlayerStatusScene() { return StartSceneRootList(&CreateStatusRoot); }
SceneFrameFunction InitPlayerAdviceScene() { return StartSceneRootList(&CreateAdviceRoot); }

PlayerStatusTask::PlayerStatusTask() {
  children = MakeChildList(&CreateStatusChildren);
  AddState(this, &PlayerStatusTask::loop, 0, "&PlayerStatusTask::loop", this);
}

// The child list was made by this task and belongs to it, so it has to end along with it.
PlayerStatusTask::~PlayerStatusTask() { KillChildList(children); }

void PlayerStatusTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

PlayerAdviceTask::PlayerAdviceTask() {
  children = MakeChildList(&CreateAdviceChildren);
  AddState(this, &PlayerAdviceTask::loop, 0, "&PlayerAdviceTask::loop", this);
}

PlayerAdviceTask::~PlayerAdviceTask() { KillChildList(children); }

void PlayerAdviceTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

StatusSceneCtrlBase::StatusSceneCtrlBase() {
  AcquireSystemSheet();
  GameFlags &= ~kGameFlagJoinAllowed;
  RequestSprBankLoad(kProfileBackdropBank);
}

StatusSceneCtrlBase::~StatusSceneCtrlBase() {
  RequestSprBankRelease(kProfileBackdropBank);
  DrainLoadQueue();
  // Step clears the pointer when it closes the page, so a page is left here only if the scene ends
  // before the page has answered.
  if (page != nullptr) {
    StatusPageFadeOut(page);
    StatusPageClose(page);
    page = nullptr;
  }
  ReleaseSystemSheet();
}

PlayerStatusCtrlTask::PlayerStatusCtrlTask() {
  AddState(this, &PlayerStatusCtrlTask::Ctrl, 1, "&PlayerStatusCtrlTask::Ctrl", this);
  AddState(this, &StatusSceneCtrlBase::Put, 0x10004, "&PlayerStatusCtrlTask::Put", this);
}

PlayerAdviceCtrlTask::PlayerAdviceCtrlTask() {
  // Runs before Step can spawn the advice page, so a value left from an earlier visit is gone by
  // the time the page exists.
  SetGameVar(kAdviceEntryVar, -1);
  AddState(this, &PlayerAdviceCtrlTask::Ctrl, 1, "&PlayerAdviceCtrlTask::Ctrl", this);
  AddState(this, &StatusSceneCtrlBase::Put, 0x10004, "&PlayerAdviceCtrlTask::Put", this);
}

// The page comes only once the cover has faded away, and the next scene
// only once the cover is black again.
void StatusSceneCtrlBase::Step(bool advice) {
  // The exact comparisons work because Put clamps the level to 0.0 and 1.0 themselves; steps of
  // 0.05 alone could miss them through rounding.
  if (brightening != 0 ? fadeLevel != 0.0f : fadeLevel != 1.0f) return;
  if (leaving != 0) {
    RequestScene(nextScene);
    return;
  }
  if (pageWanted != 0 && page == nullptr) {
    if (advice) {
      page = SpawnTask<StatusNaviAdviceClass>();
    } else {
      page = SpawnTask<StatusTypingAbilityClass>();
    }
    StatusPageFadeIn(page);
    return;
  }
  if (page == nullptr) return;
  const std::int16_t answer = StatusPageResult(page);
  // The status scene ignores an answer of 1 and keeps polling, so cancel does not leave it; the
  // advice scene takes any answer but kStatusPageRunning.
  const bool ends = advice ? answer != kStatusPageRunning : answer == 0;
  if (!ends) return;
  StatusPageFadeOut(page);
  StatusPageClose(page);
  page = nullptr;
  // With brightening off, Put darkens the cover from clear, and leaving makes Step request the
  // scene once it is black, about 20 draws later.
  fadeLevel = 0.0f;
  brightening = 0;
  leaving = 1;
  nextScene = advice ? kPlayerModeSelectSceneAfterAdvice : kPlayerAdviceScene;
  pageWanted = 0;
  platform::LogInfo("%s: the page answered %d; on to scene %d", advice ? "advice" : "player status", answer,
                    nextScene);
}

void StatusSceneCtrlBase::Put() {
  PutSprite(0, 0, kBackdropSprite, 0.0f, 0.0f, kBackdropDepth, 1.0f, 1.0f, 1.0f);
  DrawSystemShadeRect(0.0f, 0.0f, kCoverDepth, 640.0f, 480.0f, fadeLevel);
  // The level moves after the cover is drawn, so the first frame of the scene is fully black.
  if (brightening != 0) {
    if (fadeLevel > 0.0f) fadeLevel = std::max(0.0f, fadeLevel - kFadeStep);
  } else {
    if (fadeLevel < 1.0f) fadeLevel = std::min(1.0f, fadeLevel + kFadeStep);
  }
}

}  // namespace kwal
