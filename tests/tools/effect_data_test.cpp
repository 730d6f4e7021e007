// The demo effects' data read back as the game reads it: every block the
// FCV effect table names holds tracks its reader accepts, moving as its
// effect should; and every model the effect tables, the muzzle flashes and
// the damage flip-books draw is in its bank's archive.
#include <gtest/gtest.h>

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
  InitModelGroupTable();
  for (std::int32_t i = 0; i < 16; ++i) named.insert(FirstModelOfGroup(3) + i);  // the decay frames

  const std::vector<std::vector<std::uint8_t>> files = ModelBankFiles();
  ASSERT_FALSE(files.empty());
  for (const std::int32_t id : named) {
    SCOPED_TRACE(id);
    const std::int32_t bank = ModelBankOf(id);
    // Bank 12 is also read from group 17's archive in stage play.
    for (const std::int32_t group :
         bank == 12 ? std::vector<std::int32_t>{12, 17} : std::vector<std::int32_t>{bank}) {
      const std::vector<std::uint8_t>& models =
          files.at(static_cast<std::size_t>(GroupModelArchiveFile(group)));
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
}

}  // namespace
}  // namespace kwal::datagen
