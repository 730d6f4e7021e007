#pragma once
// What the stage play shows the word-box manager (typing/word_box_stage_view.h):
// the play clock's play-active flag, the play state and the in-game
// display's pop-ups, and the keyboard guide's viewport through the function
// the shell installs. The parts of the view whose owners are not built yet
// (the item effects, the demonstration, the drill mode) answer as their
// stand-ins.

namespace kwal {

void InstallWordBoxView();
// The keyboard guide's `SetKeyboardViewport` (1 the whole screen, 0 the view
// above the guide); null: nothing to switch.
void SetWordBoxGuideViewportFunction(void (*set_viewport)(int full));

}  // namespace kwal
