/*
 * Turns the cloth kinds' shape tables into one model per kind. For each mesh of a kind, the
 * vertices its map names are copied out in map order with their rest places, texture coordinates
 * and a shade, and the triangle indices come from the same shape and mesh number.
 */
#include "cloth_models.h"

#include <string>

#include "app/models/model_groups.h"
#include "world/cloth/cloth_shapes.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kColourVertexCode = 1;
constexpr uint32_t kPlainVertexCode = 0;
constexpr uint32_t kTriangleListNoCull = 2;

// A hue per kind, darker toward the free end of the cloth.
uint32_t Shade(int32_t kind, float v) {
  // The hues repeat every five kinds. At v = 1 the light is 0.45, so kind 0's blue of 50 drops to
  // 22, the fraction being cut off.
  constexpr uint32_t kHues[5][3] = {{200, 60, 50}, {70, 150, 200}, {210, 180, 80}, {90, 170, 90}, {170, 90, 190}};
  const auto* hue = kHues[kind % 5];
  const float light = 1.0f - 0.55f * v;
  uint32_t colour = 0xFF000000;
  for (int c = 0; c < 3; ++c) colour |= static_cast<uint32_t>(static_cast<float>(hue[c]) * light) << (16 - 8 * c);
  return colour;
}

ModelSource ClothModel(int32_t kind, const ClothKind& row, const ClothShape& shape) {
  ModelSource model;
  model.name = "cloth_" + std::to_string(kind);
  const int32_t bank = ModelBankOf(row.model);
  for (int mesh = 0; mesh < ClothMeshCount(row); ++mesh) {
    MeshSource source;
    source.name = "cloth_mesh_" + std::to_string(mesh);
    source.texture = BankTextureName(bank, FirstTextureOfGroup(bank));
    GroupSource group;
    group.flags = kTriangleListNoCull;
    group.vertex_code = row.solver == ClothSolver::kVertexColour ? kColourVertexCode : kPlainVertexCode;
    // The map's order becomes the mesh's own vertex numbering, which the indices set below refer
    // to; a reordering here would scramble the triangles.
    for (const int32_t v : shape.mesh_maps[static_cast<size_t>(mesh)]) {
      const Vec4& at = shape.rest[static_cast<size_t>(v)];
      const auto& uv = shape.texture_uv[static_cast<size_t>(v)];
      VertexFields vertex;
      vertex.position = {at.x, at.y, at.z};
      // Every vertex gets the same normal, whatever the rest shape's slope.
      vertex.normal = {0.0f, 0.0f, -1.0f};
      vertex.diffuse = Shade(kind, uv[1]);
      vertex.specular = 0xFF000000;
      vertex.u = uv[0];
      vertex.v = uv[1];
      group.vertices.push_back(vertex);
    }
    group.indices = ClothMeshTriangles(shape, mesh);
    source.groups.push_back(std::move(group));
    model.meshes.push_back(std::move(source));
  }
  return model;
}

}  // namespace

std::vector<EnemyItemModel> ClothModels() {
  // Comes before the loop because ClothModel looks up banks and their textures by model.
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (int32_t kind = 0; kind < kClothKindCount; ++kind) {
    const ClothKind* row = GetClothKind(kind);
    models.push_back({row->model, ClothModel(kind, *row, *GetClothShape(kind))});
  }
  return models;
}

}  // namespace kwal::datagen
