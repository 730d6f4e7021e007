#include "app/scenes/scene_machine.h"

#include "app/scenes/game_globals.h"
#include "app/input/pads.h"
#include "app/pause/pause_state.h"
#include "game/pause/quit_dialog.h"
#include "app/scenes/scene_table.h"
#include "stage/screen_fade.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/play_globals_standins.h"
#include "gamestate/screen_effects.h"
#include "gamestate/stage_flow.h"
#include "modes/mode_standins.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render2d/debug_overlay.h"
#include "render2d/font_module.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "app/shadows/shadow_registry.h"
#include "render3d/scene_lights.h"
#include "stage/stage_resources.h"
#include "stage/stage_standins.h"
#include "stage/subtitles/subtitles.h"
#include "world/world_standins.h"

namespace kwal {

std::int32_t ScenePhase = 0;
std::uint16_t g_came_back_to_title = 0;
bool g_back_to_title_blocked = false;

namespace {

// The far plane every scene starts with.
constexpr float kSceneFarClip = 3000.0f;
constexpr int kNotPlaying = 9;

int g_current_scene = kSceneBoot;
int g_pending_request = kNoSceneRequest;
int g_scene_after_boot = -1;
SceneFrameFunction g_scene_frame_function = nullptr;
SYSTEM_TASK* g_scene_root = nullptr;
std::uint16_t g_back_to_title = 0;

// The scenes in which the play sides keep their play state across the
// change: stage play, game over, the result and the versus-boss selection.
bool KeepsPlayStates(int scene) {
  return scene == kSceneStagePlay || scene == kSceneGameOver || scene == kSceneResult ||
         scene == kSceneVsBossSelect;
}

void TearDownScene() {
  CloseQuitDialogOnSceneChange();
  ResetSubtitles();
  KillComponentRoot();
  ResetShadowRegistry();
  if (g_scene_root != nullptr) {
    KillTaskList(g_scene_root);
    g_scene_root = nullptr;
    FontClearAllGlyphs();
  }
  g_scene_frame_function = nullptr;
}

void ResetSceneState(int scene) {
  MallocInit();
  ResetStageResources();
  SetCameraFarClip(kSceneFarClip);
  InitSceneLights();
  ResetFog();
  ResetScreenView();
  ResetScreenAndFade();
  GameFlags = (GameFlags & ~(kGameFlag004 | kGameFlag010 | kGameFlag200)) | kGameFlagJoinAllowed;
  ClearScenePlayValues();
  ResetModeSceneFlags();
  if (!KeepsPlayStates(scene)) {
    SetSidePlayState(0, kNotPlaying);
    SetSidePlayState(1, kNotPlaying);
  }
  ResetPause();
  ResetScreenShake();
}

}  // namespace

void InitSceneMachine() { g_pending_request = kNoSceneRequest; }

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
    RequestScene(g_scene_after_boot);
    return;
  }
  RequestScene(GetSceneRow(g_current_scene).next_scene);
}

void SetSceneAfterBoot(int scene) { g_scene_after_boot = scene; }

void EnterScene() {
  const SceneInitFunction init = GetSceneRow(g_current_scene).init;
  g_scene_frame_function = init != nullptr ? init() : nullptr;
  if (g_scene_frame_function == nullptr) {
    platform::LogError("KZ_ERROR: scene %d did not start", g_current_scene);
  }
}

void ApplySceneRequest() {
  int request = g_pending_request;
  g_pending_request = kNoSceneRequest;
  if (g_back_to_title != 0) {
    g_back_to_title = 0;
    if (GetSceneRow(g_current_scene).pad_returns_to_title) {
      if (request != kSceneStagePlay) request = kSceneTitle;
      g_came_back_to_title = 1;
    }
  }
  if (request < 0) return;

  TearDownScene();
  DrainLoadQueue();

  const int previous_scene = g_current_scene;
  g_current_scene = request;
  ScenePhase = 0;
  MarkSceneChange();
  ResetSoundForScene();

  ResetSceneState(request);
  // Re-entering the same scene rebuilds it without a save; saveUserData
  // itself writes only when the record differs from the last saved copy.
  if (request != previous_scene) static_cast<void>(saveUserData());

  ResetPacerLag();
  EnterScene();
}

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
