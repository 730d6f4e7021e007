#pragma once
// The one place the message loop runs a frame. The frame pacer plugs in here:
// logic-only updates, the wait for the frame's time and the draw decision go
// around the update.

namespace kwal {

class CXBApplication;

void RunFrameStep(CXBApplication& app);

}  // namespace kwal
