// The frame a player gets in stage play, on the real OpenGL device: the
// program starts as `kwal --headless --unpaced --stage 1` does (800 x 600,
// the default save's resolution), with a stage script of its own that holds
// the camera still in the corridor, its background, sky and lamps drawn. Once the stage plays, the benchmark
// puts human-type enemies into the stage (ten of them with word boxes) and times whole frame steps of the
// message loop: the update of every task, the draw list flushed, the HUD and the present. The enemy count is
// the argument, so that the growth of the frame's cost shows.
//
// Every case measures in two parts, each after frames of warm-up (shaders
// compiled, caches filled, the first frames' loads done):
// - the game's own work: the main-thread processor time of 8 windows of 60
//   frames with the draws into the back buffer discarded, without the
//   software renderer's rasterising, which is most of a frame here and says
//   nothing about a graphics card. Draws into other targets (a word box's
//   text texture when its colour fades or its text changes, a figure's
//   board) still reach OpenGL, and such a frame costs several times a plain
//   one: how many of them fall into a window depends on where the enemies
//   are, so the two kinds are counted apart. On a shared machine the same
//   frames now and then run up to twice as long for a few hundred frames
//   together (other guests on the host), so each window gives its median and
//   the fastest window's counts: "own_ms" is that of the frames that draw
//   into the back buffer only (of all frames when every frame draws into a
//   texture), "own_redraw_ms" that of those that also draw into a texture
//   (0 when there are none), "own_slowest_ms" the slowest window's own_ms
//   (far above own_ms: the run was disturbed) and "redraw_frames" the
//   texture-drawing frames of all windows. Beside them, over all 480 frames
//   of both kinds: "own_mean_ms", the mean of the main thread's time, and
//   "own_process_ms", the whole process's processor time per frame, which
//   counts the software renderer's threads as they draw into those
//   textures. The mean counts every frame as the player gets it; a
//   disturbed spell raises it, so compare it over several runs.
//   KWAL_BENCH_FRAMES=1 prints every frame's time and kind, and
//   KWAL_BENCH_OWN_ONLY=1 prints the own-work figures and skips the full
//   frames (for a profiler's run, or a quick comparison).
// - 60 full frames: "Time" is the wall time of a frame step and "CPU" the
//   main thread's; with the software renderer's threads (LP_NUM_THREADS) the
//   two differ by the rasterising that does not overlap with the next frame.
//   "process_ms" is the CPU time of the whole process per frame step (main
//   thread, rasteriser threads and the rest), the figure that does not depend
//   on how busy the machine's other cores are, and "gl_draws" the OpenGL draw
//   calls per frame (each costs a software renderer a fixed price).
// The frames before the measured ones are not rasterised.
//
// BM_CloneStageFrame measures the same frame with the clone opponent typing
// side 1's words; BM_FlockStageFrame the demo's flock stage, BM_ModeSelectFrame
// the profile's mode select.
//
// KWAL_BENCH_PICTURE=FILE.png saves the last measured frame's picture, to see
// what was measured.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/display/display_setup.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "app/shell/xb_application.h"
#include "bench_user_folder.h"
#include "boss/boss1/boss1_task.h"
#include "boss/boss2/boss2_fight_state.h"
#include "boss/boss2/boss2_task.h"
#include "boss/boss3/boss3_task.h"
#include "boss/boss5/boss5_komono.h"
#include "boss/boss5/boss5_rules.h"
#include "boss/boss5/boss5_task.h"
#include "enemy/ene_human.h"
#include "engine/load_queue.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "game/scenes/scene_machine.h"
#include "game/shell/entry.h"
#include "game/shell/frame_step.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "platform/gfx/gl_device.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage_script_compiler.h"
#include "typing/kwal_clone_task.h"

