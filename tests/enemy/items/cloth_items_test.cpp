// The cloth pieces of model sets 4 and 24: five each, of their rows' kinds
// and bones, placed on the bone when made, stepped with it every frame,
// drawn, and gone with the part they hang from or with their owner. The
// cloth itself is the stage world's; here a recording maker stands in its
// place, as the game's wiring installs the real one.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/objects/cloth.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/cloth_items.h"
#include "enemy/items/enemy_item_fixture.h"
#include "engine/task_node.h"
#include "support/recording_cloth.h"

namespace kwal::testing {
namespace {

class ClothItemTest : public EnemyItemTest {
 protected:
  void SetUp() override {
    EnemyItemTest::SetUp();
    maker_ = std::make_unique<RecordingClothMaker>();
  }
  void TearDown() override {
    EnemyItemTest::TearDown();
    maker_.reset();
  }

  std::unique_ptr<RecordingClothMaker> maker_;
};

std::vector<std::shared_ptr<ClothRecord>>& Made() { return MadeCloths(); }

bool SameMatrix(const Matrix4& a, const Matrix4& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(ClothItemTest, EachRaggedModelSetWearsItsFivePiecesOnTheirBones) {
  struct Case {
    int sub_type;
    std::int32_t kinds[5];
    std::int16_t bones[5];
  };
  const Case cases[] = {{4, {0, 1, 3, 4, 2}, {10, 16, 8, 14, 4}}, {24, {5, 6, 8, 9, 7}, {9, 15, 7, 13, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub_type);
    Made().clear();
    const int before = TaskCount();
    EnemyTask* enemy = NewEnemy(c.sub_type);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(TaskCount() - before - 1, 5);
    ASSERT_EQ(Made().size(), 5u);
    SYSTEM_TASK* node = enemy->task_node.next;
    for (int i = 0; i < 5; ++i, node = node->next) {
      auto* piece = dynamic_cast<EbitanItemTask*>(ClassTaskOf(node));
      ASSERT_NE(piece, nullptr);
      EXPECT_EQ(piece->bone, c.bones[i]);
      EXPECT_EQ(Made()[static_cast<std::size_t>(i)]->kind, c.kinds[i]);
      EXPECT_EQ(Made()[static_cast<std::size_t>(i)]->resets, 1) << "placed on its bone when made";
    }
    enemy->Kill();
    Frames(3);
    EXPECT_EQ(TaskCount(), before) << "the pieces end with their owner";
    for (const auto& made : Made()) EXPECT_FALSE(made->alive) << "and delete their cloth";
  }
}

TEST_F(ClothItemTest, APieceStepsWithItsBoneEveryFrameAndGoesWithItsPart) {
  EnemyTask* enemy = NewEnemy(4);
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(Made().size(), 5u);
  const ClothRecord& left_hand = *Made()[0];
  Frames(3);
  EXPECT_EQ(left_hand.steps, 3);
  EXPECT_EQ(left_hand.draws, 3);
  EXPECT_TRUE(SameMatrix(left_hand.last, EnemyBoneMatrix(*enemy, 10)));
  const int with_pieces = TaskCount();
  enemy->part_damage[10] = 15;
  Frame();
  EXPECT_EQ(TaskCount(), with_pieces - 1);
  Frame();  // the killed task is destroyed, and its cloth with it
  EXPECT_FALSE(left_hand.alive);
  EXPECT_TRUE(Made()[1]->alive);
}

TEST_F(ClothItemTest, WithoutAClothMakerThePiecesCarryNothing) {
  InstallClothMaker(nullptr);
  const int before = TaskCount();
  EnemyTask* enemy = NewEnemy(24);
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(TaskCount() - before - 1, 5);
  Frames(2);
  EXPECT_TRUE(Made().empty());
}

}  // namespace
}  // namespace kwal::testing
