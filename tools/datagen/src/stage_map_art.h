#pragma once
// The mission confirmation's area map and the stage pictures: one city seen
// from above (blocks, streets, a river) with the route through its five
// stages. The map shows the whole route; each stage picture is a close-up
// of the map round its stage, the part of the route it covers lit (part A
// the way in, part B the way on).

#include <cstdint>

#include "dds_writer.h"

namespace kwal::datagen {

// The whole map in a `size` square texture. Only the top-left `used_w` x
// `used_h` texels are painted: the confirmation screen shows no more of it.
// It carries no caption: its top-left corner lies under the screen's title.
Picture StageMapPicture(uint32_t size, uint32_t used_w, uint32_t used_h);

// Stage picture `index` (0 to 9: stage index / 2 + 1, part A for even
// indices, B for odd) in a `size` square texture.
Picture StagePicture(int index, uint32_t size);

}  // namespace kwal::datagen
