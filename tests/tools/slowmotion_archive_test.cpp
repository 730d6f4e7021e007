// The time-slow pictures of the demo data under the overlay that loads them:
// every texture loads, the set is held by reference count, a missing member
// stops the loading, and the overlay places what was loaded.
#include "slowmotion_archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "data_folder.h"
#include "modes/brain_shock/brain_shock_mode_task.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/texture_archive.h"
#include "stage/countdown/countdown_gauge.h"
#include "stage/time_slow.h"
#include "stage/time_slow_overlay.h"
#include "tools/texture_loader_fixture.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

std::vector<SpriteBlock>& Drawn() {
  static std::vector<SpriteBlock> drawn;
  return drawn;
}

int RecordSprite(const SpriteBlock* block) {
  Drawn().push_back(*block);
  return 0;
}

class SlowMotionArchiveTest : public testing::TextureLoaderTest {
 protected:
  void SetUp() override { ResetTimeSlow(); }
  void TearDown() override {
    while (GetTimeSlowTextureReferences() > 0) ReleaseTimeSlowTextures();
    while (GaugeTextureUsers() > 0) DropGaugeTextureUser();
    StopTimeSlow();
  }

  // The sprite blocks `draw` queues, flushed to the recorder.
  template <typename Draw>
  std::vector<SpriteBlock> RecordedBlocks(Draw draw) {
    KzSetDevice(device_);
    KzResetDrawList();
    SetQueuedBlockDrawers(&RecordSprite, nullptr);
    Drawn().clear();
    draw();
    KzFlushDrawListAll();
    SetQueuedBlockDrawers(nullptr, nullptr);
    KzSetDevice(nullptr);
    return Drawn();
  }

  // The sprite blocks the overlay queues for `frames_left` frames left.
  std::vector<SpriteBlock> OverlayBlocks(std::uint32_t frames_left) {
    return RecordedBlocks([frames_left] { DrawTimeSlowOverlay(frames_left); });
  }
};

TEST_F(SlowMotionArchiveTest, EveryOverlayTextureLoadsAndTheSetIsHeldByReferences) {
  ASSERT_TRUE(WriteSlowMotionArchive(DataFolder(folder_.path())));
  AcquireTimeSlowTextures();
  for (std::int32_t index = 0; index < kTimeSlowTextureCount; ++index) {
    EXPECT_NE(GetTimeSlowTexture(index), nullptr) << TimeSlowTextureMember(index);
  }
  // The line under the seconds ends at the dial's pivot.
  EXPECT_EQ(KzTextureGetWidth(GetTimeSlowTexture(1)), 120);
  KzTexture* face = GetTimeSlowTexture(0);
  AcquireTimeSlowTextures();
  EXPECT_EQ(GetTimeSlowTextureReferences(), 2);
  EXPECT_EQ(GetTimeSlowTexture(0), face);
  ReleaseTimeSlowTextures();
  EXPECT_EQ(GetTimeSlowTexture(0), face);
  ReleaseTimeSlowTextures();
  EXPECT_EQ(GetTimeSlowTextureReferences(), 0);
  EXPECT_EQ(GetTimeSlowTexture(0), nullptr);
}

TEST_F(SlowMotionArchiveTest, AMissingMemberStopsTheLoadingAndTheOverlayDrawsWhatLoaded) {
  // Only the first six members: the caption (7) is missing, so only the
  // gauge frame, face and second marks draw.
  const std::optional<std::vector<std::uint8_t>> whole = BuildSlowMotionArchive();
  ASSERT_TRUE(whole);
  ZipWriter writer;
  for (std::int32_t index = 0; index < 6; ++index) {
    std::vector<std::uint8_t> member;
    ASSERT_TRUE(KzReadArchiveMember(*whole, TimeSlowTextureMember(index), &member));
    writer.Add(TimeSlowTextureMember(index), member);
  }
  ASSERT_TRUE(DataFolder(folder_.path()).Write(kTimeSlowArchive, writer.Finish()));
  AcquireTimeSlowTextures();
  EXPECT_NE(GetTimeSlowTexture(5), nullptr);
  for (std::int32_t index = 6; index < kTimeSlowTextureCount; ++index)
    EXPECT_EQ(GetTimeSlowTexture(index), nullptr);

  // 4.5 seconds left: four marks, each turned six more degrees, in red.
  const std::vector<SpriteBlock> blocks = OverlayBlocks(270);
  ASSERT_EQ(blocks.size(), 6u);
  int marks = 0;
  for (const SpriteBlock& block : blocks) {
    if (block.texture != GetTimeSlowTexture(5)) continue;
    EXPECT_EQ(block.x, 360.0f);
    EXPECT_EQ(block.y, 392.0f);
    EXPECT_EQ(block.flags, 0x400Fu);
    EXPECT_EQ(block.colour, 0xDC1E1Eu);
    const int mark = static_cast<int>(block.rotation) / -1092;
    EXPECT_EQ(block.rotation, -1092 * mark);
    EXPECT_FLOAT_EQ(block.depth, static_cast<float>(mark) * 0.01f + 0.0001f);
    ++marks;
  }
  EXPECT_EQ(marks, 4);
}

