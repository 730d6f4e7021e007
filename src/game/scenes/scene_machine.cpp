/*
 * Replaces one scene by another between two runs of the scene's tasks. A pending request first
 * tears down the old scene, then drains the load queue, then resets the heap and the per-scene
 * state, and last runs the new scene's init function. That function returns the per-frame
 * function, which RunScene calls until the next change. The order matters: tasks and loads must be
 * finished with the heap before MallocInit resets it.
 */
#include "game/scenes/scene_machine.h"

#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shadows/shadow_registry.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "game/pause/quit_dialog.h"
#include "game/scenes/scene_init_table.h"
#include "gamestate/game_record.h"
#include "gamestate/screen_effects.h"
#include "gamestate/stage_flow.h"
#include "modes/mode_scene_flags.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render2d/debug_overlay.h"
#include "render2d/font_module.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/scene_lights.h"
#include "stage/camera/camera_task.h"
#include "stage/fog/fog_control.h"
#include "stage/result_flags.h"
#include "stage/screen_fade.h"
#include "stage/screen_shake.h"
#include "stage/side_record.h"
#include "stage/stage_resources.h"
#include "stage/subtitles/subtitles.h"
#include "world/components/component_tree.h"

namespace kwal {
namespace {

// The far plane every scene starts with.
constexpr float kSceneFarClip = 3000.0f;
constexpr int kNotPlaying = 9;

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
  // A null root list means there are no scene tasks to kill, and the glyphs are then left alone
  // too.
  if (GetSceneRootList() != nullptr) {
    KillSceneTasks();
    FontClearAllGlyphs();
  }
  // With null stored, RunScene has no function of the old scene to call.
  SetSceneFrameFunction(nullptr);
}

void ResetSceneState(int scene) {
  MallocInit();
  ResetStageResources();
  SetCameraFarClip(kSceneFarClip);
  InitSceneLights();
  ResetFog();
  ResetScreenView();
  ResetScreenAndFade();
  // Clears three flags and sets the join flag; the other bits of GameFlags pass through this line
  // unchanged.
  GameFlags = (GameFlags & ~(kGameFlag004 | kGameFlag010 | kGameFlag200)) | kGameFlagJoinAllowed;
  ResetModeSceneFlags(scene);
  if (!KeepsPlayStates(scene)) {
    SetSidePlayState(0, kNotPlaying);
    SetSidePlayState(1, kNotPlaying);
  }
  ResetPause();
  ResetScreenShake();
}

}  // namespace

void EnterScene() {
  const SceneInitFunction init = GetSceneInit(GetCurrentScene());
  SetSceneFrameFunction(init != nullptr ? init() : nullptr);
  // A scene number without an entry and an init that returns null end the same way: the error is
  // logged, and RunScene keeps counting frames with no scene function to call.
  if (GetSceneFrameFunction() == nullptr) {
    platform::LogError("KZ_ERROR: scene %d did not start", GetCurrentScene());
  }
}

void ApplySceneRequest() {
  const int request = TakeSceneRequest();
  if (request < 0) return;

  TearDownScene();
  DrainLoadQueue();

  // Read before SetCurrentScene overwrites it, for the comparison that decides on the save.
  const int previous_scene = GetCurrentScene();
  SetCurrentScene(request);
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

}  // namespace kwal
