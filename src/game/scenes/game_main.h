#pragma once
// The game's side of the application hooks: what runs once at start
// (GameInit), in every update (GameFrame), and at exit (GameShutdown). Each
// returns true; the application turns a false game frame into a failure.

namespace kwal {

bool GameInit();
bool GameFrame();
bool GameShutdown();

// `GameWideInit`, `GameWideShutdown`: the engine-wide start and release that
// GameInit and GameShutdown run.
void GameWideInit();
void GameWideShutdown();

// `RunScene`: counts one scene frame, runs the current scene's per-frame
// function, then steps the menus' pulse values.
void RunScene();

}  // namespace kwal
