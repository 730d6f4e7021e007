#include "boss1_models.h"

#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"

namespace kwal::datagen {
namespace {

struct BoneBox {
  int32_t id;
  const char* name;
  Vec3 low;  // in the bone's frame
  Vec3 high;
  Vec3 offset;  // where the game draws the model from the bone
};

// clang-format off
constexpr BoneBox kBoxes[] = {
    // The club hangs from the right hand, 7 long.
    {3821, "boss1_club",   {-0.35f, -7.0f, -0.35f}, {0.35f, 0.2f, 0.35f},  {4.1667f, -8.3683f, 0.3589f}},
    // The cap sits on top of the head box (0 to 2.2 high).
    {3817, "boss1_cap",    {-1.4f, 1.9f, -1.4f},    {1.4f, 2.8f, 1.5f},    {1.578f, -2.4486f, 0.0588f}},
    // The helmet's side plates.
    {3819, "boss1_helm_l", {1.15f, 0.3f, -1.2f},    {1.5f, 2.0f, 1.2f},    {2.8728f, -0.7466f, 0.7748f}},
    {3820, "boss1_helm_r", {-1.5f, 0.3f, -1.2f},    {-1.15f, 2.0f, 1.2f},  {2.8728f, -0.7466f, -0.7748f}},
};
// clang-format on

Vec3 Minus(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

}  // namespace

std::vector<EnemyItemModel> Boss1Models() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const BoneBox& box : kBoxes) {
    const int32_t bank = ModelBankOf(box.id);
    const std::string texture = BankTextureName(bank, FirstTextureOfGroup(bank));
    models.push_back(
        {box.id, BoxModel(box.name, Minus(box.low, box.offset), Minus(box.high, box.offset), texture)});
  }
  return models;
}

}  // namespace kwal::datagen
