#pragma once
// SDL's lifetime in the program: which subsystems start, and the hints that
// must be set before they do.

namespace kwal::platform {

class SdlSession {
 public:
  SdlSession() = default;
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession();

  // Headless runs start only the event queue and the timers (no video), and
  // point SDL's audio at its dummy driver, whatever SDL_AUDIODRIVER says, so
  // that no sound device is opened. Other runs need a display: false, with
  // the reason logged, when SDL finds none (it would otherwise fall back to a
  // driver that shows nothing).
  [[nodiscard]] bool Start(bool headless);

 private:
  bool started_ = false;
};

}  // namespace kwal::platform
