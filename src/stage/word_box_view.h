#pragma once
// What the stage play shows the word-box manager (typing/word_box_stage_view.h):
// the play clock's play-active flag, the play state and the in-game
// display's pop-ups. The parts of the view whose owners are not built yet
// (the item effects, the tutorial, the drill mode) answer as their stand-ins.

namespace kwal {

void InstallWordBoxView();

}  // namespace kwal
