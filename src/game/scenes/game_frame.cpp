// The game frame: one fixed sequence per update that reads the input, handles
// the Alt-key requests, steps the movie and the scene machine, runs the
// current scene's task tree, draws the 3D and 2D passes, steps sound and
// loading, and presents. The steps marked "drawing" run only on updates the
// frame pacer lets draw; everything else runs on every update.
#include "app/display/back_buffer_present.h"
#include "app/input/key_states.h"
#include "app/input/pads.h"
#include "app/models/model_banks.h"
#include "app/movie/movie_player.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shell/xb_application.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "game/pause/pause_menu.h"
#include "game/pause/quit_dialog.h"
#include "game/pause/stage_abort.h"
#include "game/scenes/clone_character_key.h"
#include "game/scenes/game_main.h"
#include "game/scenes/scene_machine.h"
#include "game/shell/window_procedure.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/player_slot.h"
#include "gamestate/pulse_values.h"
#include "gamestate/screen_effects.h"
#include "gamestate/stage_number.h"
#include "modes/tutorial/keyboard_task.h"
#include "platform/adx_kit_calls.h"
#include "render2d/debug_overlay.h"
#include "render2d/font_module.h"
#include "render2d/preview_target.h"
#include "render2d/sheet_requests.h"
#include "render2d/sprite_put.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "stage/aim/side_input.h"
#include "stage/camera/camera_task.h"
#include "stage/display/game_spr_disp.h"
#include "stage/fog/fog_control.h"
#include "stage/play_state_values.h"
#include "stage/route/floor_select_task.h"
#include "stage/screen_fade.h"
#include "stage/screen_shake.h"
#include "stage/side_record.h"
#include "stage/side_wait_flags.h"
#include "stage/subtitles/subtitles.h"
#include "stage/time_slow.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

// The window-active countdown never runs longer than this.
constexpr int kWindowActiveCountdownLimit = 5;
// Credits are drawn top-left anchored, in front of the game's 2D.
constexpr int kAnchorTopLeft = 5;
constexpr float kCreditDepth = 0.0001f;
// The 3D pass starts from opaque black; nothing in the game changes it.
constexpr std::uint32_t kClearColour = 0xFF000000u;

bool QuitDialogOpen(const CXBApplication* app) { return app != nullptr && app->quit_dialog_request == 2; }

// While the tutorial keyboard guide is shown, the passes switch between the
// view above it and the full screen.
void KeyboardGuideViewport(int on) {
  if ((GameFlags & kGameFlagKeyboardGuide) != 0) SetKeyboardViewport(on);
}

void StepPause() {
  const bool was_paused = IsPaused();
  g_just_paused = false;
  g_just_resumed = false;
  UpdatePause();
  const bool paused = IsPaused();
  if (paused != was_paused) {
    if (paused) {
      g_just_paused = true;
    } else {
      g_just_resumed = true;
    }
  }
}

void DrawCredits() {
  CreditDisplayContext context;
  context.scene = GetCurrentScene();
  context.story_stage = IsStoryStage();
  context.result_phase = IsResultPhase();
  context.play_state[0] = GetSidePlayState(0);
  context.play_state[1] = GetSidePlayState(1);
  context.clone_opponent = IsCloneEnabled() && IsCloneActive();
  context.stage_number = GetStageNumber();
  context.guest_slot = GetPlayerSlot() >= kGuestSlot;
  context.route_panel_shown = IsFloorMapShown();
  DrawCreditDisplays(context, [](const CreditSpritePut& put) {
    PutSprite(0, kAnchorTopLeft, put.sprite, put.x, put.y, kCreditDepth, 1.0f, 1.0f, 1.0f);
  });
}

void CountDownWindowActive() {
  if (g_window_active > 0) {
    if (g_window_active > kWindowActiveCountdownLimit) g_window_active = kWindowActiveCountdownLimit;
    --g_window_active;
  } else {
    g_window_active = 0;
  }
}

}  // namespace

void RunScene() {
  ++SceneFrameCounter;
  if (SceneFrameFunction frame = GetSceneFrameFunction(); frame != nullptr) frame();
  StepPulseValues();
}

bool GameFrame() {
  CXBApplication* app = GetApplication();
  const bool draw = IsDrawFrame();

  // Input and the values read before anything moves.
  StepPhaseCounter();
  ServiceTextureRequests();
  UpdateKeyStates();
  CycleCloneCharacter();
  ClearPreviewTarget();

  ++GlobalFrameCount;
  ClearDrawnModelCounters();
  PollPadLibrary();
  UpdatePadSnapshot();
  UpdateSideInput();

  if (app != nullptr) {
    HandleSoftResetRequest(*app);
    HandleQuitDialogRequest(*app);
  }

  if (IsTopStateBelow(1)) {
    ++PlayTimeFrames[0];
    ++PlayTimeFrames[1];
  }

  UpdateMovieFrame();

  // The 3D pass.
  if (draw) {
    KzBeginScene();
    KzSetViewportRel(0.0f, 0.0f, 1.0f, 1.0f);
  }
  ApplyFog();
  KzSetZEnable(1);
  KzSetAlphaBlendEnable(1);
  KzSetAlphaTestEnable(1);
  KzSetDefaultTextureAlpha();
  KzSetDefaultLightingStates();
  KzSetZWriteEnable(1);
  KzClear(kClearColour);
  SetDefaultProjection();
  KeyboardGuideViewport(0);

  if (!QuitDialogOpen(app)) StepPause();
  ApplySceneRequest();
  if (QuitDialogOpen(app)) StepQuitDialog();

  RunScene();

  if (draw) UpdatePauseDrawFlag();
  UpdateSideWaitFlags();
  StepScreenShake();
  DrawDebugOverlay();
  KeyboardGuideViewport(0);

  if (draw) {
    KzFlushDrawListFirstPass();
  } else {
    KzResetDrawList();
  }

  ClearSeFrameList();
  UpdateBackToTitle();
  StepScreenEffects();
  StepScreenOverlay();
  StepTimeSlow();
  KeyboardGuideViewport(0);

  // The end of the 3D pass and the 2D pass, moved by the screen shake.
  if (draw) {
    KzFlushDrawListSecondPass();
    KzEndScene();
    KzSetZEnable(0);
    float shake_x = 0.0f;
    float shake_y = 0.0f;
    GetScreenShakeOffset(&shake_x, &shake_y);
    KzSetScreenOffset(shake_x, -shake_y);
    // The stage's fade overlay is part of its screen layer, which the
    // play state has queued into this pass.
    KzBeginScene();
  }

  StepSubtitleObjects(EnsureSubtitleArray());

  if (draw) {
    // The word boxes stand in front of the rest of the 2D pass: what that
    // has queued (the subtitles, the in-game display's panels and pop-ups)
    // is drawn first.
    KzEndScene();
    KzBeginScene();
    DrawWordBoxLayer();
    DrawCredits();
    if (!QuitDialogOpen(app)) DrawPauseMenu();
    KzEndScene();
    KzSetScreenOffset(0.0f, 0.0f);
    KzSetZEnable(1);
  }

  platform::ADXT_ExecServer();
  if (GetLoadQueuePending() > 0) StepLoadQueue();
  KeyboardGuideViewport(1);

  // The in-game display's model layer (with the whole screen's viewport)
  // and its screen tint, over everything.
  if (draw) {
    KzBeginScene();
    DrawHudModelLayer(&KeyboardGuideViewport);
    DrawHudScreenTint();
    KzEndScene();
  }

  CountDownWindowActive();

  if (draw) PresentBackBuffer();
  return true;
}

}  // namespace kwal
