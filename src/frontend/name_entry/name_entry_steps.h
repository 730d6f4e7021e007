#pragma once
// The ranking name entry as two steps of the stage-play scene: the set-up
// tears the stage down and builds the entry's task tree (camera, players,
// screen frame, collision and the controller); the run step runs it every
// frame and, once the controller has finished, writes the sides' rows into
// the ranking table and goes to the game over (scene 11). The table reaches
// the save file at that scene change.

namespace kwal {

// `StartNameEntry`: play state 13. When no side's score reaches the table
// the play goes straight to the game over.
void StartNameEntry();
// `RunNameEntry`: play state 14.
void RunNameEntry();

}  // namespace kwal
