#include "background_models.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/models/model_groups.h"
#include "dds_writer.h"
#include "demo_models.h"
#include "texture_pictures.h"

namespace kwal::datagen {
namespace {

constexpr int32_t kCommonGroup = 1;
constexpr int32_t kDomeSkyGroup = 56;   // sky kind 0
constexpr int32_t kLayerSkyGroup = 65;  // sky kind 2

constexpr int32_t kDomeSky = 2375;
constexpr int32_t kCloudRing = 2369;
constexpr int32_t kLayerSkyDome = 2649;
constexpr int32_t kCloudLayer = 2650;

uint32_t Grey(uint32_t level) { return 0xFF000000 | level << 16 | level << 8 | level; }

// A box lit by vertex colours that darken towards its foot.
ModelSource ShadedBox(const std::string& name, const Vec3& low, const Vec3& high,
                      const std::string& texture) {
  ModelSource model = BoxModel(name, low, high, texture);
  GroupSource& group = model.meshes[0].groups[0];
  group.vertex_code = 1;
  const float height = high.y - low.y;
  for (VertexFields& vertex : group.vertices) {
    vertex.diffuse = Grey(static_cast<uint32_t>(150 + 90 * ((vertex.position.y - low.y) / height)));
    vertex.specular = 0xFF000000;
  }
  return model;
}

// A box seen from inside: its faces turned inward, coloured from `top` at its
// top to `bottom` at its foot, unlit.
ModelSource SkyBox(const std::string& name, float half, float low_y, uint32_t top, uint32_t bottom,
                   const std::string& texture) {
  ModelSource model = BoxModel(name, {-half, low_y, -half}, {half, half, half}, texture);
  MeshSource& mesh = model.meshes[0];
  mesh.material.Specular = {0, 0, 0, 1};
  mesh.material.Emissive = {1, 1, 1, 1};
  GroupSource& group = mesh.groups[0];
  group.vertex_code = 1;
  for (std::size_t i = 0; i + 2 < group.indices.size(); i += 3)
    std::swap(group.indices[i + 1], group.indices[i + 2]);
  for (VertexFields& vertex : group.vertices) {
    vertex.normal = {-vertex.normal.x, -vertex.normal.y, -vertex.normal.z};
    vertex.diffuse = vertex.position.y > 0 ? top : bottom;
    vertex.specular = 0xFF000000;
  }
  return model;
}

// A flat square high above the camera, facing down.
ModelSource CloudSheet(const std::string& name, float half, float y, uint32_t colour,
                       const std::string& texture) {
  ModelSource model = SkyBox(name, half, y, colour, colour, texture);
  GroupSource& group = model.meshes[0].groups[0];
  for (VertexFields& vertex : group.vertices) vertex.position.y = std::min(vertex.position.y, y + 1.0f);
  return model;
}

std::string FirstTexture(int32_t group) { return BankTextureName(group, FirstTextureOfGroup(group)); }

int32_t IndexIn(int32_t group, int32_t model) { return model - FirstModelOfGroup(group); }

}  // namespace

std::vector<BankTextureFile> BackgroundBankTextures(int32_t group) {
  if (group != kDomeSkyGroup && group != kLayerSkyGroup) return {};
  const std::optional<std::vector<uint8_t>> dds =
      WriteDds(CheckerPicture(32, 32, 8, 0xFFF0F4FF, 0xFFD8E4F8), platform::D3DFMT_DXT1);
  if (!dds) return {};
  return {{0, GetModelGroupRow(group).name + std::string("_00.dds"), *dds}};
}

std::vector<BankModel> BackgroundBankModels(int32_t group) {
  InitModelGroupTable();
  const std::string texture = FirstTexture(group);
  switch (group) {
    case kCommonGroup:
      return {
          {IndexIn(group, kDemoSideWallModel), ShadedBox("side_wall", {-2, 0, -300}, {2, 40, 300}, texture)},
          {IndexIn(group, kDemoCeilingModel), ShadedBox("ceiling", {-32, 0, -100}, {32, 2, 100}, texture)},
      };
    case kDomeSkyGroup:
      return {
          {IndexIn(group, kDomeSky), SkyBox("sky_dome", 1200, -200, 0xFF5088D0, 0xFFB0C8E0, texture)},
          {IndexIn(group, kCloudRing), CloudSheet("cloud_ring", 900, 600, 0xFFE8ECF4, texture)},
      };
    case kLayerSkyGroup:
      return {
          {IndexIn(group, kLayerSkyDome), SkyBox("dusk_dome", 1200, -200, 0xFF40305A, 0xFFD08050, texture)},
          {IndexIn(group, kCloudLayer), CloudSheet("cloud_layer", 900, 500, 0xFFB0A0B8, texture)},
      };
    default:
      return {};
  }
}

}  // namespace kwal::datagen
