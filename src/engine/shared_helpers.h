#pragma once
// The small shared functions of the engine that slots, states and handlers of
// the whole program point at.

namespace kwal {

// Returns at once: the empty virtual slot, empty state and empty handler.
void DoNothing();
bool ReturnFalse();
bool ReturnTrue();
int ReturnMinusOne();

}  // namespace kwal
