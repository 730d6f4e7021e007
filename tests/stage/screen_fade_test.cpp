// The screen fade: the overlap's countdown and alpha, the blur trail, the
// captures of the back buffer and the fade texture's draws.
#include "stage/screen_fade.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/scenes/game_globals.h"
#include "app/pause/game_state_stack.h"
#include "stage/screen_fade_events.h"
#include "engine/frame_pacer.h"
#include "engine/screen_scale.h"
#include "game/pause/pause_fixture.h"
#include "render3d/render_core.h"

namespace kwal {
namespace {

// The fade, GameFlags and the game state stack are globals that outlive a test, so this fixture
// puts them back after each one. Step and Captures give the two things the tests compare: what was
// drawn in a step and how often the back buffer was copied.
class ScreenFadeTest : public testing::GameFrameTest {
 protected:
  void TearDown() override {
    // Dropping the overlap also ends a held picture, level 0 switches the blur off, and zeroed
    // GameFlags lose the keyboard guide bit, which would keep a later test's overlap from
    // starting.
    ClearScreenOverlap();
    SetFadeLevel(0);
    GameFlags = 0;
    ClearGameStateStack();
    GameFrameTest::TearDown();
  }

  // One step; the alphas of the fade texture's draws in it.
  std::vector<float> Step() {
    // Emptying the recorder first makes the result belong to this step alone, so an empty vector
    // means that the step drew nothing.
    draws_.Clear();
    StepScreenOverlay();
    std::vector<float> alphas;
    for (const SpriteBlock& block : draws_.blocks()) alphas.push_back(block.alpha);
    return alphas;
  }

  // The count runs on from the last ClearCalls on the device, so a test clears the calls first and
  // then expects running totals, not captures per step.
  std::size_t Captures() const { return gfx_.last_device->CountCalls("CopyRects("); }

  testing::PauseDrawRecorder draws_;
};

TEST_F(ScreenFadeTest, TheFadeTextureHasTheBackBuffersSize) {
  const KzTexture* texture = GetScreenFade().texture;
  ASSERT_NE(texture, nullptr);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  EXPECT_EQ(KzTextureGetWidth(texture), static_cast<std::int32_t>(width));
  EXPECT_EQ(KzTextureGetHeight(texture), static_cast<std::int32_t>(height));
  // Losing the device drops the texture and the reset makes a new one, so the pointer fetched
  // above must not be used past this call.
  ScreenFadeOnDeviceLost();
  EXPECT_EQ(GetScreenFade().texture, nullptr);
  ScreenFadeOnDeviceReset();
  EXPECT_NE(GetScreenFade().texture, nullptr);
}

TEST_F(ScreenFadeTest, AnOverlapCapturesOnceAndFadesOutOverItsFrames) {
  StartScreenOverlap(4);
  // The calls are cleared after the start because the capture belongs to the first drawn step, not
  // to StartScreenOverlap.
  device().ClearCalls();
  // The alpha is the frames left over the frames asked for, as it stood before this step counts
  // down: 4/4, 3/4, 2/4, 1/4. The fourth step brings the count to 0, so the fifth draws nothing.
  EXPECT_EQ(Step(), std::vector<float>{1.0f});
  EXPECT_EQ(Captures(), 1u);
  EXPECT_EQ(Step(), std::vector<float>{0.75f});
  EXPECT_EQ(Step(), std::vector<float>{0.5f});
  EXPECT_EQ(Step(), std::vector<float>{0.25f});
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 0);
  EXPECT_TRUE(Step().empty());
  // The total is still 1: the later steps redraw the one captured picture and do not copy the
  // screen again.
  EXPECT_EQ(Captures(), 1u);

