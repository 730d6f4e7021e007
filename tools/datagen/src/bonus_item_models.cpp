#include "bonus_item_models.h"

#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"
#include "engine/vector_math.h"

namespace kwal::datagen {
namespace {

struct BonusItemBox {
  int32_t id;
  const char* name;
  Vec3 low;
  Vec3 high;
};

// Sized before the items' own scale (1.5 to 2.5), so that they read as
// hand-sized things next to the box-figures.
// clang-format off
constexpr BonusItemBox kBonusItemBoxes[] = {
    {60, "time_small",   {-0.5f, -0.7f, -0.5f}, {0.5f, 0.7f, 0.5f}},
    {61, "time_middle",  {-0.5f, -0.7f, -0.5f}, {0.5f, 0.7f, 0.5f}},
    {62, "time_large",   {-0.5f, -0.7f, -0.5f}, {0.5f, 0.7f, 0.5f}},
    {66, "crystal_coin", {-0.8f, -0.8f, -0.15f}, {0.8f, 0.8f, 0.15f}},
    {67, "one_up",       {-0.7f, -0.7f, -0.7f}, {0.7f, 0.7f, 0.7f}},
    {68, "magician_hat", {-0.6f, 0.0f, -0.6f}, {0.6f, 1.4f, 0.6f}},
    {69, "hat_trail",    {-0.4f, 0.0f, -0.4f}, {0.4f, 0.9f, 0.4f}},
};
// clang-format on

}  // namespace

std::vector<EnemyItemModel> BonusItemModels() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const BonusItemBox& box : kBonusItemBoxes) {
    const int32_t bank = ModelBankOf(box.id);
    models.push_back(
        {box.id, BoxModel(box.name, box.low, box.high, BankTextureName(bank, FirstTextureOfGroup(bank)))});
  }
  return models;
}

}  // namespace kwal::datagen
