// A saved profile chosen at the profile selection passes through its
// status screen and the navigator's advice to the profile mode select, as
// the program runs (headless and unpaced) on the demo user folder with
// replayed keys, the clock fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_clock.h"
#include "platform/log.h"
#include "support/game_record_scope.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// A day after the demo profile's last use (14 December, 21:00).
LocalTimeRecord FixedNow() {
  // The day's and an hour's gap from 21:00 on the 14th to 22:00 on the 15th is the 25 hours that
  // the advice line in the test expects. The value-initialised rest stays 0, so the result is the
  // same at every call.
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  time.hour = 22;
  return time;
}

class StatusAdviceWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
    testing::CopyDemoProfile(user_folder());
  }
  void TearDown() override {
    // The clock sources and the scene after boot outlive the fixture object, so they are put back
    // here; otherwise the next test in the process would start with this date.
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
  }
  int Run(std::vector<std::string> arguments) { return program_.Run(std::move(arguments)); }
  void ExpectShot(const std::string& name) { program_.ExpectShot(name); }
  std::string Shot(int frame, const std::string& name) const { return program_.Shot(frame, name); }
  const std::string& log() const { return program_.log(); }
  const std::filesystem::path& user_folder() const { return program_.user().path(); }

  // Its user folder lasts as long as the test, which lets the save be loaded again after the run.
  testing::WholeProgramRun program_;
};

TEST_F(StatusAdviceWalkTest, TheDemoProfileWalksThroughItsStatusAndAdviceToTheModeSelect) {
  const int status =
      Run({"--scene", "22", "--frames", "960", "--replay",
           KWAL_TEST_SOURCE_DIR "/game/fixtures/status_advice_walk.replay", "--screenshot",
           Shot(399, "profile_status_ability"), "--screenshot", Shot(820, "profile_advice_question")});
  ASSERT_EQ(status, 0) << log();
  EXPECT_EQ(log().find("KZ_ERROR"), std::string::npos) << log();
  const char* const steps[] = {
      "scene 22 (",
      "player selection: slot 0 pre-selected",
      "scene 25 (",
      "player status: the page answered 0; on to scene 33",
      "scene 33 (",
      "navigator advice: 25 hours since the last use",
      "advice: the page answered 1; on to scene 26",
      "scene 26 (",
  };
  // Each search begins where the last step was found, so a step logged too early counts as
  // missing. It begins at that spot and not past it, so two equal steps in a row would both match
  // one line.
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log().find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log();
    at = found;
  }
  EXPECT_EQ(log().find("player status: a stand-in"), std::string::npos)
      << "the status scene is the game's own";
  EXPECT_EQ(GetGameVar(20), -1) << "no to the question leaves the play-now choice unset";
  ExpectShot("profile_status_ability");
  ExpectShot("profile_advice_question");

  // The record is read back from the user folder, so the checks below see what the run saved. Day
  // 15 and hour 22 are FixedNow's; a save left untouched would still hold the 14th and 21.
  testing::GameRecordScope saved;
  ASSERT_TRUE(loadUserData(user_folder(), {}));
  EXPECT_EQ(GetPlayerData(0).second_time.day.get(), 15) << "the advice wrote the last use";
  EXPECT_EQ(GetPlayerData(0).second_time.hour.get(), 22);
}

}  // namespace
}  // namespace kwal
