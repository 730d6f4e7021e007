#pragma once
// The box filter D3DX uses for its mip levels and for images loaded at
// another size: each texel of the result is the rounded average of the source
// texels under it. Texels are 0xAARRGGBB; channels are averaged apart.

#include <cstdint>
#include <vector>

namespace kwal::platform {

// Scales a source_width x source_height image to width x height. Going down
// by a whole factor averages whole blocks (2 x 2 for a mip level); other
// ratios average the source texels whose span starts inside the texel's span
// (at least one); going up repeats texels.
std::vector<uint32_t> BoxFilter(const uint32_t* source, uint32_t source_width, uint32_t source_height,
                                uint32_t width, uint32_t height);

// The next mip level down: half the size in each direction, never below 1.
std::vector<uint32_t> BoxFilterHalf(const uint32_t* source, uint32_t source_width, uint32_t source_height);

}  // namespace kwal::platform
