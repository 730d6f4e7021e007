#pragma once
// Where each component of a flexible-vertex-format vertex lies, as Direct3D 8
// packs them: position (XYZ, XYZRHW or XYZ with 1 to 5 blend weights), normal,
// point size, diffuse, specular, then up to eight texture coordinate sets of
// one to four floats.

#include <cstdint>

namespace kwal::platform {

constexpr uint32_t kMaxTexCoordSets = 8;

struct FvfLayout {
  bool valid = false;
  bool pretransformed = false;  // XYZRHW: screen pixels, depth and 1/w
  uint32_t blend_weights = 0;   // floats between the position and the normal
  int32_t normal_offset = -1;   // -1 when absent
  int32_t point_size_offset = -1;
  int32_t diffuse_offset = -1;
  int32_t specular_offset = -1;
  uint32_t texcoord_sets = 0;
  uint32_t texcoord_offset[kMaxTexCoordSets] = {};
  uint32_t texcoord_size[kMaxTexCoordSets] = {};  // floats per set
  uint32_t stride = 0;                            // bytes per vertex
};

// The layout of an FVF code; `valid` is false for codes without a position or
// with more than eight coordinate sets.
FvfLayout DecodeFvf(uint32_t fvf);

// Bytes per vertex of an FVF code, 0 for an invalid code.
uint32_t FvfVertexSize(uint32_t fvf);

}  // namespace kwal::platform
