/*
 * Closes a stage by resetting the shared stage globals, the sub-stage number and the fog, then
 * moving the play state on.
 */
#include "stage/event/stage_end.h"

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "gamestate/stage_number.h"
#include "stage/stage_play_globals.h"
#include "stage/fog/fog_control.h"

namespace kwal {

void RunStageEndStep() {
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.stage_cleared = 1;
  SetSubStageNumber(0);
  globals.stage_phase_counter = 0;
  ResetFog();
  ApplyFog();
  PlayState& play = GetPlayState();
  // In other scenes the play state stays, though the resets above still happen.
  if (GetCurrentScene() == kSceneStagePlay && play.state != kPlayStateEnding)
    play.state = kPlayStateStageClear;
}

}  // namespace kwal
