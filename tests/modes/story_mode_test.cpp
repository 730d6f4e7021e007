// The mode controller base and the story's chapter result on the task heap:
// the current-mode lookup, what a mode leaves behind when it dies, and the
// chapter result's ranks, records, pages and summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/random.h"
#include "engine/call_trace.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "game/wiring/net_wiring.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_data.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_task_fixture.h"
#include "modes/net/net_jobs.h"
#include "modes/story/story_ctrl_task.h"
#include "modes/story/story_result_task.h"
#include "modes/story/story_results.h"
#include "render2d/result_sheet.h"
#include "render2d/sheet_fixture.h"
#include "render2d/sheet_requests.h"
#include "stage/display/game_spr_disp.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/disp_elements.h"
#include "stage/mode_display/mode_clock.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"

namespace kwal::testing {
namespace {

bool g_decide = false;
bool Decide() { return g_decide; }

LocalTimeRecord FixedTime() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 14;
  return time;
}

class StoryModeTest : public ModeTaskTest {
 protected:
  void SetUp() override {
    StartModeTasks(&Decide, &FixedTime);
    ClearStoryResults();
    GetSideGlobals().playing_side_count = 1;
    PlayChapter(2, 1, 400000);
  }
  void TearDown() override { EndModeTasks(); }

  void PlayChapter(int chapter, int route, std::uint32_t score) {
    SetStageNumber(static_cast<std::int16_t>(chapter));
    StagePosition& position = GetStagePosition();
    position = StagePosition{};
    position.chapter_counter = static_cast<std::int16_t>(chapter);
    position.last_route = static_cast<std::int16_t>(route);
    position.played_route = static_cast<std::int16_t>(route);
    GetPlayerTypingStats(0).score = score;
    GetPlayerTypingStats(0).grade_counts[0] = 3;
    GetPlayerTypingStats(0).grade_counts[2] = 2;
  }
  StoryResultTask* Result() { return CreateTask<StoryResultTask>(list_, list_->prev, nullptr); }
  void Frame(bool decide = false) {
    g_decide = decide;
    RunTaskList(list_);
    g_decide = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

class OtherMode : public ModeCtrlTask {};

TEST_F(StoryModeTest, TheCurrentModeIsTheLiveControllerAndLeavesItsPointsAndClockBehind) {
  EXPECT_EQ(GetModeCarryRecord().current, nullptr);
  EXPECT_EQ(CurrentModeAs<StoryCtrlTask>(), nullptr);
  StoryCtrlTask* story = CreateTask<StoryCtrlTask>(list_, list_->prev, nullptr);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(CurrentModeAs<StoryCtrlTask>(), story);
  EXPECT_EQ(CurrentModeAs<OtherMode>(), nullptr);
  EXPECT_EQ(ResultSheet().reference_count(), 1);
  story->points.Add(0, 500);
  story->points.Add(1, 70);
  story->clock.AddTime(120);
  story->clock.Credit(20);
  GetSideRecord(0).score = 1000;
  EndTasks();
  EXPECT_EQ(GetModeCarryRecord().current, nullptr);
  EXPECT_EQ(GetSideRecord(0).score, 1500);
  EXPECT_EQ(GetSideRecord(1).score, 70);
  EXPECT_EQ(GetLastClockRecord().added, 120);
  EXPECT_EQ(GetLastClockRecord().credited, 20);
  EXPECT_EQ(ResultSheet().reference_count(), 0);
}

// The controller's clock, tally, counters and banners are the display
// code's own: each draws game-sheet pieces, and none is a stand-in.
TEST_F(StoryModeTest, TheControllersClockTallyCountersAndBannersDrawOnTheGameSheet) {
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view call) { stand_ins.emplace_back(call); });
  StoryCtrlTask* story = CreateTask<StoryCtrlTask>(list_, list_->prev, nullptr);
  ASSERT_NE(story, nullptr);
  ModeStartedFlag() = 1;
  story->clock.Init(600, 0, 0);
  story->tally.Init(10, 0);
  story->questions.SetQuestions(5);
  story->go.Ctrl();
  story->picture.Show(1, 64.0f, 176.0f, 0.0001f, 10, 1.0f);
  const struct {
    const char* what;
    std::function<void()> draw;
  } kDraws[] = {
      {"clock", [&] { story->clock.Draw(400.0f, 20.0f, 0); }},
      {"tally", [&] { story->tally.Draw(); }},
      {"questions", [&] { story->questions.Draw(0.0f, 0.0f, 0.0001f); }},
      {"points", [&] { story->points.Draw(); }},
      {"ready", [&] { story->ready.Disp(); }},
      {"go", [&] { story->go.Disp(); }},
      {"final message", [&] { story->picture.Disp(); }},
  };
  for (const auto& element : kDraws) {
    backend_.Clear();
    element.draw();
    EXPECT_FALSE(SpritesOf(".dds").empty()) << element.what;
    for (const DrawnSprite& sprite : sprites())
      EXPECT_NE(sprite.texture.find("kwal_spr_game_"), std::string::npos)
          << element.what << " " << sprite.texture;
  }
  ModeStartedFlag() = 0;
  SetCallTraceObserver({});
  EXPECT_TRUE(stand_ins.empty()) << stand_ins.front();
}

// The stage's in-game display (score, gauge, combo, item keys) stays off
// under a chapter result, by the play flag the result holds while shown.
TEST_F(StoryModeTest, TheInGameDisplayIsOffWhileAChapterResultIsShown) {
  GameFlags = 0;
  GetSideGlobals().play_style = kSide0Alone;
  CreateGameSprDispClass(list_);
  Frame();
  EXPECT_TRUE(IsHudDisplayOn());
  StoryResultTask* result = Result();
  ASSERT_NE(result, nullptr);
  Frame();
  EXPECT_FALSE(IsHudDisplayOn());
  EndTasks();
  EXPECT_EQ(GameFlags & 0x8u, 0u) << "the result's end lets the display on again";
  GetSideGlobals().play_style = kNobodyPlays;
}

TEST_F(StoryModeTest, TheResultEndsThePlayTiming) {
  SetPlayTimingFlag(true);
  ASSERT_NE(Result(), nullptr);
  EXPECT_FALSE(IsPlayTimingOn());
}

TEST_F(StoryModeTest, AChapterResultRanksTheScoreAndKeepsTheProfilesRecords) {
  StoryResultTask* result = Result();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->rank_row, 4);
  EXPECT_EQ(result->film, 3);
  EXPECT_EQ(result->sides[0].rank, 1);
  EXPECT_EQ(result->best_score, 400000);
  EXPECT_EQ(result->new_record, 1);
  EXPECT_EQ(result->value, 400000);
  ASSERT_EQ(result->history_count, 1);
  EXPECT_EQ(result->history[0].colour, 1);
  EXPECT_EQ(StoryRecordValue(GetStoryTopRecords(0, 4)[0]), 400000);
  ASSERT_NE(GetStoryHistoryEntry(0, 4, 0), nullptr);
  EXPECT_EQ(StoryRecordValue(*GetStoryHistoryEntry(0, 4, 0)), 400000);
  EXPECT_TRUE(GetStoryChapterFlag(2, 1));
  EXPECT_FALSE(GetStoryChapterFlag(2, 0));
  EXPECT_FALSE(IsTopStateBelow(2));  // play is frozen under the result
  EXPECT_EQ(GetResultFlags().display_mode, kDisplayModeResult);
}

