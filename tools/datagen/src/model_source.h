#pragma once
// Models of the demo data described plainly (meshes of groups of vertices
// and indices), turned into the game's model records with their vertices in
// shared class buffers in memory, exactly as a model read from an image
// without device buffers, and written as model images by the game's own
// writer (render3d/model_image_writer.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/d3d_structs.h"
#include "render3d/model_records.h"
#include "render3d/vertex_layouts.h"

namespace kwal::datagen {

struct GroupSource {
  // Group flags: the primitive in bits 0-1 (2 list, 0 strip), cull mode in
  // bits 2-3 (3 keeps the faces counter-clockwise from outside); the vertex
  // code goes into bits 7-9 from `vertex_code`.
  uint32_t flags = 2 | (3u << 2);
  uint32_t vertex_code = 0;
  bool eight_bit_indices = false;
  std::vector<VertexFields> vertices;
  std::vector<uint16_t> indices;  // from the group's first vertex
};

struct MeshSource {
  std::string name;  // empty: none
  uint32_t flags = kMeshDepthWrite;
  platform::D3DMATERIAL8 material = {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 0};
  uint32_t texture_factor = 0xFFFFFFFF;
  // The name of the texture the first stage draws (a texture-archive entry
  // address or the name a loader preloads it under); empty: untextured.
  std::string texture;
  uint32_t stage_flags = 0;  // blend modes, addressing, filter; the source bits are added
  std::vector<GroupSource> groups;
};

struct ModelSource {
  std::string name;      // empty: none
  float radius = -1.0f;  // negative: the box half-diagonal once bounds are computed
  std::vector<MeshSource> meshes;
};

// The model records, bounds computed; null when the source is inconsistent
// (an index past its group's vertices, a class holding more than 65,536
// vertices, an unknown vertex code). Released with Kz3DModelRelease.
Kz3DModel* BuildModel(const ModelSource& source);
// The model image ("LDMK" header and chunk); empty when BuildModel fails.
std::vector<uint8_t> WriteModelSourceImage(const ModelSource& source);

}  // namespace kwal::datagen
