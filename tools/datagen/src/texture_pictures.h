#pragma once
// Procedural pictures for the demo textures: all integer arithmetic, so the
// same call gives the same texels everywhere.

#include <cstdint>

#include "dds_writer.h"

namespace kwal::datagen {

// Red rising to the right, green rising downward, blue `blue`; alpha from
// 255 at the top to `bottom_alpha` at the bottom.
Picture GradientPicture(uint32_t width, uint32_t height, uint32_t blue, uint32_t bottom_alpha = 255);

// Squares of `cell` texels in two colours (0xAARRGGBB).
Picture CheckerPicture(uint32_t width, uint32_t height, uint32_t cell, uint32_t first, uint32_t second);

// A filled disk of `colour` centred in the picture on transparent black, its
// edge one texel soft.
Picture DiskPicture(uint32_t width, uint32_t height, uint32_t colour);

}  // namespace kwal::datagen
