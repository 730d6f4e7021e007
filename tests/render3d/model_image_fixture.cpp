/*
 * Turns short source descriptions into image bytes and the bytes into loaded models. Groups go
 * into OneMeshModel, its result into ImageOf, and the image into ReadImage; Put32 and Get32 let a
 * test change the bytes before that last step. A model that ReadImage returns is the caller's to
 * release.
 */
#include "render3d/model_image_fixture.h"

#include "render3d/model_image_header.h"
#include "render3d/model_image_reader.h"

namespace kwal::testing {

datagen::GroupSource ListGroup(int vertices, int indices, uint32_t vertex_code) {
  datagen::GroupSource group;
  group.vertex_code = vertex_code;
  for (int i = 0; i < vertices; ++i) {
    VertexFields vertex;
    // Vertices zigzag, (0, 0), (1, 1), (2, 0), (3, 1), so three in a row span a triangle.
    vertex.position = {static_cast<float>(i), static_cast<float>(i % 2), 0};
    vertex.normal = {0, 0, 1};
    vertex.u = static_cast<float>(i);
    vertex.diffuse = 0xFF000000u + static_cast<uint32_t>(i);
    group.vertices.push_back(vertex);
  }
  // Indices wrap to stay below the vertex count: 3 vertices and 9 indices give 0, 1, 2 three
  // times. Asking for indices needs at least one vertex.
  for (int i = 0; i < indices; ++i) group.indices.push_back(static_cast<uint16_t>(i % vertices));
  return group;
}

datagen::GroupSource StripGroup(int indices) {
  datagen::GroupSource group = ListGroup(4, indices);
  group.flags = 0;  // strip
  return group;
}

datagen::ModelSource OneMeshModel(std::vector<datagen::GroupSource> groups, const char* texture) {
  datagen::ModelSource source;
  source.name = "model";
  datagen::MeshSource mesh;
  mesh.name = "mesh";
  mesh.texture = texture;
  mesh.groups = std::move(groups);
  source.meshes.push_back(mesh);
  return source;
}

std::vector<uint8_t> ImageOf(const datagen::ModelSource& source) {
  return datagen::WriteModelSourceImage(source);
}

Kz3DModel* ReadImage(std::span<const uint8_t> image) {
  uint32_t length = 0;
  // The header check comes first because it supplies the length the reader is given.
  if (CheckModelImageHeader(image, &length) != kImageAccepted) return nullptr;
  Kz3DModel* model = nullptr;
  const int32_t result = CreateModelFromImage(image, length, &model);
  return result == 0 ? model : nullptr;
}

uint16_t StoredIndex(const Kz3DModel& model, int32_t i) { return model.indices[i]; }

void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  // The lowest byte goes first: 0x60000 is stored as 00 00 06 00. The offset is not checked
  // against the size.
  for (int k = 0; k < 4; ++k) bytes[offset + k] = static_cast<uint8_t>(value >> (8 * k));
}

uint32_t Get32(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t value = 0;
  for (int k = 0; k < 4; ++k) value |= static_cast<uint32_t>(bytes[offset + k]) << (8 * k);
  return value;
}

}  // namespace kwal::testing
