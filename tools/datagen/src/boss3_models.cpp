#include "boss3_models.h"

#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"

namespace kwal::datagen {
namespace {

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
    {3890, "boss3_under_part", {-1.5f, -1.5f, -1.5f},  {1.5f, 1.5f, 1.5f}},
    // The six petals of a flower head, each a flat blade out from its root.
    {3895, "boss3_petal_0",    {-2.0f, -0.3f, 0.0f},   {2.0f, 0.3f, 6.0f}},
    {3896, "boss3_petal_1",    {-2.0f, -0.3f, 0.0f},   {2.0f, 0.3f, 6.0f}},
    {3897, "boss3_petal_2",    {-2.0f, -0.3f, 0.0f},   {2.0f, 0.3f, 6.0f}},
    {3898, "boss3_petal_3",    {-2.0f, -0.3f, 0.0f},   {2.0f, 0.3f, 6.0f}},
    {3899, "boss3_petal_4",    {-2.0f, -0.3f, 0.0f},   {2.0f, 0.3f, 6.0f}},
    {3900, "boss3_petal_5",    {-2.0f, -0.3f, 0.0f},   {2.0f, 0.3f, 6.0f}},
    // Tentacle and tongue segments, 4 along z at scale 1 (the chain scales
    // them by the segment's length).
    {3903, "boss3_tentacle_seg", {-1.2f, -1.2f, 0.0f}, {1.2f, 1.2f, 4.0f}},
    {3905, "boss3_tongue_seg",   {-0.8f, -0.5f, 0.0f}, {0.8f, 0.5f, 8.0f}},
};
// clang-format on

}  // namespace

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
