#pragma once
// Golden pictures: a picture drawn by a test is compared with the PNG under
// tests/<folder>/goldens/<name>.png within a tolerance per channel and a
// number of pixels allowed beyond it. KWAL_UPDATE_GOLDENS=1 rewrites the PNG
// instead; a failing picture is written to golden-failures/ in the build
// tree.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gfx/screenshot.h"

namespace kwal::testing {

void ExpectMatchesGolden(const platform::RgbaImage& image, const std::string& folder, const std::string& name,
                         uint32_t tolerance, uint32_t allowed_pixels);

// The part of a screenshot inside a rectangle given on the 640 x 480 screen
// (right and bottom excluded), scaled to the screenshot's own size.
platform::RgbaImage ScreenRegion(const platform::RgbaImage& image, int left, int top, int right, int bottom);

// The leftmost and rightmost columns, on the 640 x 480 screen, of a
// screenshot's pixels in the colour `rgb` (0xRRGGBB, within `tolerance` per
// channel); none when fewer than `at_least` pixels have it.
struct ColourColumns {
  double left = 0.0;
  double right = 0.0;
  double Middle() const { return (left + right) / 2.0; }
};
std::optional<ColourColumns> FindColourColumns(const platform::RgbaImage& image, uint32_t rgb, uint32_t tolerance,
                                               std::size_t at_least);

}  // namespace kwal::testing