namespace kwal {
namespace {

constexpr int kWordBoxCount = 10;
// Frames the enemies walk before the measured ones, so that they are in view.
constexpr int kWalkInFrames = 120;
// Past this many frame steps the run gives up waiting for stage play.
constexpr std::uint64_t kStepsToReachThePlay = 3000;

// Stage 1 whose script loads the enemies' data and the sky, shows the
// corridor's first stretch with its lamps, sets the camera at the demo's
// start pose and waits.
constexpr char kQuietStage[] = R"(
script 1 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 0
  EVENT_ENTRYMOT 18
  EVENT_ENTRYBANK 3
  EVENT_ENTRYBANK 55
  EVENT_ENTRYSHABNK 10
  EVENT_FLUSHDATA
  EVENT_SKYKD 0
  EVENT_SKYDSP 1
  EVENT_BGTB 0
  EVENT_BGLTNO 1
  EVENT_BGLT 1
  EVENT_CCTB 0 112 0 0 15 0 0 15 -100
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
  EVENT_WAIT_FRM 30000
  EVENT_NEXTEV
)";

// The spawn record of human-type enemy `i`: ten abreast, rows ten units
// apart from 60 units ahead; half cast shadows by bone, half blob shadows;
// the first ten carry a word box.
std::vector<std::uint8_t> HumanEnemyRecord(int i) {
  std::vector<std::uint8_t> bytes(20 + 24, 0);
  bytes[0] = 7;
  const float position[3] = {-27.0f + 6.0f * static_cast<float>(i % 10), 0.0f,
                             -60.0f - 10.0f * static_cast<float>(i / 10)};
  std::memcpy(&bytes[8], position, sizeof position);
  const std::int16_t block[12] = {1132, 0, 0, 0, 0, 0,
                                  0,    0, 0, 0, 0, static_cast<std::int16_t>(i % 2 == 0 ? 0 : 2)};
  std::memcpy(&bytes[20], block, sizeof block);
  const std::vector<std::int16_t> commands =
      i < kWordBoxCount ? std::vector<std::int16_t>{48, 0, -1} : std::vector<std::int16_t>{47, -1};
  for (const std::int16_t word : commands) {
    std::uint8_t le[2];
    std::memcpy(le, &word, 2);
    bytes.insert(bytes.end(), le, le + 2);
  }
  return bytes;
}

void SavePictureWhenAsked() {
  const char* file = std::getenv("KWAL_BENCH_PICTURE");
  if (file == nullptr || *file == '\0') return;
  platform::RgbaImage image;
  if (!platform::CaptureBackBuffer(GetGameDevice(), &image) || !platform::WritePng(file, image)) {
    platform::LogError("cannot save the picture %s", file);
  }
}

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Frames run before each measured part, and the windows of the own-work part
// (the full frames' count is each case's Iterations).
constexpr int kWarmUpFrames = 30;
constexpr int kOwnWorkWindows = 8;
constexpr int kOwnWorkWindowFrames = 60;
constexpr int kFullFrames = 60;

platform::GlDevice* GameGlDevice() { return dynamic_cast<platform::GlDevice*>(GetGameDevice()); }

// From the first frame step on, the frames before the measured ones are not
// rasterised; call from a case's observer at every step.
void DiscardDrawsBeforeTheMeasure(bool* set) {
  if (*set) return;
  if (platform::GlDevice* gl = GameGlDevice(); gl != nullptr) {
    gl->set_back_buffer_draws_discarded(true);
    *set = true;
  }
}

double Median(std::vector<double> times) {
  if (times.empty()) return 0.0;
  const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
  std::nth_element(times.begin(), middle, times.end());
  return *middle;
}

struct OwnWork {
  double plain_ms = 0.0;    // frames drawing into the back buffer only
  double redraw_ms = 0.0;   // frames drawing into a texture as well
  double slowest_ms = 0.0;  // plain_ms of the slowest window
  int redraw_frames = 0;
  double mean_ms = 0.0;     // all frames of all windows, main thread
  double process_ms = 0.0;  // all frames of all windows, whole process
};

// The medians of one window's two kinds of frame, as OwnWork has them.
OwnWork WindowMedians(const std::vector<double>& plain, const std::vector<double>& redraw) {
  return {Median(plain.empty() ? redraw : plain), Median(redraw), 0.0, static_cast<int>(redraw.size())};
}

// The main-thread processor time of the own-work frames, in ms, with the
// back buffer's draws discarded, the two kinds of frame apart: a draw that
// reaches OpenGL then went into another target. The fastest window's medians
// are the answer. Not inlined, so that a profiler can count these frames
// alone.
[[gnu::noinline]] OwnWork MeasureOwnWork(CXBApplication& app) {
  platform::GlDevice* gl = GameGlDevice();
  if (gl != nullptr) gl->set_back_buffer_draws_discarded(true);
  for (int frame = 0; frame < kWarmUpFrames; ++frame) RunFrameStep(app);
  const char* print = std::getenv("KWAL_BENCH_FRAMES");
  const bool print_frames = print != nullptr && std::strcmp(print, "1") == 0;
  OwnWork fastest;
  int redraw_frames = 0;
  double total_ms = 0.0;
  const double process_before = ProcessCpuSeconds();
  for (int window = 0; window < kOwnWorkWindows; ++window) {
    std::vector<double> plain;
    std::vector<double> redraw;
    for (int frame = 0; frame < kOwnWorkWindowFrames; ++frame) {
      const uint64_t draws_before = gl != nullptr ? gl->gl_draw_calls() : 0;
      const double before = ThreadCpuSeconds();
      RunFrameStep(app);
      const double ms = (ThreadCpuSeconds() - before) * 1000.0;
      total_ms += ms;
      const bool redrew = gl != nullptr && gl->gl_draw_calls() != draws_before;
      (redrew ? redraw : plain).push_back(ms);
      if (print_frames) {
        std::fprintf(stderr, "own frame %3d %8.3f ms%s\n", window * kOwnWorkWindowFrames + frame, ms,
                     redrew ? " redraw" : "");
      }
    }
    const OwnWork medians = WindowMedians(plain, redraw);
    redraw_frames += medians.redraw_frames;
    if (window == 0 || medians.plain_ms < fastest.plain_ms) fastest.plain_ms = medians.plain_ms;
    if (medians.redraw_frames > 0 && (fastest.redraw_ms == 0.0 || medians.redraw_ms < fastest.redraw_ms)) {
      fastest.redraw_ms = medians.redraw_ms;
    }
    fastest.slowest_ms = std::max(fastest.slowest_ms, medians.plain_ms);
  }
  constexpr double kFrames = kOwnWorkWindows * kOwnWorkWindowFrames;
  fastest.process_ms = (ProcessCpuSeconds() - process_before) * 1000.0 / kFrames;
  fastest.mean_ms = total_ms / kFrames;
  if (gl != nullptr) gl->set_back_buffer_draws_discarded(false);
  fastest.redraw_frames = redraw_frames;
  return fastest;
}

// The game's own work, then the full frames stepped once per iteration,
// with the whole process's processor time per frame beside the main
// thread's, and the OpenGL draw calls a frame makes.
void MeasureFrameSteps(benchmark::State& state, CXBApplication& app) {
  const OwnWork own = MeasureOwnWork(app);
  state.counters["own_ms"] = own.plain_ms;
  state.counters["own_redraw_ms"] = own.redraw_ms;
  state.counters["own_slowest_ms"] = own.slowest_ms;
  state.counters["redraw_frames"] = own.redraw_frames;
  state.counters["own_mean_ms"] = own.mean_ms;
  state.counters["own_process_ms"] = own.process_ms;
  if (const char* own_only = std::getenv("KWAL_BENCH_OWN_ONLY"); own_only != nullptr && *own_only == '1') {
    std::fprintf(stderr,
                 "own_ms=%.4f own_mean_ms=%.4f own_process_ms=%.4f own_redraw_ms=%.4f own_slowest_ms=%.4f "
                 "redraw_frames=%d\n",
                 own.plain_ms, own.mean_ms, own.process_ms, own.redraw_ms, own.slowest_ms, own.redraw_frames);
    state.SkipWithError("the full frames skipped (KWAL_BENCH_OWN_ONLY)");
    return;
  }
  for (int frame = 0; frame < kWarmUpFrames; ++frame) RunFrameStep(app);
  const platform::GlDevice* gl = GameGlDevice();
  const uint64_t gl_draws_before = gl != nullptr ? gl->gl_draw_calls() : 0;
  const double cpu_before = ProcessCpuSeconds();
  for (auto _ : state) RunFrameStep(app);
  state.counters["process_ms"] =
      benchmark::Counter((ProcessCpuSeconds() - cpu_before) * 1000.0, benchmark::Counter::kAvgIterations);
  if (gl != nullptr) {
    state.counters["gl_draws"] = benchmark::Counter(static_cast<double>(gl->gl_draw_calls() - gl_draws_before),
                                                    benchmark::Counter::kAvgIterations);
  }
}

bool StagePlays() {
  return GetCurrentScene() == kSceneStagePlay && GetPlayState().state == kPlayStatePlay &&
         GetLoadQueuePending() == 0;
}

// The program headless and unpaced over the test data and `folder`, with
// `start` (e.g. {"--stage", "1"}) for `frames` steps; its exit status.
int RunGame(const BenchUserFolder& folder, std::vector<std::string> start, int frames,
            const FrameStepObserver& observer) {
  std::vector<std::string> arguments = {"kwal",       "--headless", "--unpaced",
                                        "--data-dir", KWAL_TEST_DATA_DIR, "--user-dir",
                                        folder.path().string()};
  arguments.insert(arguments.end(), start.begin(), start.end());
  arguments.push_back("--frames");
  arguments.push_back(std::to_string(frames));
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  return KwalMain(static_cast<int>(argv.size()), argv.data(), observer);
}

int RunStage(const BenchUserFolder& folder, int stage, int frames, const FrameStepObserver& observer) {
  return RunGame(folder, {"--stage", std::to_string(stage)}, frames, observer);
}

void BM_GameStageFrame(benchmark::State& state) {
  const int enemy_count = static_cast<int>(state.range(0));
  const datagen::CompiledStageScripts compiled = datagen::CompileStageScripts(kQuietStage, "bench");
  if (!compiled.ok()) {
    state.SkipWithError(compiled.error.c_str());
    return;
  }
  const BenchUserFolder folder;

  std::vector<std::vector<std::uint8_t>> records;
  for (int i = 0; i < enemy_count; ++i) records.push_back(HumanEnemyRecord(i));
  bool measured = false;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || !StagePlays()) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    SYSTEM_TASK* list = GetSceneRootList();
    for (const std::vector<std::uint8_t>& record : records) {
      EneHuman* enemy =
          CreateTask<EneHuman>(list, list->prev, nullptr, std::span<const std::uint8_t>(record));
      if (enemy != nullptr) AddState(enemy, &EneHuman::Ctrl, kHumanCtrlPriority, "&EneHuman::Ctrl", enemy);
    }
    for (int frame = 0; frame < kWalkInFrames; ++frame) RunFrameStep(app);
    if (GetLiveTargetCount() != enemy_count) {
      state.SkipWithError("the enemies are not all there");
    } else {
      MeasureFrameSteps(state, app);
      state.counters["enemies"] = static_cast<double>(GetLiveTargetCount());
      state.counters["width"] = static_cast<double>(app.screen_width);
      state.counters["height"] = static_cast<double>(app.screen_height);
      SavePictureWhenAsked();
    }
    app.frame_limit = 0;  // the run ends at the loop's next turn
  };

  platform::SetLogLevel(platform::LogLevel::kError);
  SetEventImageOverride(compiled.image);
  const int status = RunStage(folder, 1, kStepsToReachThePlay, observer);
  SetEventImageOverride({});
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the stage did not reach its play");
  }
}
BENCHMARK(BM_GameStageFrame)
    ->ArgName("enemies")
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Iterations(kFullFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same quiet stage with ten word-box enemies, played against the demo
// profile's selected clone: from the first frame on the profile is current
// and clone play is on, so the stage build makes the clone opponent, which
// then picks the enemies' boxes, locks on and types them as side 1 while
// the frames are measured.
void BM_CloneStageFrame(benchmark::State& state) {
  const datagen::CompiledStageScripts compiled = datagen::CompileStageScripts(kQuietStage, "bench");
  if (!compiled.ok()) {
    state.SkipWithError(compiled.error.c_str());
    return;
  }
  const BenchUserFolder folder;
  std::error_code copied;
  std::filesystem::copy_file(std::filesystem::path(KWAL_TEST_DATA_DIR) / "demo_user" / "USER.BIN",
                             folder.path() / "USER.BIN", copied);
  if (copied) {
    state.SkipWithError("no demo user folder");
    return;
  }
  std::vector<std::vector<std::uint8_t>> records;
  for (int i = 0; i < kWordBoxCount; ++i) records.push_back(HumanEnemyRecord(i));
  bool clone_set = false;
  bool measured = false;
  int keys_before = 0;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (!clone_set) {
      clone_set = true;
      SelectPlayerSlot(0);
      SetSelectedCloneIndex(1);
      SetCloneEnabled(true);
      SetCloneActive(true);
    }
    if (measured || !StagePlays()) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    SYSTEM_TASK* list = GetSceneRootList();
    for (const std::vector<std::uint8_t>& record : records) {
      EneHuman* enemy =
          CreateTask<EneHuman>(list, list->prev, nullptr, std::span<const std::uint8_t>(record));
      if (enemy != nullptr) AddState(enemy, &EneHuman::Ctrl, kHumanCtrlPriority, "&EneHuman::Ctrl", enemy);
    }
    for (int frame = 0; frame < kWalkInFrames; ++frame) RunFrameStep(app);
    if (!CloneIsRunning()) {
      state.SkipWithError("the clone opponent does not run");
    } else {
      keys_before = GetSideRecord(1).total_keys;
      MeasureFrameSteps(state, app);
      state.counters["clone_keys"] = static_cast<double>(GetSideRecord(1).total_keys - keys_before);
      SavePictureWhenAsked();
    }
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  SetEventImageOverride(compiled.image);
  const int status = RunStage(folder, 1, kStepsToReachThePlay, observer);
  SetEventImageOverride({});
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the stage did not reach its play");
  }
}
BENCHMARK(BM_CloneStageFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first boss's stage (stage 10, area 0) with a script of its own: the
// boss's body, motions and shadow shapes, the camera at the start pose, and
// the boss through spawn kind 3, 60 units ahead. No ride moves the camera,
// so the boss keeps the stance it was posed in, casting its 19 bone shadows
// under its word box.
constexpr char kBossStage[] = R"(
script 10 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 33
  EVENT_ENTRYMOT 114
  EVENT_ENTRYMOT 115
  EVENT_ENTRYMOT 116
  EVENT_ENTRYSHABNK 6
  EVENT_ENTRYSHABNK 3
  EVENT_FLUSHDATA
  EVENT_CCTB 0 112 0 0 15 0 0 15 -100
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
  EVENT_ENTB @bench_boss
  EVENT_WAIT_FRM 30000
  EVENT_NEXTEV

data bench_boss
  u8 3 33
  u16 0 0 0
  f32 0 0 -60
)";

