// The sprite put over recorded sprite blocks: what reaches the 2D quads for
// single- and multi-part sprites, anchors, mirrors, scale, alpha and the
// immediate flag.
#include "render2d/sprite_put.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/matrix_stack.h"
#include "render2d/sprite_bank_access.h"
#include "render2d/sprite_banks.h"
#include "render2d/sprite_sets.h"

namespace kwal {
namespace {

struct Drawn {
  SpriteBlock block;
  bool immediate;
};

std::vector<Drawn>* g_drawn = nullptr;

int Record(const SpriteBlock& block, bool immediate) {
  g_drawn->push_back({block, immediate});
  return 0;
}

// Sprites of the demo set used here: 0 (152 x 24, six parts), 62 (the beam),
// 63 (one part), 89 (160 x 16, two parts).
constexpr int kSixParts = 0;
constexpr int kOnePart = 63;
constexpr int kTwoParts = 89;
constexpr int kEmptySprite = 1;

class SpritePutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KzInitMatrixStacks();
    SetSpriteBankServices({});
    ResetSpriteBank();
    g_drawn = &drawn_;
    SetSpriteBlockSink(&Record);
  }
  void TearDown() override {
    // The fake textures are not the texture cache's to release.
    for (SpriteTextureSlot& slot : SpriteSlots()) slot = {};
    ShutdownSpriteBank();
    SetSpriteBlockSink(nullptr);
    g_drawn = nullptr;
    for (FreeSpritePart* part : {&LogoSpriteDef(0).parts[0], &LogoSpriteDef(1).parts[0]})
      part->texture = nullptr;
  }

  // Marks every part of the sprite loaded with the test's texture.
  void Load(int sprite) {
    const SpriteDef* definition = GetSpriteDefinition(sprite);
    for (int part = 0; part < definition->part_count; ++part) {
      SpriteSlots()[static_cast<size_t>(definition->parts[part].texture_slot)] = {
          kSpriteSlotWritten | kSpriteSlotLoaded, &texture_};
    }
  }

  KzTexture texture_;
  std::vector<Drawn> drawn_;
};

TEST_F(SpritePutTest, NothingIsDrawnForTheNoSpriteIndexAnEmptySpriteOrAnUnloadedTexture) {
  Load(kOnePart);
  PutSprite(1, 5, kNoSprite, 10, 10, 0.5f, 1, 1, 1);
  PutSprite(1, 5, kEmptySprite, 10, 10, 0.5f, 1, 1, 1);
  PutSprite(1, 5, kSixParts, 10, 10, 0.5f, 1, 1, 1);  // not loaded
  PutSprite(1, 5, kSpriteCount, 10, 10, 0.5f, 1, 1, 1);
  PutSprite(1, 5, -1, 10, 10, 0.5f, 1, 1, 1);
  EXPECT_TRUE(drawn_.empty());
}

TEST_F(SpritePutTest, ASinglePartSpriteIsOneInsetBlockWithTheCallersFlags) {
  Load(kOnePart);
  PutSpriteEx(0x80123456, 0x1000, kOnePart, 100, 50, 0.25f, 2, 3, 0x8035, 0.5f, 0);
  ASSERT_EQ(drawn_.size(), 1u);
  const SpriteBlock& block = drawn_[0].block;
  EXPECT_FALSE(drawn_[0].immediate);
  EXPECT_EQ(block.texture, &texture_);
  EXPECT_FLOAT_EQ(block.x, 100);
  EXPECT_FLOAT_EQ(block.y, 50);
  EXPECT_FLOAT_EQ(block.depth, 0.25f);
  EXPECT_FLOAT_EQ(block.scale_x, 2);
  EXPECT_FLOAT_EQ(block.scale_y, 3);
  EXPECT_EQ(block.rotation, 0x1000);
  EXPECT_FLOAT_EQ(block.alpha, 0.5f);
  EXPECT_EQ(block.colour, 0x123456u);
  EXPECT_EQ(block.flags, 0x8035u);
  EXPECT_FLOAT_EQ(block.u0, 0.01f);
  EXPECT_FLOAT_EQ(block.u1, 0.99f);
  // The top edge takes v1.
  EXPECT_FLOAT_EQ(block.v0, 0.01f);
  EXPECT_FLOAT_EQ(block.v1, 0.99f);
}

