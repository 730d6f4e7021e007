#include "bonus_item_models.h"

#include <cmath>
#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"
#include "engine/vector_math.h"
#include "world/bonus_items/coin_models.h"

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

// The moving coins.
struct Coin {
  int32_t id;
  const char* name;
  float red, green, blue;
};
constexpr Coin kCoins[] = {{kGoldCoinModel, "gold_coin", 1.0f, 0.78f, 0.15f},
                            {kSilverCoinModel, "silver_coin", 0.8f, 0.82f, 0.88f}};

// A thick disc facing along z: two flat squares, one turned by 45 degrees,
// make its eight-cornered rim; the metal's colour is its material's.
ModelSource CoinModel(const Coin& coin, const std::string& texture) {
  ModelSource model = BoxModel(coin.name, {-0.7f, -0.7f, -0.12f}, {0.7f, 0.7f, 0.12f}, texture);
  GroupSource turned = BoxGroup({-0.7f, -0.7f, -0.12f}, {0.7f, 0.7f, 0.12f});
  const float c = std::sqrt(0.5f);
  for (VertexFields& vertex : turned.vertices) {
    const auto turn = [c](Vec3 v) { return Vec3{c * (v.x - v.y), c * (v.x + v.y), v.z}; };
    vertex.position = turn(vertex.position);
    vertex.normal = turn(vertex.normal);
  }
  MeshSource& mesh = model.meshes.front();
  mesh.groups.push_back(turned);
  mesh.material.Diffuse = {coin.red, coin.green, coin.blue, 1.0f};
  mesh.material.Ambient = {coin.red, coin.green, coin.blue, 1.0f};
  mesh.material.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
  mesh.material.Power = 20.0f;
  return model;
}

}  // namespace

std::vector<EnemyItemModel> BonusItemModels() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const BonusItemBox& box : kBonusItemBoxes) {
    const int32_t bank = ModelBankOf(box.id);
    models.push_back(
        {box.id, BoxModel(box.name, box.low, box.high, BankTextureName(bank, FirstTextureOfGroup(bank)))});
  }
  for (const Coin& coin : kCoins) {
    const int32_t bank = ModelBankOf(coin.id);
    models.push_back({coin.id, CoinModel(coin, BankTextureName(bank, FirstTextureOfGroup(bank)))});
  }
  return models;
}

}  // namespace kwal::datagen
