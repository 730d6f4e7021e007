#pragma once
// Bounding spheres and per-model statistics.

#include <cstdint>

#include "engine/math_types.h"
#include "render3d/model_records.h"

namespace kwal {

// `ComputeModelBounds`: centre := the middle of the axis-aligned box of every
// vertex; radius := half the box diagonal when the stored radius is negative,
// else the distance from the centre to the farthest vertex. False (error 1)
// for null.
bool ComputeModelBounds(Kz3DModel* model);
// `ComputeMeshBounds`: each mesh's box centre and farthest-vertex radius.
bool ComputeMeshBounds(Kz3DModel* model);
// `GetModelBounds`.
bool GetModelBounds(const Kz3DModel* model, Vec3* centre, float* radius);
// `GetModelTriangleCount`: lists index count / 3, strips index count - joins - 2.
int32_t GetModelTriangleCount(const Kz3DModel* model);
// `GetModelVertexCount`: the groups' vertex counts summed in 16 bits.
uint16_t GetModelVertexCount(const Kz3DModel* model);

}  // namespace kwal
