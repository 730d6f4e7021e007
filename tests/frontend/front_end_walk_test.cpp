// The whole program, headless and unpaced, through the front end on replayed
// keys: boot, logo, title, backup check and main menu, pictures of the three
// screens compared with their goldens, and quit from the menu; and the story
// started from the menus, through its first stages and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_returns.h"
#include "engine/call_trace.h"
#include "game/shell/entry.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_clock.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/game_record_scope.h"
#include "support/game_run_scope.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

class FrontEndWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) {
      log_ += message;
      log_ += '\n';
    });
    SetCallTraceObserver([this](std::string_view name) { stand_ins_.emplace_back(name); });
    // What a fresh program run starts with.
    g_backup_done = false;
    ClearGameVars();
    DisplayFlags = 0;
  }
  void TearDown() override {
    SetCallTraceObserver({});
    platform::SetLogSink({});
  }

  int Run(const std::string& replay, int frames, const std::vector<std::pair<int, std::string>>& shots) {
    std::vector<std::string> arguments = {"kwal",
                                          "--headless",
                                          "--draw-screenshots-only",
                                          "--unpaced",
                                          "--data-dir",
                                          KWAL_TEST_DATA_DIR,
                                          "--user-dir",
                                          user_.path().string(),
                                          "--frames",
                                          std::to_string(frames),
                                          "--replay",
                                          std::string(KWAL_TEST_SOURCE_DIR) + "/frontend/fixtures/" + replay};
    for (const auto& [frame, name] : shots) {
      arguments.push_back("--screenshot");
      arguments.push_back(std::to_string(frame) + ":" + (shots_.path() / (name + ".png")).string());
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data());
  }

  std::vector<int> ScenesEntered() const {
    std::vector<int> scenes;
    const std::regex scene_line("scene ([0-9]+) \\(");
    for (std::sregex_iterator it(log_.begin(), log_.end(), scene_line), end; it != end; ++it) {
      scenes.push_back(std::stoi((*it)[1].str()));
    }
    return scenes;
  }

  void ExpectShot(const std::string& name) {
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng((shots_.path() / (name + ".png")).string(), &image)) << name << "\n"
                                                                                       << log_;
    testing::ExpectMatchesGolden(image, "frontend", name, 8, 200);
  }

  // First, so that it goes last: what the run leaves behind (its record, its
  // archive kit...) goes with the test.
  testing::GameRunScope run_;
  TempFolder user_;
  TempFolder shots_;
  std::string log_;
  std::vector<std::string> stand_ins_;
};

