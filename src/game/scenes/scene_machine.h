#pragma once
// The scene change of the game frame: the pending request (app/scenes/
// scene_machine.h) tears the old scene down completely (tasks, loads, task
// heap, per-scene state of every subsystem), saves the game record when the
// scene number changed, and enters the new scene through its entry in the
// scene-init table.

namespace kwal {

// `EnterScene`: runs the current scene's initialisation and keeps the
// per-frame function it returns.
void EnterScene();
// `ApplySceneRequest`: once per game frame, before the scene's tasks run.
void ApplySceneRequest();

}  // namespace kwal
