// A frame of the effect system on the real OpenGL device (headless) with the
// demo data: 300 small effects registered with the effect master, which
// sorts, throttles and draws them, and ten FCV effects of 101 parts (effect
// 51, held at its start) stepped and drawn, from the tasks' run to the end
// of the frame's drawing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "bench_archives.h"
#include "headless_render_scope.h"
#include "app/loading/archive_files.h"
#include "game/wiring/load_queue_wiring.h"
#include "app/loading/pack_loaders.h"
#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/frame_pacer.h"
#include "engine/load_queue.h"
#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/adx_kit_calls.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_system.h"
#include "platform/log.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"
#include "stage/time_slow.h"
#include "world/effects/effect_master.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

constexpr std::uint32_t kWidth = 640;
constexpr std::uint32_t kHeight = 480;
constexpr int kSmallEffects = kEffectDrawListSize;
constexpr int kFcvEffects = 10;
constexpr std::int32_t kFireworkEffect = 51;  // 101 parts
constexpr std::int32_t kGlowModel = 314;

// Registers its effects every frame, as that many effect tasks would.
class EffectBurst : public SystemTask2 {
 public:
  EffectBurst() {
    for (int i = 0; i < kSmallEffects; ++i) {
      effectPutCtrl& effect = effects_.emplace_back();
      effect.matrix.m[3][0] = static_cast<float>(i % 20) * 2.0f - 20.0f;
      effect.matrix.m[3][1] = static_cast<float>(i / 20) * 2.0f - 15.0f;
      effect.matrix.m[3][2] = -20.0f - static_cast<float>((i * 37) % 50);
      effect.model = kGlowModel;
      effect.weight = i % 10 == 0 ? 0 : 10;
    }
    AddState(this, &EffectBurst::Register, 4, "&EffectBurst::Register", this);
  }
  void Register() {
    for (effectPutCtrl& effect : effects_) RegisterEffectPut(&effect);
  }

 private:
  std::deque<effectPutCtrl> effects_;
};

void BeginPass() {
  KzBeginScene();
  KzSetViewportRel(0, 0, 1, 1);
  KzClear(0xff000000u);
  KzInitMatrixStacks();
  KzLoadIdentity();
  KzSetPerspective(0x3000, static_cast<float>(kWidth) / kHeight, 0.5f, 400.0f);
  KzSetProjection(*KzGetCurrentMatrix());
}

void Frame(SYSTEM_TASK* list) {
  ++GlobalFrameCount;
  BeginPass();
  RunTaskList(list);
  KzFlushDrawListAll();
  KzEndScene();
}

void BM_EffectFrameWithThreeHundredEffectsAndTenLargeFcvEffects(benchmark::State& state) {
  platform::SetLogLevel(platform::LogLevel::kWarning);
  HeadlessRenderScope render(kWidth, kHeight, KWAL_TEST_DATA_DIR);
  if (!render.ok()) {
    state.SkipWithError(render.error().c_str());
    return;
  }
  MallocInit();
  ClearGameStateStack();
  ResetTimeSlow();
  TimeScale = 1.0f;
  FrameRate = 60;
  WireLoadQueue();
  InitLoadQueue();
  if (!OpenBenchArchives()) {
    state.SkipWithError("archives");
    return;
  }
  InitModelGroupTable();
  ResetModelBankLoader();
  ResetFcvBankLoader();

  auto* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreateEffectPutCtrlMasterIn(list);
  CreateTask<EffectBurst>(list, list->prev, nullptr);
  for (int i = 0; i < kFcvEffects; ++i) {
    // A time step of 0 holds each firework at its start, all its parts shown.
    CreateTask<fcvEffTask>(list, list->prev, nullptr, kFireworkEffect,
                           Vec3{static_cast<float>(i) * 6.0f - 27.0f, 0.0f, -60.0f}, EffectAngles{},
                           Vec3{1.0f, 1.0f, 1.0f}, 0, 0.0f);
  }
  // Past the throttle's first frames, with every model's bank loaded.
  for (int frame = 0; frame < 60; ++frame) Frame(list);

  for (auto _ : state) Frame(list);
  state.counters["small effects"] = kSmallEffects;
  state.counters["FCV parts"] = kFcvEffects * 101;

  KillTaskList(list);
  ReleaseAllModels();
  ResetFcvBankLoader();
  platform::ADXT_Finish();
  ResetArchiveGlobals();
  InitLoadQueue();
  MallocInit();
}
BENCHMARK(BM_EffectFrameWithThreeHundredEffectsAndTenLargeFcvEffects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kwal
