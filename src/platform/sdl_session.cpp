#include "platform/sdl_session.h"

#include <SDL.h>

#include <string_view>

#include "platform/display_loss.h"
#include "platform/log.h"

namespace kwal::platform {
namespace {

// SDL falls back to these when no display server answers: they draw nowhere.
bool ShowsNoWindow(const char* video_driver) {
  const std::string_view driver = video_driver != nullptr ? video_driver : "";
  return driver.empty() || driver == "offscreen" || driver == "dummy";
}

}  // namespace

SdlSession::~SdlSession() {
  if (started_) SDL_Quit();
}

bool SdlSession::Start(bool headless) {
  Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (headless) {
    // Above SDL_AUDIODRIVER from the environment, which a normal hint yields to.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  } else {
    // The game is watched, not used like a desktop tool: keep the screen on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    subsystems |= SDL_INIT_VIDEO;
  }
  if (SDL_Init(subsystems) != 0) {
    if (headless) {
      LogError("SDL start failed: %s", SDL_GetError());
    } else {
      LogError("no display could be opened (%s); run with --headless to play without a window",
               SDL_GetError());
    }
    return false;
  }
  started_ = true;
  if (!headless && ShowsNoWindow(SDL_GetCurrentVideoDriver())) {
    LogError(
        "no display could be opened: SDL found no display server (its video driver is \"%s\"); set DISPLAY "
        "or WAYLAND_DISPLAY, or run with --headless to play without a window",
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "");
    return false;
  }
  if (!headless) WatchForDisplayLoss();
  return true;
}

}  // namespace kwal::platform
