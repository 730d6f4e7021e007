/*
 * Checks how an enemy's items are created, hit, dropped and ended. The tests share one pattern:
 * create an enemy, change its flags or part damage or kill it, run frames, then compare the live
 * task count and the recorded effect calls with those from before. Since the enemy controller is
 * counted too, the checks use differences rather than totals. Items are found through the node
 * after the enemy's own, so the order of creation matters.
 */
#include <gtest/gtest.h>

#include "enemy/enemy_handle.h"
#include "enemy/items/body_growths.h"
#include "enemy/items/ene_item_base_task.h"
#include "enemy/items/enemy_item_fixture.h"
#include "enemy/items/hand_items.h"
#include "enemy/items/held_weapons.h"
#include "stage/side_record.h"

namespace kwal::testing {
namespace {

TEST_F(EnemyItemTest, AHandleResolvesToNothingOnceItsEnemyIsKilledAndIsNeverGivenAgain) {
  EnemyTask* enemy = NewEnemy(16);
  ASSERT_NE(enemy, nullptr);
  const EnemyHandle handle = enemy->handle;
  EXPECT_EQ(handle.Get(), enemy);
  enemy->Kill();
  Frame();  // killed on this visit, destroyed on the next
  EXPECT_EQ(handle.Get(), nullptr);
  Frame();
  EXPECT_EQ(handle.Get(), nullptr);
  EnemyTask* next = NewEnemy(16);  // may take the same task-heap block
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->handle.id, handle.id);
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(EnemyHandle{}.Get(), nullptr);
}

// Sub-type 16 brings no items of its own, so the two tasks that disappear are the enemy and the
// growth made here. The second frame checks that the growth's last visit does no harm once its
// owner's memory has been given up.
TEST_F(EnemyItemTest, AnItemThatOutlivesItsOwnerByAFrameEndsWithoutReadingIt) {
  EnemyTask* enemy = NewEnemy(16);
  ASSERT_NE(enemy, nullptr);
  // A growth steps after its owner and reads the owner's parts every frame.
  keinUneUneTask* growth = CreateEnemyItem<keinUneUneTask>(*enemy, 0);
  ASSERT_NE(growth, nullptr);
  Frame();
  const int with_both = TaskCount();
  enemy->Kill();
  Frame();  // the owner is killed on this visit; the growth, after it, sees it gone
  EXPECT_EQ(TaskCount(), with_both - 2);
  Frame();  // the owner is destroyed before the growth's last visit
  EXPECT_EQ(TaskCount(), with_both - 2);
}

TEST_F(EnemyItemTest, EachModelSetGetsItsItemsAtCreation) {
  struct Case {
    int sub_type;
    std::int16_t variant;
    int items;
    int hand_row;  // of the first item, -1: not a hand item
  };
  // Row {10, 0, 2, 1} reads: sub-type 10 with variant 0 gets two items, the first a hand item of
  // row 1. A hand_row of -1 skips that check, even where items exist, as for sub-type 30 with its
  // nine.
  const Case cases[] = {
      {16, 0, 0, -1}, {1, 0, 1, 0},   {22, 0, 1, 13}, {23, 0, 2, 5}, {25, 0, 1, 9},  {25, 1, 1, 8},
      {25, 7, 1, 7},  {26, 0, 1, 12}, {26, 2, 1, 10}, {8, 0, 1, -1}, {30, 0, 9, -1},
      // Knives (the first item's row), the slime and the girder.
      {10, 0, 2, 1},  {10, 1, 1, 1},  {11, 3, 1, 2},  {9, 0, 1, -1}, {9, 1, 0, -1},  {20, 0, 0, -1},
      {20, 1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sub-type " << c.sub_type << " variant " << c.variant);
    const int before = TaskCount();
    EnemyTask* enemy = NewEnemy(c.sub_type, {0.0f, 0.0f, -60.0f}, c.variant);
    ASSERT_NE(enemy, nullptr);
    // The extra 1 is the enemy itself: sub-type 30 raises the count by ten, nine of them items.
    EXPECT_EQ(TaskCount() - before - 1, c.items);
    if (c.hand_row >= 0) {
      auto* hand = dynamic_cast<eneHandItemTask*>(ClassTaskOf(enemy->task_node.next));
      ASSERT_NE(hand, nullptr);
      EXPECT_EQ(hand->row, &GetHandItemRow(c.hand_row));
    }
    enemy->Kill();
    // Several frames are needed because the items notice their owner's end on their own visits;
    // the next case then starts from the same count.
    Frames(3);
    EXPECT_EQ(TaskCount(), before) << "the items end with their owner";
  }
}

TEST_F(EnemyItemTest, AHandItemFallsAsItsDropModelWhenItsOwnerDiesOrLosesThatPart) {
  struct Case {
    const char* what;
    bool dies;
    bool loses_part;
    bool falls;
  };
  const Case cases[] = {
      {"owner dies", true, false, true},
      {"the hand is lost", false, true, true},
      {"nothing happens", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyTask* enemy = NewEnemy(22);  // hand item row 13 at bone 16, drop model 10
    ASSERT_NE(enemy, nullptr);
    const int with_item = TaskCount();
    // The result is ignored on purpose: the call empties the record, so the check after the frame
    // sees only that frame's falls.
    Calls("CreateObjFallRot");
    // The dead flag leaves the enemy's task in the list, unlike Kill, so only the item's task goes
    // and the count drops by one.
    if (c.dies) enemy->SetFlags(kEnemyDead);
    if (c.loses_part) enemy->part_damage[16] = 15;
    Frame();
    EXPECT_EQ(Calls("CreateObjFallRot"), c.falls ? 1 : 0);
    EXPECT_EQ(TaskCount(), c.falls ? with_item - 1 : with_item);
    enemy->Kill();
    Frames(3);
  }
}

TEST_F(EnemyItemTest, GrowthsLoopTheirFiftyNineFramesAndEndWithTheirPart) {
  EnemyTask* enemy = NewEnemy(16);
  ASSERT_NE(enemy, nullptr);
  keinUneUneTask* growth = CreateEnemyItem<keinUneUneTask>(*enemy, 1);  // starts at frame 37
  ASSERT_NE(growth, nullptr);
  EXPECT_EQ(growth->frame, 37.0f);
  // One frame of animation passes per step: 37 + 22 = 59, which is the loop's end and so reads as
  // 0.
  Frames(22);
  EXPECT_EQ(growth->frame, 0.0f) << "frame 59 starts the loop again";
  const int with_growth = TaskCount();
  // The growth made with index 1 hangs on part 23, and a damage value of 15 is what these tests
  // use for a lost part.
  enemy->part_damage[23] = 15;
  Frame();
  EXPECT_EQ(TaskCount(), with_growth - 1);
}

TEST_F(EnemyItemTest, TheEyeRovesAndEndsWhenTheHeadIsLost) {
  EnemyTask* enemy = NewEnemy(8);
  ASSERT_NE(enemy, nullptr);
  auto* eye = dynamic_cast<zm07EyeTask*>(ClassTaskOf(enemy->task_node.next));
  ASSERT_NE(eye, nullptr);
  Frame();
  EXPECT_EQ(eye->pitch, 0);
  // The expected yaw is 16384 + 4096 = 20480 after a single step, while the pitch has not moved
  // yet.
  EXPECT_EQ(eye->yaw, 0x4000 + 4096);
  EXPECT_EQ(eye->counter, 1);
  const int with_eye = TaskCount();
  enemy->part_damage[4] = 15;
  Frame();
  EXPECT_EQ(TaskCount(), with_eye - 1);
}

TEST_F(EnemyItemTest, AnAxeSparksAndClanksAtEveryShotButNeverBreaksAndShowsNoWord) {
  EnemyTask* enemy = NewEnemy(13);  // two axes
  ASSERT_NE(enemy, nullptr);
  auto* axe = dynamic_cast<jonyAxeTask*>(ClassTaskOf(enemy->task_node.next));
  ASSERT_NE(axe, nullptr);
  EXPECT_EQ(axe->word_box_id, -1);
  const int with_axes = TaskCount();
  for (int shot = 0; shot < 3; ++shot) {
    // Sets the hit bits directly in place of a collision pass, for the first axe only. They are
    // set anew for each shot, and each must give exactly one spark.
    axe->flags |= kColliHitBySide1 | kColliHitWaits;
    Frame();
    EXPECT_EQ(Calls("CreateHitSpark"), 1);
    EXPECT_EQ(TaskCount(), with_axes);
  }
  // Nothing in this list clears the count between frames, so three shots add up to 3, all credited
  // to side 1.
  EXPECT_EQ(GetSideRecord(1).hits_this_frame, 3);
  enemy->SetFlags(kEnemyDead);
  Frame();
  EXPECT_EQ(Calls("CreateObjFallRot"), 2) << "both axes fall with their owner";
  EXPECT_EQ(TaskCount(), with_axes - 2);
}

TEST_F(EnemyItemTest, TheScalpelsBetweenTheFingersFallOneByOneWhenTheirHandIsLost) {
  EnemyTask* enemy = NewEnemy(6);  // rows 1 (bone 10) and 0 (bone 16)
  ASSERT_NE(enemy, nullptr);
  auto* scalpels = dynamic_cast<zm06MesuTask*>(ClassTaskOf(enemy->task_node.next));
  ASSERT_NE(scalpels, nullptr);
  EXPECT_EQ(scalpels->row, 1);
  enemy->action = 3;
  Frames(10);
  // Ten frames bring the alpha to about 0.1, or 0.01 a frame if it climbs evenly from zero; the
  // tolerance absorbs float rounding.
  EXPECT_NEAR(scalpels->trail_alpha, 0.1f, 1e-5f) << "the trail shows while it attacks";
  const int with_both = TaskCount();
  enemy->part_damage[10] = 15;
  Frame();
  // One task carries all the scalpels of a hand, so there are kFingerScalpels falls but just one
  // task fewer. The other hand, at bone 16, keeps its own.
  EXPECT_EQ(Calls("CreateObjFallRot"), kFingerScalpels);
  EXPECT_EQ(TaskCount(), with_both - 1);
}

}  // namespace
}  // namespace kwal::testing
