#pragma once
// STAND-IN for the movie playback until it lands: no movie kit, so there is
// never a player to step or to release. The movie code replaces this file;
// its callers stay.

namespace kwal {

// `UpdateMovieFrame`: the current player's frame step (every game frame).
void UpdateMovieFrame();
// `ShutdownMovieKit`: destroys the current player and finishes the kit (game
// shut-down).
void ShutdownMovieKit();

}  // namespace kwal