TEST_F(SpritePutTest, AlphaIsClampedAndTheImmediateFlagChoosesTheDraw) {
  Load(kOnePart);
  PutSprite(1, 5, kOnePart, 0, 0, 0.5f, 1, 1, 1.5f);
  PutSprite(0, 5, kOnePart, 0, 0, 0.5f, 1, 1, -0.2f);
  ASSERT_EQ(drawn_.size(), 2u);
  EXPECT_FLOAT_EQ(drawn_[0].block.alpha, 1.0f);
  EXPECT_TRUE(drawn_[0].immediate);
  EXPECT_FLOAT_EQ(drawn_[1].block.alpha, 0.0f);
  EXPECT_FALSE(drawn_[1].immediate);
  EXPECT_EQ(drawn_[0].block.colour, 0xFFFFFFu);
}

struct PlacementCase {
  uint16_t flags;
  float scale;
  // Where part 0 (at 0, 0) and part 4 (at 128, 16) of sprite 0 go, and the
  // flags every part gets.
  float part0_x, part0_y, part4_x, part4_y;
  uint32_t part_flags;
};

class SpritePlacementTest : public SpritePutTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(SpritePlacementTest, PartsArePlacedByAnchorMirrorAndScale) {
  const PlacementCase& c = GetParam();
  Load(kSixParts);
  PutSprite(0, c.flags, kSixParts, 300, 200, 0.5f, c.scale, c.scale, 1);
  ASSERT_EQ(drawn_.size(), 6u);
  EXPECT_NEAR(drawn_[0].block.x, c.part0_x, 1e-3);
  EXPECT_NEAR(drawn_[0].block.y, c.part0_y, 1e-3);
  EXPECT_NEAR(drawn_[4].block.x, c.part4_x, 1e-3);
  EXPECT_NEAR(drawn_[4].block.y, c.part4_y, 1e-3);
  for (const Drawn& d : drawn_) {
    EXPECT_EQ(d.block.flags, c.part_flags);
    EXPECT_FLOAT_EQ(d.block.scale_x, c.scale);
    // Multi-part sprites take the whole texture, top edge at v1 = 1.
    EXPECT_FLOAT_EQ(d.block.u0, 0.0f);
    EXPECT_FLOAT_EQ(d.block.u1, 1.0f);
    EXPECT_FLOAT_EQ(d.block.v0, 0.0f);
    EXPECT_FLOAT_EQ(d.block.v1, 1.0f);
  }
}

// Sprite 0 is 152 x 24.
INSTANTIATE_TEST_SUITE_P(Flags, SpritePlacementTest,
                         ::testing::Values(
                             // top left
                             PlacementCase{0x05, 1, 300, 200, 428, 216, 0x05},
                             // centre: (-76, -12)
                             PlacementCase{0x0A, 1, 224, 188, 352, 204, 0x05},
                             // bottom right: (-152, -24)
                             PlacementCase{0x0F, 1, 148, 176, 276, 192, 0x05},
                             // anchors 0 to 4, 8 and 12 act as top left
                             PlacementCase{0x08, 1, 300, 200, 428, 216, 0x05},
                             // horizontal mirror: parts grow leftward from the right edge
                             PlacementCase{0x15, 1, 452, 200, 324, 216, 0x17},
                             // vertical mirror
                             PlacementCase{0x25, 1, 300, 224, 428, 208, 0x2D},
                             // both, with a render option kept
                             PlacementCase{0x8035, 1, 452, 224, 324, 208, 0x803F},
                             // scale 2 doubles the offsets
                             PlacementCase{0x05, 2, 300, 200, 556, 232, 0x05},
                             // scale 2 with the horizontal mirror: the origin moves to 2 x width
                             PlacementCase{0x15, 2, 604, 200, 348, 232, 0x17}));

TEST_F(SpritePutTest, AnchorTenOnA151By31SpriteMovesItsCornerByMinus75AndMinus15) {
  FreeSpritePart parts[2] = {{0, 128, 31, 0, 0, &texture_}, {0, 23, 31, 128, 0, &texture_}};
  const FreeSpriteDef definition{151, 31, 2, parts};
  PutSpriteDef(1, 10, &definition, 320, 240, 0.5f, 1, 1, 1);
  ASSERT_EQ(drawn_.size(), 2u);
  EXPECT_FLOAT_EQ(drawn_[0].block.x, 245);
  EXPECT_FLOAT_EQ(drawn_[0].block.y, 225);
  EXPECT_FLOAT_EQ(drawn_[1].block.x, 373);
  EXPECT_EQ(drawn_[0].block.flags, 5u);
  EXPECT_TRUE(drawn_[0].immediate);
}

