#pragma once
// The area films of the mission selection: each mission's area as a small
// scene on its film, so that sliding from one mission to the next shows a
// place rather than a shape. Area A missions are streets at night (a
// skyline with lit windows), area B missions corridors running into the
// distance, and the three last areas a lone tower under a red sky.

#include <cstdint>
#include <string_view>

#include "dds_writer.h"

namespace kwal::datagen {

// Film `area` (0 to 12, the mission's position in the list) of `size`
// texels square, the picture in its top-left `used` texels, titled `title`.
Picture AreaFilmPicture(int area, uint32_t size, uint32_t used, std::string_view title, uint32_t colour);

}  // namespace kwal::datagen
