// One frame of the two chains an NPC or the first boss hangs from its bones
// (seven links and three), their roots swinging with the owner; and one
// frame of the cloth-wearing NPC's three cloths (a cape over the body's
// colliders, a scarf and the hair, each of two meshes) stepped and drawn on
// the headless OpenGL device, with two chains.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

#include "app/loading/archive_files.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/objects/mot_obj_task.h"
#include "app/scenes/game_globals.h"
#include "bench_archives.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "game/wiring/load_queue_wiring.h"
#include "headless_render_scope.h"
#include "platform/adx_kit_calls.h"
#include "platform/log.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "stage/time_slow.h"
#include "world/cloth/cloth_shapes.h"
#include "world/cloth/create_cloth.h"
#include "world/rope/enemy_chain_task.h"

namespace kwal {
namespace {

// A bare owner that adds nothing to its bases. The benchmarks write its bone matrices by hand,
// where a real owner's animation would move them.
class ChainOwnerTask : public MotObjTask, public virtual SystemTask2 {};

// Builds a task list holding the owner and its chains, then times one swing of the two bones plus
// one run of the list per iteration. The frame number carries on between iterations, so the chains
// stay in motion throughout.
void BM_TwoChainsFrame(benchmark::State& state) {
  MallocInit();
  ResetTimeSlow();
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  auto* owner = CreateTask<ChainOwnerTask>(list, list->prev, nullptr);
  // Both bones get a defined matrix before the chains are created from the owner.
  owner->bone_slots[8].world_matrix = kIdentityMatrix;
  owner->bone_slots[25].world_matrix = kIdentityMatrix;
  const ChainOwner handle = ChainOwner::Register(owner);
  CreateEnemyChains(handle, *owner);
  int frame = 0;
  for (auto _ : state) {
    // The swing stays within 4 units either way and repeats about every 126 frames (2 pi / 0.05).
    const float swing = std::sin(static_cast<float>(frame++) * 0.05f) * 4.0f;
    // Row 3 of the matrix holds the translation: bone 8 swings along x, bone 25 along z.
    owner->bone_slots[8].world_matrix.m[3][0] = swing;
    owner->bone_slots[25].world_matrix.m[3][2] = swing;
    RunTaskList(list);
  }
  // The handle goes first, while the owner it was registered for still exists. The task heap is
  // reset last, because the list head itself was allocated from it.
  handle.Forget();
  KillTaskList(list);
  MallocInit();
}
BENCHMARK(BM_TwoChainsFrame);

constexpr std::uint32_t kWidth = 320;
constexpr std::uint32_t kHeight = 240;
constexpr std::int32_t kNpcClothKinds[3] = {10, 12, 13};

// Loads the models, creates the cloths and the chain owner, then times the step lambda, which is a
// whole frame from scene begin to scene end. Each setup stage that can fail reports an error and
// returns before the timing loop.
void BM_NpcClothsAndTwoChainsFrame(benchmark::State& state) {
  platform::SetLogLevel(platform::LogLevel::kWarning);
  // Declared before everything that draws, so it is also destroyed after them.
  HeadlessRenderScope render(kWidth, kHeight, KWAL_TEST_DATA_DIR);
  if (!render.ok()) {
    state.SkipWithError(render.error().c_str());
    return;
  }
  MallocInit();
  ResetTimeSlow();
  // A fixed seed gives every run the same random sequence.
  SeedRandom(1);
  WireLoadQueue();
  InitLoadQueue();
  if (!OpenBenchArchives()) {
    state.SkipWithError("archives");
    return;
  }
  InitModelGroupTable();
  ResetModelBankLoader();
  // The banks must be in before the cloths are created: CreateCloth gives null when it cannot make
  // one, which ends the run below.
  for (const std::int32_t kind : kNpcClothKinds) LoadModelBankAndWait(GetClothKind(kind)->model);
  std::array<std::unique_ptr<ICloth>, 3> cloths;
  for (std::size_t i = 0; i < cloths.size(); ++i) {
    cloths[i] = CreateCloth(kNpcClothKinds[i]);
    if (cloths[i] == nullptr) {
      state.SkipWithError("a cloth model is not loaded");
      return;
    }
  }
  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  auto* owner = CreateTask<ChainOwnerTask>(list, list->prev, nullptr);
  owner->bone_slots[8].world_matrix = kIdentityMatrix;
  owner->bone_slots[25].world_matrix = kIdentityMatrix;
  const ChainOwner handle = ChainOwner::Register(owner);
  CreateEnemyChains(handle, *owner);
  Matrix4 head = kIdentityMatrix;
  // The cloths start from the identity pose. The first step moves the head to z = -40, and that
  // jump falls in the untimed warm-up frames.
  for (const auto& cloth : cloths) cloth->Reset(head);
  int frame = 0;
  // Captures by reference, so the head matrix and the frame number persist from one call to the
  // next, through the warm-up and into the timed frames.
  const auto step = [&] {
    ++GlobalFrameCount;
    KzBeginScene();
    KzSetViewportRel(0, 0, 1, 1);
    KzClear(0xff000000u);
    KzInitMatrixStacks();
    KzLoadIdentity();
    KzSetPerspective(0x3000, static_cast<float>(kWidth) / kHeight, 0.5f, 800.0f);
    // The perspective was built on the current matrix, just set to identity, and is read back from
    // there as the projection.
    KzSetProjection(*KzGetCurrentMatrix());
    const float swing = std::sin(static_cast<float>(frame++) * 0.05f) * 4.0f;
    head.m[3][0] = swing;
    head.m[3][2] = -40.0f;
    owner->bone_slots[8].world_matrix.m[3][0] = swing;
    owner->bone_slots[25].world_matrix.m[3][2] = swing;
    for (const auto& cloth : cloths) {
      // Each cloth is stepped before it is drawn, so the picture shows this frame's head position.
      cloth->Simulate(head);
      cloth->Draw();
    }
    RunTaskList(list);
    // Flushed once the cloths and the chains have both run, and before the scene ends, so that
    // whatever they queued is drawn within this frame.
    KzFlushDrawListAll();
    KzEndScene();
  };
  // The device's first draws of the copies set up its buffers and programs.
  for (int warm = 0; warm < 30; ++warm) step();
  for (auto _ : state) step();
  handle.Forget();
  KillTaskList(list);
  // Released by hand because the array would otherwise keep the cloths until the function returns,
  // after the models they were created from are gone.
  for (auto& cloth : cloths) cloth.reset();
  ReleaseAllModels();
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  InitLoadQueue();
  MallocInit();
}
BENCHMARK(BM_NpcClothsAndTwoChainsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kwal
