#include "gamestate/model_ids.h"

#include <cstddef>

namespace kwal {
namespace {

// A chain that starts at character 1: each row gives the model of the
// current id and the id the next row stands for; a negative id ends it.
struct ModelLink {
  std::int32_t model;
  std::int32_t next_id;
};

// clang-format off
constexpr ModelLink kCharacterModels[] = {
    {5109, 2}, {5110, 3}, {5111, 4}, {5112, 5}, {5113, 6},
    {5114, 7}, {5115, 8}, {5116, 9}, {5117, 10}, {5118, 11},
    {5119, 12}, {5120, 13}, {5121, 14}, {5122, 15}, {5123, 16},
    {5124, 17}, {5125, 18}, {5126, 19}, {5127, 20}, {5128, -1},
};
// clang-format on

// The item chain starts at item 21: items 21 to 50 show the demo data's item
// models, then the chain goes on through the characters 1 to 20.
// clang-format off
constexpr ModelLink kItemModels[] = {
    {5077, 22}, {5078, 23}, {5079, 24}, {5080, 25}, {5081, 26},
    {5082, 27}, {5083, 28}, {5084, 29}, {5085, 30}, {5086, 31},
    {5087, 32}, {5088, 33}, {5089, 34}, {5090, 35}, {5091, 36},
    {5092, 37}, {5093, 38}, {5094, 39}, {5095, 40}, {5096, 41},
    {5097, 42}, {5098, 43}, {5099, 44}, {5100, 45}, {5101, 46},
    {5102, 47}, {5103, 48}, {5104, 49}, {5105, 50}, {5106, 1},
    {5109, 2}, {5110, 3}, {5111, 4}, {5112, 5}, {5113, 6},
    {5114, 7}, {5115, 8}, {5116, 9}, {5117, 10}, {5118, 11},
    {5119, 12}, {5120, 13}, {5121, 14}, {5122, 15}, {5123, 16},
    {5124, 17}, {5125, 18}, {5126, 19}, {5127, 20}, {5128, -1},
};
// clang-format on

constexpr std::int32_t kFirstCharacter = 1;
constexpr std::int32_t kFirstItem = 21;
constexpr std::int32_t kNoModel = -1;
constexpr std::int32_t kUnknownItemModel = 5145;

// The model of `id` along a chain that starts at `first`.
template <std::size_t N>
std::int32_t WalkChain(const ModelLink (&chain)[N], std::int32_t first, std::int32_t id, std::int32_t none) {
  std::int32_t current = first;
  for (const ModelLink& link : chain) {
    if (current == id) return link.model;
    current = link.next_id;
    if (current < 0) break;
  }
  return none;
}

}  // namespace

std::int32_t GetCharacterModelId(std::int32_t character) {
  return WalkChain(kCharacterModels, kFirstCharacter, character, kNoModel);
}

std::int32_t GetItemModelId(std::int32_t item) { return WalkChain(kItemModels, kFirstItem, item, kUnknownItemModel); }

}  // namespace kwal
