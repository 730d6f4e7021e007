#include "platform/sdl_session.h"

#include <SDL.h>

#include "platform/log.h"

namespace kwal::platform {

SdlSession::~SdlSession() {
  if (started_) SDL_Quit();
}

bool SdlSession::Start(bool headless) {
  Uint32 subsystems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (headless) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  } else {
    // The game is watched, not used like a desktop tool: keep the screen on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    subsystems |= SDL_INIT_VIDEO;
  }
  if (SDL_Init(subsystems) != 0) {
    LogError("SDL start failed: %s", SDL_GetError());
    return false;
  }
  started_ = true;
  return true;
}

}  // namespace kwal::platform
