// The modes' clock and knock-down tally over the stage's play time and the
// sides' damage counts, with the sheet quads they draw recorded.

#include "stage/mode_display/mode_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/pause/game_state_stack.h"
#include "gamestate/sound_sink.h"
#include "gamestate/stage_number.h"
#include "stage/mode_display/mode_counters.h"
#include "stage/mode_display/mode_tally.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "support/sheet_draw_recorder.h"

namespace kwal {
namespace {

class SoundKeys : public SoundSink {
 public:
  void PlaySe(std::int32_t key) override { keys.push_back(key); }
  std::vector<std::int32_t> keys;
};

// Clock and tally both find hits by comparing a side's damage_count with the number they have
// already seen, so both counts start at 0. The last clock's record is cleared as well, or Restore
// could pick up the time of an earlier test.
class ModeClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameStateStack();
    GetStagePlayGlobals() = StagePlayGlobals{};
    GetSideRecord(0).damage_count = 0;
    GetSideRecord(1).damage_count = 0;
    GetLastClockRecord() = LastClockRecord{};
    draws_.Start();
    SetSoundSink(&sound_);
  }
  void TearDown() override {
    SetSoundSink(nullptr);
    draws_.Stop();
    SetStageNumber(0);
  }
  // One frame of play: the stage's play time, then the clock.
  void Frame(ModeClock& clock) {
    // The clock reads the stage's play time, so that has to advance first. Tests that call Step
    // alone check hits without letting time pass.
    ++GetStagePlayGlobals().play_frames;
    clock.Step();
  }

  testing::SheetDrawRecorder draws_;
  SoundKeys sound_;
};

TEST_F(ModeClockTest, AHitCostsFiveSecondsAndShowsThePenaltyFor300Frames) {
  ModeClock clock;
  clock.Init(600, 300, 0);
  Frame(clock);
  EXPECT_EQ(clock.Remaining(), 599);
  ++GetSideRecord(0).damage_count;
  Frame(clock);
  // Limits and penalties are in frames, sixty to the second: two frames have passed and the hit
  // took 300, which leaves 298.
  EXPECT_EQ(clock.Remaining(), 600 - 2 - 300);
  EXPECT_EQ(clock.last_added, 300);
  EXPECT_EQ(clock.add_flash, 300);
  // The hit's own frame takes nothing off the flash, so 299 more frames leave 1. By now 301 frames
  // and the penalty of 300 exceed the limit of 600, and the remaining time is held at 0 instead of
  // going negative.
  for (int frame = 0; frame < 299; ++frame) Frame(clock);
  EXPECT_EQ(clock.add_flash, 1);
  Frame(clock);
  EXPECT_EQ(clock.add_flash, 0);
  EXPECT_EQ(clock.Remaining(), 0);
  // Later frames leave it at 0.
  Frame(clock);
  EXPECT_EQ(clock.Remaining(), 0);
}

