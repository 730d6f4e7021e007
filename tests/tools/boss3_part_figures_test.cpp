// The third boss's striking parts' own bodies and motions: the tentacle's
// head (body 37, motion 793) bites at the frame its tentacle strikes, the
// root's burst (body 38, motions 794 and 795) carries its head on the bone
// the fight aims at and lands its blow at the frame its root strikes.
#include <gtest/gtest.h>

#include "app/motion/motion_catalog.h"
#include "boss/boss3/boss3_root_task.h"
#include "boss/boss3/boss3_tentacle_task.h"
#include "boss3_figures.h"
#include "boss3_motions.h"
#include "creature_figures.h"

namespace kwal::datagen {
namespace {

bool Boxed(const FigureBone& bone) {
  return bone.low.x != bone.high.x || bone.low.y != bone.high.y || bone.low.z != bone.high.z;
}

TEST(Boss3PartFiguresTest, TheTentacleHeadAndTheRootBurstCarryTheirBoxesOnTheBonesTheirMotionsMove) {
  EXPECT_EQ(kTentacleTipBody, kBoss3TentacleModelSet);
  EXPECT_EQ(kRootBurstBody, kBoss3RootModelSet);
  struct Case {
    int32_t body;
    int bone;
    bool boxed;
  };
  const Case kCases[] = {
      {kTentacleTipBody, 0, true},  {kTentacleTipBody, 1, true},  {kTentacleTipBody, 17, true},
      {kTentacleTipBody, 10, false}, {kRootBurstBody, 0, true},   {kRootBurstBody, kBoss3RootHeadBone, true},
      {kRootBurstBody, 17, true},   {kRootBurstBody, 20, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "body " << c.body << " bone " << c.bone);
    const std::vector<FigureBone> bones = BodyBones(c.body);
    ASSERT_EQ(bones.size(), static_cast<size_t>(kFigureBoneCount));
    EXPECT_EQ(Boxed(bones[static_cast<size_t>(c.bone)]), c.boxed);
  }
  // The root's head stands well above the ground it burst from.
  const std::vector<FigureBone> root = BodyBones(kRootBurstBody);
  float height = 0.0f;
  for (int bone = kBoss3RootHeadBone; bone >= 0; bone = root[static_cast<size_t>(bone)].parent)
    height += root[static_cast<size_t>(bone)].joint.y;
  EXPECT_GT(height, 20.0f);
}

TEST(Boss3PartFiguresTest, TheBiteAndTheBlowLandAtTheFramesTheirPartsStrikeAt) {
  ASSERT_EQ(DemoMotionKind(kBoss3TentacleMotion), MotionKind::kTentacleBite);
  ASSERT_EQ(DemoMotionKind(kBoss3RootBurstMotion), MotionKind::kRootBurst);
  ASSERT_EQ(DemoMotionKind(kBoss3RootRecoilMotion), MotionKind::kRootRecoil);
  struct Case {
    MotionKind kind;
    float before;  // a frame before the blow
    float blow;    // the frame the part strikes at
    int bone;
  };
  const Case kCases[] = {
      // The tentacle's jaws stand open while it grows (frame 20) and are
      // shut when it bites.
      {MotionKind::kTentacleBite, kTentacleRestFrame, kTentacleStrikeFrame, 1},
      // The root rears back, then its trunk is thrown forward.
      {MotionKind::kRootBurst, 45.0f, kRootStrikeFrame, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    const float length = static_cast<float>(DemoMotionLength(c.kind));
    ASSERT_GT(length, c.blow) << "the motion must outlast its blow";
    CreaturePose before;
    CreaturePose blow;
    ASSERT_TRUE(Boss3PoseAt(c.kind, c.before / length, &before));
    ASSERT_TRUE(Boss3PoseAt(c.kind, c.blow / length, &blow));
    EXPECT_LT(before.angles[static_cast<size_t>(c.bone)].x, -0.05f);
    EXPECT_GE(blow.angles[static_cast<size_t>(c.bone)].x, 0.0f);
  }
  // The recoil is thrown back and ends upright.
  CreaturePose middle;
  CreaturePose end;
  ASSERT_TRUE(Boss3PoseAt(MotionKind::kRootRecoil, 0.5f, &middle));
  ASSERT_TRUE(Boss3PoseAt(MotionKind::kRootRecoil, 1.0f, &end));
  EXPECT_LT(middle.angles[0].x, -0.1f);
  EXPECT_NEAR(end.angles[0].x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace kwal::datagen
