#pragma once
// The game's side of the application hooks: what runs once at start, in
// every update, and at exit. Each returns true on success.

namespace kwal {

bool GameInit();
bool GameFrame();
bool GameShutdown();

}  // namespace kwal