TEST_F(ModeClockTest, TheTickPlaysAsTheRemainingSecondsBecomeThreeTwoOneAndZero) {
  ModeClock clock;
  clock.Init(300, 0, 0);
  std::vector<int> ticked_at;
  // The end is included so that one draw happens with no time left. Drawing comes before the step,
  // so the first draw sees the full 300 frames.
  for (int frame = 0; frame <= 300; ++frame) {
    // Draw plays the tick, not Step, so a sound list that grew across this one call marks the
    // frame of a tick.
    const std::size_t before = sound_.keys.size();
    clock.Draw(400.0f, 20.0f, 0);
    if (sound_.keys.size() > before) ticked_at.push_back(clock.shown_second);
    Frame(clock);
  }
  EXPECT_EQ(ticked_at, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(ModeClockTest, HitsOfBothSidesInOneFrameAreChargedOnTwoFramesSideZeroFirst) {
  ModeClock clock;
  clock.Init(6000, 60, 0);
  ++GetSideRecord(0).damage_count;
  ++GetSideRecord(1).damage_count;
  // A step charges one hit at most, so side 1's hit waits for the next step and is not lost.
  clock.Step();
  EXPECT_EQ(clock.hit_seen[0], 1);
  EXPECT_EQ(clock.hit_seen[1], 0);
  EXPECT_EQ(clock.added, 60);
  clock.Step();
  EXPECT_EQ(clock.hit_seen[1], 1);
  EXPECT_EQ(clock.added, 120);
  // Nothing is counted while the game is paused.
  PushGameState(1);
  // The hit reaches the side's record, but a step during the pause leaves the charged total alone.
  ++GetSideRecord(0).damage_count;
  clock.Step();
  EXPECT_EQ(clock.added, 120);
  PopGameState();
}

TEST_F(ModeClockTest, FreezeAndUnfreezeLeaveOutThePausedInterval) {
  ModeClock clock;
  // A limit of 0 means there is none, and Remaining then answers -1. The 100 is the elapsed time
  // at which IsOver becomes true.
  clock.Init(0, 0, 100);
  for (int frame = 0; frame < 40; ++frame) Frame(clock);
  clock.Freeze();
  for (int frame = 0; frame < 25; ++frame) Frame(clock);
  EXPECT_EQ(clock.Elapsed(), 40);
  clock.Unfreeze();
  // Unfreeze turns the stage's own play time back, from 65 frames to the 40 at which the clock was
  // frozen, so other readers of play_frames see the change too.
  EXPECT_EQ(GetStagePlayGlobals().play_frames, 40);
  EXPECT_EQ(clock.Remaining(), -1);
  clock.Credit(10);
  EXPECT_EQ(clock.Elapsed(), 30);
  EXPECT_FALSE(clock.IsOver());
  // The credit of 10 brought the elapsed time down to 30, so 70 more frames reach 100 exactly.
  for (int frame = 0; frame < 70; ++frame) Frame(clock);
  EXPECT_TRUE(clock.IsOver());
  clock.Stop();
  const std::int32_t stopped = clock.stopped_time;
  Frame(clock);
  // A second Stop keeps the first time, although a frame has passed in between.
  clock.Stop();
  EXPECT_EQ(clock.stopped_time, stopped);
}

TEST_F(ModeClockTest, ARestartedModeContinuesTheLastClocksTime) {
  {
    ModeClock clock;
    clock.Init(0, 0, 0);
    for (int frame = 0; frame < 50; ++frame) Frame(clock);
    clock.AddTime(120);
    clock.Credit(30);
  }
  // Starts the stage's play time again, as a restart does; the restored clock must reach 140 from
  // the record and not from this count.
  GetStagePlayGlobals().play_frames = 0;
  ModeClock again;
  again.Restore();
  EXPECT_EQ(again.Elapsed(), 50 + 120 - 30);
}

// The argument is the number of flash frames left. An even fifteenth gives no colour and an odd
// one gives red; below 60 the alpha is the count x 255 / 60, cut to a whole number. 60 itself is
// 60 / 15 = 4, even, so it is still blank.
TEST(TimeChangeColour, BlinksEveryFifteenFramesThenFades) {
  EXPECT_EQ(TimeChangeColour(300), 0u);          // 300 / 15 = 20, even
  EXPECT_EQ(TimeChangeColour(299), 0xffff0000u);  // 19, odd
  EXPECT_EQ(TimeChangeColour(60), 0u);
  EXPECT_EQ(TimeChangeColour(59), 0xfaff0000u);   // 59 x 255 / 60 = 250
  EXPECT_EQ(TimeChangeColour(0), 0u);
}

TEST_F(ModeClockTest, ATallyPenaltyIsNotChargedToASideWithoutKnockDowns) {
  ModeTally tally;
  tally.Init(10, 2);
  tally.CountKill(1);
  tally.CountKill(1);
  tally.CountKill(1);
  ++GetSideRecord(0).damage_count;
  ++GetSideRecord(1).damage_count;
  // The hit is marked as seen even though nothing is charged, so knock-downs made later by this
  // side will not pay for it.
  tally.Step();  // side 0 has none to lose
  EXPECT_EQ(tally.consumed[0], 0);
  EXPECT_EQ(tally.flash[0], 0);
  EXPECT_EQ(tally.hit_seen[0], 1);
  tally.Step();
  // Side 1 had three knock-downs and lost two, and only the net one counts towards the quota: 10 -
  // 1 = 9.
  EXPECT_EQ(tally.Net(1), 1);
  EXPECT_EQ(tally.flash[1], 300);
  EXPECT_EQ(tally.last_penalty[1], 2);
  EXPECT_EQ(tally.TotalNet(), 1);
  EXPECT_EQ(tally.Remaining(), 9);
  // A penalty larger than the kills leaves the net at 0.
  tally.Penalise(1, 5);
  // One is left and five are taken; the net stops at 0.
  EXPECT_EQ(tally.Net(1), 0);
}

TEST_F(ModeClockTest, TheTallyShowsTheRemainderOrOnTheSurvivalStageThePenalty) {
  ModeTally tally;
  tally.Init(25, 1);
  tally.CountKill(0);
  SetStageNumber(21);
  tally.Draw();
  EXPECT_EQ(draws_.SpritesOf("survival_remainder.dds").size(), 1u);
  // 25 less one knock-down is 24, drawn as one texture per digit.
  EXPECT_FALSE(draws_.SpritesOf("survival_brain_time_2.dds").empty());  // 24
  EXPECT_FALSE(draws_.SpritesOf("survival_brain_time_4.dds").empty());
  draws_.Clear();
  SetStageNumber(20);
  tally.Penalise(0, 1);
  // Set after Penalise so that the drawing sees this value: 59 falls in the fade and gives the
  // alpha 0xfa, as in TimeChangeColour.
  tally.flash[0] = 59;
  tally.Draw();
  const auto minus = draws_.SpritesOf("survival_brain_penalty_minus.dds");
  ASSERT_EQ(minus.size(), 1u);
  EXPECT_EQ(minus[0].x, 150.0f);
  EXPECT_EQ(minus[0].y, 420.0f);
  EXPECT_EQ(minus[0].argb, 0xfaff0000u);
  EXPECT_EQ(draws_.SpritesOf("survival_brain_penalty_no1.dds").size(), 1u);
}

TEST_F(ModeClockTest, TheTalliesStandUnderTheClockWithoutTouchingIt) {
  // The clock drawn as the drills draw it; each tally (the remainder of a
  // quota drill, the hundred-kill drill's knock-down count) keeps to the
  // line below it.
  struct Case {
    int stage;
    std::int32_t quota;
    int limit_seconds;
  };
  // The stages cover a quota without a time limit, a quota with one, and a plain count without a
  // quota.
  const Case cases[] = {{24, 10, 0}, {30, 30, 600}, {33, 0, 0}};
  for (const Case& c : cases) {
    SetStageNumber(c.stage);
    ModeClock clock;
    clock.Init(c.limit_seconds * 60, 0, 0);
    // 61 seconds pass, so a clock counting up shows a minute, and the one limited to 600 seconds
    // still has 539 left.
    for (int frame = 0; frame < 61 * 60; ++frame) Frame(clock);  // minutes shown
    ModeTally tally;
    tally.Init(c.quota, 0);
    // Twelve makes the plain count two digits wide.
    for (int kill = 0; kill < 12; ++kill) tally.CountKill(0);
    draws_.Clear();
    clock.Draw(238.0f, 20.0f, 0);
    const std::vector<testing::RecordedSprite> clock_parts = draws_.sprites;
    draws_.Clear();
    tally.Draw();
    const std::vector<testing::RecordedSprite> tally_parts = draws_.sprites;
    ASSERT_FALSE(clock_parts.empty()) << c.stage;
    // Without these two checks, an empty recording would let the loops below pass with nothing
    // compared.
    ASSERT_GE(tally_parts.size(), 2u) << c.stage;
    for (const testing::RecordedSprite& part : tally_parts) {
      for (const testing::RecordedSprite& hand : clock_parts) {
        // Two rectangles are apart when one lies wholly beside, above or below the other. Edges
        // that just meet count as apart.
        const bool apart = part.x >= hand.x + hand.w || hand.x >= part.x + part.w || part.y >= hand.y + hand.h ||
                           hand.y >= part.y + part.h;
        EXPECT_TRUE(apart) << "stage " << c.stage << ": " << part.texture << " at (" << part.x << ", " << part.y
                           << ") over " << hand.texture << " at (" << hand.x << ", " << hand.y << ")";
      }
    }
  }
}

TEST_F(ModeClockTest, TheQuestionsLeftShowTwoDigitsOrTheLastQuestionMark) {
  QuestionCounter questions;
  questions.SetQuestions(5);
  questions.Answer(true);
  // A wrong answer uses up a question like a right one and is remembered as a miss, so two of the
  // five are gone.
  questions.Answer(false);
  EXPECT_EQ(questions.Answered(), 2);
  EXPECT_TRUE(questions.AnyMissed());
  EXPECT_FALSE(questions.IsDone());
  questions.Draw(0.0f, 0.0f, 0.0001f);  // 3 left: "0" then "3"
  const auto label = draws_.SpritesOf("survival_brain_character_question.dds");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].x, 472.0f);
  const auto tens = draws_.SpritesOf("survival_brain_question_no_0.dds");
  ASSERT_EQ(tens.size(), 1u);
  EXPECT_EQ(tens[0].x, 537.0f);
  EXPECT_EQ(draws_.SpritesOf("survival_brain_question_no_3.dds").size(), 1u);
  draws_.Clear();
  questions.Answer(true);
  questions.Answer(true);
  // For the last question a label of its own takes the place of the digits.
  questions.Draw(0.0f, 0.0f, 0.0001f);  // 1 left
  EXPECT_EQ(draws_.SpritesOf("survival_brain_character_last.dds").size(), 1u);
  EXPECT_TRUE(draws_.SpritesOf("survival_brain_question_no_1.dds").empty());
}

TEST_F(ModeClockTest, TheScorePanelsPointsGoToTheSidesScoresAtItsEnd) {
  GetSideRecord(0).score = 100;
  GetSideRecord(1).score = 0;
  {
    ModeScorePanel panel;
    panel.Add(0, 30);
    panel.Add(1, 7);
    // Score gives 30 and not the sum 37. The sides' records stay untouched until the panel is
    // destroyed, which is when each side receives its own points.
    EXPECT_EQ(panel.Score(), 30);
    EXPECT_EQ(GetSideRecord(0).score, 100);
  }
  EXPECT_EQ(GetSideRecord(0).score, 130);
  EXPECT_EQ(GetSideRecord(1).score, 7);
}

}  // namespace
}  // namespace kwal