  // The block covers the back buffer from the upper left, upright, at once.
  StartScreenOverlap(2);
  Step();
  ASSERT_EQ(draws_.blocks().size(), 1u);
  const SpriteBlock& block = draws_.blocks()[0];
  EXPECT_EQ(block.texture, GetScreenFade().texture);
  EXPECT_EQ(block.flags, 5u);
  EXPECT_EQ(block.depth, 1.0f);
  EXPECT_EQ(block.x, 0.0f);
  EXPECT_EQ(block.y, 0.0f);
  EXPECT_EQ(block.v0, 1.0f);
  EXPECT_EQ(block.v1, 0.0f);
  EXPECT_EQ(block.colour, 0xFFFFFFu);
}

TEST_F(ScreenFadeTest, OverlapsOfZeroAndOneFrameRunForOneFrame) {
  // A count of 0 still gives one picture at full alpha, the same as a count of 1, and the next
  // step draws nothing.
  for (std::int32_t frames : {0, 1}) {
    StartScreenOverlap(frames);
    EXPECT_EQ(Step(), std::vector<float>{1.0f}) << frames;
    EXPECT_TRUE(Step().empty()) << frames;
    // The check is for zero or below, so it does not depend on the exact value at which either
    // count ends.
    EXPECT_LE(GetScreenFade().overlap_alpha, 0.0f);
  }
}

TEST_F(ScreenFadeTest, ThePauseFreezesTheOverlapWhereItStands) {
  StartScreenOverlap(4);
  Step();
  // The step before the pause drew 1.0 and left 3 of 4 frames, so 0.75 is next. Paused steps go on
  // drawing that alpha without counting down.
  PushGameState(kGameStatePaused);
  EXPECT_EQ(Step(), std::vector<float>{0.75f});
  EXPECT_EQ(Step(), std::vector<float>{0.75f});
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 3);
  PopGameState();
  // The alpha is drawn before the countdown moves, so the first step after the pause shows 0.75
  // once more and only the following one shows 0.5.
  EXPECT_EQ(Step(), std::vector<float>{0.75f});
  EXPECT_EQ(Step(), std::vector<float>{0.5f});
}

TEST_F(ScreenFadeTest, SkippedFramesFadeWithoutDrawingOrCapturing) {
  StartScreenOverlap(4);
  GetFramePacer().set_draw_flag(false);
  device().ClearCalls();
  EXPECT_TRUE(Step().empty());
  EXPECT_EQ(Captures(), 0u);
  // The fade moves on even though nothing is drawn: one of four frames is used up, which leaves
  // 3/4.
  EXPECT_EQ(GetScreenFade().overlap_alpha, 0.75f);
  GetFramePacer().set_draw_flag(true);
  // The capture still waits for the first drawn frame, which starts at 1.
  EXPECT_EQ(Step(), std::vector<float>{1.0f});
  EXPECT_EQ(Captures(), 1u);
}

TEST_F(ScreenFadeTest, AHeldPictureStaysAtFullAlphaUntilCleared) {
  // A held picture has no frame count to run out, so only the clear ends it.
  HoldScreenOverlap();
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Step(), std::vector<float>{1.0f}) << frame;
  ClearScreenOverlap();
  EXPECT_TRUE(Step().empty());
}

TEST_F(ScreenFadeTest, NoOverlapStartsWhileTheKeyboardGuideIsShown) {
  GameFlags |= kGameFlagKeyboardGuide;
  StartScreenOverlap(4);
  // The start is refused, not put off: no frames are stored, so nothing would appear later when
  // the guide goes away.
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 0);
  EXPECT_TRUE(Step().empty());
}

TEST_F(ScreenFadeTest, FadeLevelsAreClampedToOneAndNonPositiveLevelsSwitchTheBlurOff) {
  struct Case {
    std::int32_t level;
    bool active;
    float expected;
  };
  // The level is divided by 255 and limited to 1: 51 gives 0.2, while 300 gives 1 like 255. The
  // zero and negative cases come after active ones, so they also prove that the active and pending
  // flags are taken back.
  constexpr Case kCases[] = {
      {300, true, 1.0f}, {255, true, 1.0f}, {51, true, 0.2f}, {0, false, 0.0f}, {-5, false, 0.0f}};
  for (const Case& c : kCases) {
    SetFadeLevel(c.level);
    EXPECT_EQ(GetScreenFade().blur_active, c.active) << c.level;
    EXPECT_FLOAT_EQ(GetScreenFade().blur_level, c.expected) << c.level;
    EXPECT_EQ(GetScreenFade().blur_capture_pending, c.active) << c.level;
  }
}

