#include "platform/display_loss.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/log.h"

namespace kwal::platform {
namespace {

std::atomic<int> g_exit_status{1};

// Xlib's handler type; the display is opaque here.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

// The X library calls this once the connection is gone and ends the program
// itself if it returns; it ends it here, with the status that was asked for.
// Nothing is shut down on the way out: the libraries' clean-up would talk to
// the server that is gone.
int OnDisplayLost(void*) {
  const int status = g_exit_status.load();
  LogError("the connection to the display was lost; the game ends with status %d", status);
  std::fflush(nullptr);
  _exit(status);
}

}  // namespace

void WatchForDisplayLoss() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
  // SDL opened the X library already; only its handle is taken here.
  void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return;
  const auto set_handler = reinterpret_cast<SetIoErrorHandler>(dlsym(library, "XSetIOErrorHandler"));
  if (set_handler != nullptr) set_handler(&OnDisplayLost);
  // The library stays loaded for SDL; the reference taken here is let go.
  dlclose(library);
}

void SetDisplayLossExitStatus(int status) { g_exit_status.store(status); }
int GetDisplayLossExitStatus() { return g_exit_status.load(); }

}  // namespace kwal::platform
