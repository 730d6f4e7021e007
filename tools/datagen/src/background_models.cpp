#include "background_models.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"

namespace kwal::datagen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

uint32_t Argb(uint32_t alpha, uint32_t rgb) { return alpha << 24 | (rgb & 0xFFFFFF); }

uint32_t Mix(uint32_t a, uint32_t b, float t) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto ca = static_cast<float>((a >> shift) & 0xFF);
    const auto cb = static_cast<float>((b >> shift) & 0xFF);
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// Walls lit from above: vertex colours that darken towards the ground.
void ShadeByHeight(GroupSource* group, float height) {
  for (VertexFields& vertex : group->vertices) {
    const auto light = static_cast<uint32_t>(150 + 100 * (vertex.position.y / height));
    vertex.diffuse = 0xFF000000 | (light << 16) | (light << 8) | light;
    vertex.specular = 0xFF000000;
  }
}

ModelSource OneGroupModel(const std::string& name, MeshSource mesh, GroupSource group) {
  mesh.name = name;
  mesh.groups.push_back(std::move(group));
  ModelSource model;
  model.name = name;
  model.meshes.push_back(std::move(mesh));
  return model;
}

// A sky mesh: pre-lit, untextured, no fog, no depth written; translucent
// ones blend over what is behind them.
MeshSource SkyMesh(bool translucent) {
  MeshSource mesh;
  mesh.flags = kMeshUnfogged;
  if (translucent)
    mesh.flags |= kMeshTranslucent | (2u << kMeshSourceBlendShift) | (3u << kMeshDestBlendShift);
  mesh.material = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, 0};
  return mesh;
}

// Pre-lit vertices, drawn from both sides: the camera is inside.
GroupSource SkyGroup() {
  GroupSource group;
  group.flags = 2;
  group.vertex_code = 2;
  return group;
}

VertexFields SkyVertex(float x, float y, float z, uint32_t colour) {
  VertexFields vertex;
  vertex.position = {x, y, z};
  vertex.diffuse = colour;
  vertex.specular = 0xFF000000;
  return vertex;
}

// Quads between consecutive rings of `columns` vertices each.
void JoinRings(GroupSource* group, int rings, int columns) {
  for (int r = 0; r + 1 < rings; ++r) {
    for (int c = 0; c < columns; ++c) {
      const auto a = static_cast<uint16_t>(r * columns + c);
      const auto b = static_cast<uint16_t>(r * columns + (c + 1) % columns);
      const auto d = static_cast<uint16_t>(a + columns);
      const auto e = static_cast<uint16_t>(b + columns);
      for (uint16_t index : {a, b, e, a, e, d}) group->indices.push_back(index);
    }
  }
}

// A dome from `lowest` (radians below the horizon, negative) to the zenith,
// its colour running from `horizon` to `zenith`.
ModelSource DomeModel(const std::string& name, float radius, float lowest, uint32_t horizon,
                      uint32_t zenith) {
  constexpr int kColumns = 24;
  constexpr int kRings = 9;
  GroupSource group = SkyGroup();
  for (int r = 0; r < kRings; ++r) {
    const float t = static_cast<float>(r) / (kRings - 1);
    const float elevation = lowest + (kPi / 2 - lowest) * t;
    const uint32_t colour = Argb(0xFF, Mix(horizon, zenith, std::max(0.0f, elevation) / (kPi / 2)));
    for (int c = 0; c < kColumns; ++c) {
      const float azimuth = 2 * kPi * static_cast<float>(c) / kColumns;
      const float across = radius * std::cos(elevation);
      group.vertices.push_back(SkyVertex(across * std::cos(azimuth), radius * std::sin(elevation),
                                         across * std::sin(azimuth), colour));
    }
  }
  JoinRings(&group, kRings, kColumns);
  return OneGroupModel(name, SkyMesh(false), std::move(group));
}