// Each side that played gets the chapter's rank, which also becomes the
// outcome of the chapter's stage in its side record (the stage grade that
// the player rank is made of).
TEST_F(StoryModeTest, EverySideIsRankedAndTheRankIsTheStagesOutcome) {
  struct Case {
    bool guest;
    bool two_sides;
    std::uint32_t scores[2];
    std::int32_t ranks[2];
  };
  const Case cases[] = {
      {false, false, {400000, 0}, {1, kStageNotEntered}},
      {true, false, {160000, 0}, {4, kStageNotEntered}},
      {true, true, {490000, 1000}, {0, 5}},
  };
  for (const Case& c : cases) {
    if (c.guest) SelectGuestDefaults();
    GetSideGlobals().playing_side_count = c.two_sides ? 2 : 1;
    for (int side = 0; side < 2; ++side) {
      GetSideRecord(side).stage_statuses[2] = side == 1 && !c.two_sides ? kStageNotEntered : kStageEntered;
      GetPlayerTypingStats(side).score = c.scores[side];
    }
    StoryResultTask* result = Result();
    for (int side = 0; side < (c.two_sides ? 2 : 1); ++side) {
      EXPECT_EQ(result->sides[side].rank, c.ranks[side]) << c.scores[side];
    }
    for (int side = 0; side < 2; ++side) {
      EXPECT_EQ(GetSideRecord(side).stage_statuses[2], c.ranks[side]) << c.scores[side];
    }
    EndTasks();
    SelectPlayerSlot(0);
    GetSideGlobals().playing_side_count = 1;
  }
}

