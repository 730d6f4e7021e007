// Stand-ins for the game initialisation, game frame and shut-down, which come
// with the scene machine. They keep the shell runnable until then: replace
// this file, not the callers.
#include "app/frame_timer.h"
#include "app/game_main.h"
#include "app/xb_application.h"

namespace kwal {

bool GameInit() {
  if (CXBApplication* app = GetApplication()) SetupFrameTimer(*app);
  return true;
}

bool GameFrame() { return true; }

bool GameShutdown() { return true; }

}  // namespace kwal
