// The modes' display elements: their cues, countdowns and what they draw.

#include "stage/mode_display/disp_elements.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/pause/game_state_stack.h"
#include "gamestate/sound_sink.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

class SoundKeys : public SoundSink {
 public:
  void PlaySe(std::int32_t key) override { keys.push_back(key); }
  std::vector<std::int32_t> keys;
};

class DispElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameStateStack();
    // The elements stand still while this flag is 0, so the fixture sets it and a test that wants
    // the waiting clears it itself.
    ModeStartedFlag() = 1;
    draws_.Start();
    SetSoundSink(&sound_);
  }
  // The sink points to a member of the fixture and has to be removed before that member is
  // destroyed.
  void TearDown() override {
    SetSoundSink(nullptr);
    draws_.Stop();
    ModeStartedFlag() = 0;
  }

  testing::SheetDrawRecorder draws_;
  SoundKeys sound_;
};

TEST_F(DispElementsTest, ReadyPlaysOnItsFirstFrameEndsAfterFrameSixtyAndWaitsWhilePaused) {
  Ready ready;
  ModeStartedFlag() = 0;
  ready.Ctrl();
  EXPECT_EQ(ready.frames, 0);
  ModeStartedFlag() = 1;
  ready.Ctrl();
  EXPECT_EQ(sound_.keys.size(), 1u);
  PushGameState(1);
  ready.Ctrl();
  EXPECT_EQ(ready.frames, 1);
  PopGameState();
  // One frame was counted before the pause and 59 follow here, so the count is exactly 60: still
  // shown, not yet over. The next Ctrl ends it.
  for (int frame = 1; frame < 60; ++frame) ready.Ctrl();
  EXPECT_FALSE(ready.IsEnd());
  ready.Disp();
  EXPECT_EQ(draws_.SpritesOf("survival_ready.dds").size(), 1u);
  ready.Ctrl();
  EXPECT_TRUE(ready.IsEnd());
  EXPECT_EQ(sound_.keys.size(), 1u);
  draws_.Clear();
  ready.Disp();
  EXPECT_TRUE(draws_.SpritesOf("survival_ready.dds").empty());
}

TEST_F(DispElementsTest, GoFadesOverItsLastFifteenFrames) {
  Go go;
  std::vector<std::uint32_t> alphas;
  for (int frame = 0; frame < 60; ++frame) {
    go.Ctrl();
    alphas.push_back(go.Alpha());
  }
  // Entry i is taken after i + 1 calls, so entry 43 has 16 frames left. 16 x 0x11 would be 272,
  // hence the cap at 255; 15 x 0x11 is exactly 255.
  EXPECT_EQ(alphas[43], 255u);       // 16 left
  EXPECT_EQ(alphas[44], 15u * 0x11);  // 15 left
  EXPECT_EQ(alphas[58], 0x11u);
  EXPECT_EQ(alphas[59], 0u);  // transparent at frame 60
  // Go lasts one call longer than Ready: the 61st leaves it running and the 62nd ends it.
  go.Ctrl();
  EXPECT_FALSE(go.IsEnd());
  go.Ctrl();  // the row's 60 frames are below the count now
  EXPECT_TRUE(go.IsEnd());
  EXPECT_EQ(sound_.keys.size(), 1u);
}

TEST_F(DispElementsTest, TheMissTextShowsOnTwentyOfThirtyFrames) {
  GameDispMiss miss;
  miss.frames_left = 30;
  int drawn = 0;
  // Disp does the counting here. The ten calls beyond the thirty frames must not show the text
  // again.
  for (int frame = 0; frame < 40; ++frame) {
    miss.Disp();
    if (miss.shown) ++drawn;
  }
  EXPECT_EQ(drawn, 20);
  EXPECT_TRUE(miss.IsEnd());
}

TEST_F(DispElementsTest, TheFinalMessagePlaysTheReloadSoundOnlyForPictureZero) {
  GameDispNormalTexture message;
  message.Show(2, 64.0f, 176.0f, 0.0001f, 3, 1.0f);
  EXPECT_TRUE(sound_.keys.empty());
  // Picture 2 draws nothing in its three frames but still counts down to its end.
  for (int frame = 0; frame < 3; ++frame) message.Disp();
  EXPECT_TRUE(draws_.sprites.empty());
  EXPECT_TRUE(message.IsEnd());
  message.Show(0, 64.0f, 176.0f, 0.0001f, 3, 1.0f);
  // The sound comes from Show itself, before anything is drawn.
  EXPECT_EQ(sound_.keys.size(), 1u);
  message.Disp();
  EXPECT_EQ(draws_.SpritesOf("survival_drill_final_mes00.dds").size(), 1u);
}

TEST_F(DispElementsTest, TheFlashAndTheCaptionCountDownWhileNotPaused) {
  GameEffect flash;
  flash.Start(320.0f, 240.0f, 1.0f);
  EXPECT_EQ(flash.frames_left, 15);
  flash.Disp();
  EXPECT_FALSE(draws_.sprites.empty());
  // Ctrl does the countdown for the flash and Disp only draws, so the Disp above cost no frame.
  for (int frame = 0; frame < 15; ++frame) flash.Ctrl();
  EXPECT_TRUE(flash.IsEnd());
  draws_.Clear();
  flash.Disp();
  EXPECT_TRUE(draws_.sprites.empty());

  GameMessage caption;
  caption.Show(3, 64.0f, 112.0f, 1.0f);
  PushGameState(1);
  caption.Ctrl();
  PopGameState();
  // The paused Ctrl took nothing off, so all 180 frames are still to run.
  EXPECT_EQ(caption.frames_left, 180);
  for (int frame = 0; frame < 180; ++frame) caption.Ctrl();
  EXPECT_TRUE(caption.IsEnd());
}

}  // namespace
}  // namespace kwal
