#pragma once
// The event-cancel flag as the stage objects read it: set on the frame on
// which the player cancels an event scene (the first frame of the script's
// skip), when each object applies its cancel rule.

namespace kwal {

bool IsEventCancelFrame();

}  // namespace kwal
