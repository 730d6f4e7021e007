#pragma once
// Golden pictures: a picture drawn by a test is compared with the PNG under
// tests/<folder>/goldens/<name>.png within a tolerance per channel and a
// number of pixels allowed beyond it. KWAL_UPDATE_GOLDENS=1 rewrites the PNG
// instead; a failing picture is written to golden-failures/ in the build
// tree.

#include <cstdint>
#include <string>

#include "platform/gfx/screenshot.h"

namespace kwal::testing {

void ExpectMatchesGolden(const platform::RgbaImage& image, const std::string& folder, const std::string& name,
                         uint32_t tolerance, uint32_t allowed_pixels);

}  // namespace kwal::testing
