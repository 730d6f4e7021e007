#pragma once
// The one place the message loop runs a frame: the frame pacer's step, with
// its logic-only updates, its wait for the frame's time and its draw
// decision around the application's update.

namespace kwal {

class CXBApplication;

void RunFrameStep(CXBApplication& app);

}  // namespace kwal
