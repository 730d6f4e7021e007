// The options from the main menu, run as the program runs (headless and
// unpaced) on replayed keys: a volume, the lives and the resolution changed
// and kept reach the save file and the next start's window; answering no to
// "この設定を使用しますか？" gives the old size and place back. Pictures of
// the top page and the graphics page are compared with their goldens.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_returns.h"
#include "app/shell/xb_application.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/option_settings.h"
#include "gamestate/user_data.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class OptionsWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_backup_done = false;
    ClearGameVars();
  }
  int Run(const std::string& replay, int frames, const std::vector<std::pair<int, std::string>>& shots,
          const FrameStepObserver& observer = {}) {
    std::vector<std::string> arguments = {"--frames", std::to_string(frames)};
    if (!replay.empty()) {
      arguments.push_back("--replay");
      arguments.push_back(testing::TestFixture("game/fixtures/" + replay));
    }
    for (const auto& [frame, name] : shots) {
      arguments.push_back("--screenshot");
      arguments.push_back(program_.Shot(frame, name));
    }
    return program_.Run(arguments, observer);
  }

  std::string Shot(const std::string& name) const { return program_.ShotPath(name).string(); }

  platform::RgbaImage Read(const std::string& name) {
    platform::RgbaImage image;
    EXPECT_TRUE(platform::ReadPng(Shot(name), &image)) << name;
    return image;
  }

  testing::WholeProgramRun program_;
};

TEST_F(OptionsWalkTest, TheChangesAreKeptAndTheNextStartOpensAtTheNewSize) {
  ASSERT_EQ(Run("options_walk.replay", 1600,
                {{560, "options_top_page"}, {1130, "options_graphics_page"}, {1400, "options_applied"}}),
            0)
      << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  EXPECT_NE(program_.log().find("scene 14 (options)"), std::string::npos) << program_.log();
  EXPECT_NE(program_.log().find("options: the display is now resolution 2, windowed"), std::string::npos)
      << program_.log();
  EXPECT_EQ(program_.log().find("options: the display goes back"), std::string::npos) << program_.log();
  EXPECT_NE(program_.log().find("scene 2 (main menu)", program_.log().find("scene 14 (options)")),
            std::string::npos)
      << program_.log();
  testing::ExpectMatchesGolden(Read("options_top_page"), "game", "options_top_page", 8, 200);
  testing::ExpectMatchesGolden(Read("options_graphics_page"), "game", "options_graphics_page", 8, 200);
  const platform::RgbaImage applied = Read("options_applied");
  EXPECT_EQ(applied.width, 1024u);
  EXPECT_EQ(applied.height, 768u);
  // "この設定を使用しますか？" over the page, on the apply button and its
  // description: the page's labels stay behind the question's panel.
  testing::ExpectMatchesGolden(applied, "game", "options_keep_question", 8, 200);

  // A second start reads USER.BIN: the values are there and the window
  // opens at 1024 x 768.
  program_.ClearLog();
  ASSERT_EQ(Run("", 3, {{2, "second_start"}}), 0) << program_.log();
  const OptionBlock& block = GetOptionSettingsBlock();
  EXPECT_EQ(block.volumes[0], 225) << "held down for 30 frames";
  EXPECT_EQ(block.game_rules[1], 0) << "1 life";
  EXPECT_EQ(block.display[0], 2);
  EXPECT_EQ(GetUserData().display_option_0, 2);
  const platform::RgbaImage second = Read("second_start");
  EXPECT_EQ(second.width, 1024u);
  EXPECT_EQ(second.height, 768u);
}

// The options write the pages back when they close, which a quit does
// after the last scene change: the quit itself keeps them.
TEST_F(OptionsWalkTest, ClosingTheWindowInTheOptionsKeepsTheChanges) {
  constexpr std::uint64_t kCloseStep = 770;
  bool closed = false;
  const int status = Run("options_close.replay", 2000, {}, [&closed](std::uint64_t step) {
    if (step != kCloseStep) return;
    CXBApplication* app = GetApplication();
    ASSERT_NE(app, nullptr);
    app->window->PostClose();
    closed = true;
  });
  ASSERT_EQ(status, 0) << program_.log();
  ASSERT_TRUE(closed) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  EXPECT_LT(GlobalFrameCount, 900u) << "the quit dialog's yes ended the run";
  const std::size_t options = program_.log().find("scene 14 (options)");
  ASSERT_NE(options, std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("scene ", options + 1), std::string::npos)
      << "no scene change after the options";

  program_.ClearLog();
  ASSERT_EQ(Run("", 3, {}), 0) << program_.log();
  EXPECT_EQ(GetOptionSettingsBlock().volumes[0], 225) << "held down for 30 frames";
}

TEST_F(OptionsWalkTest, AnsweringNoGivesTheOldSizeBack) {
  ASSERT_EQ(Run("options_walk_no.replay", 1500, {{1400, "options_applied"}, {1480, "options_reverted"}}), 0)
      << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  // The window is where and as large as it was.
  const std::regex was("the window was at ([-0-9]+,[-0-9]+ [0-9]+x[0-9]+)");
  const std::regex is("goes back to resolution 1; the window is at ([-0-9]+,[-0-9]+ [0-9]+x[0-9]+)");
  std::smatch before;
  std::smatch after;
  ASSERT_TRUE(std::regex_search(program_.log(), before, was)) << program_.log();
  ASSERT_TRUE(std::regex_search(program_.log(), after, is)) << program_.log();
  EXPECT_EQ(before[1].str(), after[1].str());
  EXPECT_NE(before[1].str().find("800x600"), std::string::npos);
  EXPECT_EQ(Read("options_applied").width, 1024u);
  const platform::RgbaImage reverted = Read("options_reverted");
  EXPECT_EQ(reverted.width, 800u);
  EXPECT_EQ(reverted.height, 600u);
  EXPECT_EQ(GetOptionSettingsBlock().display[0], 1);
}

}  // namespace
}  // namespace kwal
