// A frame of animated models on the real OpenGL device (headless) with the
// demo data: 20 players of the 88-part animated model 207, each at its own
// time, evaluated and drawn part by part. The players allocate nothing
// while they play: the run fails when a frame's draws allocated.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "app/loading/archive_files.h"
#include "app/loading/pack_loaders.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/scenes/game_globals.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/task_heap.h"
#include "game/wiring/load_queue_wiring.h"
#include "bench_archives.h"
#include "headless_render_scope.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "stage/time_slow.h"
#include "world/dynamic/dynamic_class.h"
#include "world/put_matrix.h"

namespace {

// Counts calls to the replaced operator new across the whole program and is never reset; a frame
// takes the difference between two readings.
std::atomic<long> g_allocations{0};

}  // namespace

// Every plain form of new counts; the deletes match them, so that whatever
// a form allocates its delete frees in kind.
namespace {
// Returns null on failure, as the nothrow forms must. A size of 0 asks for 1 byte, since malloc(0)
// may return null and would look like a failure.
void* CountedAllocation(std::size_t size) noexcept {
  // Relaxed order is enough: only the number matters, and no other data is published through it.
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
// The throwing forms may not return null, so a failed allocation becomes bad_alloc here.
void* CountedOrThrow(std::size_t size) {
  if (void* block = CountedAllocation(size)) return block;
  throw std::bad_alloc();
}
}  // namespace

// These replace the global operators for the whole program, not just this benchmark. Over-aligned
// forms of new and direct malloc calls do not pass through here and are not counted.
void* operator new(std::size_t size) { return CountedOrThrow(size); }
void* operator new[](std::size_t size) { return CountedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAllocation(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace kwal {
namespace {

constexpr std::uint32_t kWidth = 640;
constexpr std::uint32_t kHeight = 480;
constexpr int kPlayers = 20;
constexpr std::int32_t kLargeModel = 207;  // 88 parts, 90 keys

// The order matters: the matrix stacks are reset and the top set to identity before the
// perspective is built on it and handed over as the projection.
void BeginPass() {
  KzBeginScene();
  KzSetViewportRel(0, 0, 1, 1);
  KzClear(0xff000000u);
  KzInitMatrixStacks();
  KzLoadIdentity();
  KzSetPerspective(0x3000, static_cast<float>(kWidth) / kHeight, 0.5f, 800.0f);
  KzSetProjection(*KzGetCurrentMatrix());
}

// Loads the animated model and its banks, spreads the players over a grid, warms up, then times
// whole frames while adding up the allocations made by the players' part of each.
void BM_TwentyAnimatedModelsOfEightyEightParts(benchmark::State& state) {
  platform::SetLogLevel(platform::LogLevel::kWarning);
  HeadlessRenderScope render(kWidth, kHeight, KWAL_TEST_DATA_DIR);
  if (!render.ok()) {
    state.SkipWithError(render.error().c_str());
    return;
  }
  MallocInit();
  ResetTimeSlow();
  TimeScale = 1.0f;
  WireLoadQueue();
  InitLoadQueue();
  if (!OpenBenchArchives()) {
    state.SkipWithError("archives");
    return;
  }
  InitModelGroupTable();
  ResetModelBankLoader();
  ResetDynBankLoader();
  RequestDynBankLoad(16);  // items 194 to 208
  // The request above only queues the load; the queue is emptied here so that the data is in
  // before the players are initialised.
  DrainLoadQueue();
  LoadModelBankAndWait(1);

  std::array<DynamicClass, kPlayers> players;
  std::array<Matrix4, kPlayers> places{};
  for (int i = 0; i < kPlayers; ++i) {
    players[static_cast<std::size_t>(i)].Init(kLargeModel);
    // Spaced start times put the players at different points of the animation: player 0 at 0,
    // player 19 at 138.7.
    players[static_cast<std::size_t>(i)].time = static_cast<float>(i) * 7.3f;
    places[static_cast<std::size_t>(i)] = kIdentityMatrix;
    // Five columns by four rows, all at z = -250. Player 7 is in column 2, row 1, so it stands at
    // x = 0, y = -30.
    MatrixTranslateVec(
        Vec3{static_cast<float>(i % 5) * 40.0f - 80.0f, static_cast<float>(i / 5) * 30.0f - 60.0f, -250.0f},
        &places[static_cast<std::size_t>(i)]);
  }
  // Checking one player is enough, as all of them were initialised with the same model.
  if (!players[0].HasParts()) {
    state.SkipWithError("animated model 207 is not loaded");
    return;
  }
  const auto frame = [&] {
    ++GlobalFrameCount;
    BeginPass();
    // The counting window covers only the loop over the players; beginning the pass and flushing
    // the draw list lie outside it.
    const long before = g_allocations.load(std::memory_order_relaxed);
    for (int i = 0; i < kPlayers; ++i) {
      DynamicClass& player = players[static_cast<std::size_t>(i)];
      // A nonzero result sends the player back to time 0, so the animation keeps going however
      // many iterations are run.
      if (player.AdvanceTime(1.0f) != 0) player.time = 0.0f;
      player.Draw(places[static_cast<std::size_t>(i)]);
    }
    // The counter is shared by all threads, so an allocation made elsewhere during the window is
    // included too.
    const long allocated = g_allocations.load(std::memory_order_relaxed) - before;
    KzFlushDrawListAll();
    KzEndScene();
    return allocated;
  };
  // The draw list's own buffers grow over the first frames.
  for (int warm = 0; warm < 30; ++warm) frame();

  // Starts after the warm-up, whose results were dropped, so growth in those first frames does not
  // count.
  long allocations = 0;
  for (auto _ : state) allocations += frame();
  // With 88 parts each, 20 players give 1760.
  state.counters["parts drawn"] = kPlayers * players[0].part_count;
  state.counters["allocations"] = static_cast<double>(allocations);
  // A single allocation in any timed frame turns the whole run into an error.
  if (allocations != 0) state.SkipWithError("the animated models allocated while playing");

  ReleaseAllModels();
  ResetDynBankLoader();
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  InitLoadQueue();
  // Last, so that nothing above still uses the task heap when it is reset for the next benchmark.
  MallocInit();
}
BENCHMARK(BM_TwentyAnimatedModelsOfEightyEightParts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kwal
