#pragma once
// What the stage play shows the word-box manager (typing/word_box_stage_view.h):
// the play clock's play-active flag, the play state, the item effects, the
// tutorial's hide flag, the in-game display's pop-ups and the event phase
// counter; and, through the functions the shell installs, the keyboard
// guide's viewport and the running drill's answer time.

namespace kwal {

void InstallWordBoxView();
// The keyboard guide's `SetKeyboardViewport` (1 the whole screen, 0 the view
// above the guide); null: nothing to switch.
void SetWordBoxGuideViewportFunction(void (*set_viewport)(int full));
// The running drill's remaining answer time in frames, -1 while no drill
// runs; null: no drill can run.
void SetDrillAnswerTimeFunction(int (*frames_left)());

}  // namespace kwal