// A ring of cloud banks between heights `low` and `high`, thick in places
// and open in others, so that its turning shows.
ModelSource CloudRingModel(const std::string& name, float radius, float low, float high, uint32_t colour) {
  constexpr int kColumns = 32;
  GroupSource group = SkyGroup();
  for (int r = 0; r < 3; ++r) {
    const float y = low + (high - low) * static_cast<float>(r) / 2;
    for (int c = 0; c < kColumns; ++c) {
      const float azimuth = 2 * kPi * static_cast<float>(c) / kColumns;
      const float thickness = 0.5f + 0.5f * std::sin(3 * azimuth) * std::cos(5 * azimuth);
      const uint32_t alpha = r == 1 ? static_cast<uint32_t>(40 + 180 * std::max(0.0f, thickness)) : 0;
      group.vertices.push_back(
          SkyVertex(radius * std::cos(azimuth), y, radius * std::sin(azimuth), Argb(alpha, colour)));
    }
  }
  JoinRings(&group, 3, kColumns);
  return OneGroupModel(name, SkyMesh(true), std::move(group));
}

// A flat layer of cloud under a dome: a disc, clear in the middle and
// banded further out.
ModelSource CloudLayerModel(const std::string& name, float radius, uint32_t colour) {
  constexpr int kColumns = 32;
  constexpr int kRings = 5;
  GroupSource group = SkyGroup();
  for (int r = 0; r < kRings; ++r) {
    const float across = radius * static_cast<float>(r + 1) / kRings;
    for (int c = 0; c < kColumns; ++c) {
      const float azimuth = 2 * kPi * static_cast<float>(c) / kColumns;
      const float band = 0.5f + 0.5f * std::sin(4 * azimuth + static_cast<float>(r));
      const uint32_t alpha = r == 0 || r == kRings - 1 ? 0 : static_cast<uint32_t>(60 + 150 * band);
      group.vertices.push_back(
          SkyVertex(across * std::cos(azimuth), 0, across * std::sin(azimuth), Argb(alpha, colour)));
    }
  }
  JoinRings(&group, kRings, kColumns);
  return OneGroupModel(name, SkyMesh(true), std::move(group));
}

// A flat disc at `centre`, facing the origin.
ModelSource MoonModel(const std::string& name, const Vec3& centre, float radius, uint32_t colour) {
  constexpr int kColumns = 16;
  GroupSource group = SkyGroup();
  group.vertices.push_back(SkyVertex(centre.x, centre.y, centre.z, Argb(0xFF, colour)));
  for (int c = 0; c < kColumns; ++c) {
    const float azimuth = 2 * kPi * static_cast<float>(c) / kColumns;
    group.vertices.push_back(SkyVertex(centre.x + radius * std::cos(azimuth),
                                       centre.y + radius * std::sin(azimuth), centre.z, Argb(0xFF, colour)));
  }
  for (int c = 0; c < kColumns; ++c) {
    for (int index : {0, 1 + c, 1 + (c + 1) % kColumns})
      group.indices.push_back(static_cast<uint16_t>(index));
  }
  return OneGroupModel(name, SkyMesh(false), std::move(group));
}

// The dark land round the stage, a little under its floor.
ModelSource GroundModel(const std::string& name, float radius, uint32_t colour) {
  constexpr int kColumns = 24;
  GroupSource group = SkyGroup();
  group.vertices.push_back(SkyVertex(0, -20, 0, Argb(0xFF, colour)));
  for (int c = 0; c < kColumns; ++c) {
    const float azimuth = 2 * kPi * static_cast<float>(c) / kColumns;
    group.vertices.push_back(
        SkyVertex(radius * std::cos(azimuth), -20, radius * std::sin(azimuth), Argb(0xFF, colour)));
  }
  for (int c = 0; c < kColumns; ++c) {
    for (int index : {0, 1 + c, 1 + (c + 1) % kColumns})
      group.indices.push_back(static_cast<uint16_t>(index));
  }
  return OneGroupModel(name, SkyMesh(false), std::move(group));
}

