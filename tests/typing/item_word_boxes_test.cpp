/*
 * Applies items to open word boxes and checks which targets are hit, for which side, and what
 * becomes of the boxes. Targets get their words and positions first, OpenBoxes then makes the
 * boxes ready, and HitBy reads the marks an item leaves on a target.
 */
#include "typing/item_word_boxes.h"

#include <gtest/gtest.h>

#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"

namespace kwal {
namespace {

using testing::WordBoxTest;

// All bits of the side's flag must be set. The other side's flag is not looked at.
bool HitBy(const ColliObjTask& target, int side) {
  return (target.flags & (side == 1 ? kPlayer1HitFlag : kPlayer0HitFlag)) ==
             (side == 1 ? kPlayer1HitFlag : kPlayer0HitFlag) &&
         target.hit_state == 1 && target.hit_value == kHitValueLastWord;
}

class ItemWordBoxesTest : public WordBoxTest {};

TEST_F(ItemWordBoxesTest, AFireBottleHitsEveryBoxAndHidesThem) {
  ColliObjTask& a = AddTarget("かさ", "かさ");
  ColliObjTask& b = AddTarget("すし", "すし");
  OpenBoxes();
  ApplyItemToAllBoxes(1);
  for (const ColliObjTask* target : {&a, &b}) {
    EXPECT_TRUE(HitBy(*target, 1));
    EXPECT_EQ(BoxOf(*target).visible, 0);
    EXPECT_EQ(BoxOf(*target).enabled, 0);
  }
}

// The acid water takes the box the side is typing; without one, the box
// nearest the camera.
TEST_F(ItemWordBoxesTest, AcidWaterHitsTheSidesTargetElseTheFrontBox) {
  ColliObjTask& far = AddTarget("かさ", "かさ");
  ColliObjTask& near = AddTarget("すし", "すし");
  ColliObjTask& typed = AddTarget("ねこ", "ねこ");
  // Larger z is nearer the camera, so near is in front. The typed target is put farthest back, so
  // distance alone could not select it.
  far.view_position.z = -30.0f;
  near.view_position.z = -5.0f;
  typed.view_position.z = -50.0f;
  OpenBoxes();
  // Of the three words just ねこ starts with this key, and the frame makes it the side's target.
  Type(0, "n");
  Frame();
  ASSERT_EQ(GetTargetWordBoxId(0), typed.word_box_id);
  ApplyItemToTargetBox(0);
  EXPECT_TRUE(HitBy(typed, 0));
  EXPECT_EQ(GetTargetWordBoxId(0), -1) << "the side's target is released";
  EXPECT_FALSE(HitBy(near, 0));

  ApplyItemToTargetBox(0);
  EXPECT_TRUE(HitBy(near, 0));
  EXPECT_FALSE(HitBy(far, 0));
}

}  // namespace
}  // namespace kwal
