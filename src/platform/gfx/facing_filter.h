#pragma once
// Triangles the cull mode would discard, left out before a draw reaches the
// driver. A software renderer runs its vertex stage on every vertex the
// indices reach and sets up every triangle before it culls; a body's closed
// parts turn about half their triangles away from the camera. Only triangles
// that face away beyond doubt are left out: the rasteriser's own test works
// on snapped screen positions, so a triangle this test finds near edge-on, or
// with a corner at or behind the camera, stays in and is culled (or drawn)
// there, and every picture stays the same.

#include <cstdint>
#include <vector>

#include "platform/gfx/d3d_constants.h"
#include "platform/gfx/d3d_structs.h"

namespace kwal::platform {

struct FacingView {
  D3DMATRIX world;
  D3DMATRIX view;
  D3DMATRIX projection;
  float viewport_width;
  float viewport_height;
  uint32_t cull_mode;  // D3DCULL_*
};

// Appends to `kept` the indices of the triangles of an indexed triangle list
// that may face the camera, in their order. Index value i reads the vertex at
// `vertices` + (i - first_vertex_index) * stride, whose first three floats are
// its position (every index is already known to reach a vertex). Returns the
// number of indices appended.
uint32_t AppendTrianglesThatMayFace(const FacingView& view, const uint8_t* vertices, uint32_t stride,
                                    uint32_t first_vertex_index, const uint8_t* indices, uint32_t index_count,
                                    D3DFORMAT index_format, std::vector<uint8_t>* kept);

}  // namespace kwal::platform
