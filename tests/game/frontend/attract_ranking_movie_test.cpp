// The attract, ranking and movie scenes as the program runs them from
// "--scene N": a start press during the attract returns to the title; the
// ranking shows the table of the saved game record, a row written by the
// name entry among them, and goes on to the title after its ten seconds; the
// movie scene shows its subtitles at their times, and its end and its skip
// lead to the main menu.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sound/sound_fixture.h"
#include "gamestate/game_record.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class FrontEndScenesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_level_ = platform::GetLogLevel();
    platform::SetLogLevel(platform::LogLevel::kDebug);
  }
  void TearDown() override {
    platform::SetLogLevel(previous_level_);
    testing::EndArchiveSystem();
  }

  int Run(std::vector<std::string> arguments) { return program_.Run(std::move(arguments)); }
  const std::filesystem::path& user() const { return program_.user().path(); }

  // A replay that presses Enter in frame `frame` on the local keyboard.
  std::string EnterAt(int frame) {
    const std::filesystem::path path = user() / "enter.replay";
    std::ofstream out(path);
    out << "kwal-replay 1\n" << frame << " 0 0x1C down\n" << frame + 1 << " 0 0x1C up\n";
    return path.string();
  }

  std::size_t Find(const std::string& text, std::size_t from = 0) const {
    return program_.log().find(text, from);
  }

  testing::WholeProgramRun program_;
  platform::LogLevel previous_level_ = platform::LogLevel::kInfo;
};

TEST_F(FrontEndScenesRunTest, AStartPressDuringTheAttractReturnsToTheTitle) {
  ASSERT_EQ(Run({"--frames", "100", "--scene", "4", "--replay", EnterAt(60)}), 0);
  const std::size_t attract = Find("attract: movie MVI\\TITLE_JP_CS.SFD");
  ASSERT_NE(attract, std::string::npos) << program_.log();
  const std::size_t typed = Find("typed on channel 0", attract);
  ASSERT_NE(typed, std::string::npos) << program_.log();
  EXPECT_NE(Find("scene 5 (title)", typed), std::string::npos) << "before the movie's end\n"
                                                               << program_.log();
}

TEST_F(FrontEndScenesRunTest, TheRankingShowsTheSavedTableAndGoesOnToTheTitle) {
  loadUserData(user(), {});
  GetUserData().options.display[0] = 0;  // 640 x 480
  MirrorDisplayOptions(GetUserData());
  RankingEntry& row = GetUserData().ranking[5];
  const std::uint8_t abc[3] = {0, 1, 2};
  std::memcpy(row.letters, abc, 3);
  row.score = 1234;
  row.value = 1;
  std::memcpy(row.minutes, "01", 3);
  std::memcpy(row.seconds, "02", 3);
  std::memcpy(row.hundredths, "50", 3);
  ASSERT_TRUE(saveUserData());
  ASSERT_EQ(
      Run({"--frames", "700", "--scene", "8", "--screenshot", program_.Shot(200, "ranking_second_page")}), 0);
  const std::size_t second = Find("ranking: today's best, second page");
  ASSERT_NE(second, std::string::npos) << program_.log();
  const std::size_t first = Find("ranking: first page", second);
  ASSERT_NE(first, std::string::npos) << program_.log();
  EXPECT_NE(Find("scene 5 (title)", first), std::string::npos) << program_.log();
  program_.ExpectShot("ranking_second_page", 8, 100);
}

TEST_F(FrontEndScenesRunTest, TheMovieSkipFadesOutToTheMainMenu) {
  ASSERT_EQ(Run({"--frames", "160", "--scene", "17", "--replay", EnterAt(60)}), 0);
  const std::size_t movie = Find("movie: MVI\\MRTCINEMA.SFD with subtitles");
  ASSERT_NE(movie, std::string::npos) << program_.log();
  const std::size_t skipped = Find("movie: skipped", movie);
  ASSERT_NE(skipped, std::string::npos) << program_.log();
  EXPECT_NE(Find("scene 2 (", skipped), std::string::npos) << program_.log();
}

