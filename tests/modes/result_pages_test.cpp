// The result screens' page order, the deviation against the server's
// statistics and the history graph's scale.
#include <gtest/gtest.h>

#include "modes/results/result_task.h"

namespace kwal::testing {
namespace {

// Checks the arithmetic behind the result screens on plain values; no task runs and the tests
// share no state. A page and its context give the next page, a statistics reply and a score give a
// deviation, and a list of entries gives a graph layout whose ValueY places a value on the screen.
TEST(ResultPagesTest, PageFourIsTheStorysOwnOnlyAfterTheLastChapterWithoutClonePlay) {
  const ResultPageContext story_middle{0, false, 2, 0};
  const ResultPageContext story_last{0, false, 5, 0};
  const ResultPageContext story_game_over{0, false, 3, 6};
  const ResultPageContext story_clone{0, true, 5, 0};
  const ResultPageContext mission{1, false, 5, 0};
  const struct {
    int page;
    ResultPageContext context;
    int next;
  } cases[] = {
      {0, story_middle, 1}, {1, story_middle, 2}, {2, story_middle, 3}, {3, story_middle, 6},
      {3, story_last, 4},   {4, story_last, 5},   {5, story_last, 6},   {3, story_game_over, 4},
      {3, story_clone, 6},  {3, mission, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(NextResultPage(c.page, c.context), c.next) << c.page;
}

// The pair is an index into the whole reply, not a row of the story: the drill case passes 51 +
// 15. Without valid set the reply would count as having no data and give 50.
DeviationTable ReplyWithStoryRow(int pair, float mean, float sd) {
  DeviationTable reply;
  reply.valid = 1;
  reply.pairs[static_cast<std::size_t>(pair)] = {mean, sd};
  return reply;
}

TEST(ResultPagesTest, TheDeviationIsFiftyPlusTenPerDeviationAndFlipsOnTimedStages) {
  // Story rows start at pair 19; chapter 2 on the right route is row 4.
  const DeviationTable reply = ReplyWithStoryRow(19 + 4, 300000, 50000);
  // (400000 - 300000) / 50000 is 2 deviations, so 50 + 2 * 10 = 70; stage 12 turns the sign and
  // gives 30.
  EXPECT_FLOAT_EQ(DeviationFromReply(reply, 0, 2, 1, 2, 400000), 70.0f);
  EXPECT_FLOAT_EQ(DeviationFromReply(reply, 0, 2, 1, 12, 400000), 30.0f);
  // The drill table (kind 3) starts at pair 51.
  const DeviationTable drill = ReplyWithStoryRow(51 + 15, 1000, 100);
  EXPECT_FLOAT_EQ(DeviationFromReply(drill, 3, 15, 0, 40, 900), 40.0f);
}

TEST(ResultPagesTest, MissingStatisticsGiveTheNeutralFifty) {
  const DeviationTable reply = ReplyWithStoryRow(19, 100, 0);
  DeviationTable empty;
  const struct {
    const DeviationTable* table;
    int kind, row;
  } cases[] = {
      {&reply, 0, 0},  // a standard deviation of 0
      {&empty, 0, 1},  // a reply without data
      {&reply, 1, 9},  // the boss table has nine rows
      {&reply, 3, 16}, {&reply, 4, -1}, {&reply, 0, 6}, {&reply, 5, 0}, {&reply, -1, 0},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(DeviationFromReply(*c.table, c.kind, c.row, 0, 19, 5000), 50.0f);
}

TEST(ResultPagesTest, TheHistoryGraphShowsTheLastTwentyScaledToItsRange) {
  ResultHistoryEntry entries[25];
  for (int i = 0; i < 25; ++i) entries[i] = {1, 1000 * i};
  const HistoryGraphLayout many = LayoutHistoryGraph(entries, 25);
  EXPECT_EQ(many.first, 5);
  EXPECT_EQ(many.shown, 20);
  EXPECT_EQ(many.min, 5000);
  EXPECT_EQ(many.max, 24000);
  EXPECT_FLOAT_EQ(many.column_width, 20);  // 472 / 20 down to a multiple of 10
  EXPECT_FLOAT_EQ(many.left, 100);
  EXPECT_FLOAT_EQ(many.ValueY(5000), 343);
  EXPECT_FLOAT_EQ(many.ValueY(24000), 207);

  const struct {
    int count;
    float width;
  } widths[] = {{1, 236}, {2, 157}, {3, 150}, {7, 60}};
  // One or two columns get 472 / (count + 1) in whole pixels, so 2 gives 157. From three on it is
  // 472 / count down to a multiple of 10, so 3 gives 157 and then 150.
  for (const auto& w : widths) EXPECT_FLOAT_EQ(LayoutHistoryGraph(entries, w.count).column_width, w.width) << w.count;

  const ResultHistoryEntry same[2] = {{1, 700}, {1, 700}};
  // Equal values leave a range of 0 to scale by, and the value must still get a finite place.
  EXPECT_FLOAT_EQ(LayoutHistoryGraph(same, 2).ValueY(700), 255);
  EXPECT_EQ(LayoutHistoryGraph(entries, 0).shown, 0);
}

TEST(ResultPagesTest, ColumnColoursCycleByDayAndAKindOfZeroIsPink) {
  const struct {
    int kind;
    std::uint32_t colour;
  } cases[] = {{1, 0xFFFFFFFF}, {2, 0xFF0000FF}, {3, 0xFFFF0000}, {4, 0xFFD200FF},
               {5, 0xFFFF7DFF}, {6, 0xFFFFFFFF}, {0, 0xFFFF7DFF}, {-4, 0xFFFFFFFF}};
  // The five colours repeat, so 6 looks like 1. Kinds below 1 have to be wrapped into the range
  // too: 0 lands on the colour of 5 and -4 on that of 1.
  for (const auto& c : cases) EXPECT_EQ(HistoryColumnColour(c.kind), c.colour) << c.kind;
}

}  // namespace
}  // namespace kwal::testing
