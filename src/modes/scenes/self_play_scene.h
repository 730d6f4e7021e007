#pragma once
// Scene 13, the self-running play: stage 9 is built on the scene's own task
// list without the menus and plays by itself. The scene's per-frame
// function sets the stage up once, then holds play state 3 while the list
// runs; a play state the stage's own flow moves it to beyond 3 starts the
// stage over. While the stage runs the cabinet input record is told so.

#include <cstdint>

#include "app/scenes/scene_types.h"
#include "engine/task_node.h"

namespace kwal {

inline constexpr std::int16_t kSelfPlayStage = 9;

struct SelfPlayRecord {
  SYSTEM_TASK* taskList = nullptr;  // the list scene 13 runs; null when none
  std::uint8_t running = 0;         // 1 while scene 13's stage runs
};

SelfPlayRecord& SelfPlayRecordGet();
// taskList := null (at start-up and at every entry of the scene).
void SelfPlayListInit();

// Scene 13's initialisation; returns `SelfPlayFrame`.
SceneFrameFunction SelfPlayInit();
void SelfPlayFrame();

}  // namespace kwal
