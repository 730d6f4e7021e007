// The game frame around the scenes: an update of a scene that has nothing to
// do (every step of the frame, the stand-ins of the subsystems not built yet
// answering at once) and an update that changes scene (teardown, drain,
// task-heap reset, the save check of the game record, the new scene's start).
// The stage frame with enemies is measured on the real device in
// game_stage_frame_bench.cpp.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench_user_folder.h"
#include "app/scenes/scene_machine.h"
#include "game/scenes/game_main.h"
#include "game/scenes/scene_machine.h"
#include "gamestate/game_record.h"
#include "platform/log.h"

namespace kwal {
namespace {

// A per-user folder for the game record, so that scene changes compare the
// record with the saved copy as they do in the game.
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

}  // namespace
}  // namespace kwal
