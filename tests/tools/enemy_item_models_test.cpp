#include "enemy_item_models.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "app/models/model_groups.h"
#include "box_figure.h"
#include "creature_models.h"
#include "enemy/items/hand_items.h"
#include "enemy/items/throw_tables.h"
#include "engine/zip_archive.h"
#include "gamestate/model_ids.h"
#include "model_archives.h"
#include "render3d/model_image_header.h"

namespace kwal::datagen {
namespace {

TEST(EnemyItemModelsTest, EveryModelTheItemTablesNameIsInItsBankArchive) {
  std::set<int32_t> named;
  for (int kind = 0; kind < kThrowAttackKindCount; ++kind) named.insert(GetThrowAttackRow(kind).model);
  for (int row = 0; row < kHeldThrowableRowCount; ++row) named.insert(GetHeldThrowableRow(row).model);
  for (int row = 0; row < kHandItemRowCount; ++row) named.insert(GetHandItemRow(row).model);
  // The eye, the fading copy, the stumps and both growth loops; the slime's
  // string, the spark, both ends of the electrodes' and the rev glow's loops
  // and the chainsaw's two parts.
  for (const int32_t id : {3593, 3596, 4734, 4853, 4735, 4793, 4794, 4852, 3597, 3715, 3716, 3779, 3781, 3796,
                           3797, 3798}) {
    named.insert(id);
  }
  // The backpack items' models (worn by the player's figure), the carried
  // items' (turning over the item slots and in the item windows) and the DNA
  // items', which the clone screens turn in their previews.
  for (int32_t item = 1; item <= 50; ++item) named.insert(GetItemModelId(item));

  const std::vector<std::vector<uint8_t>> files = ModelBankFiles();
  ASSERT_FALSE(files.empty());
  for (const int32_t id : named) {
    SCOPED_TRACE(id);
    const int32_t bank = ModelBankOf(id);
    const std::vector<uint8_t>& models = files.at(static_cast<size_t>(GroupModelArchiveFile(bank)));
    const std::vector<uint8_t>& textures = files.at(static_cast<size_t>(GroupTextureArchiveFile(bank)));
    ZipArchivePtr archive = OpenZipFromMemory(models.data(), models.size());
    ASSERT_NE(archive, nullptr);
    const uint32_t offset = static_cast<uint32_t>(id - FirstModelOfGroup(bank)) * kMemberSpacing + 4;
    ASSERT_EQ(ZipGoToMemberAtOffset(archive.get(), offset), 0);
    std::vector<uint8_t> image;
    ASSERT_EQ(ZipReadWholeCurrentMember(archive.get(), image), 0);
    uint32_t length = 0;
    EXPECT_EQ(CheckModelImageHeader(image, &length), 0);
    ZipArchivePtr texture_archive = OpenZipFromMemory(textures.data(), textures.size());
    ASSERT_NE(texture_archive, nullptr) << "the bank has its texture";
    EXPECT_EQ(ZipGoToMemberAtOffset(texture_archive.get(), 4), 0);
  }
}

// The flying creatures' meshes name their bank's first texture, also in a
// bank that holds effect pictures (the aphids'): the texture is there.
TEST(EnemyItemModelsTest, TheCreaturesBanksHoldTheTextureTheirModelsName) {
  const std::vector<std::vector<uint8_t>> files = ModelBankFiles();
  ASSERT_FALSE(files.empty());
  std::set<int32_t> banks;
  for (const EnemyItemModel& creature : CreatureModels()) banks.insert(ModelBankOf(creature.id));
  ASSERT_FALSE(banks.empty());
  for (const int32_t bank : banks) {
    SCOPED_TRACE(bank);
    const std::vector<uint8_t>& textures = files.at(static_cast<size_t>(GroupTextureArchiveFile(bank)));
    ZipArchivePtr archive = OpenZipFromMemory(textures.data(), textures.size());
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(ZipGoToMemberAtOffset(archive.get(), 4), 0);
  }
}

TEST(EnemyItemModelsTest, TheZombieBuildsDifferWhileKeepingTheSkeletonOnTheGround) {
  const std::vector<FigureBone> plain = FigureBonesFor(BodyBuild(16));
  const std::vector<FigureBone> fat = FigureBonesFor(BodyBuild(28));
  const std::vector<FigureBone> long_armed = FigureBonesFor(BodyBuild(30));
  ASSERT_EQ(plain.size(), static_cast<size_t>(kFigureBoneCount));
  for (int i = 0; i < kFigureBoneCount; ++i) {
    EXPECT_STREQ(fat[static_cast<size_t>(i)].name, kFigureBones[i].name);
    EXPECT_EQ(plain[static_cast<size_t>(i)].joint.y, kFigureBones[i].joint.y)
        << "the plain build is the figure";
  }
  const float plain_chest = plain[1].high.x - plain[1].low.x;
  EXPECT_GT(fat[1].high.x - fat[1].low.x, 1.5f * plain_chest);
  // The long arms reach lower: the hand's joint from the shoulder.
  auto hand_drop = [](const std::vector<FigureBone>& bones) {
    float drop = 0.0f;
    for (int b = 10; b != 5; b = bones[static_cast<size_t>(b)].parent)
      drop += bones[static_cast<size_t>(b)].joint.y;
    return drop;
  };
  EXPECT_LT(hand_drop(long_armed), 1.5f * hand_drop(plain));
  // Legs untouched: every build stands on y = 0.
  for (const auto* bones : {&plain, &fat, &long_armed}) {
    float height = 0.0f;
    for (int b = 22; b >= 0; b = (*bones)[static_cast<size_t>(b)].parent)
      height += (*bones)[static_cast<size_t>(b)].joint.y;
    EXPECT_NEAR(height + (*bones)[22].low.y, 0.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace kwal::datagen
