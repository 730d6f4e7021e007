// The word quiz's stage rules: parameters, the clear conditions during and
// after play, the unlock bits, box colours by time, the end message, the
// scene it leaves for, the result's clear lines and the word-group pick.
#include "modes/brain_shock/brain_shock_rules.h"

#include <gtest/gtest.h>

#include "app/scenes/scene_types.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"

namespace kwal {
namespace {

// Runs the quiz's rules on hand-made input, mostly values at a limit and one step beside it.
// Finished builds the facts of a completed play, which the condition checks and the unlock setter
// share; its time is in frames, at the default rate of 60 a second. The other rules take a stage
// number or a few plain values. Only the unlock tests touch kept state, the progress flags of the
// selected player slot, and so only they need a fixture.
BrainPlayFacts Finished(std::int32_t final_time, std::int32_t points = 0, bool all_correct = false) {
  BrainPlayFacts facts;
  facts.quiz_play = true;
  facts.finished = true;
  facts.final_time = final_time;
  facts.points = points;
  facts.all_correct = all_correct;
  return facts;
}

TEST(BrainShockRules, StageParametersCoverOnlyTheQuizStages) {
  EXPECT_EQ(FindBrainStageParams(52), nullptr);
  EXPECT_EQ(FindBrainStageParams(63), nullptr);
  // Stages outside 53 to 62 give null, so the result has to be checked before it is used.
  ASSERT_NE(FindBrainStageParams(53), nullptr);
  EXPECT_STREQ(FindBrainStageParams(53)->word_file, "brain_01_01");
  EXPECT_EQ(FindBrainStageParams(61)->caption_ids, (std::array<std::int8_t, 4>{12, 13, 14, 15}));
  EXPECT_EQ(FindBrainStageParams(56)->hook, BrainWordHook::kList);
  EXPECT_EQ(FindBrainStageParams(62)->answer_seconds, 2);
}

TEST(BrainShockRules, QuestionTotals) {
  struct Case {
    int stage;
    bool typing_test;
    int total;
  };
  // The typing test shortens stage 62 from ten questions to five but leaves stage 53 at ten. An
  // unknown stage has no questions.
  constexpr Case kCases[] = {{53, false, 10}, {56, false, 3}, {58, false, 1}, {62, false, 10},
                             {62, true, 5},   {53, true, 10}, {70, false, 0}};
  for (const Case& c : kCases) EXPECT_EQ(BrainQuestionTotal(c.stage, c.typing_test), c.total) << c.stage;
}

TEST(BrainShockRules, ConditionsDuringAndAfterPlay) {
  struct Case {
    BrainCondition condition;
    BrainPlayFacts facts;
    bool failed;
    bool met;
  };
  BrainPlayFacts running;
  running.quiz_play = true;
  // 1799 frames, the last one under 30 seconds; the next frame fails the condition.
  running.elapsed = 30 * 60 - 1;
  BrainPlayFacts running_over = running;
  running_over.elapsed = 30 * 60;
  // Ten frames would easily meet the 75 second limit, so only the cleared flag can make this case
  // fail.
  BrainPlayFacts not_quiz = Finished(10);
  not_quiz.quiz_play = false;
  const Case kCases[] = {
      // Before the end the elapsed time counts; nothing is met yet.
      {kBrainUnder30s, running, false, false},
      {kBrainUnder30s, running_over, true, false},
      // After the end the final time, below the limit.
      {kBrainUnder30s, Finished(30 * 60 - 1), false, true},
      {kBrainUnder30s, Finished(30 * 60), true, false},
      {kBrainUnder75s, Finished(75 * 60 - 1), false, true},
      {kBrainPoints10000, Finished(0, 10000), false, true},
      {kBrainPoints10000, Finished(0, 9999), true, false},
      {kBrainAllCorrect, Finished(0, 0, true), false, true},
      {kBrainAllCorrect, Finished(0, 0, false), true, false},
      // Without side 0's quiz flag every condition has failed.
      {kBrainUnder75s, not_quiz, true, false},
  };
  // Failed and met are not opposites: during play both can be false, so neither may be worked out
  // by negating the other.
  for (const Case& c : kCases) {
    EXPECT_EQ(IsBrainConditionFailed(c.condition, c.facts), c.failed) << int{c.condition};
    EXPECT_EQ(IsBrainConditionMet(c.condition, c.facts), c.met) << int{c.condition};
  }
  // 1500 frames are exactly 30 seconds at 50 a second and fail. At 60 a second they would be 25
  // seconds and pass, so the limit has to follow the rate.
  BrainPlayFacts fifty_hz = Finished(30 * 50);
  fifty_hz.frames_per_second = 50;
  EXPECT_TRUE(IsBrainConditionFailed(kBrainUnder30s, fifty_hz));
}

class BrainUnlockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSlotPlayerData(1);
    // SetBrainUnlocks takes no slot, so slot 1 has to be the selected one for QuizByte to see its
    // bits.
    SelectPlayerSlot(1);
  }
  void TearDown() override {
    ResetSlotPlayerData(1);
    // The selection outlives the test, so it goes back to slot 0 for the tests that follow.
    SelectPlayerSlot(0);
  }
  // Each level has eight bytes from 432 on and the bits are in the first: level 3, stage 56, reads
  // byte 456.
  std::uint8_t QuizByte(int level) { return GetProgressFlags(1)[432 + 8 * level]; }
};

