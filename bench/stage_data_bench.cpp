// The stage data under a frame's use: one camera-path evaluation (eight
// Hermite channels of the demo rail, its bank loaded from the demo CP.AFS)
// and a shot's segment query and a body's sphere query against the demo
// stage's collision mesh.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "app/loading/archive_files.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "stage/camera/camera_path_eval.h"
#include "stage/camera/camera_paths.h"
#include "stage/collision/collision_mesh.h"
#include "stage_packs.h"

namespace kwal {
namespace {

bool LoadDemoRail() {
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  platform::ADXPC_SetupFileSystem(kDataRoot);
  static std::uint8_t work[512];
  if (!LoadPartitionAndWait("CP.AFS", 5, work)) return false;
  LoadQueueHooks hooks;
  hooks.exec_server = &platform::ADXT_ExecServer;
  SetLoadQueueHooks(hooks);
  InitLoadQueue();
  RegisterCameraPathHandlers();
  RequestCpBankLoad(1);
  DrainLoadQueue();
  return IsCameraPathBankLoaded(1);
}

void BM_EvalPathTrack(benchmark::State& state) {
  if (!LoadDemoRail()) {
    state.SkipWithError("the demo rail's bank does not load");
    return;
  }
  float position[3];
  float target[3];
  std::int32_t roll = 0;
  float field_of_view = 0.0f;
  float time = 0.0f;
  for (auto _ : state) {
    EvalPathTrack(1, time, position, target, &roll, &field_of_view);
    benchmark::DoNotOptimize(position);
    benchmark::DoNotOptimize(target);
    time = time < 1200.0f ? time + 0.7f : 0.0f;
  }
  ResetCameraPaths();
  platform::ADXT_Finish();
  ResetArchiveGlobals();
}
BENCHMARK(BM_EvalPathTrack);

// Shots from eye height down the corridor, fanned across it: floor, wall or
// nothing, each crossing every group box.
void BM_SegmentQueryDemoStage(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = datagen::DemoStageMesh();
  const CollisionMesh mesh{bytes.data(), bytes.size()};
  const float origin[3] = {0.0f, 15.0f, 20.0f};
  std::int32_t hits = 0;
  int ray = 0;
  for (auto _ : state) {
    const float far_end[3] = {static_cast<float>(ray % 9 - 4) * 40.0f,
                              static_cast<float>(ray % 5) * 8.0f - 20.0f, -1000.0f};
    hits += MeshSegmentQuery(far_end, origin, mesh) != 0 ? 1 : 0;
    ray = ray == 44 ? 0 : ray + 1;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SegmentQueryDemoStage);

void BM_SphereTestDemoStage(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = datagen::DemoStageMesh();
  const CollisionMesh mesh{bytes.data(), bytes.size()};
  std::int32_t hits = 0;
  int step = 0;
  for (auto _ : state) {
    const float centre[3] = {static_cast<float>(step % 13) * 10.0f - 60.0f, 4.0f,
                             -static_cast<float>(step) * 4.0f};
    hits += MeshSphereTest(centre, 6.0f, mesh) != 0 ? 1 : 0;
    step = step == 119 ? 0 : step + 1;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SphereTestDemoStage);

}  // namespace
}  // namespace kwal
