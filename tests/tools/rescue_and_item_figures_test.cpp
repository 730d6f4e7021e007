// The demo's rescue and moving-item figures as the motion and model
// archives hold them: the hostage kneels, the guards aim, the leader gives
// up, the frog hops off the ground and the zombie doll walks on the spot at
// its own small size; the coins are coins of their own, apart from the
// damage flip-book's frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/models/model_groups.h"
#include "app/motion/motion_catalog.h"
#include "app/motion/motion_tables.h"
#include "creature_figures.h"
#include "engine/zip_archive.h"
#include "model_archives.h"
#include "motion_archives.h"
#include "world/bonus_items/coin_models.h"

namespace kwal::datagen {
namespace {

constexpr float kRadiansPerUnit = 6.2831853f / 65536.0f;

// The root height and a bone's angle about x at key `k` of a motion's keys.
struct Key {
  float root_y;
  float root_z;
  float AngleX(int bone) const { return angles_x[static_cast<size_t>(bone)]; }
  std::vector<float> angles_x;
};

Key KeyAt(std::int32_t motion, std::int32_t k) {
  const std::vector<std::uint8_t> keys = MotionKeys(motion);
  const std::int32_t stride = MotionKeyStride(GetMotionInfo(motion).bone_count);
  const std::uint8_t* key = keys.data() + static_cast<size_t>(k) * static_cast<size_t>(stride);
  Key out{};
  std::memcpy(&out.root_y, key + 4, 4);
  std::memcpy(&out.root_z, key + 8, 4);
  for (int bone = 0; bone < kDemoMotionBones; ++bone) {
    std::int16_t units = 0;
    std::memcpy(&units, key + 12 + 6 * bone, 2);
    out.angles_x.push_back(static_cast<float>(units) * kRadiansPerUnit);
  }
  return out;
}

std::int32_t KeyCount(std::int32_t motion) { return MotionKeyCount(GetMotionInfo(motion)); }

TEST(RescueAndItemFiguresTest, TheRescuesAndTheMovingItemsMotionsHaveTheirOwnKinds) {
  const struct {
    std::int32_t motion;
    MotionKind kind;
  } kCases[] = {
      {101, MotionKind::kHostageKneel}, {102, MotionKind::kExecution}, {103, MotionKind::kSurrender},
      {104, MotionKind::kExecution},    {131, MotionKind::kFrogHop},   {132, MotionKind::kDollWalk},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.motion);
    EXPECT_EQ(DemoMotionKind(c.motion), c.kind);
    EXPECT_NE(MotionKeys(c.motion), MotionKeys(1)) << "keys of its own, not the idle stand";
  }
}

TEST(RescueAndItemFiguresTest, TheHostageKneelsTheGuardAimsAndTheLeaderRaisesItsHands) {
  constexpr int kRightUpperArm = 13;
  constexpr int kLeftUpperArm = 7;
  for (std::int32_t k = 0; k < KeyCount(101); ++k)
    EXPECT_LT(KeyAt(101, k).root_y, 7.0f) << "kneeling, key " << k;
  for (const std::int32_t motion : {102, 104}) {
    const Key aim = KeyAt(motion, 0);
    EXPECT_NEAR(aim.AngleX(kRightUpperArm), -1.55f, 0.1f) << "the arm held level at the hostage, " << motion;
  }
  const Key up = KeyAt(103, 0);
  EXPECT_LT(up.AngleX(kLeftUpperArm), -2.7f);
  EXPECT_LT(up.AngleX(kRightUpperArm), -2.7f);
}

TEST(RescueAndItemFiguresTest, TheFrogLeavesTheGroundMidHopAndTheDollWalksOnTheSpot) {
  const Key crouched = KeyAt(131, 0);
  const Key mid = KeyAt(131, KeyCount(131) / 2);
  EXPECT_GT(mid.root_y, crouched.root_y + 1.0f);
  EXPECT_NEAR(KeyAt(131, KeyCount(131) - 1).root_y, crouched.root_y, 0.05f) << "it lands where it began";
  for (std::int32_t k = 0; k < KeyCount(132); ++k) {
    EXPECT_EQ(KeyAt(132, k).root_z, 0.0f) << "the doll item moves itself, key " << k;
    EXPECT_LT(KeyAt(132, k).root_y, 0.1f) << "at the doll's own size, key " << k;
  }
}

// The lowest point of a figure standing on its root at the origin: the sum
// of the joints down a leg (hips, thigh, shin, ankle, foot) and the foot's box.
float FootDepth(const std::vector<FigureBone>& bones) {
  float y = bones[0].joint.y;
  for (const int bone : {17, 18, 19, 20, 21, 22}) y += bones[static_cast<size_t>(bone)].joint.y;
  return y + bones[22].low.y;
}

TEST(RescueAndItemFiguresTest, TheFrogAndTheDollStandOnTheFloorOfTheirItems) {
  // The doll's item stands 1.3 above the floor at scale 1; the frog's on it.
  EXPECT_NEAR(FootDepth(BodyBones(kDollBody)), -1.3f, 0.05f);
  EXPECT_NEAR(FootDepth(BodyBones(kFrogBody)), 0.0f, 0.05f);
  const std::vector<FigureBone> hostage = BodyBones(52);
  EXPECT_NEAR(FootDepth(hostage), 0.0f, 0.05f);
  EXPECT_GT(hostage[0].joint.y, 9.0f) << "the hostage keeps its full size";
}

std::string MemberName(const std::vector<std::vector<std::uint8_t>>& files, std::int32_t id) {
  const std::int32_t bank = ModelBankOf(id);
  const std::vector<std::uint8_t>& models = files.at(static_cast<std::size_t>(GroupModelArchiveFile(bank)));
  ZipArchivePtr archive = OpenZipFromMemory(models.data(), models.size());
  if (archive == nullptr) return {};
  const auto offset = static_cast<std::uint32_t>(id - FirstModelOfGroup(bank)) * kMemberSpacing + 4;
  ZipMemberInfo info;
  if (ZipGoToMemberAtOffset(archive.get(), offset) != 0 ||
      ZipGetCurrentMemberInfo(archive.get(), info) != 0) {
    return {};
  }
  return info.name;
}

TEST(RescueAndItemFiguresTest, TheCoinsAreCoinsOfTheirOwnAndTheFlipBookKeepsItsFrames) {
  InitModelGroupTable();
  const std::vector<std::vector<std::uint8_t>> files = ModelBankFiles();
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(MemberName(files, kGoldCoinModel), "gold_coin.ldmk");
  EXPECT_EQ(MemberName(files, kSilverCoinModel), "silver_coin.ldmk");
  EXPECT_EQ(MemberName(files, 576), "effect_576.ldmk");
  EXPECT_EQ(MemberName(files, 577), "effect_577.ldmk");
}

}  // namespace
}  // namespace kwal::datagen
