// A clone battle as the program runs it (headless and unpaced) on the demo
// user folder with replayed keys: the demo profile chosen at the profile
// selection, chapter 1 started from the story selection with its clone
// battle options set to the profile's first downloaded clone, which types
// side 1's words by itself; its local results are saved with the profile.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "game/shell/entry.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_clock.h"
#include "platform/log.h"
#include "stage/side_record.h"
#include "support/game_record_scope.h"
#include "support/game_run_scope.h"
#include "support/temp_folder.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

using namespace clone_layout;

constexpr int kSelectedClone = 1;

LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  time.hour = 22;
  return time;
}

struct LocalResults {
  int wins, losses, draws;
};

LocalResults SavedResults(const std::filesystem::path& folder) {
  testing::GameRecordScope saved;
  if (!loadUserData(folder, {})) return {-1, -1, -1};
  const CloneRecord& clone = GetPlayerData(0).clones[kSelectedClone];
  return {Load<std::uint16_t>(clone, kLocalWins), Load<std::uint16_t>(clone, kLocalLosses),
          Load<std::uint16_t>(clone, kLocalDraws)};
}

class CloneBattleWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) {
      log_ += message;
      log_ += '\n';
    });
    level_ = platform::GetLogLevel();
    platform::SetLogLevel(platform::LogLevel::kDebug);
    ClearGameVars();
    for (int side = 0; side < kPlaySideCount; ++side) sides_before_[side] = GetSideRecord(side);
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
    testing::CopyDemoProfile(user_.path());
  }
  void TearDown() override {
    // The story selection's hand-over turned clone play on; the tests after
    // this one start with it off, as the program does.
    SetCloneEnabled(false);
    SetCloneActive(false);
    // Nor does the clone's side stay in play for them.
    for (int side = 0; side < kPlaySideCount; ++side) GetSideRecord(side) = sides_before_[side];
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    platform::SetLogLevel(level_);
    platform::SetLogSink({});
    SetSceneAfterBoot(-1);
  }
  int Run(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {"kwal", "--headless", "--draw-screenshots-only", "--unpaced", "--data-dir",
                      KWAL_TEST_DATA_DIR, "--user-dir", user_.path().string()});
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data());
  }

  testing::GameRunScope run_;
  TempFolder user_;
  std::string log_;
  platform::LogLevel level_ = platform::LogLevel::kInfo;
  PlayerSideRecord sides_before_[kPlaySideCount]{};
};

TEST_F(CloneBattleWalkTest, TheSelectedCloneTypesSideOnesWordsAndItsResultIsSaved) {
  const LocalResults before = SavedResults(user_.path());
  ASSERT_EQ(before.wins + before.losses + before.draws, 0) << "the demo clone has not played here yet";

  const int status = Run({"--scene", "22", "--frames", "3200", "--replay",
                          KWAL_TEST_SOURCE_DIR "/game/fixtures/clone_battle_walk.replay"});
  ASSERT_EQ(status, 0) << log_;
  const char* const steps[] = {
      "player selection: slot 0 pre-selected",
      "scene 26 (",
      "player mode select: the story selection opens",
      "mode selection: stage 1, event scene 0, chapter 1, game variable 5 := 1, a clone battle",
      "stage build: CreateKwalCloneTask",
      "clone opponent: slot 1, DNA 50,",
      "clone: locks on to box 0 in mode 6",
      "clone: a right key fed to box 0 in mode 4",
      "typed down by side 1",
      "clone opponent: DNA 45 from the debug key",
      "route selection: the right-hand way",
      "story result: clone battle 0 to ",
      "scene 26 (",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log_.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log_;
    at = found;
  }
  EXPECT_EQ(log_.find("stage build stand-in: CreateKwalCloneTask"), std::string::npos)
      << "the stage makes its own clone opponent";

  std::smatch score;
  ASSERT_TRUE(std::regex_search(log_, score, std::regex("story result: clone battle 0 to ([0-9]+)")));
  EXPECT_GT(std::stoi(score[1]), 0) << "side 1's score is the clone's typing";

  const LocalResults after = SavedResults(user_.path());
  EXPECT_EQ(after.wins, 1) << "the clone scored more than the player, who typed only the way on";
  EXPECT_EQ(after.losses, 0);
  EXPECT_EQ(after.draws, 0);
}

}  // namespace
}  // namespace kwal
