// The game frame around the scenes: an update of a scene that has nothing to
// do (every step of the frame, the stand-ins of the subsystems not built yet
// answering at once), an update that changes scene (teardown, drain,
// task-heap reset, the save check of the game record, the new scene's start),
// and a frame of the stage-play scene with twenty human-type enemies walking
// up to the camera and striking, drawn to a device that writes its calls
// down (the game's work, not the rasteriser's).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "game/wiring/load_queue_wiring.h"
#include "app/models/body_loader.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/motion/motion_banks.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "game/scenes/game_main.h"
#include "app/scenes/scene_machine.h"
#include "game/scenes/scene_machine.h"
#include "app/sound/sound_manager.h"
#include "enemy/ene_human.h"
#include "game/wiring/enemy_wiring.h"
#include "engine/load_queue.h"
#include "engine/matrix_stack.h"
#include "engine/task_heap.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/gfx/recording_device.h"
#include "platform/log.h"
#include "render3d/render_core.h"
#include "render3d/texture.h"
#include "render3d/texture_device.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage_script_compiler.h"

namespace kwal {
namespace {

// A per-user folder for the game record, so that scene changes compare the
// record with the saved copy as they do in the game.
class BenchUserFolder {
 public:
  BenchUserFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwal-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchUserFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void StartGame(const BenchUserFolder& folder) {
  platform::SetLogLevel(platform::LogLevel::kWarning);
  loadUserData(folder.path(), {});
  GameInit();
}

void BM_EmptyGameFrame(benchmark::State& state) {
  const BenchUserFolder folder;
  StartGame(folder);
  for (auto _ : state) {
    // The stub scene would move on after its 60 frames; keep it.
    RequestScene(kNoSceneRequest);
    benchmark::DoNotOptimize(GameFrame());
  }
  GameShutdown();
}
BENCHMARK(BM_EmptyGameFrame);

void BM_SceneChange(benchmark::State& state) {
  const BenchUserFolder folder;
  StartGame(folder);
  // The first change writes the fresh installation's save file; the ones
  // measured find the record unchanged.
  RequestScene(kSceneTitle);
  GameFrame();
  int scene = kSceneLogo;
  for (auto _ : state) {
    RequestScene(scene);
    benchmark::DoNotOptimize(GameFrame());
    scene = scene == kSceneLogo ? kSceneTitle : kSceneLogo;
  }
  GameShutdown();
}
BENCHMARK(BM_SceneChange);

// Stage 2 with a script of its own: the enemies' data loads, the camera
// stands at the demo's start pose and the script waits. The benchmark puts
// twenty human-type enemies into the stage's task list (past the limit on
// the enemies a script spawns at once), 60 to 135 units ahead, five abreast,
// half of them casting shadows by bone and half blob shadows.
constexpr char kQuietStage[] = R"(
script 2 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 0
  EVENT_ENTRYMOT 18
  EVENT_ENTRYBANK 3
  EVENT_ENTRYSHABNK 10
  EVENT_FLUSHDATA
  EVENT_CCTB 0 112 0 0 15 0 0 15 -100
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
  EVENT_WAIT_FRM 30000
  EVENT_NEXTEV
)";

std::vector<std::uint8_t> HumanEnemyRecord(int i) {
  std::vector<std::uint8_t> bytes(20 + 24, 0);
  bytes[0] = 7;
  const float position[3] = {-24.0f + 12.0f * static_cast<float>(i % 5), 0.0f,
                             -60.0f - 25.0f * static_cast<float>(i / 5)};
  std::memcpy(&bytes[8], position, sizeof position);
  const std::int16_t block[12] = {1132, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, static_cast<std::int16_t>(i % 2 == 0 ? 0 : 2)};
  std::memcpy(&bytes[20], block, sizeof block);
  for (const std::int16_t word : {48, 0, -1}) {
    std::uint8_t le[2];
    std::memcpy(le, &word, 2);
    bytes.insert(bytes.end(), le, le + 2);
  }
  return bytes;
}

void StageSceneFrame(platform::RecordingDevice* device) {
  ++GlobalFrameCount;
  if (SceneFrameFunction frame = GetSceneFrameFunction()) frame();
  if (GetLoadQueuePending() > 0) StepLoadQueue();
  device->ClearCalls();
}

void BM_StageFrameWithTwentyHumanEnemies(benchmark::State& state) {
  platform::SetLogLevel(platform::LogLevel::kError);
  const BenchUserFolder folder;
  const datagen::CompiledStageScripts compiled = datagen::CompileStageScripts(kQuietStage, "bench");
  if (!compiled.ok()) {
    state.SkipWithError(compiled.error.c_str());
    return;
  }
  // The loaders over the demo data, as the boot leaves them.
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  MallocInit();
  KzInitMatrixStacks();
  loadUserData(folder.path(), {});
  GetUserData().display_option_2 = 2;
  GetUserData().texture_language = 0;
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 640;
  parameters.BackBufferHeight = 480;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  platform::RecordingDevice* device = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
  KzGraphicsInit(RenderApplication{});
  KzSetDevice(device);
  TextureDevice textures;
  textures.device = device;
  SetTextureDevice(textures);
  InitSound(nullptr);
  InitSoundManager();
  WireLoadQueue();
  InitLoadQueue();
  bool archives = SetupArchiveSystem();
  std::int32_t step = 0;
  for (int i = 0; archives && i < 100000 && step != kArchiveStepDone; ++i) {
    step = LoadAfsPartitionsStep(step);
    archives = step != kArchiveStepFailed;
  }
  if (!archives) {
    state.SkipWithError("the demo data's archives");
    return;
  }
  InitModelGroupTable();
  ResetModelBankLoader();
  ResetBodyLoader();
  ResetMotionBanks();
  // The stage, as a mode selection enters it.
  SelectPlayerSlot(kGuestSlot);
  ClearGameVars();
  ClearGameStateStack();
  ResetCredits();
  InstallEnemyServices();
  GetStagePosition() = StagePosition{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  GetPlayState() = PlayState{};
  GetPlayClock() = PlayClock{};
  SetEventImageOverride(compiled.image);
  SetStageNumber(2);
  RequestScene(kSceneStagePlay);
  ApplySceneRequest();
  SetSidePlayState(0, 0);
  for (int frame = 0; frame < 120; ++frame) StageSceneFrame(device);
  DrainLoadQueue();
  SYSTEM_TASK* list = GetSceneRootList();
  std::vector<std::vector<std::uint8_t>> records;
  for (int i = 0; i < 20; ++i) records.push_back(HumanEnemyRecord(i));
  for (const std::vector<std::uint8_t>& record : records) {
    EneHuman* enemy = CreateTask<EneHuman>(list, list->prev, nullptr, std::span<const std::uint8_t>(record));
    if (enemy != nullptr) AddState(enemy, &EneHuman::Ctrl, kHumanCtrlPriority, "&EneHuman::Ctrl", enemy);
  }
  // Two seconds in: the enemies walk; the frames measured see them close in.
  for (int frame = 0; frame < 120; ++frame) StageSceneFrame(device);
  if (GetLiveTargetCount() != 20) {
    state.SkipWithError("the twenty enemies are not all there");
  } else {
    for (auto _ : state) StageSceneFrame(device);
    state.counters["enemies"] = static_cast<double>(GetLiveTargetCount());
  }

  KillStageTasks();
  ClearSceneState();
  InitSceneMachine();
  SetEventImageOverride({});
  ReleasePauseTextures();
  ReleaseAllModels();
  ResetBodies();
  ReleaseCommonBodyTextures();
  ResetMotionBanks();
  InitLoadQueue();
  for (KzTexture* record : TextureRecords()) {
    record->reference_count = 0;
    KzTextureRelease(record);
  }
  SetTextureDevice({});
  KzSetDevice(nullptr);
  device->Release();
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  ShutdownSound();
}
BENCHMARK(BM_StageFrameWithTwentyHumanEnemies)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kwal
