/*
 * Builds the bat and aphid models, one per animation frame plus the dead looks, from turned boxes.
 * CreatureModels walks the frames and turns each into an angle on a sine; Bat or Aphid then lays
 * out coloured parts for that angle, and Model sorts the parts by colour into meshes that share
 * one texture. Symmetric pieces are made once on the positive x side and copied over by Mirrored.
 * The poses are baked into the vertices, so a frame holds no joints.
 */
#include "creature_models.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"

namespace kwal::datagen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr uint32_t kBatFur = 0xFF8A6A58;
constexpr uint32_t kBatWing = 0xFFC08A84;
constexpr uint32_t kAphidBody = 0xFF8CE060;
constexpr uint32_t kAphidLeg = 0xFF507A30;
constexpr uint32_t kAphidWing = 0xFFE8F4E8;

// A part of a creature: a box and the colour its material gives it.
struct Part {
  GroupSource group;
  uint32_t colour;
};

// A box turned about z by `angle` (radians) around the box's own origin, then
// moved to `at`.
Part MakePart(const Vec3& low, const Vec3& high, float angle, const Vec3& at, uint32_t colour) {
  // The box is given relative to its pivot, so a wing or leg starts at x = 0 and swings about that
  // end. Normals take the same turn but not the move, as they are directions.
  GroupSource group = BoxGroup(low, high);
  const float c = std::cos(angle), s = std::sin(angle);
  for (VertexFields& v : group.vertices) {
    const Vec3 p = v.position, n = v.normal;
    v.position = {p.x * c - p.y * s + at.x, p.x * s + p.y * c + at.y, p.z + at.z};
    v.normal = {n.x * c - n.y * s, n.x * s + n.y * c, n.z};
  }
  return {group, colour};
}

// The same part on the other side: mirrored across x = 0 (its faces turned
// back to face outward).
Part Mirrored(Part part) {
  for (VertexFields& v : part.group.vertices) {
    v.position.x = -v.position.x;
    v.normal.x = -v.normal.x;
  }
  std::vector<uint16_t>& indices = part.group.indices;
  // Negating x reverses each triangle's winding; swapping its last two indices restores it, so
  // 0,1,2 becomes 0,2,1.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
  return part;
}

// The top byte of the colour is ignored and alpha is fixed at 1. For kBatFur the red byte 0x8A is
// 138, which gives 0.54 at scale 1 and 0.32 at the ambient scale of 0.6.
platform::D3DCOLORVALUE Channels(uint32_t colour, float scale) {
  return {scale * static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
          scale * static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
          scale * static_cast<float>(colour & 0xFF) / 255.0f, 1.0f};
}

// One mesh per colour, each with its material, over the bank's texture.
ModelSource Model(const std::string& name, int32_t id, const std::vector<Part>& parts) {
  const int32_t bank = ModelBankOf(id);
  ModelSource model;
  model.name = name;
  // Runs parallel to model.meshes: entry i is the colour of mesh i, so both must grow together.
  std::vector<uint32_t> colours;  // of the meshes
  for (const Part& part : parts) {
    MeshSource* mesh = nullptr;
    for (size_t i = 0; i < colours.size(); ++i) {
      if (colours[i] == part.colour) mesh = &model.meshes[i];
    }
    if (mesh == nullptr) {
      MeshSource fresh;
      fresh.name = name + "_" + std::to_string(model.meshes.size());
      fresh.texture = BankTextureName(bank, FirstTextureOfGroup(bank));
      fresh.material.Diffuse = Channels(part.colour, 1.0f);
      fresh.material.Ambient = Channels(part.colour, 0.6f);
      fresh.material.Specular = {0.1f, 0.1f, 0.1f, 1.0f};
      fresh.material.Power = 4.0f;
      model.meshes.push_back(std::move(fresh));
      colours.push_back(part.colour);
      // Taken after the push, which may move the meshes; the pointer is used for this part only
      // and looked up afresh for the next.
      mesh = &model.meshes.back();
    }
    mesh->groups.push_back(part.group);
  }
  return model;
}