void BM_BossStageFrame(benchmark::State& state) {
  const datagen::CompiledStageScripts compiled = datagen::CompileStageScripts(kBossStage, "bench");
  if (!compiled.ok()) {
    state.SkipWithError(compiled.error.c_str());
    return;
  }
  const BenchUserFolder folder;
  bool measured = false;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || !StagePlays() || GetCurrentBoss1() == nullptr) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    for (int frame = 0; frame < kWalkInFrames; ++frame) RunFrameStep(app);
    const Boss1Task* boss = GetCurrentBoss1();
    if (boss == nullptr || boss->ShadowCount() != kBossShadowCount) {
      state.SkipWithError("the boss is not there with its shadows");
    } else {
      MeasureFrameSteps(state, app);
      state.counters["shadows"] = static_cast<double>(boss->ShadowCount());
      SavePictureWhenAsked();
    }
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  SetEventImageOverride(compiled.image);
  const int status = RunStage(folder, 10, kStepsToReachThePlay, observer);
  SetEventImageOverride({});
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the boss stage did not reach its play");
  }
}
BENCHMARK(BM_BossStageFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The third boss's demo stage (stage 14) as the game runs it, measured once
// its first volley is in the air: the controller, its 3 flower heads, 3
// tentacles, 2 roots, 24 under-face parts and 16 decorations, and the six
// pollen with their word boxes.
void BM_Boss3VolleyFrame(benchmark::State& state) {
  const BenchUserFolder folder;
  bool measured = false;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || !StagePlays() || GetCurrentBoss3() == nullptr) return;
    if (GetBoss3SharedState().live_pollen < 6) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    MeasureFrameSteps(state, app);
    state.counters["pollen"] = static_cast<double>(GetBoss3SharedState().live_pollen);
    SavePictureWhenAsked();
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  const int status = RunStage(folder, 14, 2000, observer);
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the third boss did not throw its volley");
  }
}
BENCHMARK(BM_Boss3VolleyFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The second boss's demo stage (stage 12) as the game runs it, measured once
// the giant climbs the shaft at its first queue of words: the camera on its
// track, the shaft's segments and two lights round it, the boss, its four
// word boxes and its axis collider.
void BM_Boss2ShaftFrame(benchmark::State& state) {
  const BenchUserFolder folder;
  bool measured = false;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || !StagePlays() || GetCurrentBoss2() == nullptr) return;
    if (GetCurrentBoss2()->Phase() != kBoss2Approach) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    MeasureFrameSteps(state, app);
    SavePictureWhenAsked();
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  const int status = RunStage(folder, 12, 2000, observer);
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the second boss did not reach its approach");
  }
}
BENCHMARK(BM_Boss2ShaftFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fifth boss's stage (stage 18) with a script of its own: the boss
// through spawn kind 6 (start mode 1) with its rotor body, and a full table
// of sixteen minions through spawn kind 25, each under its word box.
constexpr char kBoss5Stage[] = R"(
script 18 0 0
  EVENT_InitScene
  EVENT_ENTRYK3DO 33
  EVENT_ENTRYMOT 128
  EVENT_ENTRYMOT 129
  EVENT_ENTRYMOT 130
  EVENT_ENTRYMOT 131
  EVENT_FLUSHDATA
  EVENT_CCTB 0 112 0 0 60 110 0 60 0
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
  EVENT_ENTB @bench_boss5
MINIONS  EVENT_WAIT_FRM 30000
  EVENT_NEXTEV

data bench_boss5
  u8 6 33
  u16 0 1 0
  f32 0 60 0
data bench_minion
  u8 25 0
  u16 0 0 0
  f32 0 50 30
)";

