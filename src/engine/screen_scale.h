#pragma once
// The four screen scale factors between the 640 x 480 virtual screen and the
// back buffer: width / 640, 640 / width, height / 480 and 480 / height. The
// device set-up computes them for the chosen resolution (and the options
// screen after a change); the 2D drawing code reads them.

#include <cstdint>

namespace kwal {

struct ScreenScale {
  float width_scale = 1.0f;           // back-buffer width / 640
  float inverse_width_scale = 1.0f;   // 640 / back-buffer width
  float height_scale = 1.0f;          // back-buffer height / 480
  float inverse_height_scale = 1.0f;  // 480 / back-buffer height
};

const ScreenScale& GetScreenScale();
// Sets the four factors for a back buffer of that size.
void SetScreenScaleForSize(uint32_t width, uint32_t height);
// Sets the four factors as given (the screen fade draws at 1 and puts the
// kept factors back).
void SetScreenScale(const ScreenScale& scale);

}  // namespace kwal