TEST_F(SlowMotionArchiveTest, TheCountdownGaugeHoldsItsOwnSetAndDrawsTenSecondsInGreen) {
  ASSERT_TRUE(WriteSlowMotionArchive(DataFolder(folder_.path())));
  CountdownGauge first;
  CountdownGauge second;
  ResetCountdownGauge(&first);
  ResetCountdownGauge(&second);
  EXPECT_EQ(GaugeTextureUsers(), 2);
  for (std::int32_t index = 0; index < kCountdownTextureCount; ++index) EXPECT_TRUE(IsGaugeTextureLoaded(index));

  // 10 seconds: frame and face in white; ten second ticks, "1", "0", the
  // point and two small zeros in green; everything 200 units left of the
  // layout.
  first.Start(600);
  RecordedBlocks([&] { first.Draw(); });
  ASSERT_EQ(Drawn().size(), 17u);
  int green = 0;
  for (const SpriteBlock& block : Drawn()) {
    EXPECT_GE(block.x, 16.0f);
    EXPECT_LE(block.x, 160.0f);
    if (block.colour == 0x14E680u) ++green;
  }
  EXPECT_EQ(green, 15);

  DropGaugeTextureUser();
  EXPECT_TRUE(IsGaugeTextureLoaded(0)) << "one user is left";
  DropGaugeTextureUser();
  EXPECT_FALSE(IsGaugeTextureLoaded(0));
  EXPECT_EQ(GaugeTextureUsers(), 0);
}

// A drill stands its gauge 400 to the right: with a full minute left every
// picture stays on the screen, upright (the file's first row at the top).
TEST_F(SlowMotionArchiveTest, ADrillsGaugeStaysOnTheScreenTheRightWayUp) {
  ASSERT_TRUE(WriteSlowMotionArchive(DataFolder(folder_.path())));
  CountdownGauge gauge;
  ResetCountdownGauge(&gauge);
  gauge.SetOffset(400, 0);
  gauge.Start(3599);
  RecordedBlocks([&] { gauge.Draw(); });
  // 59 seconds: three wedges and fourteen ticks, turned about their pivot.
  ASSERT_EQ(Drawn().size(), 24u);
  for (const SpriteBlock& block : Drawn()) {
    const auto width = static_cast<float>(KzTextureGetWidth(block.texture));
    const auto height = static_cast<float>(KzTextureGetHeight(block.texture));
    const bool turned = block.flags == 0x400Fu;
    const float reach = turned ? height : 0.0f;
    EXPECT_LE(block.x + (turned ? reach : width), 640.0f) << block.x;
    EXPECT_LE(block.y + (turned ? reach : height), 480.0f) << block.y;
    EXPECT_EQ(block.v0, 1.0f);
    EXPECT_EQ(block.v1, 0.0f);
  }
}

// A word quiz stands its gauge beside side 0's lives: with a full minute
// left nothing of it reaches the lives, the question counter, the answer
// boxes' row, the recall quiz's pass plate or the key guide under the dial.
TEST_F(SlowMotionArchiveTest, AWordQuizsGaugeKeepsClearOfTheQuizsOtherPieces) {
  ASSERT_TRUE(WriteSlowMotionArchive(DataFolder(folder_.path())));
  CountdownGauge gauge;
  ResetCountdownGauge(&gauge);
  gauge.SetOffset(kBrainGaugeOffsetX, kBrainGaugeOffsetY);
  gauge.Start(3599);
  RecordedBlocks([&] { gauge.Draw(); });
  ASSERT_EQ(Drawn().size(), 24u);

  struct Piece {
    float x0, y0, x1, y1;
    const char* name;
  };
  const Piece pieces[] = {
      {19, 365, 156, 422, "side 0's frame and lives (three icons, or the counter form)"},
      {472, 406, 602, 442, "the question counter"},
      {0, 0, 640, 351, "the answer boxes, whose row at y 308 ends by y 350"},
      {288, 429, 352, 449, "the recall quiz's pass plate"},
      {253, 450, 445, 480, "the key guide of the pairs quiz"},
  };
  // A turned mark shows only at 36 to 44 from its pivot.
  constexpr float kMarkReach = 44.0f;
  for (const SpriteBlock& block : Drawn()) {
    const bool turned = block.flags == 0x400Fu;
    float x0 = block.x - kMarkReach, y0 = block.y - kMarkReach;
    float x1 = block.x + kMarkReach, y1 = block.y + kMarkReach;
    if (!turned) {
      // The texels the picture inks, placed at the block's corner.
      const auto width = KzTextureGetWidth(block.texture);
      const std::vector<uint32_t> texels = TopLevelTexels(block.texture);
      float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
      for (std::size_t i = 0; i < texels.size(); ++i) {
        if ((texels[i] >> 24) == 0) continue;
        left = std::min(left, static_cast<float>(i % width));
        right = std::max(right, static_cast<float>(i % width) + 1.0f);
        top = std::min(top, static_cast<float>(i / width));
        bottom = std::max(bottom, static_cast<float>(i / width) + 1.0f);
      }
      ASSERT_LT(left, right);
      x0 = block.x + left, y0 = block.y + top, x1 = block.x + right, y1 = block.y + bottom;
    }
    EXPECT_GE(x0, 0.0f);
    EXPECT_LE(x1, 640.0f);
    EXPECT_LE(y1, 480.0f);
    for (const Piece& piece : pieces) {
      if (turned) {
        const float dx = std::max({piece.x0 - block.x, 0.0f, block.x - piece.x1});
        const float dy = std::max({piece.y0 - block.y, 0.0f, block.y - piece.y1});
        EXPECT_GT(std::hypot(dx, dy), kMarkReach) << "a dial mark reaches " << piece.name;
      } else {
        const bool apart = x1 <= piece.x0 || piece.x1 <= x0 || y1 <= piece.y0 || piece.y1 <= y0;
        EXPECT_TRUE(apart) << "a picture at (" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1
                           << ") lies over " << piece.name;
      }
    }
  }
}

}  // namespace
}  // namespace kwal::datagen
