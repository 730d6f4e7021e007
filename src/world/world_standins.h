#pragma once
// STAND-IN for the component tree until the stage world lands: there is no
// component-tree root to kill. The world code replaces this file; its callers
// stay.

namespace kwal {

// `KillComponentRoot`: kills the component-tree root task when it exists and
// clears its global (every scene change).
void KillComponentRoot();

}  // namespace kwal
