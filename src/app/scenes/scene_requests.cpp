// The scene machine's state and the requests any code makes of it; the
// change itself runs in the game frame (game/scenes/scene_machine.cpp).
#include "app/input/pads.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "platform/log.h"

namespace kwal {

std::int32_t ScenePhase = 0;
std::uint16_t g_came_back_to_title = 0;
bool g_back_to_title_blocked = false;

namespace {

int g_current_scene = kSceneBoot;
int g_pending_request = kNoSceneRequest;
int g_scene_after_boot = -1;
SceneFrameFunction g_scene_frame_function = nullptr;
SYSTEM_TASK* g_scene_root = nullptr;
std::uint16_t g_back_to_title = 0;

}  // namespace

void InitSceneMachine() { g_pending_request = kNoSceneRequest; }

void ResetSceneRequests() {
  ScenePhase = 0;
  g_came_back_to_title = 0;
  g_back_to_title_blocked = false;
  g_current_scene = kSceneBoot;
  g_pending_request = kNoSceneRequest;
  g_scene_after_boot = -1;
  g_back_to_title = 0;
}

void RequestScene(int scene) {
  if (scene >= 0 && !IsSceneNumberInUse(scene)) {
    // The table has no initialisation for these numbers; entering one would
    // leave the program without a scene.
    platform::LogError("KZ_ERROR: scene %d does not exist; the request is refused", scene);
    return;
  }
  g_pending_request = scene < 0 ? kNoSceneRequest : scene;
}

void RequestNextScene() {
  if (g_pending_request >= 0) return;
  if (g_current_scene == kSceneBoot && g_scene_after_boot >= 0) {
    // Player 0 plays on the first pad, as the title's start press would
    // have given it: the screens reached this way read it.
    SetPlayerPad(0, 0);
    RequestScene(g_scene_after_boot);
    return;
  }
  RequestScene(GetSceneRow(g_current_scene).next_scene);
}

void SetSceneAfterBoot(int scene) { g_scene_after_boot = scene; }

int TakeSceneRequest() {
  int request = g_pending_request;
  g_pending_request = kNoSceneRequest;
  if (g_back_to_title != 0) {
    g_back_to_title = 0;
    if (GetSceneRow(g_current_scene).pad_returns_to_title) {
      if (request != kSceneStagePlay) request = kSceneTitle;
      g_came_back_to_title = 1;
    }
  }
  return request;
}

void SetCurrentScene(int scene) { g_current_scene = scene; }

void SetSceneFrameFunction(SceneFrameFunction function) { g_scene_frame_function = function; }

void UpdateBackToTitle() {
  const int scene = g_current_scene;
  const bool attract_scene =
      scene == kSceneAttract || (scene >= kSceneDemonstration && scene <= kSceneRankingSecond);
  if (attract_scene && IsPadDecideOrConnected() && !g_back_to_title_blocked) g_back_to_title = 1;
}

int GetCurrentScene() { return g_current_scene; }

int GetPendingSceneRequest() { return g_pending_request; }

SceneFrameFunction GetSceneFrameFunction() { return g_scene_frame_function; }

SYSTEM_TASK* GetSceneRootList() { return g_scene_root; }

void SetSceneRootList(SYSTEM_TASK* head) { g_scene_root = head; }

void RunSceneTasks() {
  if (g_scene_root != nullptr) RunTaskList(g_scene_root);
}

void ClearSceneState() {
  g_scene_root = nullptr;
  g_scene_frame_function = nullptr;
  g_current_scene = kSceneBoot;
  g_back_to_title = 0;
}

void KillSceneTasks() {
  if (g_scene_root != nullptr) {
    KillTaskList(g_scene_root);
    g_scene_root = nullptr;
  }
  g_scene_frame_function = nullptr;
}

}  // namespace kwal
