// A stage played in time mode to its end as the whole program runs it, on
// replayed keys ("--stage 1 --time-mode"): two words are typed for points,
// the clock runs out while the route selection waits, and with no credit the
// game over goes through time mode's result steps to the ranking name entry.
// There "abc" and Return are typed, and the row reaches USER.BIN, placed by
// its score, at the change to the game over; the ranking scene then shows it
// at the top of its second page.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/sound/sound_fixture.h"
#include "game/frontend/low_ranking_save_fixture.h"
#include "gamestate/game_vars.h"
#include "gamestate/user_data_store.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

using testing::kFirstLowRankingRow;
using testing::kLowRankingScores;

class TimeModeRankingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    platform::SetLogLevel(platform::LogLevel::kDebug);
  }
  void TearDown() override {
    ClearGameVars();
    testing::EndArchiveSystem();
  }

  testing::WholeProgramRun program_;
};

TEST_F(TimeModeRankingTest, TheClockRunningOutLeadsToTheNameEntryAndTheTypedInitialsAreRankedAndSaved) {
  // The saved table's lower half is below the two words' points, so that the
  // play enters in the middle of the table.
  RankingEntry before[kRankingEntryCount];
  testing::WriteLowRankingSave(program_.user().path(), before);
  const std::string replay = testing::TestFixture("game/fixtures/time_mode_abc.replay");
  ASSERT_EQ(program_.Run({"--frames", "2400", "--stage", "1", "--time-mode", "--replay", replay, "--screenshot",
                          program_.Shot(300, "time_mode_clock"), "--screenshot",
                          program_.Shot(700, "time_mode_route_choice"), "--screenshot",
                          program_.Shot(2125, "name_entry_initials")}),
            0)
      << program_.log();
  const char* const steps[] = {
      "starting stage 1",
      "typed down by side 0",
      "typed down by side 0",
      "stage play: play state 6 -> 11",
      "stage play: play state 11 -> 12",
      "stage play: play state 12 -> 13",
      "name entry: side 0 row 5, side 1 row -1",
      "name entry: side 0 enters 0 1 2",
      "name entry: ranking written (rows 5 and -1)",
      "scene 11 (game over)",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("belongs to a game mode"), std::string::npos) << program_.log();
  // The play clock at the screen's foot, where the opening's subtitle line
  // would lie in life mode: a round face with its marks, the seconds and
  // hundredths beside it, and no subtitle over them.
  program_.ExpectShot("time_mode_clock");
  // The route choice's line stands above the clock and ends above the two
  // word boxes at either side of it.
  program_.ExpectShot("time_mode_route_choice");
  // The typed initials stand on side 0's panel under its row, clear of the
  // panel's side tag; the clock's round face beside its digits.
  program_.ExpectShot("name_entry_initials");

  UserDataStore saved;
  ASSERT_TRUE(saved.Load(program_.user().path(), StartSwitches{}));
  const RankingEntry* rows = saved.record().ranking;
  const std::uint8_t abc[] = {0, 1, 2};
  EXPECT_EQ(std::memcmp(rows[kFirstLowRankingRow].letters, abc, sizeof(abc)), 0);
  EXPECT_GT(static_cast<std::uint32_t>(rows[kFirstLowRankingRow].score), kLowRankingScores[0]);
  EXPECT_EQ(std::memcmp(rows, before, kFirstLowRankingRow * sizeof(RankingEntry)), 0)
      << "the rows above stay";
  EXPECT_EQ(
      std::memcmp(&rows[kFirstLowRankingRow + 1], &before[kFirstLowRankingRow], 4 * sizeof(RankingEntry)), 0)
      << "the rows below move down and the last drops out";

  ASSERT_EQ(program_.Run({"--frames", "210", "--scene", "8", "--screenshot",
                          program_.Shot(200, "ranking_time_mode_row")}),
            0);
  program_.ExpectShot("ranking_time_mode_row", 8, 100);
}

}  // namespace
}  // namespace kwal
