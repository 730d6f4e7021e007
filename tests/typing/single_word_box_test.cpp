// The word box over its target: colour, size, place, states and reactions,
// run by the stage's manager frame by frame.

#include "typing/single_word_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "typing/colli_obj_task.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"

namespace kwal::testing {
namespace {

// Only the entries are filled and `count` is left alone, so the speed has to come from the logged
// times themselves.
JudgeKeyLog LogOfTimes(const std::vector<std::int32_t>& times) {
  JudgeKeyLog log;
  for (std::size_t i = 0; i < times.size(); ++i) log.entries[i] = {'A', times[i], 0, 0};
  return log;
}

TEST(WordSpeed, KeysPerMinuteOverTheLoggedKeysInOrder) {
  struct Case {
    std::vector<std::int32_t> times;
    float speed;
  };
  // The speed is the number of counted gaps times 60000 over their total in milliseconds. Four
  // gaps of 200 give 4 * 60000 / 800 = 300. In the second case the step from 200 to 100 is dropped
  // with its time, leaving two gaps in 400 ms and again 300. A single key has no gap at all.
  const std::vector<Case> cases = {
      {{0, 200, 400, 600, 800}, 300.0f},
      // The pair that runs backwards does not count.
      {{0, 200, 100, 300}, 300.0f},
      {{500}, 0.0f},
      {{}, 0.0f},
      // Keys in one millisecond give no time to divide by.
      {{700, 700, 700}, 0.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(WordSpeedOfLog(LogOfTimes(c.times)), c.speed) << c.times.size();
}

class WordBoxLook : public WordBoxTest {
 protected:
  // A box coloured by its owner's depth rather than a fixed class.
  ColliObjTask& DepthColouredTarget(float z) {
    ColliObjTask& target = AddTarget("かさ", "かさ");
    // Both the fixed-colour flag and the colour class have to go, or the depth would not decide
    // the colour.
    ClearWordBoxFlags(target.word_box_id, kBoxFixedColourClass | kBoxColourClassMask);
    target.view_position.z = z;
    return target;
  }
};

TEST_F(WordBoxLook, TheNearerTheOwnerTheHotterTheColour) {
  struct Case {
    float z;
    std::uint32_t colour;
  };
  // Depth is negative in front of the camera, so values closer to zero are nearer. The border at
  // -25 belongs to green: a hundredth further away the box is blue.
  const std::vector<Case> cases = {
      {-20.0f, 0xffff0000}, {-22.5f, 0xffffff00}, {-25.0f, 0xff00ff00}, {-25.01f, 0xff0000ff}};
  // Every target is added before the single frame runs, and targets_ keeps them in the order of
  // the cases, so index i pairs a box with its expectation.
  for (const Case& c : cases) DepthColouredTarget(c.z);
  Frame();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(BoxOf(*targets_[i]).target_colour, cases[i].colour) << cases[i].z;
  }
}

TEST_F(WordBoxLook, FarBoxesShrinkAndNearOnesGrowBack) {
  ColliObjTask& target = DepthColouredTarget(-30.0f);
  SingleWordBoxClass& box = BoxOf(target);
  // Sets full size by hand, so that the count of frames does not depend on the size the box was
  // made with.
  box.scale = 1.0f;
  Frames(29);
  // Going from 1.0 to 0.7 in 30 even steps takes 0.01 a frame, which leaves about 0.71 after 29.
  // The checks at frame 30 allow for the rounding that adds up; the later ones expect the exact
  // limit, because the size is held there.
  EXPECT_GT(box.scale, 0.705f);
  Frame();
  EXPECT_NEAR(box.scale, 0.7f, 1e-5f) << "30 frames from full size";
  Frames(5);
  EXPECT_FLOAT_EQ(box.scale, 0.7f) << "and no smaller";
  target.view_position.z = -10.0f;
  Frames(30);
  EXPECT_NEAR(box.scale, 1.0f, 1e-5f);
  Frame();
  EXPECT_FLOAT_EQ(box.scale, 1.0f) << "and no bigger";
}

TEST_F(WordBoxLook, AFlashingBoxTurnsRedThenBlinksRedAndYellow) {
  // Without the opening the box's frame count runs on undisturbed.
  ColliObjTask& target = AddTarget("かさ", "かさ", kBoxSkipOpening);
  SetWordBoxColourMode(target.word_box_id, kColourRedFlashing);
  SingleWordBoxClass& box = BoxOf(target);
  // Lets the turn to red finish first, so that the ten frames sampled below contain nothing but
  // the blinking.
  Frames(16);
  std::vector<std::uint32_t> colours;
  for (int frame = 0; frame < 10; ++frame) {
    Frame();
    colours.push_back(box.colour);
  }
  // Only the totals are checked, five frames of each colour, so the test does not depend on where
  // in its cycle the blink starts.
  int red = 0;
  for (std::uint32_t colour : colours) red += colour == 0xffff0000 ? 1 : 0;
  EXPECT_EQ(red, 5);
  EXPECT_EQ(std::count(colours.begin(), colours.end(), 0xffffff00u), 5);
}

TEST_F(WordBoxLook, BlueWordsAreCyanOnStage61) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  target.judges.For(0)->attributes = 0x400;
  Frame();
  EXPECT_EQ(BoxOf(target).text_colour, 0xff0000ffu);
  // The text colour is worked out again each frame, so a box that already exists follows the
  // change of stage.
  SetStageNumber(61);
  Frame();
  EXPECT_EQ(BoxOf(target).text_colour, 0xff01ffffu);
}

TEST_F(WordBoxLook, ABoxWithoutItsOpeningIsShownOnItsSecondFrame) {
  ColliObjTask& target = AddTarget("かさ", "かさ", kBoxSkipOpening);
  Frame();
  EXPECT_EQ(BoxOf(target).state, kBoxShownFirst);
  // The word's timer starts with the first shown state, one frame before the box reaches
  // kBoxShown.
  EXPECT_NE(target.judges.For(0)->key_log.shown_time, 0);
  Frame();
  EXPECT_EQ(BoxOf(target).state, kBoxShown);
}

TEST_F(WordBoxLook, ABoxWhoseOwnerIsBehindTheCameraStandsStill) {
  ColliObjTask& target = AddTarget("かさ", "かさ", kBoxSkipOpening);
  SingleWordBoxClass& box = BoxOf(target);
  Frame();
  // A lock count loses one per updated frame, which makes it a second witness, beside the state,
  // that no update ran.
  box.lock[0] = 10;
  const WordBoxRect rect = box.rect;
  // A depth of -0.5 already counts as behind the camera. x and y change as well, so a box that
  // still followed its owner would visibly move.
  target.view_position = {5.0f, 5.0f, -0.5f};
  Frames(3);
  EXPECT_EQ(box.rect, rect);
  EXPECT_EQ(box.state, kBoxShownFirst);
  EXPECT_EQ(box.lock[0], 10);
  target.view_position.z = -30.0f;
  Frame();
  EXPECT_EQ(box.state, kBoxShown);
  // One step down from 10: the three frames spent standing still took nothing off the lock.
  EXPECT_EQ(box.lock[0], 9);
}

TEST_F(WordBoxLook, ABoxStandingStillBehindTheCameraKeepsTheOthersClear) {
  sides_.states[1] = 9;
  // The other box is made first, so it would be placed first.
  ColliObjTask& other = AddTarget("かさ", "かさ", kBoxSkipOpening);
  ColliObjTask& behind = AddTarget("すし", "すし", kBoxSkipOpening);
  other.view_position.x = 12.0f;  // well apart on the screen
  Frame();
  // Taken while the two boxes are far apart, so it is a place that no other box has influenced.
  const WordBoxRect still = BoxOf(behind).rect;
  behind.view_position.z = -0.5f;
  // The other target comes to where the still box stands; that box takes its
  // place first and pushes the other's box clear.
  other.view_position = {0.0f, 0.0f, -30.0f};
  // Boxes glide instead of jumping, so the pushed one gets 60 frames to settle.
  for (int frame = 0; frame < 60; ++frame) Frame();
  const WordBoxRect moved = BoxOf(other).rect;
  EXPECT_EQ(BoxOf(behind).rect, still);
  // The extent shared by the two boxes in each direction; it is negative when they lie apart.
  const int across = std::min(still.x1, moved.x1) - std::max(still.x0, moved.x0);
  const int down = std::min(still.y1, moved.y1) - std::max(still.y0, moved.y0);
  // Boxes may overlap a little at their edges, so a shared strip of up to 16 pixels in either
  // direction still counts as clear.
  EXPECT_TRUE(across <= 16 || down <= 16) << across << " x " << down;
}

TEST_F(WordBoxLook, BoxesOfTargetsInOnePlaceAreSetApart) {
  sides_.states[1] = 9;  // one spelling line: the boxes are wider than high
  ColliObjTask& first = AddTarget("かさ", "かさ");
  ColliObjTask& second = AddTarget("すし", "すし");
  Frame();
  const WordBoxRect a = BoxOf(first).rect;
  const WordBoxRect b = BoxOf(second).rect;
  // The expected direction depends on this shape, so the test stops if the boxes are not wider
  // than high.
  ASSERT_LT(a.Height(), a.Width());
  EXPECT_EQ(a.x0, b.x0);
  // The second box's top edge lies 7 pixels above the first one's bottom edge.
  EXPECT_EQ(b.y0 - a.y0, a.Height() - 7) << "the second goes below, overlapping by the insets";
}

TEST_F(WordBoxLook, ABoxGlidesAfterItsMovingOwner) {
  // The user data is shared beyond this test, so the setting is kept here and put back at the end.
  const std::uint8_t kept = GetUserData().word_box_distance;
  GetUserData().word_box_distance = 4;
  ColliObjTask& target = AddTarget("かさ", "かさ");
  SingleWordBoxClass& box = BoxOf(target);
  Frame();
  const int start = box.CentreX();
  // 30 pixels further right on the screen at this depth.
  target.view_position.x = -30.0f * target.view_position.z / 640.0f;
  Frame();
  EXPECT_EQ(box.CentreX() - start, 10) << "a third of the way with the fastest setting";
  GetUserData().word_box_distance = kept;
}

TEST_F(WordBoxLook, SettingTheStateItIsInChangesNothing) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  SingleWordBoxClass& box = BoxOf(target);
  Frames(5);
  // The box is still opening after five frames, so this asks for the state it already has; the
  // count would start again if that were treated as a change.
  box.SetState(kBoxOpening);
  EXPECT_EQ(box.frames, 5);
}

TEST_F(WordBoxLook, ReactionsReplaceTheirSidesAnimation) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  SingleWordBoxClass& box = BoxOf(target);
  box.React(kReactCorrect, 0);
  EXPECT_EQ(box.animes.CountKind(kAnimeKeyFlash), 0) << "nothing typed yet";
  // Two misses on side 0 and one on side 1 must leave two flashes, not three: a new one replaces
  // the old one of its own side only.
  box.React(kReactMiss, 0);
  box.React(kReactMiss, 0);
  box.React(kReactMiss, 1);
  EXPECT_EQ(box.animes.CountKind(kAnimeMissFlash), 2) << "one per side";
  box.React(kReactTarget, 1);
  box.React(kReactTarget, 1);
  EXPECT_EQ(box.animes.CountKind(kAnimeTarget), 1);
}

}  // namespace
}  // namespace kwal::testing
