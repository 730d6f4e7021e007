// A frame of stage play's drawing tasks on the real OpenGL device (headless)
// with the demo data: side 0 playing, ten word boxes over targets in front of
// the camera, side 0's HUD (frame, life icons) and the in-game display's
// panels (score, gauge, combo, function keys), from the tasks' run to the end
// of the frame's drawing.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "headless_render_scope.h"
#include "bench_user_folder.h"
#include "app/input/app_input_flags.h"
#include "app/loading/archive_files.h"
#include "typing/colli_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/load_queue_categories.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/screen_scale.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_system.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/font_texture_backend.h"
#include "render2d/game_sheet.h"
#include "render2d/sprite_banks.h"
#include "render2d/system_mask.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "stage/display/game_spr_disp.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "game/wiring/stage_play_wiring.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

constexpr int kBoxCount = 10;
constexpr std::uint32_t kWidth = 640;
constexpr std::uint32_t kHeight = 480;

// Polls one bank's load to its end. The limit of 100,000 calls with a sleep of at least 50
// microseconds after each means it gives up after 5 seconds or more of waiting. A failure and a
// load still in progress at the limit both return false.
bool LoadSpriteBank(std::int32_t bank) {
  const LoadJob request{kLoadKindLoad, bank};
  std::int32_t answer = kLoadResultInProgress;
  for (int call = 0; call < 100000 && answer == kLoadResultInProgress; ++call) {
    // The file server is run before each step, because nothing else in this loop drives it while
    // the load waits for its data.
    platform::ADXT_ExecServer();
    answer = StepSpriteGroupLoad(request);
    if (answer == kLoadResultInProgress) std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return answer == kLoadResultFinished;
}

// Opens the scene and sets up what the tasks draw into. The projection is built in the matrix
// stack's current matrix and then handed over from there, so the identity load has to come first.
// The cast makes the aspect ratio 1.333; integer division would give 1.
void BeginPass() {
  KzBeginScene();
  KzSetViewportRel(0, 0, 1, 1);
  KzClear(0xff000000u);
  KzInitMatrixStacks();
  KzLoadIdentity();
  KzSetPerspective(0x3000, static_cast<float>(kWidth) / kHeight, 0.5f, 40.0f);
  KzSetProjection(*KzGetCurrentMatrix());
  KzSetZEnable(0);
}

// The list StageFrame runs. It is set once the tasks exist and cleared after they are killed, so
// StageFrame may be called only in between.
SYSTEM_TASK* g_list = nullptr;

// One frame: the counter advances before the tasks run, so they see a new frame number each time,
// and their drawing falls between the scene's begin and end.
void StageFrame() {
  ++GlobalFrameCount;
  BeginPass();
  RunTaskList(g_list);
  KzEndScene();
}

void BM_StageFrameWithTenBoxesAndTheHud(benchmark::State& state) {
  platform::SetLogLevel(platform::LogLevel::kWarning);
  const BenchUserFolder folder;
  HeadlessRenderScope render(kWidth, kHeight, KWAL_TEST_DATA_DIR);
  if (!render.ok()) {
    state.SkipWithError(render.error().c_str());
    return;
  }
  platform::HeadlessDevice& headless = render.headless();
  SetScreenScaleForSize(kWidth, kHeight);
  KzSetVirtualScreenSize(640, 480);

  loadUserData(folder.path(), {});
  SelectPlayerSlot(kGuestSlot);
  ClearGameVars();
  MallocInit();
  InitLoadQueue();
  ClearGameStateStack();
  ResetCredits();
  // The font services keep working with this local object's address, so it has to live until
  // FontShutdown at the end of the function.
  TextureFontBackend font_backend;
  SetFontServices({headless.device, &font_backend, "missing.ini"});
  ReadFontSettings();
  SetUpTextTextures();
  // Static, so the work areas take no stack space and stay valid for as long as the archive code
  // refers to them.
  alignas(8) static std::uint8_t sprite_work[kSpritePartition.work_bytes];
  alignas(8) static std::uint8_t table_work[kSpriteTablePartition.work_bytes];
  platform::ADXPC_SetupFileSystem(kDataRoot);
  // Both partitions must be in place before the banks are loaded below. The second is not tried if
  // the first fails.
  if (!LoadPartitionAndWait(kSpritePartition.archive, kSpritePartition.id, sprite_work) ||
      !LoadPartitionAndWait(kSpriteTablePartition.archive, kSpriteTablePartition.id, table_work)) {
    state.SkipWithError("sprite archives");
    return;
  }
  SetSpriteBankServices({});
  ResetSpriteBank();
  for (std::int32_t bank : {11, 18}) {
    if (!LoadSpriteBank(bank)) {
      state.SkipWithError("sprite banks");
      return;
    }
  }
  // The stage's tasks that draw: the word-box manager, side 0's player and
  // the in-game display, in the stage build's order.
  InstallStagePlay();
  SetStageNumber(1);
  // Puts the globals into the state of a one-player game in progress, before the tasks are
  // created: side 0 playing alone with three lives.
  GetStagePlayGlobals().screen_state = kScreenPlay;
  PlayerSideRecord& side0 = GetSideRecord(0);
  side0.state = kPlayerPlaying;
  side0.lives = 3;
  GetSideGlobals().playing_side_count = 1;
  GetSideGlobals().sides_in_game = 1;
  GetSideGlobals().play_style = kSide0Alone;
  // The list head comes from the task heap, so MallocInit above must already have run.
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreatePlayerTask0(list);
  CreateTask<WordBoxMgrClass>(list, list->prev, nullptr);
  CreateGameSprDispClass(list);
  g_list = list;

  // Held by pointer so that each target keeps its address while the vector grows; a word box is
  // attached to a target before the next one is added.
  std::vector<std::unique_ptr<ColliObjTask>> targets;
  for (int i = 0; i < kBoxCount; ++i) {
    targets.push_back(std::make_unique<ColliObjTask>(1.0f));
    ColliObjTask& target = *targets.back();
    // Two rows of five, 1.6 apart across and 1.2 apart in height, centred on the view axis. Target
    // 7 is column 2, row 1, at (0, 0.6, -12).
    target.view_position = {static_cast<float>(i % 5) * 1.6f - 3.2f, static_cast<float>(i / 5) * 1.2f - 0.6f, -12.0f};
    target.AttachWordBox(kFirstFixedWordSlot);
  }
  // Sixty untimed frames take first-use costs, such as preparing textures and shaders, out of the
  // measurement.
  for (int frame = 0; frame < 60; ++frame) StageFrame();

  for (auto _ : state) StageFrame();
  // Reports how many boxes the manager holds after the timed frames, so a run that lost some shows
  // up in the output.
  state.counters["boxes"] = static_cast<double>(GetWordBoxMgr()->Boxes().size());

  // The boxes are detached first, then one more frame lets the tasks run while the targets still
  // exist, and only then are the targets destroyed.
  for (auto& target : targets) target->RemoveWordBox();
  StageFrame();
  targets.clear();
  KillTaskList(list);
  g_list = nullptr;
  // The library may call this function several times to settle the iteration count, and these
  // globals outlive each call, so they go back to their defaults.
  GetSideRecord(0) = PlayerSideRecord{};
  GetSideGlobals() = SideGlobals{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  SetStageNumber(0);
  // The textures are let go while the headless device still exists; the render scope that holds it
  // ends only when the function returns.
  ResetTextTextures();
  FontShutdown();
  UnloadWordboxSheet();
  UnloadGameSheet();
  UnloadSystemMask();
  UnloadAllSpriteTextures();
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  InitLoadQueue();
  // The task heap is reset last, after the tasks allocated from it have been killed.
  MallocInit();
}
BENCHMARK(BM_StageFrameWithTenBoxesAndTheHud)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kwal
