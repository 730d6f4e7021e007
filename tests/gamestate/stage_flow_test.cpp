/*
 * Checks what happens to shared game state when a stage starts, when a mode enters or leaves its
 * stage, and when the scene changes. The tests first put unusual values into the user record, mode
 * values and hook slots, make one call, then compare the records and the ordered list of calls
 * that host_ collected. The order in that list is part of what is checked.
 */
#include "gamestate/stage_flow.h"

#include <gtest/gtest.h>

#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/hook_slots.h"
#include "gamestate/play_kind.h"
#include "gamestate/record_fixture.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

using StageFlowTest = test::RecordServicesTest;
using Calls = std::vector<std::string>;

// CountModeHook and StrayKey both add to this counter, so a test must zero it before it can tell
// which one ran.
int g_mode_hook_runs = 0;
void CountModeHook() { ++g_mode_hook_runs; }
std::int32_t AnswerSeven(std::int32_t, std::int32_t, std::int32_t) { return 7; }
void StrayKey(int, int) { ++g_mode_hook_runs; }

TEST_F(StageFlowTest, StageStartResetsWordSelectionHooksAndPlayFlags) {
  SetStageNumber(3);
  GetUserData().model_substitution[0].replacement_bank = 99;
  SetModeHook1(CountModeHook);
  // Slots 3 and 4 lie on either side of the boundary: a stage start clears the first and leaves
  // the second.
  SetEventHook(AnswerSeven, 3);
  SetEventHook(AnswerSeven, 4);
  SetStrayKeyHook(StrayKey);
  SetPlayTimingFlag(false);

  ResetStageState();

  EXPECT_EQ(GetUserData().model_substitution[0].replacement_bank, 49);
  EXPECT_EQ(host_.calls, (Calls{"ResetStageItems", "PickIndex -1", "Genre 7", "Category 61", "SelectFlags 0",
                                "ResetWordModeLists", "NormalWordMode", "NormalWordMode", "NormalWordMode",
                                "NormalWordMode", "ResetWordModeCandidates", "ClearSidePlayFlag 0",
                                "ClearSidePlayFlag 1"}));
  g_mode_hook_runs = 0;
  // Running the cleared slot must do nothing, so the count stays 0 and the 1 seen later comes from
  // the stray-key hook.
  RunModeHook1();
  EXPECT_EQ(g_mode_hook_runs, 0);
  // A cleared event hook answers 0 instead of the 7 that AnswerSeven would give.
  EXPECT_EQ(CallEventHook(3, 0, 0, 0), 0);
  EXPECT_EQ(CallEventHook(4, 0, 0, 0), 7) << "event hooks from 4 on stay";
  RunStrayKeyHook(0, 'a');
  EXPECT_EQ(g_mode_hook_runs, 1) << "the stray-key hook stays";
  EXPECT_TRUE(IsPlayTimingOn());
}

TEST_F(StageFlowTest, TheLessonPracticeStageKeepsItsGenre) {
  SetStageNumber(70);
  ResetStageState();
  // Stage 3 makes this call once in the test above; for stage 70 it must be absent.
  EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "Genre 7"), 0);
}

TEST_F(StageFlowTest, StageStartDifficulty) {
  struct Case {
    std::int16_t stage;
    std::int32_t mode_difficulty;
    std::uint8_t difficulty;
  };
  // Without a special rule the result is game_rules[0], here 4. Stage 53 has the mode flag at 1
  // and still gets 2, so the fixed level of such stages wins over the flag.
  constexpr Case kCases[] = {
      {3, 0, 4},   // the game rule
      {3, 1, 9},   // a mode selection's own difficulty is kept
      {18, 1, 9},  // the boss battle's chosen level
      {18, 2, 4},  // only the flag's value 1 keeps it
      {20, 0, 2},  // drills
      {36, 0, 2},  // missions
      {53, 1, 2},  // word quizzes
      {65, 0, 2},  // lessons
      {75, 0, 2},  // lesson courses
      {12, 0, 4},  // versus boss
  };
  for (const Case& c : kCases) {
    UserData& record = GetUserData();
    record.options.game_rules[0] = 4;
    // ResetStageState overwrites the difficulty, so 9 is put back for each case; a result of 9
    // then means that the value was kept.
    record.difficulty = 9;
    record.general_option_4 = 0;
    GetModeStageValues().mode_difficulty = c.mode_difficulty;
    SetStageNumber(c.stage);
    ResetStageState();
    EXPECT_EQ(record.difficulty, c.difficulty) << c.stage;
    EXPECT_EQ(record.general_option_4, 2);
  }
}

TEST_F(StageFlowTest, EnteringAndLeavingAModesStage) {
  ResetCredits();
  GetModeStageValues().play_counters[1] = 5;
  SetPlayKind(-1);  // the main menu: no play runs
  // The arguments end up as 3 credits, stage 36 and 4 lives for side 0.
  EnterModeStage(3, 36, 4);
  EXPECT_EQ(GetPlayKind(), 0);
  EXPECT_EQ(GetStageNumber(), 36);
  EXPECT_EQ(GetModeStageValues().stage_select, 1);
  EXPECT_EQ(GetModeStageValues().play_counters[1], 0);
  EXPECT_EQ(GetCreditStateRecord().counters[0], 3u);
  EXPECT_EQ(host_.calls, (Calls{"ResetPlayGlobals"}));
  EXPECT_EQ(host_.lives[0], 4);
  EXPECT_EQ(host_.side_state[0], 0);
  EXPECT_EQ(host_.requested_scenes, (std::vector<int>{kStagePlayScene}));

  // Leaving takes the scene to request, sets the state of both sides to 9 and drops the credits
  // granted on entry.
  LeaveModeStage(2);
  EXPECT_EQ(host_.side_state[0], 9);
  EXPECT_EQ(host_.side_state[1], 9);
  EXPECT_FALSE(HasCredits());
  EXPECT_EQ(host_.requested_scenes.back(), 2);
}

TEST_F(StageFlowTest, SceneChangeMarksThePhaseAndReleasesFinishedSounds) {
  MarkSceneChange();
  EXPECT_EQ(GetModeStageValues().play_phase, 2);
  EXPECT_EQ(sound_.releases, 1);
}

}  // namespace
}  // namespace kwal
