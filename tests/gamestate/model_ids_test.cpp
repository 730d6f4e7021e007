/*
 * Pins the model numbers at the ends of the id ranges. The characters checked fit 5108 + id (14
 * gives 5122) and the items 5056 + id (21 gives 5077); outside the ranges a character gives -1 and
 * an item 5145.
 */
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

TEST(ModelIds, ItemModelsWalkTheItemsThenTheCharacters) {
  EXPECT_EQ(GetItemModelId(21), 5077);
  EXPECT_EQ(GetItemModelId(50), 5106);
  EXPECT_EQ(GetItemModelId(1), GetCharacterModelId(1)) << "the chain goes on through the characters";
  EXPECT_EQ(GetItemModelId(20), 5128);
  EXPECT_EQ(GetItemModelId(0), 5145);
  EXPECT_EQ(GetItemModelId(51), 5145);
}

}  // namespace
}  // namespace kwal
