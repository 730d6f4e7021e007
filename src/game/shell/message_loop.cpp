/*
 * Takes waiting window messages before running a frame step, and sleeps in WaitMessage while the
 * application is inactive. The shut-down is shared by the frame limit and by the caller after a
 * quit.
 */
#include "game/shell/message_loop.h"

#include "app/display/d3d_device_setup.h"
#include "app/scenes/game_globals.h"
#include "app/shell/xb_application.h"
#include "game/shell/frame_step.h"
#include "game/shell/window_procedure.h"
#include "platform/log.h"

namespace kwal {

int RunMessageLoop(CXBApplication& app) {
  std::uint64_t frame_steps = 0;
  platform::WindowMessage message;
  for (;;) {
    if (app.window->PollMessage(message)) {
      if (message.kind == platform::MessageKind::kQuit) {
        platform::LogDebug("the message loop ends at frame %u", GlobalFrameCount);
        return message.param;
      }
      WindowProcedure(app, message);
    } else if (app.active) {
      // Checked before the step: a limit of 2 runs steps 0 and 1, and a limit of 0 runs none.
      if (app.frame_limit && frame_steps >= *app.frame_limit) {
        ShutdownApplication(app);
        return 0;
      }
      RunFrameStep(app);
      if (app.services.after_frame_step) app.services.after_frame_step(frame_steps);
      ++frame_steps;
    } else {
      app.window->WaitMessage();
    }
  }
}

void ShutdownApplication(CXBApplication& app) {
  if (app.shut_down) return;
  // Set before the work, so a call made during the shut-down also returns at once.
  app.shut_down = true;
  // Registered resources and the game's own go first, while the device they were made on still
  // exists; ReleaseDevice comes after them.
  app.DropDeviceResources();
  RestoreDesktopMode(*app.desktop_display, app.desktop_mode);
  app.ShutDown();
  if (app.services.shutdown_keyboard_input) app.services.shutdown_keyboard_input();
  // The six surfaces, then the device, down to no reference.
  if (app.display != nullptr) app.display->ReleaseDevice();
  if (app.services.restore_ime_context) app.services.restore_ime_context();
  app.active = false;
  app.ready = false;
}

}  // namespace kwal
