/*
 * Switches the GL device's back-buffer drawing on or off for each step and asks it about undrawn
 * pictures. With another device, or without screenshots_only_, neither method has any effect.
 */
#include "game/shell/drawn_frames.h"

#include "platform/gfx/gl_device.h"

namespace kwal {

void DrawnFrames::BeforeStep(std::uint64_t step, platform::GfxDevice* device) const {
  if (!screenshots_only_) return;
  if (auto* gl = dynamic_cast<platform::GlDevice*>(device))
    gl->set_back_buffer_draws_discarded(!screenshots_.Wants(step));
}

bool DrawnFrames::UndrawnPictureUsed(platform::GfxDevice* device) const {
  const auto* gl = dynamic_cast<const platform::GlDevice*>(device);
  return screenshots_only_ && gl != nullptr && gl->undrawn_picture_uses() > 0;
}

}  // namespace kwal