// The whole cinema: the first subtitle (45.75 to 46.45 s) and the second
// (78.25 to 84.25 s) over its pictures, then the end at 86 s into the main
// menu.
TEST_F(FrontEndScenesRunTest, TheMovieShowsItsSubtitlesInTimeAndEndsIntoTheMainMenu) {
  ASSERT_EQ(Run({"--frames", "5220", "--scene", "17", "--screenshot", program_.Shot(2770, "movie_first_subtitle"),
                 "--screenshot", program_.Shot(4800, "movie_second_subtitle")}),
            0);
  const std::size_t ended = Find("movie: ended");
  ASSERT_NE(ended, std::string::npos) << program_.log();
  EXPECT_NE(Find("scene 2 (", ended), std::string::npos) << program_.log();
  program_.ExpectShot("movie_first_subtitle");
  program_.ExpectShot("movie_second_subtitle");
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

// The boss list's second entry (デス B) starts the demo's first boss stage
// for player 0 alone; the staff roll's entry and the first entry (デス A,
// whose stage the demo does not have) are refused first. The ten entries are
// shown, the staff roll's highlighted once the cursor has wrapped to it.
TEST_F(FrontEndScenesRunTest, TheBossListStartsTheBossStage) {
  const std::filesystem::path path = user() / "boss_list.replay";
  {
    std::ofstream out(path);
    // Up to the staff roll (the list wraps), Enter, down to the first entry,
    // Enter, down to the second, Enter.
    out << "kwal-replay 1\n60 0 0xC8 down\n61 0 0xC8 up\n70 0 0x1C down\n71 0 0x1C up\n"
        << "80 0 0xD0 down\n81 0 0xD0 up\n90 0 0x1C down\n91 0 0x1C up\n"
        << "100 0 0xD0 down\n101 0 0xD0 up\n110 0 0x1C down\n111 0 0x1C up\n";
  }
  ASSERT_EQ(Run({"--frames", "200", "--scene", "23", "--replay", path.string(), "--screenshot",
                 program_.Shot(65, "boss_list_on_staff_roll")}),
            0);
  const std::size_t list = Find("scene 23 (");
  ASSERT_NE(list, std::string::npos) << program_.log();
  const std::size_t refused = Find("boss select: stage 19 cannot be started here", list);
  ASSERT_NE(refused, std::string::npos) << program_.log();
  const std::size_t refused_first = Find("boss select: stage 11 cannot be started here", refused);
  ASSERT_NE(refused_first, std::string::npos) << program_.log();
  const std::size_t started = Find("boss select: stage 10", refused_first);
  ASSERT_NE(started, std::string::npos) << program_.log();
  EXPECT_NE(Find("event script: stage 10,", started), std::string::npos) << program_.log();
  program_.ExpectShot("boss_list_on_staff_roll");
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

// The boss list's first boss battle left untyped: the boss strikes until the
// player has no life left, the battle ends with the game-over result and
// the mode select, and the boss is never reported down.
TEST_F(FrontEndScenesRunTest, ALostBossBattleEndsWithTheGameOverAndNoBossDown) {
  const std::filesystem::path path = user() / "boss_lost.replay";
  {
    std::ofstream out(path);
    // Down to the second entry (デス B, the demo's first boss), Enter.
    out << "kwal-replay 1\n50 0 0xD0 down\n51 0 0xD0 up\n60 0 0x1C down\n61 0 0x1C up\n";
  }
  ASSERT_EQ(Run({"--frames", "2100", "--scene", "23", "--replay", path.string()}), 0);
  constexpr const char* kLines[] = {
      "boss mode: the fight starts",
      "boss result: game over on stage 10",
      "boss mode: stage 10 left for scene 26",
  };
  EXPECT_TRUE(program_.LoggedInOrder(kLines));
  EXPECT_FALSE(program_.Logged("the boss is down")) << program_.log();
}

}  // namespace
}  // namespace kwal
