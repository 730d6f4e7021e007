/*
 * Saves the back buffer to a PNG file for each request whose frame step has come. The requests and
 * their taken marks are parallel lists, so one index serves both. A mark means the request was
 * tried, while the written count grows on success alone; the end report reads the marks.
 */
#include "game/shell/screenshots.h"

#include <utility>

#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

namespace kwal {
namespace {

std::string ForLog(const std::filesystem::path& path) { return platform::Utf8ToCp932(path.string()); }

}  // namespace

// The marks are sized from the member, since the parameter has been moved from by then; this
// relies on requests_ being declared before taken_.
ScreenshotTaker::ScreenshotTaker(std::vector<ScreenshotRequest> requests)
    : requests_(std::move(requests)), taken_(requests_.size(), false) {}

bool ScreenshotTaker::Wants(std::uint64_t step) const {
  for (const ScreenshotRequest& request : requests_) {
    if (request.frame == step) return true;
  }
  return false;
}

void ScreenshotTaker::AfterFrameStep(std::uint64_t step, platform::GfxDevice* device) {
  for (std::size_t index = 0; index < requests_.size(); ++index) {
    const ScreenshotRequest& request = requests_[index];
    if (request.frame != step || taken_[index]) continue;
    // Marked before the capture, so a failed picture is not tried again and is not also reported
    // as missed.
    taken_[index] = true;
    platform::RgbaImage image;
    if (!platform::CaptureBackBuffer(device, &image)) {
      platform::LogError("screenshot of frame %llu: the back buffer cannot be read",
                         static_cast<unsigned long long>(step));
      continue;
    }
    if (!platform::WritePng(request.file.string(), image)) {
      platform::LogError("screenshot of frame %llu: cannot write %s", static_cast<unsigned long long>(step),
                         ForLog(request.file).c_str());
      continue;
    }
    ++written_;
    platform::LogInfo("screenshot of frame %llu written to %s", static_cast<unsigned long long>(step),
                      ForLog(request.file).c_str());
  }
}

void ScreenshotTaker::ReportMissed() const {
  for (std::size_t index = 0; index < requests_.size(); ++index) {
    if (taken_[index]) continue;
    platform::LogError("no screenshot %s: the run ended before frame %llu",
                       ForLog(requests_[index].file).c_str(),
                       static_cast<unsigned long long>(requests_[index].frame));
  }
}

}  // namespace kwal
