// The demo effects' data read back as the game reads it: every block the
// FCV effect table names holds tracks its reader accepts, moving as its
// effect should, and the moving coins' paths; and every model the effect
// tables, the muzzle flashes, the damage flip-books and the bonus items'
// pick-up draw is in its bank's archive, as are the bonus items and the cut
// fence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "app/models/model_groups.h"
#include "effect_models.h"
#include "effect_tracks.h"
#include "engine/zip_archive.h"
#include "model_archives.h"
#include "render3d/model_image_header.h"
#include "stage/fcv/key_tracks.h"
#include "world/effects/effect_defs.h"
#include "world/effects/fcv_effect_table.h"

namespace kwal::datagen {
namespace {

std::vector<float> Floats(const std::vector<std::uint8_t>& bytes) {
  std::vector<float> floats(bytes.size() / 4);
  std::memcpy(floats.data(), bytes.data(), floats.size() * 4);
  return floats;
}

TEST(EffectDataTest, EveryBlockTheTableNamesReadsBackAsItsTracks) {
  for (std::int32_t effect = 0; effect < kFcvEffectCount; ++effect) {
    const FcvEffectRow& row = *GetFcvEffectRow(effect);
    for (const FcvPartRow& part : row.parts) {
      SCOPED_TRACE(::testing::Message() << "effect " << effect << ", block " << part.track);
      const std::vector<float> tracks = Floats(EffectTrackBlock(part.track));
      FcvTracks set;
      ASSERT_TRUE(SetupFcvTracks(tracks, &set));
      EXPECT_NE(set.scale.keys[0], nullptr) << "every part has a scale";
      if (part.extra > 0) {
        const std::vector<float> colour = Floats(EffectTrackBlock(part.extra));
        ASSERT_TRUE(SetupFcvColourTracks(colour, &set));
        EXPECT_NE(set.fade.keys[0], nullptr) << "every colour block fades";
      }
    }
  }
}

TEST(EffectDataTest, TheHitSparksStreaksFlyOutAndFadeAway) {
  const FcvEffectRow& spark = *GetFcvEffectRow(15);
  const FcvPartRow& streak = spark.parts[0];
  FcvTracks tracks;
  const std::vector<float> motion = Floats(EffectTrackBlock(streak.track));
  const std::vector<float> colour = Floats(EffectTrackBlock(streak.extra));
  ASSERT_TRUE(SetupFcvTracks(motion, &tracks));
  ASSERT_TRUE(SetupFcvColourTracks(colour, &tracks));
  FcvVec3 start;
  FcvVec3 end;
  float alpha_start = 0.0f;
  float alpha_end = 1.0f;
  EvalFcvTracks(&tracks, static_cast<float>(streak.first_time), {.position = &start, .fade = &alpha_start});
  EvalFcvTracks(&tracks, static_cast<float>(streak.last_time), {.position = &end, .fade = &alpha_end});
  EXPECT_FLOAT_EQ(start.x, 0.0f);
  EXPECT_GT(std::abs(end.x) + std::abs(end.z), 5.0f) << "it flew out";
  EXPECT_FLOAT_EQ(alpha_start, 1.0f);
  EXPECT_NEAR(alpha_end, 0.0f, 1e-5f);
}

TEST(EffectDataTest, BlocksNoEffectNamesHoldNoTracks) {
  const std::vector<float> empty = Floats(EffectTrackBlock(855));
  ASSERT_EQ(empty.size(), 15u);
  for (const float count : empty) EXPECT_EQ(count, 0.0f);
}

// Whether model `id` has a model image at its slot of its bank's archive
// (and of group 17's, which stage play also reads bank 12 from).
void ExpectModelInItsBankArchive(const std::vector<std::vector<std::uint8_t>>& files, std::int32_t id) {
  SCOPED_TRACE(id);
  const std::int32_t bank = ModelBankOf(id);
  for (const std::int32_t group :
       bank == 12 ? std::vector<std::int32_t>{12, 17} : std::vector<std::int32_t>{bank}) {
    const std::vector<std::uint8_t>& models = files.at(static_cast<std::size_t>(GroupModelArchiveFile(group)));
    ZipArchivePtr archive = OpenZipFromMemory(models.data(), models.size());
    ASSERT_NE(archive, nullptr);
    const auto offset = static_cast<std::uint32_t>(id - FirstModelOfGroup(bank)) * kMemberSpacing + 4;
    ASSERT_EQ(ZipGoToMemberAtOffset(archive.get(), offset), 0) << "group " << group;
    std::vector<std::uint8_t> image;
    ASSERT_EQ(ZipReadWholeCurrentMember(archive.get(), image), 0);
    std::uint32_t length = 0;
    EXPECT_EQ(CheckModelImageHeader(image, &length), 0);
  }
}

TEST(EffectDataTest, TheMovingCoinsPathsRiseFromThePropAndKeepMoving) {
  struct Case {
    std::int16_t block;
    float risen_by;  // the frame the coin has risen by
  };
  for (const Case& c : {Case{576, 20.0f}, Case{577, 30.0f}}) {
    SCOPED_TRACE(c.block);
    FcvTracks path;
    const std::vector<float> block = Floats(EffectTrackBlock(c.block));
    ASSERT_TRUE(SetupFcvTracks(block, &path));
    const FcvVec3 start = EvalVecTrack(&path.position, 0.0f);
    const FcvVec3 risen = EvalVecTrack(&path.position, c.risen_by);
    const FcvVec3 later = EvalVecTrack(&path.position, 150.0f);
    EXPECT_NEAR(start.x, 0.0f, 1e-4f);
    EXPECT_NEAR(start.y, 0.0f, 1e-4f);
    EXPECT_NEAR(start.z, 0.0f, 1e-4f);
    EXPECT_GT(risen.y, 5.0f);
    EXPECT_NEAR(later.y, risen.y, 1e-3f) << "it stays up";
    EXPECT_GT(std::abs(later.x - risen.x) + std::abs(later.z - risen.z), 1.0f) << "it keeps moving";
    const FcvVec3 turn_start = EvalVecTrack(&path.rotation, 0.0f);
    const FcvVec3 turn_later = EvalVecTrack(&path.rotation, 150.0f);
    EXPECT_GT(std::abs(turn_later.y - turn_start.y) + std::abs(turn_later.z - turn_start.z), 90.0f) << "it spins";
  }
}

TEST(EffectDataTest, TheBonusItemsAndTheCutFenceAndDoorAreInTheirBankArchives) {
  InitModelGroupTable();
  const std::vector<std::vector<std::uint8_t>> files = ModelBankFiles();
  ASSERT_FALSE(files.empty());
  // The time items, the coins, the crystal coin, the extra life, the hat and
  // its trail; the fence as it is cut and as it falls; the door as it is cut.
  std::vector<std::int32_t> ids = {60, 61, 62, 63, 64, 66, 67, 68, 69};
  for (std::int32_t id = 3190; id <= 3222; ++id) ids.push_back(id);
  for (std::int32_t id = 3098; id <= 3173; ++id) ids.push_back(id);
  for (const std::int32_t id : ids) ExpectModelInItsBankArchive(files, id);
}

TEST(EffectDataTest, EveryModelTheEffectsDrawIsInItsBankArchive) {
  std::set<std::int32_t> named;
  for (std::int32_t kind = 0; kind < kEffectKindCount; ++kind) {
    const EffectDef& def = *GetEffectDef(kind);
    for (std::int32_t f = 0; f < def.life; ++f) named.insert(def.model + f);
  }
  for (std::int32_t effect = 0; effect < kFcvEffectCount; ++effect) {
    for (const FcvPartRow& part : GetFcvEffectRow(effect)->parts) {
      for (std::int32_t id = part.first_model; id <= part.last_model; ++id) named.insert(id);
    }
  }
  for (std::int32_t id = kFirstMuzzleModel; id < kFirstMuzzleModel + 8; ++id) named.insert(id);
  for (std::int32_t id = 566; id <= 647; ++id) named.insert(id);  // the damage flip-books
  for (std::int32_t id = 216; id <= 275; ++id) named.insert(id);  // a bonus item's pick-up, per side
  InitModelGroupTable();
  for (std::int32_t i = 0; i < 16; ++i) named.insert(FirstModelOfGroup(3) + i);  // the decay frames

  const std::vector<std::vector<std::uint8_t>> files = ModelBankFiles();
  ASSERT_FALSE(files.empty());
  for (const std::int32_t id : named) ExpectModelInItsBankArchive(files, id);
}

}  // namespace
}  // namespace kwal::datagen