// Two wing panels a side: the inner one turned by the beat at the shoulder,
// the outer one further at the inner one's end.
void AddWing(std::vector<Part>& groups, float beat, uint32_t colour) {
  const Vec3 shoulder = {0.35f, 0.1f, 0.0f};
  const float inner = 1.3f;
  const Part first = MakePart({0.0f, -0.04f, -0.7f}, {inner, 0.04f, 0.5f}, beat, shoulder, colour);
  // The far end of the turned inner panel, so the two panels stay joined at any beat. The outer
  // angle is measured from the horizontal, not from the inner panel: a beat of 0.5 sets it at 0.7.
  const Vec3 elbow = {shoulder.x + inner * std::cos(beat), shoulder.y + inner * std::sin(beat), 0.0f};
  const Part second = MakePart({0.0f, -0.04f, -0.9f}, {1.4f, 0.04f, 0.2f}, 1.4f * beat, elbow, colour);
  for (const Part& g : {first, second}) {
    groups.push_back(g);
    groups.push_back(Mirrored(g));
  }
}

ModelSource Bat(int32_t id, float beat, bool dead) {
  std::vector<Part> groups;
  groups.push_back(MakePart({-0.35f, -0.35f, -0.7f}, {0.35f, 0.35f, 0.6f}, 0.0f, {0, 0, 0}, kBatFur));
  groups.push_back(MakePart({-0.25f, -0.2f, 0.0f}, {0.25f, 0.25f, 0.4f}, 0.0f, {0, 0.05f, 0.6f}, kBatFur));
  const Part ear =
      MakePart({-0.06f, 0.0f, -0.05f}, {0.06f, 0.3f, 0.05f}, -0.3f, {0.15f, 0.3f, 0.85f}, kBatFur);
  groups.push_back(ear);
  groups.push_back(Mirrored(ear));
  // A dead bat's wings take the fur colour, which leaves the whole model as a single mesh.
  AddWing(groups, beat, dead ? kBatFur : kBatWing);
  return Model("bat_" + std::to_string(id), id, groups);
}

// Six thin legs, three a side, splayed down (or up, on its back).
void AddLegs(std::vector<Part>& groups, float splay) {
  for (int i = 0; i < 3; ++i) {
    // Gives 0.15, -0.15 and -0.45, all within the body box's length.
    const float z = 0.15f - 0.3f * static_cast<float>(i);
    const Part leg =
        MakePart({0.0f, -0.03f, -0.03f}, {0.55f, 0.03f, 0.03f}, splay, {0.2f, -0.1f, z}, kAphidLeg);
    groups.push_back(leg);
    groups.push_back(Mirrored(leg));
  }
}

ModelSource Aphid(int32_t id, float flutter, bool dead) {
  std::vector<Part> groups;
  // Half a turn about z puts the body on its back. The legs are not flipped with it; their splay
  // changes sign instead, so they point up.
  const float flip = dead ? kPi : 0.0f;
  groups.push_back(MakePart({-0.35f, -0.25f, -0.7f}, {0.35f, 0.3f, 0.2f}, flip, {0, 0, 0}, kAphidBody));
  groups.push_back(MakePart({-0.2f, -0.15f, 0.0f}, {0.2f, 0.15f, 0.3f}, flip, {0, 0, 0.2f}, kAphidBody));
  AddLegs(groups, dead ? 0.9f : -0.6f);
  if (!dead) {
    const Part wing =
        MakePart({0.0f, -0.02f, -0.8f}, {0.7f, 0.02f, 0.0f}, 0.4f + flutter, {0.1f, 0.3f, 0.0f}, kAphidWing);
    groups.push_back(wing);
    groups.push_back(Mirrored(wing));
  }
  return Model("aphid_" + std::to_string(id), id, groups);
}

}  // namespace

std::vector<EnemyItemModel> CreatureModels() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (int32_t frame = 0; frame < kBatLoopModels; ++frame) {
    // Dividing by the frame count leaves out the repeat of frame 0, so the loop closes without a
    // doubled pose. Frame 0 is level and frame 4 of 17 is close to the 0.9 peak.
    const float beat = 0.9f * std::sin(2.0f * kPi * static_cast<float>(frame) / kBatLoopModels);
    models.push_back({kBatFirstModel + frame, Bat(kBatFirstModel + frame, beat, false)});
  }
  models.push_back({kBatDeadModel, Bat(kBatDeadModel, -1.2f, true)});
  models.push_back({kBatDeadModelAlt, Bat(kBatDeadModelAlt, 1.1f, true)});
  for (int32_t frame = 0; frame < kAphidLoopModels; ++frame) {
    const float flutter = 0.5f * std::sin(2.0f * kPi * static_cast<float>(frame) / kAphidLoopModels);
    models.push_back({kAphidFirstModel + frame, Aphid(kAphidFirstModel + frame, flutter, false)});
  }
  models.push_back({kAphidDeadModel, Aphid(kAphidDeadModel, 0.0f, true)});
  return models;
}

}  // namespace kwal::datagen
