#include "enemy_item_models.h"

#include <cmath>
#include <string>

#include "app/models/model_groups.h"
#include "stage/effects/locus_effect2.h"
#include "demo_models.h"

namespace kwal::datagen {
namespace {

constexpr int32_t kGrowthLoopFrames = 59;
constexpr int32_t kFirstGrowthModels[2] = {4735, 4794};
// The battery's two electrodes turn through 64 models each (the second
// counts down from its last), the saw's rev glow pulses through 16.
constexpr int32_t kElectrodeFrames = 64;
constexpr int32_t kFirstElectrode = 3716;
constexpr int32_t kRevGlowFrames = 16;
constexpr int32_t kFirstRevGlow = 3781;

struct ItemBox {
  int32_t id;
  const char* name;
  Vec3 low;
  Vec3 high;
};

// clang-format off
constexpr ItemBox kItemBoxes[] = {
    {383,  "bucket",       {-1.0f, 0.0f, -1.0f}, {1.0f, 2.4f, 1.0f}},
    {386,  "gas_cylinders", {-2.0f, 0.0f, -2.0f}, {2.0f, 16.0f, 2.0f}},
    {407,  "cardboard_box", {-3.5f, 0.0f, -3.0f}, {3.5f, 8.0f, 3.0f}},
    {426,  "drum",         {-4.0f, 0.0f, -4.0f}, {4.0f, 13.0f, 4.0f}},
    {437,  "throw_drum",   {-2.5f, -3.0f, -2.5f}, {2.5f, 3.0f, 2.5f}},
    // The crate of the breakable props and the box containers, and its
    // fragments about their centres.
    {490,  "crate",        {-3.75f, 0.0f, -3.75f}, {3.75f, 7.5f, 3.75f}},
    {491,  "fragment_1",   {-1.25f, -1.25f, -1.25f}, {1.25f, 1.25f, 1.25f}},
    {492,  "fragment_2",   {-1.25f, -1.25f, -1.25f}, {1.25f, 1.25f, 1.25f}},
    {493,  "fragment_3",   {-1.25f, -1.25f, -1.25f}, {1.25f, 1.25f, 1.25f}},
    {494,  "fragment_4",   {-1.25f, -1.25f, -1.25f}, {1.25f, 1.25f, 1.25f}},
    {495,  "fragment_5",   {-0.6f, -0.6f, -0.25f}, {0.6f, 0.6f, 0.25f}},
    {497,  "fragment_7",   {-0.6f, -0.6f, -0.25f}, {0.6f, 0.6f, 0.25f}},
    {498,  "fragment_8",   {-0.6f, -0.6f, -0.25f}, {0.6f, 0.6f, 0.25f}},
    {2364, "sack",         {-2.0f, 0.0f, -1.5f}, {2.0f, 3.0f, 1.5f}},
    {3090, "throw_crate",  {-2.0f, -2.0f, -2.0f}, {2.0f, 2.0f, 2.0f}},
    {3528, "throw_pipe",   {-0.5f, -4.0f, -0.5f}, {0.5f, 4.0f, 0.5f}},
    {3592, "scalpel",      {-0.06f, -0.12f, -0.6f}, {0.06f, 0.12f, 0.6f}},
    {3593, "eye",          {-0.35f, -0.35f, -0.35f}, {0.35f, 0.35f, 0.35f}},
    {3596, "fade_drop",    {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    // A string of slime, one unit tall about its middle (scaled to length).
    {3597, "slime_string", {-0.08f, -0.5f, -0.08f}, {0.08f, 0.5f, 0.08f}},
    {3715, "spark",        {-0.15f, -0.9f, -0.15f}, {0.15f, 0.9f, 0.15f}},
    // The chainsaw's body and its chain bar, from the grip forward.
    {3797, "saw_body",     {-0.6f, -0.8f, -1.0f}, {0.6f, 1.0f, 4.0f}},
    {3798, "saw_chain",    {-0.1f, -0.5f, -0.2f}, {0.1f, 0.5f, 3.6f}},
    {3535, "hand_lamp",    {-0.6f, -1.6f, -0.6f}, {0.6f, 0.0f, 0.6f}},
    {3600, "knife",        {-0.1f, 0.0f, -0.05f}, {0.1f, 2.3f, 0.05f}},
    {3601, "axe",          {-0.15f, -0.5f, -0.15f}, {0.15f, 3.0f, 0.15f}},
    {3700, "hand_bar",     {-0.2f, -2.0f, -0.2f}, {0.2f, 2.0f, 0.2f}},
    {3818, "chain_link",   {-0.25f, -1.0f, -0.6f}, {0.25f, 1.0f, 0.6f}},
    {3709, "hand_tool_a",  {-0.3f, -1.0f, -0.3f}, {0.3f, 1.0f, 0.3f}},
    {3710, "hand_tool_b",  {-0.5f, -0.8f, -0.2f}, {0.5f, 0.8f, 0.2f}},
    {3711, "hand_tool_c",  {-0.2f, -1.5f, -0.5f}, {0.2f, 1.5f, 0.5f}},
    {3712, "hand_tool_d",  {-0.4f, -0.4f, -0.4f}, {0.4f, 1.2f, 0.4f}},
    {3713, "hand_tool_e",  {-0.6f, -0.3f, -0.6f}, {0.6f, 0.3f, 0.6f}},
    {3714, "hand_tool_f",  {-0.25f, -2.2f, -0.25f}, {0.25f, 0.4f, 0.25f}},
    {3799, "hand_saw",     {-0.4f, -0.6f, -0.3f}, {0.4f, 3.5f, 0.3f}},
    {4734, "stump_left",   {-0.7f, -0.8f, -0.7f}, {0.7f, 0.0f, 0.7f}},
    {4853, "stump_right",  {-0.7f, -0.8f, -0.7f}, {0.7f, 0.0f, 0.7f}},
    {5173, "held_charge",  {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}},
};
// clang-format on

// The blade trail's ribbon (model 190): 41 columns of two vertices, column c
// at depth -c, the top edge above y 0 and the bottom below; the trail bends
// it along the blade's last poses. Unlit, so it shows on a dark stage, and
// fading towards its old end.
ModelSource BladeTrailRibbon() {
  constexpr int kColumns = 41;
  MeshSource mesh;
  mesh.name = "blade_trail";
  mesh.flags = kMeshTranslucent | (2u << kMeshSourceBlendShift) | (1u << kMeshDestBlendShift) | kMeshUnfogged;
  mesh.material = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}, 0};
  GroupSource group;
  group.flags = 2;  // a list, seen from both sides
  group.vertex_code = 2;
  for (int c = 0; c < kColumns; ++c) {
    const auto fade = static_cast<uint32_t>(255.0f * (1.0f - static_cast<float>(c) / (kColumns - 1)));
    for (const float y : {0.5f, -0.5f}) {
      VertexFields vertex;
      vertex.position = {0.0f, y, -static_cast<float>(c)};
      vertex.normal = {1, 0, 0};
      vertex.diffuse = fade << 24 | 0xC0E0FF;
      vertex.u = static_cast<float>(c) / (kColumns - 1);
      vertex.v = y > 0.0f ? 0.0f : 1.0f;
      group.vertices.push_back(vertex);
    }
  }
  for (int c = 0; c + 1 < kColumns; ++c) {
    const auto top = static_cast<uint16_t>(2 * c);
    group.indices.insert(group.indices.end(), {top, static_cast<uint16_t>(top + 1), static_cast<uint16_t>(top + 2),
                                               static_cast<uint16_t>(top + 1), static_cast<uint16_t>(top + 3),
                                               static_cast<uint16_t>(top + 2)});
  }
  mesh.groups.push_back(group);
  ModelSource model;
  model.name = "blade_trail";
  model.meshes.push_back(mesh);
  return model;
}

std::string BankTexture(int32_t model) {
  const int32_t bank = ModelBankOf(model);
  return BankTextureName(bank, FirstTextureOfGroup(bank));
}

}  // namespace

std::vector<EnemyItemModel> EnemyItemModels() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const ItemBox& box : kItemBoxes) {
    models.push_back({box.id, BoxModel(box.name, box.low, box.high, BankTexture(box.id))});
  }
  models.push_back({kBladeTrailModel, BladeTrailRibbon()});
  // The growths swell and shrink over their loop: frame f of loop l.
  for (int loop = 0; loop < 2; ++loop) {
    for (int32_t frame = 0; frame < kGrowthLoopFrames; ++frame) {
      const float phase = 6.2831853f * static_cast<float>(frame) / kGrowthLoopFrames;
      const float s = 2.0f + 0.6f * std::sin(phase + static_cast<float>(loop));
      const int32_t id = kFirstGrowthModels[loop] + frame;
      models.push_back({id, BoxModel("growth_" + std::to_string(loop) + "_" + std::to_string(frame),
                                     {-s, 0.0f, -s}, {s, 2.5f * s, s}, BankTexture(id))});
    }
  }
  for (int32_t frame = 0; frame < kElectrodeFrames; ++frame) {
    const float phase = 6.2831853f * static_cast<float>(frame) / kElectrodeFrames;
    const float w = 0.25f + 0.1f * std::sin(phase);
    const float d = 0.25f + 0.1f * std::cos(phase);
    const int32_t id = kFirstElectrode + frame;
    models.push_back({id, BoxModel("electrode_" + std::to_string(frame), {-w, -0.8f, -d}, {w, 0.0f, d},
                                   BankTexture(id))});
  }
  for (int32_t frame = 0; frame < kRevGlowFrames; ++frame) {
    const float s = 0.4f + 0.25f * std::fabs(std::sin(3.1415927f * static_cast<float>(frame) / kRevGlowFrames));
    const int32_t id = kFirstRevGlow + frame;
    models.push_back({id, BoxModel("rev_glow_" + std::to_string(frame), {-s, -s, -s}, {s, s, s}, BankTexture(id))});
  }
  return models;
}

}  // namespace kwal::datagen
