#pragma once
// The screenshots asked for with --screenshot: after each requested frame
// step, the back buffer of the game's device goes into its PNG file.

#include <cstdint>
#include <vector>

#include "app/shell/command_line.h"
#include "platform/gfx/gfx_device.h"

namespace kwal {

class ScreenshotTaker {
 public:
  explicit ScreenshotTaker(std::vector<ScreenshotRequest> requests);

  // After frame step `step`: writes every request for that step. A device
  // that cannot be read or a file that cannot be written is logged as an
  // error; the game goes on.
  void AfterFrameStep(std::uint64_t step, platform::GfxDevice* device);
  // Logs the requests whose frame never came (the run ended first).
  void ReportMissed() const;

  int written() const { return written_; }

 private:
  std::vector<ScreenshotRequest> requests_;
  std::vector<bool> taken_;
  int written_ = 0;
};

}  // namespace kwal
