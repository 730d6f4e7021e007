#pragma once
// STAND-IN for the render core's clear until the render core lands: the
// game frame clears the back buffer through the game's device itself, so
// that the window shows a cleared picture every drawn frame. The render
// core's `KzClear` replaces this file; its call in the game frame goes.

#include <cstdint>

namespace kwal {

// Clears the back buffer to `colour` (A8R8G8B8); nothing without a device.
void ClearBackBufferStandIn(std::uint32_t colour);

}  // namespace kwal