TEST_F(SpritePutTest, AMirroredTwoPartSprite100WidePutsItsFirstPartAtTheRightEdge) {
  FreeSpritePart parts[2] = {{0, 64, 16, 0, 0, &texture_}, {0, 36, 16, 64, 0, nullptr}};
  const FreeSpriteDef definition{100, 16, 2, parts};
  PutSpriteDef(0, 0x15, &definition, 10, 20, 0.5f, 1, 1, 1);
  // The part without a texture is skipped.
  ASSERT_EQ(drawn_.size(), 1u);
  EXPECT_FLOAT_EQ(drawn_[0].block.x, 110);
  EXPECT_FLOAT_EQ(drawn_[0].block.y, 20);
  EXPECT_EQ(drawn_[0].block.flags, 0x17u);
}

TEST_F(SpritePutTest, ARotatedMultiPartSpriteTurnsItsPartOffsetsAndEachPart) {
  Load(kTwoParts);
  PutSpriteEx(0xFFFFFFFF, 0x4000, kTwoParts, 100, 100, 0.5f, 1, 1, 5, 1, 1);
  ASSERT_EQ(drawn_.size(), 2u);
  // Part 1 sits 128 to the right; a quarter turn moves it onto the y axis.
  EXPECT_NEAR(drawn_[1].block.x, 100, 1e-3);
  EXPECT_NEAR(std::abs(drawn_[1].block.y - 100), 128, 1e-3);
  EXPECT_EQ(drawn_[1].block.rotation, 0x4000);
}

TEST_F(SpritePutTest, AFreeDefinitionWithOnePartTakesTheWholeTexture) {
  LogoSpriteDef(1).parts[0].texture = &texture_;
  PutLogoSprite(1, 320, 112, 0.0001f, 0.75f);
  PutLogoSprite(0, 320, 112, 0.0001f, 0.75f);  // no texture: nothing
  PutSpriteDef(1, 5, nullptr, 0, 0, 0.5f, 1, 1, 1);
  ASSERT_EQ(drawn_.size(), 1u);
  const SpriteBlock& block = drawn_[0].block;
  EXPECT_FALSE(drawn_[0].immediate);
  EXPECT_EQ(block.flags, 6u);
  EXPECT_FLOAT_EQ(block.x, 320);
  EXPECT_FLOAT_EQ(block.alpha, 0.75f);
  EXPECT_FLOAT_EQ(block.u0, 0.0f);
  EXPECT_FLOAT_EQ(block.v1, 1.0f);
  EXPECT_EQ(LogoSpriteDef(0).width, 512);
  EXPECT_EQ(LogoSpriteDef(0).height, 256);
}

TEST_F(SpritePutTest, TheBeamStretchesSprite62BetweenItsPoints) {
  Load(62);
  PutSpriteBeam(0, 0, 0, 80, 0.5f, 1, 0.5f);
  ASSERT_EQ(drawn_.size(), 1u);
  const SpriteBlock& block = drawn_[0].block;
  EXPECT_TRUE(drawn_[0].immediate);
  EXPECT_FLOAT_EQ(block.x, 0);
  EXPECT_FLOAT_EQ(block.y, 40);
  // Thickness below 1 counts as 1.
  EXPECT_FLOAT_EQ(block.scale_x, 10 + 1.0f / 1024);
  EXPECT_FLOAT_EQ(block.scale_y, 1.0f / 16);
  EXPECT_EQ(block.rotation, 0x4000);
  EXPECT_EQ(block.flags, 10u);
  EXPECT_EQ(block.colour, 0xFF8000u);
}

TEST_F(SpritePutTest, ASpriteObjectDrawsSpriteZeroByDefaultAndNothingForTheNoSpriteIndex) {
  Load(kSixParts);
  CSprObjBase object;
  object.Put(0);
  EXPECT_EQ(drawn_.size(), 6u);
  EXPECT_FLOAT_EQ(drawn_[0].block.depth, 1.0f);
  drawn_.clear();
  object.sprite = kNoSprite;
  object.Put(0);
  EXPECT_TRUE(drawn_.empty());
}

}  // namespace
}  // namespace kwal