TEST_F(StoryModeTest, AChapterResultReadsTheRouteItWasPlayedOnNotTheOneChosenForTheNextChapter) {
  // The chapter begins on the route the last floor selection chose...
  GetStagePosition().played_route = 0;
  ASSERT_NE(CreateTask<StoryCtrlTask>(list_, list_->prev, nullptr), nullptr);
  EXPECT_EQ(GetStagePosition().played_route, 1);
  // ...and its own floor selection chooses the next chapter's before the
  // result.
  GetStagePosition().last_route = 0;
  StoryResultTask* result = Result();
  EXPECT_EQ(result->film, 3);
  EXPECT_EQ(result->rank_row, 4);
  EXPECT_TRUE(GetStoryChapterFlag(2, 1));
  EXPECT_FALSE(GetStoryChapterFlag(2, 0));
}

TEST_F(StoryModeTest, ALowerSecondPlayKeepsTheBestAndAddsADayToTheHistory) {
  Result();
  EndTasks();
  PlayChapter(2, 1, 300000);
  StoryResultTask* again = Result();
  EXPECT_EQ(again->best_score, 400000);
  EXPECT_EQ(again->new_record, 0);
  ASSERT_EQ(again->history_count, 2);
  EXPECT_EQ(again->history[0].value, 400000);
  EXPECT_EQ(again->history[1].value, 300000);
  EXPECT_EQ(again->history[1].colour, 1);  // the same day shares a colour
}

// A chapter's controller begins the chapter's own round: the typing record
// is empty again, while the items go on with the side. On a profile wearing
// the dustbin, some of the items used before come back into the free
// places, in the order they were used, and the list of used items empties.
TEST_F(StoryModeTest, AChapterBeginsItsOwnRoundAndTheDustbinBringsUsedItemsBack) {
  GetPlayerData(0).backpack_item = 9;
  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  stats.missed_word = 1;
  stats.damaged = 1;
  stats.perfect_streak = 4;
  stats.item_slots[0] = 33;
  const std::vector<int> used = {21, 22, 29, 30, 31, 32, 35, 21, 22, 29, 30, 31};
  for (int item : used) stats.used_items[stats.used_item_count++] = static_cast<std::uint16_t>(item);
  StdSrand(7);
  ASSERT_NE(CreateTask<StoryCtrlTask>(list_, list_->prev, nullptr), nullptr);

  EXPECT_EQ(stats.score, 0u);
  EXPECT_EQ(stats.perfect_streak, 0u);
  EXPECT_EQ(stats.missed_word, 0);
  EXPECT_EQ(stats.damaged, 0);
  EXPECT_EQ(stats.grade_counts[0], 0u);
  EXPECT_EQ(stats.gauge_limit, 100.0f);
  EXPECT_EQ(stats.used_item_count, 0);
  EXPECT_EQ(stats.item_slots[0], 33) << "a carried item stays";
  std::vector<int> back;
  for (int place = 1; place < 8; ++place) {
    const int item = place < 4 ? stats.item_slots[place] : stats.pending_items[place - 4];
    if (item != 0) back.push_back(item);
  }
  ASSERT_FALSE(back.empty()) << "one draw in two brings an item back";
  EXPECT_LT(back.size(), used.size());
  auto from = used.begin();
  for (int item : back) {
    from = std::find(from, used.end(), item);
    ASSERT_NE(from, used.end()) << item << ": not in the order of use";
    ++from;
  }

  // Without the dustbin nothing comes back.
  GetPlayerData(0).backpack_item = 2;
  stats.used_items[0] = 21;
  stats.used_item_count = 1;
  stats.item_slots[1] = 0;
  ASSERT_NE(CreateTask<StoryCtrlTask>(list_, list_->prev, nullptr), nullptr);
  EXPECT_EQ(stats.item_slots[1], 0);
  EXPECT_EQ(stats.used_item_count, 0);
}

TEST_F(StoryModeTest, TheChapterTimeRunsFromTheStartOfItsController) {
  PlayTimeFrames[0] = 5000;
  ASSERT_NE(CreateTask<StoryCtrlTask>(list_, list_->prev, nullptr), nullptr);
  PlayTimeFrames[0] = 5000 + 90 * 60;
  EXPECT_EQ(Result()->play_time_ms, 90000);
}

