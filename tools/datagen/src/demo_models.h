#pragma once
// The original static models of the demo data: a textured box, a tiled
// floor and a wall (the box-figure is in box_figure.h). Units are those of
// the game's stages, a tenth of a metre.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math_types.h"
#include "model_source.h"

namespace kwal::datagen {

// Six faces (24 vertices, 36 indices) of the box from `low` to `high`, each
// face counter-clockwise from outside with the whole texture on it.
GroupSource BoxGroup(const Vec3& low, const Vec3& high, uint32_t vertex_code = 0);

ModelSource BoxModel(const std::string& name, const Vec3& low, const Vec3& high, const std::string& texture);
// A square floor of `tiles` x `tiles` quads on y = 0, the texture repeated
// once per tile; compact vertices.
ModelSource FloorModel(const std::string& name, float size, int tiles, const std::string& texture);
// A wall from x = -width / 2 to width / 2, 0 to height, `thickness` deep
// around z = 0, lit through vertex colours that darken towards the ground.
ModelSource WallModel(const std::string& name, float width, float height, float thickness,
                      const std::string& texture);

}  // namespace kwal::datagen
