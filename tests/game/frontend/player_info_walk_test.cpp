// The personal information hub opened from the profile mode select (the
// current profile, started there, is the guest): the item change page from
// the status drum, the story records from the record drum, and back, as the
// program runs (headless and unpaced) on the demo user folder with replayed
// keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/record_clock.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// A fixed clock, so that the dates the pages show stay the same.
LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  time.hour = 22;
  return time;
}

class PlayerInfoWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
    testing::CopyDemoProfile(program_.user().path());
  }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
  }

  testing::WholeProgramRun program_;
};

TEST_F(PlayerInfoWalkTest, TheHubOpensTheItemChangeAndStoryRecordPagesAndReturnsToTheModeSelect) {
  const int status = program_.Run({"--scene", "26", "--frames", "1000", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/player_info_walk.replay",
                                   "--screenshot", program_.Shot(490, "profile_info_hub"), "--screenshot",
                                   program_.Shot(690, "profile_info_record_drum"), "--screenshot",
                                   program_.Shot(710, "profile_info_drum_turning")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  const char* const steps[] = {
      "scene 26 (",
      "player mode select: on to the personal data",
      "scene 29 (",
      "personal info: the hub opens",
      "personal info: status page 2 opens",
      "personal info: status page 2 ends with 1",
      "personal info: record page 0 opens",
      "personal info: record page 0 ends with 1",
      "personal info: back to the profile mode select",
      "scene 26 (",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    at = found;
  }
  EXPECT_EQ(GetGameVar(6), -1) << "the hub marks that it has ended";
  program_.ExpectShot("profile_info_hub");
  // The records' subtitle stands under the title plate, clear of it and of
  // the drum's top panel, also while a panel enters there.
  program_.ExpectShot("profile_info_record_drum");
  program_.ExpectShot("profile_info_drum_turning");
}

TEST_F(PlayerInfoWalkTest, TheTypingPointPageCountsUpAndOpensItsListBeforeItIsLeft) {
  const int status = program_.Run({"--scene", "26", "--frames", "1000", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/typing_point_walk.replay",
                                   "--screenshot", program_.Shot(610, "profile_typing_point_opening"),
                                   "--screenshot", program_.Shot(760, "profile_typing_point_list")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  const char* const steps[] = {
      "personal info: status page 3 opens",
      "typing point page: the achievement list opens with 0 entries",
      "personal info: status page 3 ends with 1",
      "personal info: back to the profile mode select",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    at = found;
  }
  program_.ExpectShot("profile_typing_point_opening");
  program_.ExpectShot("profile_typing_point_list");
}

}  // namespace
}  // namespace kwal
