#pragma once
// The stage-play scene (scene 10): its per-frame function runs the play-state
// machine (0 start, 1 rebuild, 2 play, 3 continue prompt, 4 continue
// countdown, 5 game over start, 6 game over, 7 stage clear, 8 next stage, 9
// ending start, 10 ending; 11 to 18 belong to the game modes).

namespace kwal {

// The scene's per-frame function.
void StagePlayFrame();

// `StepStageSession`: the scene's task list once, then the per-frame
// bookkeeping (word level, play time, invincibility, the Alt+F3 quit).
void StepStageSession();

// The quit shortcut of the session step: on a stage that is not a story
// stage, Alt+F3 ends the play and returns to the scene the game variables
// name (without one, to the stage play's own successor, the game over).
void QuitStageOnShortcut(bool alt_f3_pressed);

// The digit the continue countdown shows for its counter (9 down to 0).
int ContinueCountdownDigit(int counter);

// `IsStagePlayRunning`: scene 10 and nothing open on the game-state stack.
bool IsStagePlayRunning();

// `StartTimeNotice`: the time-mode notice of a loss (1) or gain (2).
void StartTimeNotice(int kind, int amount);
// `SetFlashlightAim`: the screen offset of the last shot.
void SetFlashlightAim(float x, float y);

}  // namespace kwal
