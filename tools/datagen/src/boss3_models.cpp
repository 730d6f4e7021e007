#include "boss3_models.h"

#include <cmath>
#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"

namespace kwal::datagen {
namespace {

// A petal: a flat blade 6 long out from its root at z = 0.
constexpr Vec3 kPetalLow = {-2.0f, -0.3f, 0.0f};
constexpr Vec3 kPetalHigh = {2.0f, 0.3f, 6.0f};
// An under-face part: a small cube; its flinch shrinks it by this much.
constexpr Vec3 kUnderPartLow = {-1.5f, -1.5f, -1.5f};
constexpr Vec3 kUnderPartHigh = {1.5f, 1.5f, 1.5f};
constexpr float kUnderPartFlinchShrink = 0.3f;
// How far an open petal turns back about its root (radians).
constexpr float kPetalOpenTurn = 1.1f;

struct Box {
  int32_t id;
  const char* name;
  Vec3 low;
  Vec3 high;
};

// clang-format off
constexpr Box kBoxes[] = {
    // The pollen, a small cube.
    {3884, "boss3_pollen",     {-0.8f, -0.8f, -0.8f},  {0.8f, 0.8f, 0.8f}},
    // A root segment: drawn scaled down, 4 long along z from its joint.
    {3888, "boss3_root_seg",   {-4.0f, -2.0f, 0.0f},   {4.0f, 2.0f, 4.0f}},
    // The stem the flower heads stand on: 60 high.
    {3889, "boss3_stem",       {-4.0f, 0.0f, -4.0f},   {4.0f, 60.0f, 4.0f}},
    {3890, "boss3_under_part", kUnderPartLow,          kUnderPartHigh},
    // The same part as the flinch's shape draws it.
    {3891, "boss3_under_part_shape", kUnderPartLow,    kUnderPartHigh},
    // The six petals of a flower head, each a flat blade out from its root.
    {3895, "boss3_petal_0",    kPetalLow,              kPetalHigh},
    {3896, "boss3_petal_1",    kPetalLow,              kPetalHigh},
    {3897, "boss3_petal_2",    kPetalLow,              kPetalHigh},
    {3898, "boss3_petal_3",    kPetalLow,              kPetalHigh},
    {3899, "boss3_petal_4",    kPetalLow,              kPetalHigh},
    {3900, "boss3_petal_5",    kPetalLow,              kPetalHigh},
    // Tentacle and tongue segments, 4 along z at scale 1 (the chain scales
    // them by the segment's length).
    {3903, "boss3_tentacle_seg", {-1.2f, -1.2f, 0.0f}, {1.2f, 1.2f, 4.0f}},
    {3905, "boss3_tongue_seg",   {-0.8f, -0.5f, 0.0f}, {0.8f, 0.5f, 8.0f}},
};
// clang-format on

}  // namespace

Boss3PetalMorph Boss3PetalOpening() {
  Boss3PetalMorph morph;
  // The blade turns back about its root's x axis, more toward its tip, so
  // that it bends as it opens.
  for (const VertexFields& vertex : BoxGroup(kPetalLow, kPetalHigh).vertices) {
    const Vec3 p = vertex.position;
    const float turn = kPetalOpenTurn * std::fmin(1.0f, 0.4f + p.z / 6.0f);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    const Vec3 opened = {p.x, p.y * c + p.z * s, -p.y * s + p.z * c};
    morph.base.push_back(p);
    morph.open.push_back({opened.x - p.x, opened.y - p.y, opened.z - p.z});
  }
  return morph;
}

Boss3PetalMorph Boss3UnderPartFlinch() {
  Boss3PetalMorph morph;
  for (const VertexFields& vertex : BoxGroup(kUnderPartLow, kUnderPartHigh).vertices) {
    const Vec3 p = vertex.position;
    morph.base.push_back(p);
    morph.open.push_back({-kUnderPartFlinchShrink * p.x, -kUnderPartFlinchShrink * p.y,
                          -kUnderPartFlinchShrink * p.z});
  }
  return morph;
}

std::vector<EnemyItemModel> Boss3Models() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const Box& box : kBoxes) {
    const int32_t bank = ModelBankOf(box.id);
    const std::string texture = BankTextureName(bank, FirstTextureOfGroup(bank));
    models.push_back({box.id, BoxModel(box.name, box.low, box.high, texture)});
  }
  return models;
}

}  // namespace kwal::datagen
