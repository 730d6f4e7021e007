// The game's start and exit: GameInit, GameShutdown and the engine-wide
// initialisation and release under them.
#include <cstring>

#include "app/input/key_states.h"
#include "app/input/pads.h"
#include "app/models/model_resets.h"
#include "app/movie/movie_player.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/shadows/shadow_volumes.h"
#include "app/shell/xb_application.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "engine/frame_pacer.h"
#include "engine/frame_scale.h"
#include "engine/load_queue.h"
#include "engine/math_table.h"
#include "engine/matrix_stack.h"
#include "engine/shared_cells.h"
#include "engine/task_heap.h"
#include "frontend/mode_select/story_map_opener.h"
#include "game/scenes/game_main.h"
#include "game/scenes/scene_machine.h"
#include "game/wiring/boss_wiring.h"
#include "game/wiring/enemy_wiring.h"
#include "game/wiring/front_end_wiring.h"
#include "game/wiring/load_queue_wiring.h"
#include "game/wiring/net_wiring.h"
#include "game/wiring/record_services_wiring.h"
#include "game/wiring/stage_play_wiring.h"
#include "game/wiring/world_wiring.h"
#include "gamestate/game_record.h"
#include "gamestate/play_kind.h"
#include "gamestate/screen_effects.h"
#include "modes/stage_scene_spawner.h"
#include "net/front_end_network_jobs.h"
#include "net/network_services.h"
#include "net/network_settings.h"
#include "platform/adx_kit_calls.h"
#include "platform/start_up_steps.h"
#include "render2d/debug_overlay.h"
#include "render2d/font_module.h"
#include "render2d/preview_target.h"
#include "render2d/sprite_banks.h"
#include "render3d/debug_font.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/scene_lights.h"
#include "render3d/texture_device.h"
#include "render3d/xstack.h"
#include "stage/aim/aim_cursors.h"
#include "stage/camera/camera_task.h"
#include "stage/display/game_spr_disp.h"
#include "stage/fog/fog_control.h"
#include "stage/screen_fade.h"
#include "stage/subtitles/subtitle_banks.h"
#include "stage/time_slow.h"
#include "typing/word_list_slots.h"
#include "world/effects/effect_wiring.h"
#include "world/put_dispatch.h"