// Blocks of different heights in a ring: a far skyline against the dusk.
ModelSource SkylineModel(const std::string& name, float radius, uint32_t colour) {
  constexpr int kBlocks = 16;  // a model fits its 16 KB slot
  GroupSource group = SkyGroup();
  for (int i = 0; i < kBlocks; ++i) {
    const float azimuth = 2 * kPi * static_cast<float>(i) / kBlocks;
    const float height = 120 + static_cast<float>((i * 73) % 5) * 90;
    const float x = radius * std::cos(azimuth);
    const float z = radius * std::sin(azimuth);
    GroupSource block = BoxGroup({x - 90, -20, z - 90}, {x + 90, height, z + 90});
    const auto base = static_cast<uint16_t>(group.vertices.size());
    for (VertexFields vertex : block.vertices) {
      const float light = vertex.position.y > 0 ? 1.0f : 0.6f;
      vertex.diffuse = Argb(0xFF, Mix(0, colour, light));
      vertex.specular = 0xFF000000;
      vertex.normal = {0, 0, 0};
      group.vertices.push_back(vertex);
    }
    for (uint16_t index : block.indices) group.indices.push_back(static_cast<uint16_t>(base + index));
  }
  MeshSource mesh = SkyMesh(false);
  return OneGroupModel(name, mesh, std::move(group));
}

// Small bright triangles scattered over the upper sky: every `every`-th
// of a fixed set of places, from `first` on, so that two sets can share no
// star and one can twinkle against the other.
ModelSource StarsModel(const std::string& name, float radius, int first, int every, uint32_t colour) {
  constexpr int kPlaces = 360;
  GroupSource group = SkyGroup();
  for (int i = first; i < kPlaces; i += every) {
    const auto h = static_cast<uint32_t>(i) * 2654435761u;
    const float azimuth = 2 * kPi * static_cast<float>(h % 1000) / 1000.0f;
    const float elevation = 0.12f + 1.3f * static_cast<float>((h >> 10) % 1000) / 1000.0f;
    const float size = 4.0f + static_cast<float>((h >> 20) % 5);
    const float across = radius * std::cos(elevation);
    const Vec3 at{across * std::cos(azimuth), radius * std::sin(elevation), across * std::sin(azimuth)};
    const auto base = static_cast<uint16_t>(group.vertices.size());
    group.vertices.push_back(SkyVertex(at.x - size, at.y, at.z, Argb(0xFF, colour)));
    group.vertices.push_back(SkyVertex(at.x + size, at.y, at.z, Argb(0xFF, colour)));
    group.vertices.push_back(SkyVertex(at.x, at.y + size * 1.5f, at.z, Argb(0xFF, colour)));
    for (uint16_t k = 0; k < 3; ++k) group.indices.push_back(static_cast<uint16_t>(base + k));
  }
  return OneGroupModel(name, SkyMesh(false), std::move(group));
}

// A far line of tree tops round the horizon: a ring whose top rises and
// falls, dark at its foot.
ModelSource TreeLineModel(const std::string& name, float radius, uint32_t colour) {
  constexpr int kColumns = 72;
  GroupSource group = SkyGroup();
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const float azimuth = 2 * kPi * static_cast<float>(c) / kColumns;
      const float top = 70 + 45 * std::sin(7 * azimuth) + 30 * std::sin(19 * azimuth + 1) + 20 * std::cos(31 * azimuth);
      const float y = r == 0 ? -20 : top;
      const uint32_t shade = r == 0 ? Mix(0, colour, 0.5f) : colour;
      group.vertices.push_back(SkyVertex(radius * std::cos(azimuth), y, radius * std::sin(azimuth), Argb(0xFF, shade)));
    }
  }
  JoinRings(&group, 2, kColumns);
  return OneGroupModel(name, SkyMesh(false), std::move(group));
}

