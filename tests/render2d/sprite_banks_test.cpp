// The bank table, the sprite sets and the demo tables that the data
// generator's bank images must agree with.
#include "render2d/sprite_banks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/load_queue.h"
#include "render2d/sprite_bank_access.h"
#include "render2d/sprite_bank_table.h"
#include "render2d/sprite_demo_layout.h"
#include "render2d/sprite_sets.h"
#include "render3d/texture_archive.h"

namespace kwal {
namespace {

TEST(SpriteBanksTest, BankRangesFollowTheCounts) {
  InitSpriteGroups();
  struct Range {
    int bank, first, last;
  };
  for (const Range& r : {Range{0, 0, -1}, Range{1, 0, 0}, Range{8, 62, 106}, Range{10, 112, 113},
                         Range{27, 825, 902}, Range{29, 904, 1010}, Range{45, 1547, 2372}}) {
    EXPECT_EQ(GetSpriteGroupFirst(r.bank), r.first) << r.bank;
    EXPECT_EQ(GetSpriteGroupLast(r.bank), r.last) << r.bank;
    EXPECT_FALSE(IsSpriteBankLoaded(r.bank));
  }
  EXPECT_EQ(GetSpriteGroupLast(46), -1);
  EXPECT_EQ(GetSpriteGroupLast(-1), -1);
}

TEST(SpriteBanksTest, TheSetFollowsRegionAndLanguage) {
  struct Case {
    int region, language, set;
  };
  for (const Case& c :
       {Case{2, 2, kSpriteSetJ}, Case{4, 3, kSpriteSetG}, Case{4, 4, kSpriteSetF}, Case{4, 5, kSpriteSetS},
        Case{4, 6, kSpriteSetI}, Case{4, 1, kSpriteSetU}, Case{1, 3, kSpriteSetU}}) {
    EXPECT_EQ(SpriteSetFor(c.region, c.language), c.set) << c.region << " " << c.language;
  }
  EXPECT_STREQ(kSpriteSets[kSpriteSetJ].prefix, "j_");
  EXPECT_EQ(kSpriteSets[kSpriteSetJ].texture_count, 6469);
  EXPECT_EQ(kSpriteSets[kSpriteSetU].texture_count, 5630);
  EXPECT_EQ(kSpriteSets[kSpriteSetJ].bank_files[8], 45);
  EXPECT_EQ(kSpriteSets[kSpriteSetU].bank_files[22], -1);
  EXPECT_EQ(kSpriteSets[kSpriteSetS].bank_files[45], 201);
}

TEST(SpriteBanksTest, SetupAllocatesAClearedSlotPerTextureOfTheSet) {
  SetSpriteBankServices({[] { return 4; }, [] { return 3; }, nullptr});
  ResetSpriteBank();
  EXPECT_STREQ(GetSelectedSpriteSet().prefix, "g_");
  EXPECT_EQ(GetSpriteTextureSlotCount(), 5997);
  EXPECT_EQ(GetLoadedSpriteTexture(0), nullptr);
  EXPECT_EQ(GetLoadedSpriteTexture(-1), nullptr);
  EXPECT_EQ(GetLoadedSpriteTexture(5997), nullptr);
  SetSpriteBankServices({});
  ResetSpriteBank();
  EXPECT_STREQ(GetSelectedSpriteSet().prefix, "j_");
  FreeSpriteTextureSlots();
  EXPECT_EQ(GetSpriteTextureSlotCount(), 0);
}

// After the shut-down a sprite-bank request finds no job on the queue: it
// ends at once and reads nothing, as before the first set-up.
TEST(SpriteBanksTest, TheShutDownTakesTheSpriteJobsOffTheLoadQueue) {
  InitLoadQueue();
  SetSpriteBankServices({});
  ResetSpriteBank();
  ShutdownSpriteBank();
  EXPECT_EQ(GetSpriteTextureSlotCount(), 0);
  for (const std::int32_t category : {JOB_CATEGORY_SPRBANK, JOB_CATEGORY_SPRTBLDATA}) {
    ASSERT_EQ(EnqueueLoadRequest(category, kLoadKindLoad, 8), kEnqueueQueued);
    EXPECT_EQ(StepLoadQueue(), 0) << category;
    EXPECT_EQ(GetLoadQueuePending(), 0) << category;
  }
  EXPECT_EQ(SpriteLoader().handle, nullptr);
  EXPECT_FALSE(IsSpriteBankLoaded(8));
}

TEST(SpriteBanksTest, TheCacheNameJoinsSetBankAndTextureName) {
  EXPECT_EQ(SpriteTextureCacheName("j_", "common", ":4,4c3"), ".\\FS\\spr_j_common.zip/:4,4c3.dds");
}

TEST(SpriteBanksTest, DefinitionsHaveTheSpritesSizeAndParts) {
  SelectSpriteSet(kSpriteSetU);
  const SpriteDef* boot_panel = GetSpriteDefinition(0);
  ASSERT_NE(boot_panel, nullptr);
  EXPECT_EQ(boot_panel->width, 152);
  EXPECT_EQ(boot_panel->height, 24);
  ASSERT_EQ(boot_panel->part_count, 6);
  EXPECT_EQ(boot_panel->parts[1].width, 16);
  EXPECT_EQ(boot_panel->parts[1].x, 128);
  EXPECT_EQ(boot_panel->parts[3].y, 16);
  EXPECT_EQ(GetSpriteDefinition(7)->part_count, 0);
  EXPECT_EQ(GetSpriteDefinition(kSpriteCount), nullptr);
  // One glyph sprite per printable character at the start of the font bank.
  EXPECT_EQ(GetSpriteDefinition(1547 + 'A' - 0x20)->part_count, 1);
}

TEST(SpriteBanksTest, TextureNamesGiveEachMembersOffsetAndSizeInHexadecimal) {
  // Slots are numbered in sprite order, so a bank's members follow each other.
  const SpriteSet& set = kSpriteSets[kSpriteSetJ];
  for (int slot = 0; slot < set.texture_name_count; ++slot) {
    const DemoTextureSlot& expected = kDemoTextureSlots[slot];
    char text[20];
    std::snprintf(text, sizeof(text), ":%x,%x", expected.offset, expected.size);
    EXPECT_STREQ(set.texture_names[slot].text, text) << slot;
    EXPECT_EQ(ParseArchiveOffset(set.texture_names[slot].text), expected.offset) << slot;
  }
  // The first member of a bank starts the zip image.
  EXPECT_STREQ(set.texture_names[0].text, ":0,2080");
  // After the boot panel's six parts: the chapter title's six sprites of
  // bank 2, its bar in bank 3, then the common bank.
  EXPECT_EQ(kDemoTextureSlots[6].bank, 2);
  EXPECT_EQ(kDemoTextureSlots[6].offset, 0u);
  EXPECT_EQ(kDemoTextureSlots[13].bank, kSpriteBankCommon);
  EXPECT_EQ(kDemoTextureSlots[13].offset, 0u);
  EXPECT_EQ(std::string(DemoMemberName(42).data()), "s0042.dds");
}

// The pause menu draws its title, the owner's label, both rows and the
// cursor from these sprites; an empty one leaves the open menu invisible.
TEST(SpriteBanksTest, TheDemoSetDrawsEverySpriteOfThePauseMenu) {
  for (const int sprite : {62, 142, 143, 144, 146, 147, 148}) {
    SCOPED_TRACE(sprite);
    const DemoSprite* found = nullptr;
    for (const DemoSprite& demo : kDemoSprites) {
      if (demo.index == sprite) found = &demo;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_GT(found->part_count, 0);
    EXPECT_GT(found->width, 0);
  }
}

}  // namespace
}  // namespace kwal