TEST_F(FrontEndWalkTest, BootLogoTitleBackupCheckMainMenuAndQuit) {
  // The picture asked for after the quit cannot be taken: the program ends
  // early, which its exit status reports. Unpaced, the load queue takes one
  // step a frame: the boot's and the title's model banks take about 65 frames
  // each.
  EXPECT_NE(Run("front_end_walk.replay", 1329,
                {{165, "logo_screen"}, {949, "title_screen"}, {1064, "main_menu"}, {1279, "after_quit"}}),
            0);
  EXPECT_EQ(ScenesEntered(), (std::vector<int>{0, 3, 5, 1, 2})) << log_;
  ExpectShot("logo_screen");
  ExpectShot("title_screen");
  ExpectShot("main_menu");
  // Quit closed the window without a question, long before the frame limit.
  EXPECT_FALSE(std::filesystem::exists(shots_.path() / "after_quit.png"));
  EXPECT_NE(log_.find("the run ended before frame 1279"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("KZ_ERROR"), std::string::npos) << log_;
  EXPECT_TRUE(g_backup_done);
  EXPECT_EQ(GetGameVar(0), 3);
  // The title's start press was taken by the stage's own players.
  EXPECT_EQ(std::count(stand_ins_.begin(), stand_ins_.end(), "CreatePlayerTasks"), 0);
}

TEST_F(FrontEndWalkTest, TheHiddenSequenceAndAShortcutInTheMainMenu) {
  // The backup check has run already: the start press goes straight to the menu.
  g_backup_done = true;
  ASSERT_EQ(Run("main_menu_keys.replay", 429, {}), 0);
  EXPECT_EQ(ScenesEntered(), (std::vector<int>{0, 3, 5, 2, 14})) << log_;
  EXPECT_NE(DisplayFlags & kDisplayFlagExtraReadout, 0);
  EXPECT_EQ(GetGameVar(0), 2);
}

TEST_F(FrontEndWalkTest, TheStoryFromTheMenusThroughThePrologueAndChapterOneAndBack) {
  // A saved profile whose set-up is finished, which the profile selection
  // starts on.
  {
    testing::GameRecordScope seed;
    loadUserData(user_.path(), {});
    PlayerData& profile = GetPlayerData(0);
    profile.in_use = 1;
    std::memcpy(profile.name, "walk", 5);
    SelectPlayerSlot(0);
    SetProfileStateBit12();
    SelectPlayerSlot(kGuestSlot);
    ASSERT_TRUE(saveUserData());
  }
  // The profile's words follow its genre of the day, and the navigator's
  // greeting (whose draws the route words follow) the local hour: both are
  // fixed.
  SetSystemTimeSource([] {
    LocalTimeRecord time{};
    time.year = 2026;
    time.month = 12;
    time.day = 15;
    return time;
  });
  SetLocalTimeSource([] {
    LocalTimeRecord time{};
    time.year = 2026;
    time.month = 12;
    time.day = 15;
    time.hour = 15;
    return time;
  });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int result = Run("story_walk.replay", 6869,
                         {{1849, "story_selection"}, {3999, "route_panel"}, {6549, "quit_question"}});
  platform::SetLogLevel(platform::LogLevel::kInfo);
  SetSystemTimeSource(nullptr);
  SetLocalTimeSource(nullptr);
  ASSERT_EQ(result, 0) << log_;
  // Title, main menu, the profile selection (the saved profile chosen), the
  // profile status and the advice, the mode select, stage
  // play (which names no scene in the log), the game over, the mode select
  // again, and Alt+F2 to the main menu.
  EXPECT_EQ(ScenesEntered(), (std::vector<int>{0, 3, 5, 1, 2, 22, 25, 33, 26, 11, 26, 2})) << log_;
  const char* const steps[] = {
      "player selection: slot 0 pre-selected",
      "player selection: playing with slot 0 answered 0",
      "player status: the page answered 0; on to scene 33",
      "advice: the page answered 1; on to scene 26",
      "player mode select: game variable 4 is -1, menu state 0",
      "player mode select: the story selection opens",
      "mode selection: stage 0, event scene 0, chapter 0, game variable 5 := 0",
      "event script: stage 0, event scene 0, variant 0",
      "story result: chapter 0, row 0",
      "story result: page 1",
      "story result: page 3",
      "story result: page 6",
      "story result of chapter 0 ends",
      "event script: stage 1, event scene 1, variant 1",
      "route selection: the right-hand way, route choice 0",
      "story result: chapter 1, row 2",
      "story result: page 6",
      "floor selection: the story map shows chapter 2",
      "floor selection: the right-hand way into chapter 2, back to event scene 0",
      "event script: stage 2, event scene 0, variant 0",
      "game over: on to scene 26",
      "player mode select: game variable 4 is 0, menu state 1",
      "player mode select: the story selection opens",
      "player mode select: the story selection ends with 1",
      "player mode select: the quit question opens",
      "player mode select: the quit question is answered no",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log_.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log_;
    at = found;
  }
  EXPECT_EQ(log_.find("KZ_ERROR"), std::string::npos) << log_;
  EXPECT_EQ(GetGameVar(4), -1);
  ExpectShot("story_selection");
  ExpectShot("route_panel");
  ExpectShot("quit_question");
}

}  // namespace
}  // namespace kwal