void BM_Boss5StageFrame(benchmark::State& state) {
  std::string script = kBoss5Stage;
  std::string minions;
  for (int i = 0; i < kKomonoSlotCount; ++i) minions += "  EVENT_ENTB @bench_minion\n";
  script.replace(script.find("MINIONS"), 7, minions);
  const datagen::CompiledStageScripts compiled = datagen::CompileStageScripts(script, "bench");
  if (!compiled.ok()) {
    state.SkipWithError(compiled.error.c_str());
    return;
  }
  const BenchUserFolder folder;
  bool measured = false;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || !StagePlays() || GetCurrentBoss5() == nullptr || Boss5KomonoCount() < kKomonoSlotCount)
      return;
    measured = true;
    CXBApplication& app = *GetApplication();
    // Past its entrance the fight draws the arena's walls of panels.
    GetCurrentBoss5()->SetPattern(kBoss5Summon);
    for (int frame = 0; frame < kWalkInFrames; ++frame) RunFrameStep(app);
    if (GetCurrentBoss5() == nullptr || Boss5KomonoCount() != kKomonoSlotCount) {
      state.SkipWithError("the boss is not there with a full minion table");
    } else {
      MeasureFrameSteps(state, app);
      state.counters["minions"] = static_cast<double>(Boss5KomonoCount());
      SavePictureWhenAsked();
    }
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  SetEventImageOverride(compiled.image);
  const int status = RunStage(folder, 18, kStepsToReachThePlay, observer);
  SetEventImageOverride({});
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the fifth boss's stage did not reach its play");
  }
}
BENCHMARK(BM_Boss5StageFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fifth boss's demo stage (stage 18) as the game runs it, measured once
// the fight is past its entrance, at its first attack: the arena's walls of
// 97 screen panels round the camera and the boss on its own body with its
// light strips and its sight. (BM_Boss5StageFrame holds the camera still
// on a script of its own to measure a full table of minions.)
void BM_Boss5ArenaFrame(benchmark::State& state) {
  const BenchUserFolder folder;
  bool measured = false;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || !StagePlays()) return;
    const Boss5Task* boss = GetCurrentBoss5();
    if (boss == nullptr || boss->pattern == kBoss5Entrance) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    MeasureFrameSteps(state, app);
    SavePictureWhenAsked();
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  const int status = RunStage(folder, 18, kStepsToReachThePlay, observer);
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the fifth boss did not leave its entrance");
  }
}
BENCHMARK(BM_Boss5ArenaFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The demo's flock stage (stage 83) as the game runs it, measured once both
// bats and the flock's runners are in: eleven targets under their word boxes
// on the creatures' ground.
constexpr int kFlockStageTargets = 11;

void BM_FlockStageFrame(benchmark::State& state) {
  const BenchUserFolder folder;
  bool measured = false;
  bool discarding = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || !StagePlays() || GetLiveTargetCount() < kFlockStageTargets) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    state.counters["targets"] = static_cast<double>(GetLiveTargetCount());
    MeasureFrameSteps(state, app);
    SavePictureWhenAsked();
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  const int status = RunStage(folder, 83, kStepsToReachThePlay, observer);
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the flock stage did not bring its creatures in");
  }
}
BENCHMARK(BM_FlockStageFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

// The profile's mode select (scene 26) as "--scene 26" starts it, measured
// 200 frames after its entry: the ring menu, the profile's figure and the
// navigator, each drawn into its board.
constexpr int kModeSelectSettleFrames = 200;

void BM_ModeSelectFrame(benchmark::State& state) {
  const BenchUserFolder folder;
  bool measured = false;
  bool discarding = false;
  int frames_in_scene = 0;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DiscardDrawsBeforeTheMeasure(&discarding);
    if (measured || GetCurrentScene() != kScenePlayerModeSelect) return;
    if (++frames_in_scene < kModeSelectSettleFrames) return;
    measured = true;
    CXBApplication& app = *GetApplication();
    MeasureFrameSteps(state, app);
    if (GetCurrentScene() != kScenePlayerModeSelect) state.SkipWithError("the mode select was left");
    SavePictureWhenAsked();
    app.frame_limit = 0;
  };
  platform::SetLogLevel(platform::LogLevel::kError);
  const int status = RunGame(folder, {"--scene", std::to_string(kScenePlayerModeSelect)},
                             static_cast<int>(kStepsToReachThePlay), observer);
  if (status != 0) {
    state.SkipWithError(("the game ended with status " + std::to_string(status)).c_str());
  } else if (!measured) {
    state.SkipWithError("the mode select did not show");
  }
}
BENCHMARK(BM_ModeSelectFrame)->Iterations(kFullFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kwal
