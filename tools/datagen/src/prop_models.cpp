#include "prop_models.h"

#include <iterator>
#include <string>

#include "app/models/model_groups.h"
#include "dds_writer.h"
#include "demo_models.h"
#include "texture_pictures.h"

namespace kwal::datagen {
namespace {

struct PropBox {
  int32_t id;
  const char* name;
  Vec3 low;
  Vec3 high;
};

// clang-format off
constexpr PropBox kPropBoxes[] = {
    {2440, "car_body",       {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2441, "car_door_left",  {-0.5f, -3.0f, -4.0f}, {0.5f, 3.0f, 4.0f}},
    {2442, "car_door_right", {-0.5f, -3.0f, -4.0f}, {0.5f, 3.0f, 4.0f}},
    {2443, "car_wheel",      {-1.5f, -3.8f, -3.8f}, {1.5f, 3.8f, 3.8f}},
    {2444, "sign",           {-4.0f, -6.0f, -0.4f}, {4.0f, 0.0f, 0.4f}},
    {2445, "door_left",      {0.0f, 0.0f, -0.5f}, {5.0f, 12.0f, 0.5f}},
    {2446, "door_right",     {-5.0f, 0.0f, -0.5f}, {0.0f, 12.0f, 0.5f}},
    {2447, "shelf_board",    {-6.0f, -0.4f, -2.0f}, {6.0f, 0.4f, 2.0f}},
    {2448, "debris",         {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
    {2449, "cable",          {-0.2f, 0.0f, -0.2f}, {0.2f, 20.0f, 0.2f}},
    {2467, "parked_car_1",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2468, "parked_car_2",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2469, "parked_car_3",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2470, "parked_car_4",   {-9.0f, -5.0f, -20.0f}, {9.0f, 5.0f, 20.0f}},
    {2478, "lift_door_a",    {-0.5f, 0.0f, -4.0f}, {0.5f, 12.0f, 0.0f}},
    {2480, "lift_door_b",    {-0.5f, 0.0f, 0.0f}, {0.5f, 12.0f, 4.0f}},
    {2486, "cabin_door_a",   {-0.5f, 0.0f, -4.0f}, {0.5f, 12.0f, 0.0f}},
    {2487, "cabin_door_b",   {-0.5f, 0.0f, 0.0f}, {0.5f, 12.0f, 4.0f}},
    {2488, "low_door_a",     {-0.5f, 0.0f, -4.0f}, {0.5f, 12.0f, 0.0f}},
    {2489, "low_door_b",     {-0.5f, 0.0f, 0.0f}, {0.5f, 12.0f, 4.0f}},
    {2495, "sliding_door",   {-0.5f, 0.0f, -6.0f}, {0.5f, 12.0f, 6.0f}},
    {2503, "lift_cabin",     {424.0f, 0.0f, -6.0f}, {438.0f, 14.0f, 6.0f}},
    {2510, "floor_light_1",  {-0.3f, -0.3f, -0.1f}, {0.3f, 0.3f, 0.1f}},
    {2511, "floor_light_2",  {-0.3f, -0.3f, -0.1f}, {0.3f, 0.3f, 0.1f}},
    {2512, "floor_light_3",  {-0.3f, -0.3f, -0.1f}, {0.3f, 0.3f, 0.1f}},
    {2585, "cut_door_frame", {-6.0f, 0.0f, -0.5f}, {6.0f, 14.0f, 0.5f}},
    {2838, "year_wheel",     {-0.3f, -0.55f, -0.55f}, {0.3f, 0.55f, 0.55f}},
    {2900, "pond_float_1",   {-1.0f, -0.5f, -1.0f}, {1.0f, 0.5f, 1.0f}},
    {2901, "pond_float_2",   {-1.5f, -0.5f, -1.5f}, {1.5f, 0.5f, 1.5f}},
    {2902, "pond_float_3",   {-2.0f, -0.5f, -2.0f}, {2.0f, 0.5f, 2.0f}},
    {2903, "pond_drop",      {-0.15f, -0.3f, -0.15f}, {0.15f, 0.3f, 0.15f}},
    {3098, "cut_door",       {-5.0f, 0.0f, -0.4f}, {5.0f, 12.0f, 0.4f}},
};
// clang-format on

std::string BankTexture(int32_t model) {
  const int32_t bank = ModelBankOf(model);
  return BankTextureName(bank, FirstTextureOfGroup(bank));
}

}  // namespace

bool IsPropModelBank(int32_t group) {
  InitModelGroupTable();
  for (const PropBox& box : kPropBoxes) {
    if (ModelBankOf(box.id) == group) return true;
  }
  return false;
}

std::optional<std::vector<uint8_t>> PropBankTexture(int32_t group) {
  // Each bank its own paint, so the props of different banks tell apart.
  static constexpr uint32_t kPaints[] = {0xFFD8C8A0, 0xFFA8C8D8, 0xFFD0A8A8, 0xFFB0D0A0};
  const uint32_t paint = kPaints[static_cast<std::size_t>(group) % std::size(kPaints)];
  return WriteDds(CheckerPicture(32, 32, 8, paint, 0xFF706860), platform::D3DFMT_DXT1);
}

std::vector<EnemyItemModel> PropModels() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const PropBox& box : kPropBoxes) {
    models.push_back({box.id, BoxModel(box.name, box.low, box.high, BankTexture(box.id))});
  }
  return models;
}

}  // namespace kwal::datagen