TEST_F(BrainUnlockTest, SetsThreeBitsOnlyWhenTheStageConditionIsMet) {
  // Just under 75 seconds is enough here, although the result's clear line for stage 53 is 30000
  // ms. The two limits are separate, and this call applies only the first.
  EXPECT_TRUE(SetBrainUnlocks(53, Finished(75 * 60 - 1)));
  EXPECT_EQ(QuizByte(0), 0x07);
  // Stage 54 asks for under 60 seconds.
  EXPECT_FALSE(SetBrainUnlocks(54, Finished(60 * 60)));
  EXPECT_EQ(QuizByte(1), 0x00);
  // A points stage ignores the time: 99999 frames don't stop 10000 points from unlocking.
  EXPECT_TRUE(SetBrainUnlocks(56, Finished(99999, 10000)));
  EXPECT_EQ(QuizByte(3), 0x07);
  // Stage 57 asks for all answers correct, so 500 points don't help.
  EXPECT_FALSE(SetBrainUnlocks(57, Finished(0, 500, false)));
  EXPECT_EQ(QuizByte(4), 0x00);
  EXPECT_FALSE(SetBrainUnlocks(63, Finished(0, 99999, true)));
}

TEST(BrainShockRules, ColourGroupsByTimeLeft) {
  struct Case {
    int stage;
    bool viewing;
    int seconds;
    int group;
  };
  // Thresholds depend on the stage, and stage 56 has a shorter scale while viewing: 9 seconds left
  // give 0x40 when answering but 0x10 when viewing. Stage 62 reaches 0x50 only at 0 seconds, and
  // stage 61 gives 0 here even with 30 left.
  constexpr Case kCases[] = {
      {53, false, 20, 0x10}, {53, false, 19, 0x20}, {59, false, 10, 0x30}, {60, false, 5, 0x40},
      {55, false, 4, 0x50},  {57, false, 30, 0x10}, {58, false, 29, 0x20}, {56, false, 9, 0x40},
      {56, true, 9, 0x10},   {56, true, 7, 0x20},   {56, true, 3, 0x40},   {56, true, 2, 0x50},
      {62, false, 1, 0x40},  {62, false, 0, 0x50},  {61, false, 30, 0},
  };
  for (const Case& c : kCases) EXPECT_EQ(BrainColourGroup(c.stage, c.viewing, c.seconds), c.group) << c.stage;
}

TEST(BrainShockRules, EndMessageAndWhereTheModeLeaves) {
  struct Case {
    bool failed;
    bool clock_over;
    bool typing_test;
    int picture;
    float x;
  };
  // A clock that ran out changes both the picture and the x, from 96 to 148. The typing test then
  // swaps picture 5 for 9 at the same place.
  constexpr Case kCases[] = {
      {false, false, false, 8, 96.0f},
      {true, false, false, 6, 96.0f},
      {true, true, false, 5, 148.0f},
      {true, true, true, 9, 148.0f},
  };
  for (const Case& c : kCases) {
    const BrainEndMessage message = ChooseBrainEndMessage(c.failed, c.clock_over, c.typing_test);
    EXPECT_EQ(message.picture, c.picture);
    EXPECT_EQ(message.x, c.x);
    EXPECT_EQ(message.y, 200.0f);
  }
  EXPECT_EQ(BrainLeaveScene(true), kScenePlayerCreate);
  // Neither the typing test nor a mode select to return to still leaves.
  EXPECT_EQ(BrainLeaveScene(false), kScenePlayerModeSelect);
}

TEST(BrainShockRules, ResultClearLines) {
  struct Case {
    int stage;
    std::int32_t value;
    bool cleared;
  };
  // A value exactly on the line clears, so 30000 ms passes and 30001 doesn't. The play conditions
  // above differ: a time equal to their limit fails.
  constexpr Case kCases[] = {
      {53, 30000, true}, {53, 30001, false}, {62, 29999, true}, {56, 10000, true}, {56, 9999, false},
      {57, 100, true},   {57, 99, false},    {58, 150, true},   {58, 149, false},
  };
  for (const Case& c : kCases) EXPECT_EQ(IsBrainResultCleared(c.stage, c.value), c.cleared) << c.stage;
}

TEST(BrainShockRules, WordGroupPickSurvivesShortLists) {
  // The pick is the index of a group's first word. Index 4 in a list of 8 still leaves four words,
  // 4 to 7.
  EXPECT_EQ(PickBrainWordGroup(7, 12), 4);
  EXPECT_EQ(PickBrainWordGroup(5, 8), 4);
  // With fewer than four words there is no whole group and the pick falls back to 0. An empty list
  // gives 0 too, so a caller can't take the index as proof of a word.
  for (int count : {0, 1, 3}) EXPECT_EQ(PickBrainWordGroup(12345, count), 0) << count;
}

}  // namespace
}  // namespace kwal
