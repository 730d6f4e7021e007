// The word quiz's records: ranking by time or by points, the best value and
// the new-record mark, and the history graph by day.
#include "modes/brain_shock/brain_result_records.h"

#include <gtest/gtest.h>

#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_tables.h"
#include "gamestate/typing_stats.h"
#include "modes/story/story_result_task.h"

namespace kwal {
namespace {

// Stores made-up plays in one player slot and reads them back as the returned best value and mark,
// the top list and the history. The stage decides the direction: the time stages rank low values
// first and the points stages high ones. Play and Day build the entries, with the day mattering
// only to the history's groups. The slot's data outlives a test, so the fixture resets it on both
// sides.
LocalTimeRecord Day(int day) {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = static_cast<std::uint16_t>(day);
  return time;
}

// The value fills both number arguments, so StoryRecordValue reads it back whichever of the two it
// comes from.
RecordEntry Play(std::int32_t value, int day = 1) {
  return MakeStoryRecordEntry(PlayerTypingStats{}, value, value, Day(day));
}

class BrainResultRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSlotPlayerData(kSlot); }
  void TearDown() override { ResetSlotPlayerData(kSlot); }
  static constexpr int kSlot = 2;
};

TEST_F(BrainResultRecordsTest, BestAndNewRecordByStageKind) {
  struct Case {
    int stage;
    std::int32_t first;
    std::int32_t second;
    std::int32_t best;
    bool second_is_new;
  };
  constexpr Case kCases[] = {
      // Time stages: the lowest time is best.
      {53, 40000, 35000, 35000, true},
      {53, 35000, 40000, 35000, false},
      // An equal play is still a new record.
      {62, 20000, 20000, 20000, true},
      // Points stages: the highest points are best.
      {56, 9000, 12000, 12000, true},
      {57, 120, 90, 120, false},
  };
  for (const Case& c : kCases) {
    // Without this reset the plays of an earlier case for the same stage would compete, and the
    // first play might not be a new record.
    ResetSlotPlayerData(kSlot);
    EXPECT_TRUE(StoreBrainPlay(kSlot, c.stage, Play(c.first)).new_record);
    const BrainStoredPlay second = StoreBrainPlay(kSlot, c.stage, Play(c.second));
    EXPECT_EQ(second.best_value, c.best) << c.stage;
    EXPECT_EQ(second.new_record, c.second_is_new) << c.stage;
    // Lists are indexed from stage 53, so stage 62 is list 9.
    const std::span<RecordEntry> top = GetBrainTopRecords(kSlot, c.stage - 53);
    EXPECT_EQ(StoryRecordValue(top[0]), c.best) << c.stage;
  }
}

TEST_F(BrainResultRecordsTest, HistoryIsOldestFirstWithDayGroupsFromOne) {
  StoreBrainPlay(kSlot, 54, Play(50000, 3));
  StoreBrainPlay(kSlot, 54, Play(45000, 3));
  // The group counts days with plays, not calendar days: day 3 is group 1 and day 5 is group 2.
  StoreBrainPlay(kSlot, 54, Play(42000, 5));
  const std::vector<BrainHistoryPoint> history = LoadBrainHistory(kSlot, 54);
  ASSERT_EQ(history.size(), 3u);
  // Time stages are plotted negated.
  EXPECT_EQ(history[0].value, -50000);
  EXPECT_EQ(history[0].colour, 1);
  EXPECT_EQ(history[1].colour, 1);
  EXPECT_EQ(history[2].value, -42000);
  EXPECT_EQ(history[2].colour, 2);

  // A points stage keeps its sign, and its history is separate: one point here, although stage 54
  // has three in the same slot.
  StoreBrainPlay(kSlot, 58, Play(160, 1));
  const std::vector<BrainHistoryPoint> points = LoadBrainHistory(kSlot, 58);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].value, 160);
}

TEST_F(BrainResultRecordsTest, StagesOutsideTheQuizStoreNothing) {
  // The play comes back as its own best and as a new record, so the return value doesn't tell a
  // caller that nothing was stored.
  const BrainStoredPlay stored = StoreBrainPlay(kSlot, 63, Play(1234));
  EXPECT_EQ(stored.best_value, 1234);
  EXPECT_TRUE(stored.new_record);
  EXPECT_TRUE(LoadBrainHistory(kSlot, 63).empty());
  // A zero first byte marks an empty entry. The ten lists are those of stages 53 to 62.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(GetBrainTopRecords(kSlot, k)[0].bytes[0], 0) << k;
}

}  // namespace
}  // namespace kwal
