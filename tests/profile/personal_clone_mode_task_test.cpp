/*
 * Drives a bare profile screen frame by frame to pin down what its base class does: the fade, the
 * count of frames spent in a step, closing, and the dim overlay. The fixture creates the screen as
 * a task, the tests set the base's fields directly, and each frame then gives the screen one turn.
 * Closes are counted through a pointer to a test's own variable, since the screen is gone by the
 * time the count is read.
 */
#include "profile/personal_clone_mode_task.h"

#include <gtest/gtest.h>

#include "frontend/popup_fixture.h"

namespace kwal {
namespace {

// A screen whose body moves to a given step on a given frame.
class StepScreen : public PersonalCloneModeTask {
 public:
  // The step is written in the middle of a turn, as a real screen body does it, so the base has to
  // notice the change by itself.
  void Exec() override {
    ++frames;
    if (frames == change_at) subState = next_step;
  }
  void OnClose() override {
    if (closes != nullptr) ++*closes;
  }

  int frames = 0;
  int change_at = -1;
  std::int32_t next_step = 0;
  int* closes = nullptr;
};

class ProfileScreenBaseTest : public testing::ScreenTaskTest {};

TEST_F(ProfileScreenBaseTest, AFadeInRunsTwentyStepsThenEndsAtExactlyOne) {
  auto* screen = Create<StepScreen>();
  EXPECT_EQ(screen->result, kScreenRunning);
  screen->fadeAlpha = 0.0f;
  screen->fadeIn = 1;
  screen->fading = 1;
  screen->active = 1;
  // Twenty additions of a twentieth leave a rounding error, hence the tolerance here. Only the
  // 21st frame sets exactly 1 and ends the fade.
  Frames(20);
  EXPECT_EQ(screen->fading, 1);
  EXPECT_NEAR(screen->fadeAlpha, 1.0f, 1e-5f);
  Frame();
  EXPECT_EQ(screen->fading, 0);
  EXPECT_EQ(screen->fadeAlpha, 1.0f);
  Frames(5);
  EXPECT_EQ(screen->fadeAlpha, 1.0f) << "no fade runs any more";
}

TEST_F(ProfileScreenBaseTest, AFadeOutGoesInactiveOnlyWhenAsked) {
  for (const std::int32_t deactivate : {0, 1}) {
    auto* screen = Create<StepScreen>();
    screen->active = 1;
    screen->fadeAlpha = 1.0f;
    screen->fadeIn = 0;
    screen->fading = 1;
    screen->deactivateOnFadeOut = deactivate;
    int frames = 0;
    // The limit of 40 keeps a fade that never ends from hanging the test.
    while (screen->fading != 0 && frames < 40) {
      EXPECT_EQ(screen->active, 1) << "still fading";
      Frame();
      ++frames;
    }
    EXPECT_EQ(frames, 21) << deactivate;
    EXPECT_EQ(screen->fadeAlpha, 0.0f) << deactivate;
    EXPECT_EQ(screen->active, deactivate != 0 ? 0 : 1) << deactivate;
    PersonalCloneModeTask::Close(screen);
    Frame();
  }
}

TEST_F(ProfileScreenBaseTest, SubStateFramesCountFromTheFirstFrameOfAStep) {
  auto* screen = Create<StepScreen>();
  screen->change_at = 4;
  screen->next_step = 2;
  Frames(3);
  EXPECT_EQ(screen->subStateFrames, 3);
  // The frame that moves from step 0 to 2 ends with a count of 0, so two more frames make 2.
  Frame();
  EXPECT_EQ(screen->subState, 2);
  EXPECT_EQ(screen->subStateFrames, 0);
  Frames(2);
  EXPECT_EQ(screen->subStateFrames, 2);

  // Writes 2 over 2 on the next turn. The base goes by a changed value, not by the writing, so the
  // count runs on.
  screen->change_at = screen->frames + 1;  // the same step again
  Frame();
  EXPECT_EQ(screen->subStateFrames, 3) << "setting the step it is in keeps the count";
}

TEST_F(ProfileScreenBaseTest, ClosingTwiceClosesOnce) {
  int closes = 0;
  auto* screen = Create<StepScreen>();
  screen->closes = &closes;
  Frame();
  PersonalCloneModeTask::Close(screen);
  PersonalCloneModeTask::Close(screen);
  // The task outlives both calls, which is why the second may still use the pointer.
  EXPECT_EQ(Alive<StepScreen>(), 1) << "the screen lives until its next turn";
  Frames(3);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Alive<StepScreen>(), 0);
}

// The body has had no turn yet, but OnClose must still run, or a screen's clean-up would be lost.
TEST_F(ProfileScreenBaseTest, AScreenClosedBeforeItsFirstTurnStillClosesOnce) {
  int closes = 0;
  auto* screen = Create<StepScreen>();
  screen->closes = &closes;
  PersonalCloneModeTask::Close(screen);
  Frames(2);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Alive<StepScreen>(), 0);
}

TEST_F(ProfileScreenBaseTest, TheDimOverlayCoversTheScreenAtHalfBlack) {
  Create<StepScreen>();
  Frame();
  DrawDimOverlay();
  ASSERT_EQ(draws_.sprites.size(), 1u);
  const testing::RecordedSprite& dim = draws_.sprites[0];
  // The top byte is the alpha, 0x80 of 0xff, over black.
  EXPECT_EQ(dim.argb, 0x80000000u);
  EXPECT_EQ(dim.x, 0.0f);
  EXPECT_EQ(dim.y, 0.0f);
  EXPECT_EQ(dim.w, 640.0f);
  EXPECT_EQ(dim.h, 480.0f);
  EXPECT_FLOAT_EQ(dim.depth, 0.0001f);
}

}  // namespace
}  // namespace kwal
