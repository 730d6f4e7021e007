#include "dna_item_models.h"

#include <cmath>
#include <string>

#include "demo_models.h"
#include "engine/vector_math.h"

namespace kwal::datagen {
namespace {

constexpr int32_t kFirstDnaItemModel = 5098;
constexpr int kDnaItems = 9;
constexpr int kLevels = 9;
constexpr float kHeight = 4.0f;
constexpr float kStrandRadius = 1.0f;
constexpr float kRungHalfHeight = 0.12f;
constexpr float kRungHalfDepth = 0.2f;
// About a ninth of a turn from one level to the next: the rungs' ends
// trace the two strands.
constexpr float kTwistPerLevel = 0.7f;

// clang-format off
constexpr float kTints[kDnaItems][3] = {
    {0.9f, 0.3f, 0.3f}, {0.3f, 0.8f, 0.4f}, {0.3f, 0.5f, 1.0f},
    {1.0f, 0.8f, 0.2f}, {0.8f, 0.4f, 1.0f}, {0.2f, 0.9f, 0.9f},
    {1.0f, 0.5f, 0.2f}, {0.9f, 0.9f, 0.9f}, {0.6f, 0.6f, 0.5f},
};
// clang-format on

// The box's vertices and normals turned about the vertical axis.
GroupSource Turned(GroupSource group, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  for (VertexFields& vertex : group.vertices) {
    const Vec3 p = vertex.position;
    const Vec3 n = vertex.normal;
    vertex.position = {c * p.x + s * p.z, p.y, -s * p.x + c * p.z};
    vertex.normal = {c * n.x + s * n.z, n.y, -s * n.x + c * n.z};
  }
  return group;
}

// Untextured, so that the item's own colour shows.
ModelSource Helix(int item) {
  MeshSource mesh;
  mesh.name = "dna_item_" + std::to_string(42 + item);
  const float* tint = kTints[item];
  mesh.material.Diffuse = {tint[0], tint[1], tint[2], 1.0f};
  mesh.material.Ambient = {tint[0], tint[1], tint[2], 1.0f};
  mesh.material.Specular = {0.3f, 0.3f, 0.3f, 1.0f};
  mesh.material.Power = 12;
  for (int level = 0; level < kLevels; ++level) {
    const float y = -kHeight / 2.0f + kHeight * (static_cast<float>(level) + 0.5f) / kLevels;
    const float angle = kTwistPerLevel * static_cast<float>(level);
    // The rung along the x axis before the turn.
    mesh.groups.push_back(Turned(BoxGroup({-kStrandRadius, y - kRungHalfHeight, -kRungHalfDepth},
                                          {kStrandRadius, y + kRungHalfHeight, kRungHalfDepth}),
                                 angle));
  }
  ModelSource model;
  model.name = mesh.name;
  model.meshes.push_back(mesh);
  return model;
}

}  // namespace

std::vector<EnemyItemModel> DnaItemModels() {
  std::vector<EnemyItemModel> models;
  for (int item = 0; item < kDnaItems; ++item) {
    models.push_back({kFirstDnaItemModel + item, Helix(item)});
  }
  return models;
}

}  // namespace kwal::datagen