struct SkyModel {
  int32_t id;
  ModelSource source;
};

std::vector<SkyModel> SkyModels() {
  return {
      // Sky 0: dusk.
      {2370, DomeModel("sky0_dome", 2400, -0.2f, 0xC08868, 0x203058)},
      {2375, CloudRingModel("sky0_clouds", 2100, 150, 650, 0xE0B8A0)},
      {2371, MoonModel("sky0_moon", {0, 1300, -1750}, 90, 0xF0E8D0)},
      {2369, CloudRingModel("sky0_haze", 2250, -150, 250, 0xD09878)},
      {2365, GroundModel("sky0_ground", 2900, 0x181410)},
      {2366, SkylineModel("sky0_skyline", 1900, 0x302838)},
      // Sky 2: night, the cloud layer turning under the dome.
      {2650, CloudLayerModel("sky2_cloud_layer", 2000, 0x8090B0)},
      {2649, DomeModel("sky2_dome", 2400, -1.2f, 0x283048, 0x080810)},
      // Sky 5: a clear night over a city: stars (a third of them
      // twinkling), the moon, a skyline and the city's glow.
      {2860, SkylineModel("sky5_skyline", 2000, 0x1C2238)},
      {2849, CloudRingModel("sky5_city_glow", 2300, -500, 150, 0xC08850)},
      {2857, DomeModel("sky5_dome", 2400, -1.2f, 0x2C3050, 0x04050C)},
      {2859, StarsModel("sky5_stars", 2300, 0, 3, 0xE0E4F0)},
      {2862, MoonModel("sky5_moon", {-600, 1500, -1500}, 80, 0xF4F0E0)},
      {2863, StarsModel("sky5_twinkle_dim", 2300, 1, 3, 0x707888)},
      {2864, StarsModel("sky5_twinkle_bright", 2300, 1, 3, 0xFFFFFF)},
      {2858, CloudRingModel("sky5_haze", 2250, -300, 120, 0x403850)},
      // Sky 6: a park's evening: a warm dome, a far tree line, turning
      // clouds, the low sun and a haze over the ground.
      {2359, TreeLineModel("sky6_tree_line", 1800, 0x283C24)},
      {2356, DomeModel("sky6_dome", 2400, -0.3f, 0xF0B478, 0x3A5C9C)},
      {2358, MoonModel("sky6_sun", {700, 260, -2000}, 110, 0xFFE0A0)},
      {2360, CloudRingModel("sky6_clouds", 2100, 250, 700, 0xF0C8C0)},
      {2357, CloudRingModel("sky6_haze", 2200, -100, 200, 0xE8B890)},
      {2355, GroundModel("sky6_ground", 2900, 0x30402A)},
  };
}

}  // namespace

ModelSource SideWallModel(const std::string& texture) {
  ModelSource model = BoxModel("side_wall", {-2, 0, -300}, {2, 40, 300}, texture);
  ShadeByHeight(&model.meshes.front().groups.front(), 40);
  model.meshes.front().groups.front().vertex_code = 1;
  return model;
}

ModelSource CeilingModel(const std::string& texture) {
  ModelSource model = BoxModel("ceiling", {-32, 0, -100}, {32, 3, 100}, texture);
  for (VertexFields& vertex : model.meshes.front().groups.front().vertices) {
    vertex.diffuse = 0xFF606060;
    vertex.specular = 0xFF000000;
  }
  model.meshes.front().groups.front().vertex_code = 1;
  return model;
}

std::vector<BankModel> SkyBankModels(int32_t group) {
  InitModelGroupTable();
  std::vector<BankModel> models;
  for (SkyModel& model : SkyModels()) {
    if (ModelBankOf(model.id) != group) continue;
    models.push_back({model.id - FirstModelOfGroup(group), std::move(model.source)});
  }
  return models;
}

}  // namespace kwal::datagen
