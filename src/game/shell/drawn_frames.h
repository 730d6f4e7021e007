#pragma once
// Which frame steps a headless run draws. With --draw-screenshots-only the
// device rasterises into the back buffer only during the steps a screenshot
// saves; every other step is still run in full, its draws checked and
// counted, only not rasterised (most of a frame's time with a software
// OpenGL driver). Each drawn frame starts from a cleared back buffer, so its
// picture is the one a fully drawn run makes -- unless it uses a copy of an
// undrawn frame (a fade made from the picture before), which the device
// reports and which then fails the run.

#include <cstdint>

#include "game/shell/screenshots.h"
#include "platform/gfx/gfx_device.h"

namespace kwal {

class DrawnFrames {
 public:
  DrawnFrames(bool screenshots_only, const ScreenshotTaker& screenshots)
      : screenshots_only_(screenshots_only), screenshots_(screenshots) {}

  // Before frame step `step` runs on `device`.
  void BeforeStep(std::uint64_t step, platform::GfxDevice* device) const;
  // After a step: whether a picture so far needed a frame that was not drawn.
  bool UndrawnPictureUsed(platform::GfxDevice* device) const;

 private:
  bool screenshots_only_;
  const ScreenshotTaker& screenshots_;
};

}  // namespace kwal
