// The player rank and its display: the points and ranks by table, a side
// that did not play, and how long the display runs and what a decide press
// skips.
#include "modes/results/player_rank.h"

#include <gtest/gtest.h>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "modes/results/prank_disp_task.h"
#include "render2d/sheet_fixture.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_flag_bytes.h"

namespace kwal {
namespace {

int g_decide_side = -1;
bool DecideOf(int side) { return side == g_decide_side; }

TEST(PlayerRankTest, ScoreAndGradePointsAddUpToTheRank) {
  struct Case {
    std::int32_t score;
    int grades[kStoryStageGrades];
    int rank;
  };
  const Case cases[] = {
      {100000, {0, 0, 0, 0, 0, 0}, 0},  // 7 + 30 = 37
      {59999, {0, 0, 0, 0, 0, 0}, 2},   // no score points: 30
      {60000, {0, 0, 0, 0, 0, 0}, 2},   // 1 + 30 = 31
      {70000, {0, 0, 0, 0, 0, 0}, 1},   // 32
      {85000, {1, 1, 1, 1, 1, 1}, 2},   // 5 + 24 = 29
      {0, {1, 1, 1, 1, 1, 1}, 4},       // 24
      {90000, {2, 2, 2, 6, 6, 6}, 5},   // 6 + 9 = 15
      {0, {6, 6, 6, 6, 6, 6}, 6},       // nothing played
      {0, {2, 2, 2, 2, 2, 2}, 5},       // 18
      {100000, {5, 5, 5, 5, 5, 5}, 6},  // 7 points: all E
      {0, {-1, 7, 99, 0, 0, 0}, 5},     // values outside 0..6 earn nothing: 15
  };
  for (const Case& c : cases) {
    PlayerSideRecord side{};
    side.score = c.score;
    for (int stage = 0; stage < kStoryStageGrades; ++stage) side.stage_statuses[stage] = c.grades[stage];
    EXPECT_EQ(PlayerRankOf(side), c.rank) << c.score;
  }
  struct Threshold {
    int points;
    int rank;
  };
  for (const Threshold& t :
       {Threshold{37, 0}, Threshold{35, 0}, Threshold{34, 1}, Threshold{32, 1}, Threshold{31, 2},
        Threshold{28, 2}, Threshold{27, 3}, Threshold{26, 3}, Threshold{25, 4}, Threshold{20, 4},
        Threshold{19, 5}, Threshold{12, 5}, Threshold{11, 6}, Threshold{0, 6}}) {
    EXPECT_EQ(PlayerRankOfPoints(t.points), t.rank) << t.points;
  }
}

// The rank page's chapter rows: the table of a play of chapter 5 alone
// still names stage 5 under chapters 2 to 4, which were not played.
TEST(PlayerRankTest, AChapterRowShowsOnlyTheGradeOfTheStagePlayedAsIt) {
  PlayerSideRecord side{};
  for (int stage = 0; stage < kStoryStageGrades; ++stage) side.stage_statuses[stage] = kGradeNone;
  side.stage_statuses[5] = 1;
  const std::uint8_t only_the_last[6] = {0, 1, 5, 5, 5, 5};
  for (int row = 0; row < 5; ++row) EXPECT_EQ(ChapterRowGrade(side, only_the_last, row), kGradeNone) << row;
  EXPECT_EQ(ChapterRowGrade(side, only_the_last, 5), 1);
  // The whole story: every chapter its own stage and grade.
  for (int stage = 0; stage < kStoryStageGrades; ++stage) side.stage_statuses[stage] = stage % 6;
  const std::uint8_t whole_story[6] = {0, 1, 2, 3, 4, 5};
  for (int row = 0; row < 6; ++row) EXPECT_EQ(ChapterRowGrade(side, whole_story, row), row) << row;
  EXPECT_EQ(ChapterRowGrade(side, whole_story, 6), kGradeNone);
}

class PrankDispTest : public testing::SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    GetResultFlags() = ResultFlags{};
    MenuMarker() = 0;
    TimeScale = 1.0f;
    for (int side = 0; side < 2; ++side) {
      GetSideRecord(side).state = side == 0 ? 5 : 9;
      GetSideRecord(side).score = 100000;
      GetSideRecord(side).player_rank = -1;
      for (int stage = 0; stage < kStoryStageGrades; ++stage) GetSideRecord(side).stage_statuses[stage] = 0;
    }
    g_decide_side = -1;
    SetPrankDecideSource(&DecideOf);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list_, nullptr);
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    SetPrankDecideSource(nullptr);
    if (list_ != nullptr) KillTaskList(list_);
    GameFlags &= ~kStageFlowResultShown;
    MenuMarker() = 0;
    for (int side = 0; side < 2; ++side) GetSideRecord(side).state = 9;
  }
  PrankDispTask* Start() {
    PrankDispTask* task = CreateTask<PrankDispTask>(list_, list_->prev, nullptr);
    DrainLoadQueue();
    return task;
  }
  // Frames until the display's task is gone (or the limit).
  int FramesToEnd(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      RunTaskList(list_);
      if (GetResultFlags().leave_notice != 0) return frame;
    }
    return -1;
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(PrankDispTest, TheDisplayRunsItsDurationAndRanksOnlyThePlayingSide) {
  struct Case {
    std::int32_t menu_marker;
    int duration;
  };
  for (const Case& c : {Case{0, 720}, Case{-1, 1320}}) {
    MenuMarker() = c.menu_marker;
    EXPECT_EQ(PrankDisplayDuration(c.menu_marker), c.duration);
    GetResultFlags() = ResultFlags{};
    PrankDispTask* task = Start();
    ASSERT_NE(task, nullptr);
    EXPECT_NE(GameFlags & kStageFlowResultShown, 0u);
    EXPECT_EQ(task->skipTime, c.duration - 30);
    // One frame swaps the load wait for the step; then the screen lasts
    // until its time passes the duration.
    EXPECT_EQ(FramesToEnd(c.duration + 10), c.duration + 2);
    EXPECT_EQ(GameFlags & kStageFlowResultShown, 0u);
    EXPECT_EQ(GetResultFlags().result_active, 0) << "raised on the final page, down once the display ends";
    EXPECT_EQ(GetSideRecord(0).player_rank, 0);
    EXPECT_EQ(GetSideRecord(1).player_rank, kPlayerRankNone);
  }
}

TEST_F(PrankDispTest, ADecidePressSkipsOnlyWhileTheFinalPageWaits) {
  PrankDispTask* task = Start();
  ASSERT_NE(task, nullptr);
  RunTaskList(list_);
  // Before the final page a press does nothing; nor does the press of a
  // side that does not play.
  g_decide_side = 0;
  for (int frame = 0; frame < 100; ++frame) RunTaskList(list_);
  EXPECT_EQ(task->phase, kPrankRankShown);
  g_decide_side = -1;
  while (task->phase != kPrankWaiting) RunTaskList(list_);
  EXPECT_EQ(GetResultFlags().result_active, 1);
  g_decide_side = 1;
  RunTaskList(list_);
  EXPECT_EQ(task->phase, kPrankWaiting);
  g_decide_side = 0;
  RunTaskList(list_);
  g_decide_side = -1;
  EXPECT_EQ(task->phase, kPrankClosing);
  EXPECT_EQ(static_cast<int>(task->time), task->skipTime + 1);
  EXPECT_EQ(FramesToEnd(40), 30);
}

}  // namespace
}  // namespace kwal
