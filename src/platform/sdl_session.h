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
  // point SDL's audio at its dummy driver so that no sound device is opened.
  [[nodiscard]] bool Start(bool headless);

 private:
  bool started_ = false;
};

}  // namespace kwal::platform
