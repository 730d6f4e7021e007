#include "gamestate/model_ids.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST(ModelIds, CharacterModels) {
  EXPECT_EQ(GetCharacterModelId(1), 5109);
  EXPECT_EQ(GetCharacterModelId(14), 5122);
  EXPECT_EQ(GetCharacterModelId(20), 5128);
  EXPECT_EQ(GetCharacterModelId(0), -1);
  EXPECT_EQ(GetCharacterModelId(21), -1);
  EXPECT_EQ(GetCharacterModelId(-1), -1);
}

}  // namespace
}  // namespace kwal