TEST_F(ScreenFadeTest, TheBlurLaysThePreviousPictureOverEachFrameAndCapturesAgain) {
  SetFadeLevel(128);
  device().ClearCalls();
  const std::vector<float> first = Step();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FLOAT_EQ(first[0], 128.0f / 255.0f);
  // The first step copies twice: once for the pending capture, so that there is a picture to draw,
  // and once after the draw, to feed the next frame. Later steps make only the second copy, hence
  // 3 in total after two steps.
  EXPECT_EQ(Captures(), 2u) << "the pending capture, then the capture after the draw";
  EXPECT_EQ(Step().size(), 1u);
  EXPECT_EQ(Captures(), 3u);
  // A scene change switches it off.
  ResetScreenAndFade();
  EXPECT_TRUE(Step().empty());
}

TEST_F(ScreenFadeTest, TheStretchFactorsAreOneWhileTheFadeDrawsAndPutBackAfter) {
  // A size of 1280 by 960 gives factors of 2, so a fade that failed to set them to 1 would show in
  // the draw.
  SetScreenScaleForSize(1280, 960);
  // These are static because the replacement draw call is a lambda without captures, which can
  // only reach variables of static lifetime.
  static float seen_width_scale = 0.0f;
  static float seen_height_scale = 0.0f;
  PauseDrawCalls calls = GetPauseDrawCalls();
  calls.draw_sprite_param = [](const SpriteBlock*) {
    seen_width_scale = GetScreenScale().width_scale;
    seen_height_scale = GetScreenScale().height_scale;
    return 0;
  };
  SetPauseDrawCalls(&calls);
  StartScreenOverlap(2);
  // The overlay is stepped directly, since the replaced call no longer feeds the recorder that
  // Step reads.
  StepScreenOverlay();
  EXPECT_EQ(seen_width_scale, 1.0f);
  EXPECT_EQ(seen_height_scale, 1.0f);
  EXPECT_EQ(GetScreenScale().width_scale, 2.0f);
  EXPECT_EQ(GetScreenScale().height_scale, 2.0f);
  // TearDown does not restore the screen scale, so the test does it here.
  SetScreenScaleForSize(640, 480);
}

TEST_F(ScreenFadeTest, TheEventOpcodesDriveTheFadeAndSkipTheirRecords) {
  // The operand starts at byte 4, low byte first, so this record asks for 6 frames. Each handler
  // returns the length of its record, by which the script moves on.
  const std::uint8_t overlap[] = {35, 0, 0, 0, 6, 0, 0, 0};
  EXPECT_EQ(RunEventSetOverlap(overlap), 8u);
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 6);
  const std::uint8_t hold[] = {36, 0, 0, 0};
  EXPECT_EQ(RunEventOverlapPicPut(hold), 4u);
  EXPECT_TRUE(GetScreenFade().hold);
  const std::uint8_t clear[] = {37, 0, 0, 0};
  EXPECT_EQ(RunEventOverlapPicPutOff(clear), 4u);
  EXPECT_FALSE(GetScreenFade().hold);
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 0);
  const std::uint8_t blur[] = {38, 0, 0, 0, 0xFF, 0, 0, 0};
  EXPECT_EQ(RunEventMotionBlur(blur), 8u);
  EXPECT_FLOAT_EQ(GetScreenFade().blur_level, 1.0f);

  // A record cut short changes nothing.
  SetFadeLevel(0);
  // A return of 0 means that the record was refused: 7 and 4 bytes are too few for the 8-byte
  // records, and 3 for the 4-byte one.
  EXPECT_EQ(RunEventSetOverlap(std::span(overlap, 7)), 0u);
  EXPECT_EQ(RunEventMotionBlur(std::span(blur, 4)), 0u);
  EXPECT_EQ(RunEventOverlapPicPut(std::span(hold, 3)), 0u);
  EXPECT_EQ(GetScreenFade().overlap_frames_left, 0);
  EXPECT_FALSE(GetScreenFade().blur_active);
  EXPECT_FALSE(GetScreenFade().hold);
}

}  // namespace
}  // namespace kwal
