/*
 * Keeps one shared set of scale factors that either setter replaces; a reference from the getter
 * sees later changes.
 */
#include "engine/screen_scale.h"

namespace kwal {
namespace {

ScreenScale screen_scale;

}  // namespace

const ScreenScale& GetScreenScale() { return screen_scale; }

void SetScreenScaleForSize(uint32_t width, uint32_t height) {
  // Avoids dividing by zero; the previous factors stay.
  if (width == 0 || height == 0) return;
  screen_scale.width_scale = static_cast<float>(width) / 640.0f;
  screen_scale.inverse_width_scale = 640.0f / static_cast<float>(width);
  screen_scale.height_scale = static_cast<float>(height) / 480.0f;
  screen_scale.inverse_height_scale = 480.0f / static_cast<float>(height);
}

void SetScreenScale(const ScreenScale& scale) { screen_scale = scale; }

}  // namespace kwal
