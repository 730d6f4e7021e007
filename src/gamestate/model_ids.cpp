#include "gamestate/model_ids.h"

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

constexpr std::int32_t kFirstCharacter = 1;
constexpr std::int32_t kNoModel = -1;

}  // namespace

std::int32_t GetCharacterModelId(std::int32_t character) {
  std::int32_t id = kFirstCharacter;
  for (const ModelLink& link : kCharacterModels) {
    if (id == character) return link.model;
    id = link.next_id;
    if (id < 0) break;
  }
  return kNoModel;
}

}  // namespace kwal
