#pragma once
// The scene machine: the program is always in exactly one scene (0 to 33),
// a task tree under one root list. Any code may request a scene; the request
// waits for the next game frame, which tears the old scene down completely
// (tasks, loads, task heap, per-scene state), saves the game record when the
// scene number changed, and enters the new scene. A pad press in the attract
// scenes returns to the title. This is the machine's state and what scenes
// ask of it; the change itself is the shell's (game/scenes/scene_machine.h).

#include <cstdint>

#include "app/scenes/scene_types.h"
#include "engine/task_node.h"

namespace kwal {

// Set to 0 by every scene change; scene tasks use it as their step number.
extern std::int32_t ScenePhase;
// Set when a pad press brought the program back to the title.
extern std::uint16_t g_came_back_to_title;
// While set, a pad press in the attract scenes does not return to the title.
extern bool g_back_to_title_blocked;

// `InitSceneMachine`: no request pending (game initialisation).
void InitSceneMachine();

// `RequestScene`: `scene` becomes the pending request; a later request in the
// same frame replaces it. A negative number withdraws the request. A number
// without a scene (7, 12, 18 to 21, 27, 31, or outside 0 to 33) is refused
// with a "KZ_ERROR:" line and the pending request stays as it was.
void RequestScene(int scene);
// `RequestNextScene`: when nothing is pending, requests the current scene's
// default successor.
void RequestNextScene();
// The scene the boot loader goes on to in place of its default successor
// (the command line's --scene); -1 for the default.
void SetSceneAfterBoot(int scene);
// Everything above as a new process has it: the boot as the current scene,
// no request, no scene after the boot, no return to the title marked.
void ResetSceneRequests();
// The request the scene change applies in this game frame, taken: the
// pending one (negative for none), or the title when a pad press marked a
// return to it in a scene whose row says so (the stage-play request stays).
int TakeSceneRequest();
// What the scene change sets: the current scene and its per-frame function.
void SetCurrentScene(int scene);
void SetSceneFrameFunction(SceneFrameFunction function);
// `UpdateBackToTitle`: once per game frame; in scenes 4 and 6 to 9 a pad's
// decide press (or a newly connected pad) marks a return to the title.
void UpdateBackToTitle();

int GetCurrentScene();
int GetPendingSceneRequest();
// The current scene's per-frame function; null while none.
SceneFrameFunction GetSceneFrameFunction();

// The current scene's root task list; scene initialisations store theirs.
SYSTEM_TASK* GetSceneRootList();
void SetSceneRootList(SYSTEM_TASK* head);

// `RunSceneTasks`: the per-frame function most scenes return; runs the root
// list once.
void RunSceneTasks();

// The start state of the game initialisation: scene 0, no root list, no
// per-frame function.
void ClearSceneState();
// Kills the current root list, if any (shut-down).
void KillSceneTasks();

}  // namespace kwal
