#pragma once
// The message loop and the shut-down it ends with.

namespace kwal {

class CXBApplication;

// Dispatches window messages; while the application is active and no message
// waits it runs frame steps (each followed by the after_frame_step service),
// otherwise it waits for a message. Returns the quit message's exit code, or
// 0 when the frame limit (--frames) is reached, after shutting the
// application down.
int RunMessageLoop(CXBApplication& app);

// Releases the device resources, restores the desktop mode, shuts the game
// and the keyboards down and releases the device. Runs once; later calls do
// nothing. Frames stop afterwards.
void ShutdownApplication(CXBApplication& app);

}  // namespace kwal
