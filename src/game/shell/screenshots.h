#pragma once
// The screenshots asked for with --screenshot: after each requested frame
// step, the back buffer of the game's device goes into its PNG file.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/shell/command_line.h"
#include "platform/gfx/gfx_device.h"

namespace kwal {

class ScreenshotTaker {
 public:
  explicit ScreenshotTaker(std::vector<ScreenshotRequest> requests);

  // After frame step `step`: writes every request for that step. A device
  // that cannot be read or a file that cannot be written is logged as an
  // error; the game goes on (and all_written() says so at the end).
  void AfterFrameStep(std::uint64_t step, platform::GfxDevice* device);
  // Whether a picture is asked for after frame step `step`.
  bool Wants(std::uint64_t step) const;
  // Logs the requests whose frame never came (the run ended first).
  void ReportMissed() const;

  int written() const { return written_; }
  // Every requested picture is in its file: a run that was asked for
  // pictures and did not make them all has failed.
  bool all_written() const { return static_cast<std::size_t>(written_) == requests_.size(); }

 private:
  std::vector<ScreenshotRequest> requests_;
  std::vector<bool> taken_;
  int written_ = 0;
};

}  // namespace kwal
