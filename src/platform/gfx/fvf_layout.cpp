/*
 * Walks an FVF code in the order its components are packed, keeping a running byte offset that
 * becomes the stride. The vertex size comes from the same walk, so the two cannot disagree.
 */
#include "platform/gfx/fvf_layout.h"

#include "platform/gfx/d3d_constants.h"

namespace kwal::platform {

FvfLayout DecodeFvf(uint32_t fvf) {
  FvfLayout layout;
  uint32_t offset = 0;
  switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
      offset = 12;
      break;
    case D3DFVF_XYZRHW:
      layout.pretransformed = true;
      offset = 16;
      break;
    case D3DFVF_XYZB1:
    case D3DFVF_XYZB2:
    case D3DFVF_XYZB3:
    case D3DFVF_XYZB4:
    case D3DFVF_XYZB5:
      // Position codes step by 2 from XYZRHW (4): XYZB3 is 10, so (10 - 4) / 2 = 3 weights, and
      // the next component starts at 12 + 12 = 24.
      layout.blend_weights = ((fvf & D3DFVF_POSITION_MASK) - D3DFVF_XYZRHW) / 2;
      offset = 12 + 4 * layout.blend_weights;
      break;
    default:
      return layout;
  }
  if ((fvf & D3DFVF_NORMAL) != 0) {
    layout.normal_offset = static_cast<int32_t>(offset);
    offset += 12;
  }
  if ((fvf & D3DFVF_PSIZE) != 0) {
    layout.point_size_offset = static_cast<int32_t>(offset);
    offset += 4;
  }
  if ((fvf & D3DFVF_DIFFUSE) != 0) {
    layout.diffuse_offset = static_cast<int32_t>(offset);
    offset += 4;
  }
  if ((fvf & D3DFVF_SPECULAR) != 0) {
    layout.specular_offset = static_cast<int32_t>(offset);
    offset += 4;
  }
  const uint32_t sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  // The count field can hold up to 15, which would overrun the eight-entry arrays below.
  if (sets > kMaxTexCoordSets) return layout;
  // Two bits per set from bit 16: 0 two floats, 1 three, 2 four, 3 one.
  constexpr uint32_t kFloatsForCode[4] = {2, 3, 4, 1};
  for (uint32_t set = 0; set < sets; ++set) {
    const uint32_t floats = kFloatsForCode[(fvf >> (16 + 2 * set)) & 3];
    layout.texcoord_offset[set] = offset;
    layout.texcoord_size[set] = floats;
    offset += 4 * floats;
  }
  layout.texcoord_sets = sets;
  layout.stride = offset;
  // Set last, so an early return stays invalid even with some offsets already filled in.
  layout.valid = true;
  return layout;
}

uint32_t FvfVertexSize(uint32_t fvf) {
  const FvfLayout layout = DecodeFvf(fvf);
  return layout.valid ? layout.stride : 0;
}

}  // namespace kwal::platform