TEST_F(StoryModeTest, AGuestsResultHasOneHistoryEntryAndWritesNoRecord) {
  SelectGuestDefaults();
  StoryResultTask* result = Result();
  EXPECT_EQ(result->history_count, 1);
  EXPECT_EQ(result->sides[0].rank, 1) << "a guest's chapter is ranked too";
  EXPECT_EQ(GetStoryTopRecords(0, 4)[0].bytes[0], 0);
  EXPECT_EQ(result->points_before, 0);
  EXPECT_EQ(result->points_gained, 0);
}

TEST_F(StoryModeTest, ThePagesRunToTheEndAndTheChapterGoesIntoTheStoryResults) {
  SetGameVar(4, 0);
  StoryResultTask* result = Result();
  Frame(true);  // the reveal jumps to its end
  EXPECT_EQ(result->step, 5);
  Frame();
  Frame(true);
  EXPECT_EQ(result->page, kResultPageData);
  Frame(true);  // offline: the deviation page is left out
  EXPECT_EQ(result->page, kResultPagePoints);
  Frame(true);  // finishes the count-up, stays
  EXPECT_EQ(result->page, kResultPagePoints);
  EXPECT_EQ(result->timer, 0);
  Frame(true);
  EXPECT_EQ(result->page, kResultPageDone);
  Frames(2);
  EXPECT_EQ(list_->next, list_);  // the result has ended
  EXPECT_TRUE(IsTopStateBelow(1));
  // The result's end sets the after-story mode, and leaving gives back the
  // mode the result found.
  EXPECT_EQ(GetResultFlags().display_mode, kDisplayModePlay);
  EXPECT_EQ(GetResultFlags().leave_notice, 1);
  EXPECT_EQ(GetResultFlags().result_active, 0);
  const StoryChapterResult& saved = GetStoryChapterResult(0, 2);
  EXPECT_EQ(saved.stats.played, 1);
  EXPECT_EQ(saved.stats.score, 400000u);
}

TEST_F(StoryModeTest, OnlineTheDeviationPageComesSecondAndAFailedRequestMovesOn) {
  SetGameVar(4, 0);
  g_event_server_offline = false;
  StoryResultTask* result = Result();
  EXPECT_EQ(result->net_state, kResultNetIdle);
  Frame(true);
  Frame();
  Frame(true);
  ASSERT_EQ(result->page, kResultPageData);
  Frame(true);  // no job manager here: the request fails at once
  EXPECT_EQ(result->page, kResultPageDeviation);
  EXPECT_EQ(result->net_state, kResultNetFailed);
  Frame();
  EXPECT_EQ(result->page, kResultPagePoints);
  EXPECT_EQ(result->net_state, kResultNetPassed);
}

TEST_F(StoryModeTest, WithoutThePagesVariableTheFirstDecideEndsTheResult) {
  StoryResultTask* result = Result();
  Frame(true);
  Frame();
  Frame(true);
  EXPECT_EQ(result->page, kResultPageDone);
}

TEST_F(StoryModeTest, TheLastChapterSumsUpTheSavedChaptersAndLeavesOutTheMissingOnes) {
  for (int chapter : {0, 2}) {
    StoryChapterResult& saved = GetStoryChapterResult(0, chapter);
    saved.stats.played = 1;
    saved.stats.score = chapter == 0 ? 100000 : 200000;
    saved.play_time_ms = 60000;
  }
  PlayChapter(5, 0, 1000000);
  StoryResultTask* result = Result();
  const StorySideResult& side = result->sides[0];
  EXPECT_EQ(side.chapter_ranks[0], 0);   // row 0: S
  EXPECT_EQ(side.chapter_ranks[1], -1);  // never played
  EXPECT_EQ(side.chapter_ranks[2], 4);   // row 3: 200000 reaches D
  EXPECT_EQ(side.chapter_ranks[3], -1);
  EXPECT_EQ(side.chapter_ranks[4], -1);
  EXPECT_EQ(side.chapter_ranks[5], 2);  // row 9: 1000000 reaches B
  EXPECT_EQ(side.total_score, 1300000);
  EXPECT_EQ(side.total_time_ms, 120000 + result->play_time_ms);
  EXPECT_EQ(side.total_rank, 3);  // (0 + 5 + 4 + 5 + 5 + 2) / 6 = 3.5: the better, C
}

}  // namespace
}  // namespace kwal::testing