namespace kwal {
namespace {

constexpr float kStartFarClip = 3000.0f;
constexpr int kVirtualScreenWidth = 640;
constexpr int kVirtualScreenHeight = 480;
// Identity field 2 of the network identity block: 16 characters (and a zero
// the block already holds) at offset 21.
constexpr std::size_t kIdentityField2Offset = 21;
constexpr std::size_t kBuildIdentityLength = 16;

// The render layers' part of the view reset: the 640 x 480 virtual screen,
// no screen offset, the full viewport.
void ResetRenderView() {
  KzSetVirtualScreenSize(kVirtualScreenWidth, kVirtualScreenHeight);
  KzSetScreenOffset(0.0f, 0.0f);
  KzSetViewport(0, 0, kVirtualScreenWidth, kVirtualScreenHeight);
}

// The network services read the build's identity from the game record.
void InitNetworkIdentity() {
  const char* identity = GetBuildIdentity();
  // The copy takes exactly 16 bytes whatever they hold, so the identity must have at least that
  // many readable. They land in bytes 21 to 36 of the block, and byte 37 is left untouched as the
  // terminator.
  std::memcpy(GetNetworkRecord().bytes + kIdentityField2Offset, identity, kBuildIdentityLength);
}

}  // namespace

// GameInit builds its first scene without going through ResetSceneState, so the heap, the far
// plane, the lights and the fog get their starting values here. Later scene changes set these
// again.
void GameWideInit() {
  InitMathTable();
  KzInitMatrixStacks();
  ForgetTaskHeapContents();
  MallocInit();
  KzCreateDebugFont();
  KzUseWBuffer();
  SetCameraFarClip(kStartFarClip);
  InitPads();
  ResetAllAimCursors();
  ClearAllSidePendingInput();
  ResetHudPartMasks();
  InitSound();
  InitMovieKit();
  WireLoadQueue();
  InitLoadQueue();
  KzXStackInit();
  InitSceneLights();
  ResetFog();
  ResetTimeSlow();
  Is50HzMode = false;
  // Registered before GameInit calls ResetScreenView, so the hook is already in place at that
  // first reset.
  SetScreenViewResetHook(&ResetRenderView);
}

// Runs near the end of GameShutdown, after the scene tasks are gone. The volumes are reapplied
// while the sound system is still up, so that call must stay ahead of ShutdownSound.
void GameWideShutdown() {
  ReapplySoundVolumes();
  ShutdownSound();
  KzReleaseDebugFont();
}

// Installs the services first, then starts the engine, and builds the first scene once both are
// ready. The result is true even when the preview target could not be made or the event server
// client did not start.
bool GameInit() {
  // The timer's ticks only count; the game runs without them.
  GetFramePacer().SetupFrameTimer([](std::uint32_t id, std::uint32_t period_ms) {
    CXBApplication* app = GetApplication();
    // Without an application or a window the callback reports false, and the order of the tests
    // keeps a null pointer from being followed.
    return app != nullptr && app->window != nullptr &&
           app->window->StartTimer(static_cast<std::int32_t>(id), period_ms);
  });
  InstallRecordServices();
  InstallStagePlay();
  InstallEnemyServices();
  InstallStagePuts();
  InstallWorldEffects();
  InstallWorldServices();
  InstallBossServices();
  InstallModes();
  InstallFrontEndServices();
  InstallNetJobManager();
  InstallNetworkEventMode();
  InstallCloneDataMenu();
  InstallStoryMapScreens();
  InstallFrontEndNetworkJobs();
  GameWideInit();

  ClearSceneState();
  InitSceneMachine();
  ResetScreenView();
  CreateScreenFade();
  // Enters the current scene directly: with no old scene to tear down, ApplySceneRequest and its
  // save are not involved.
  EnterScene();

  // FrameRate and FrameRateF hold the same rate as a whole number and as a float, so a change to
  // one needs the other.
  FrameRate = 60;
  FrameRateF = 60.0f;
  TimeScale = 1.0f;

  ReadNetworkSettings();
  InitNetworkIdentity();
  InitPacer();
  platform::LogStartUpStep("the game's services, tables and sound set up");
  ReadFontSettings();
  platform::LogStartUpStep("the fonts opened");
  // A zero from the start call is kept as the offline flag, and the start goes on.
  g_event_server_offline = StartEventServerClient() == 0;

  static_cast<void>(CreatePreviewTarget());
  ClearTextScratch();
  PreloadFixedWordFiles();
  platform::LogStartUpStep("the preview target and the fixed word files");
  // Cleared last, so key states from the start-up do not carry into the first GameFrame.
  ClearKeyStates();
  return true;
}

// The scene's tasks go first, while the word lists, fonts, textures and sound they may use still
// exist. The record services were installed first and are removed last.
bool GameShutdown() {
  KillSceneTasks();
  FreeWordLists();
  ReleaseDebugOverlay();
  FontShutdown();
  ReleasePreviewTarget();
  StopEventServerClient();
  KzShadowQuadRelease();
  KzXStackRelease();
  ShutdownMovieKit();
  ReleaseLoadedModelData();
  ShutdownSpriteBank();
  ReleaseTimeSlowTextures();
  // A game started again in this process reads its subtitle banks afresh.
  ResetSubtitleBanks();
  KzReleaseDeviceTextures();
  ReleaseScreenFade();
  GameWideShutdown();
  ReleasePauseTextures();
  RemoveRecordServices();
  return true;
}

}  // namespace kwal
