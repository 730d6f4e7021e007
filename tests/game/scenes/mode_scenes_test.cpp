// The game modes' own scenes as the started game runs them: the
// demonstration (scene 6) plays stage 6 by its timeline and hands over to
// the logo, and the self-running play (scene 13) shows stage 9.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/input/cabinet_input_record.h"
#include "app/sound/sound_fixture.h"
#include "enemy/ene_human.h"
#include "modes/mission/mission_counters.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

class ModeScenesTest : public ::testing::Test {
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

  std::size_t Count(const std::string& text) const {
    std::size_t count = 0;
    for (std::size_t at = program_.log().find(text); at != std::string::npos;
         at = program_.log().find(text, at + 1))
      ++count;
    return count;
  }

  testing::WholeProgramRun program_;
  platform::LogLevel previous_level_ = platform::LogLevel::kInfo;
};

// The timeline's second picture is up (the first word was typed by itself),
// all three word boxes are typed down by the end, and after the last frame
// of the demonstration clock the scene table's successor, the logo, comes.
// Meanwhile one enemy at a time may close in and attack; the limit the
// demonstration found is back after it.
TEST_F(ModeScenesTest, TheDemonstrationRunsItsTimelineAndHandsOverToTheLogo) {
  const std::filesystem::path shot = program_.user().path() / "demonstration.png";
  const int limit_before = GetAttackerLimit();
  int limit_during = -1;
  const FrameStepObserver observer = [&](std::uint64_t step) {
    if (step == 700) limit_during = GetAttackerLimit();
  };
  ASSERT_EQ(
      program_.Run({"--frames", "3300", "--scene", "6", "--screenshot", "700:" + shot.string()}, observer),
      0);
  EXPECT_EQ(limit_during, 1);
  EXPECT_EQ(GetAttackerLimit(), limit_before);
  const std::size_t demonstration = program_.log().find("scene 6 (attract tutorial demonstration)");
  ASSERT_NE(demonstration, std::string::npos) << program_.log();
  EXPECT_EQ(Count("(kind 22) typed down by side 0"), 3u) << program_.log();
  const std::size_t logo = program_.log().find("scene 3 (logo)", demonstration);
  ASSERT_NE(logo, std::string::npos) << program_.log();
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "demonstration_second_picture", 8, 100);
}

// Stage 9 is built once and plays on by itself: its zombie walks up to the
// middle of the picture. The cabinet input record hears that the play runs,
// its handler's flag cleared by the set-up.
TEST_F(ModeScenesTest, TheSelfRunningPlayShowsStageNine) {
  const std::filesystem::path shot = program_.user().path() / "self_play.png";
  GetCabinetInputRecord() = CabinetInputRecord{};
  GetCabinetInputRecord().handler_flag = 1;
  ASSERT_EQ(Run({"--frames", "301", "--scene", "13", "--screenshot", "300:" + shot.string()}), 0);
  EXPECT_EQ(GetCabinetInputRecord().words[kCabinetSelfPlayWord], 1);
  EXPECT_EQ(GetCabinetInputRecord().handler_flag, 0);
  GetCabinetInputRecord() = CabinetInputRecord{};
  EXPECT_NE(program_.log().find("scene 13 (self-running play)"), std::string::npos) << program_.log();
  EXPECT_EQ(Count("event script: stage 9, event scene 0, variant 0"), 1u) << program_.log();
  EXPECT_EQ(program_.log().find("SCENE 13"), std::string::npos);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  int lit = 0;
  for (std::uint32_t y = image.height / 3; y < image.height * 2 / 3; ++y) {
    for (std::uint32_t x = image.width / 4; x < image.width / 2; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
      lit += image.pixels[at] + image.pixels[at + 1] + image.pixels[at + 2] > 60 ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 2000) << "the zombie fills the middle of the picture";
}

// The story's last stage typed to its end: after the chapter result the
// player rank display shows the side's final page (its rank letter and
// caption, and the play time: 00M 04S 26), runs its 721 frames and leaves;
// the story goes on to its ending.
TEST_F(ModeScenesTest, TheStorysLastStageEndsWithThePlayerRankDisplay) {
  const std::filesystem::path shot = program_.user().path() / "player_rank.png";
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/story_last_stage.replay";
  ASSERT_EQ(
      Run({"--frames", "1800", "--stage", "5", "--replay", replay, "--screenshot", "1100:" + shot.string()}),
      0);
  const std::size_t result = program_.log().find("story result of chapter 5 ends");
  ASSERT_NE(result, std::string::npos) << program_.log();
  // The play time is the frames of active play since the play began.
  const std::size_t shown =
      program_.log().find("player rank display: 720 frames, play time 256 frames", result);
  ASSERT_NE(shown, std::string::npos) << program_.log();
  const std::size_t ended = program_.log().find("player rank display ends", shown);
  ASSERT_NE(ended, std::string::npos) << program_.log();
  EXPECT_NE(program_.log().find("event script: stage 7, event scene 0", ended), std::string::npos)
      << program_.log();
  EXPECT_EQ(program_.log().find("has no task; nothing spawned"), std::string::npos) << program_.log();
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "player_rank_final_page", 8, 100);
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

// The demo's progressive mission typed to its end: a new player sees its
// first command, the ten words meet all three, the success banner and the
// mission result with its bonus follow, and the stage's end leads to the
// mode select. Neither the controller nor the result is a stand-in.
TEST_F(ModeScenesTest, TheProgressiveMissionIsAchievedAndEndsInItsResult) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/mission_stage.replay";
  ASSERT_EQ(Run({"--frames", "1400", "--stage", "37", "--replay", replay}), 0);
  const std::size_t start = program_.log().find("mission mode: stage 37, 3 commands (1 shown)");
  ASSERT_NE(start, std::string::npos) << program_.log();
  EXPECT_EQ(Count("(kind 22) typed down by side 0"), 10u) << program_.log();
  EXPECT_EQ(GetMissionCounters().word_boxes_destroyed, 10) << "the mission counts the word-box enemies";
  EXPECT_EQ(GetMissionCounters().zombies_defeated, 0);
  const std::size_t achieved =
      program_.log().find("mission mode: stage 37 achieved, 3 of 3 commands met", start);
  ASSERT_NE(achieved, std::string::npos) << program_.log();
  const std::size_t result =
      program_.log().find("mission result: stage 37, 1 of 1 shown commands met", achieved);
  ASSERT_NE(result, std::string::npos) << program_.log();
  EXPECT_NE(program_.log().find("+ bonus 1000 =", result), std::string::npos) << program_.log();
  const std::size_t ended = program_.log().find("mission result of stage 37 ends", result);
  ASSERT_NE(ended, std::string::npos) << program_.log();
  EXPECT_NE(program_.log().find("scene 26 (player mode selection)", ended), std::string::npos)
      << program_.log();
  EXPECT_EQ(program_.log().find("CreateMiModeTask"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("has no task; nothing spawned"), std::string::npos) << program_.log();
}

// The first mission a new player is offered shows all five commands; the
// ten words typed meet the word commands, and the item command stays unmet
// in a stage without items. The result lists them inside its panel.
TEST_F(ModeScenesTest, TheFirstMissionShowsItsFiveCommandsAndMeetsTheWordCommands) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/mission_stage.replay";
  ASSERT_EQ(Run({"--frames", "1400", "--stage", "36", "--replay", replay, "--screenshot",
                 program_.Shot(800, "mission_success_banner"), "--screenshot",
                 program_.Shot(1000, "mission_result_commands")}),
            0);
  const std::size_t start = program_.log().find("mission mode: stage 36, 5 commands (5 shown)");
  ASSERT_NE(start, std::string::npos) << program_.log();
  EXPECT_EQ(Count("(kind 22) typed down by side 0"), 10u) << program_.log();
  EXPECT_EQ(GetMissionCounters().word_boxes_destroyed, 10) << "the mission counts the word-box enemies";
  EXPECT_EQ(GetMissionCounters().zombies_defeated, 0);
  const std::size_t result =
      program_.log().find("mission result: stage 36, 4 of 5 shown commands met", start);
  ASSERT_NE(result, std::string::npos) << program_.log();
  const std::size_t ended = program_.log().find("mission result of stage 36 ends", result);
  ASSERT_NE(ended, std::string::npos) << program_.log();
  EXPECT_NE(program_.log().find("scene 26 (player mode selection)", ended), std::string::npos)
      << program_.log();
  // The five commands inside the result's panel, the met ones stamped.
  program_.ExpectShot("mission_result_commands");
  // Before it, the success banner's golden words stand across the screen's
  // middle.
  platform::RgbaImage banner;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("mission_success_banner").string(), &banner));
  const std::optional<testing::ColourColumns> words = testing::FindColourColumns(banner, 0xFFE060, 8, 1000);
  ASSERT_TRUE(words.has_value()) << "the banner shows";
  EXPECT_NEAR(words->Middle(), 320.0, 16.0) << words->left << " to " << words->right;
}

// The mission in two parts: stage 46's five words, its script running out
// of event scenes, the stage flow going on to stage 47 at event scene 1,
// where the mission continues with the first part's lives, counters and
// clock, and the mission's end with its result after the other five words.
TEST_F(ModeScenesTest, TheMissionInTwoPartsCarriesItsFirstPartIntoItsContinuationToTheResult) {
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/mission_stage_46.replay";
  ASSERT_EQ(Run({"--frames", "1600", "--stage", "46", "--replay", replay}), 0);
  const char* const steps[] = {
      "mission mode: stage 46, 5 commands (5 shown)",
      "enemy 4 (kind 22) typed down by side 0",
      "event script: stage 89, event scene 0, variant 0",
      "event script: stage 47, event scene 1, variant 1",
      "mission mode: stage 47, 5 commands (5 shown), continuing",
      "mission mode: stage 47 goes on at clock frame",
      "enemy 4 (kind 22) typed down by side 0",
      "mission mode: stage 47 achieved, 1 of 5 commands met",
      "mission result: stage 47, 1 of 5 shown commands met",
      "+ bonus 600 =",
      "mission result of stage 47 ends",
      "scene 26 (player mode selection)",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = program_.log().find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << program_.log();
    at = found;
  }
  // The clock goes on from the first part's time (its five words came after
  // the start banner, some 300 frames in) and side 0 keeps its three lives.
  int clock_frame = 0;
  int lives = 0;
  const std::size_t resumed = program_.log().find("mission mode: stage 47 goes on at clock frame");
  ASSERT_EQ(
      std::sscanf(program_.log().c_str() + resumed,
                  "mission mode: stage 47 goes on at clock frame %d with %d lives", &clock_frame, &lives),
      2);
  EXPECT_GT(clock_frame, 150);
  EXPECT_EQ(lives, 3);
  EXPECT_EQ(GetMissionCounters().word_boxes_destroyed, 10) << "the counters of both parts";
  EXPECT_EQ(program_.log().find("can no longer be achieved"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
}

// Stage 7 holds the endings. Started from the command line it begins as the
// stage select begins it: the ending start builds the ending's own task list
// (no stage build, which would run the ending as a stage and go on to a
// stage after it), and the play so far chooses the plain ending: the
// player's figure stands at the parapet of the tower's roof, the camera flies
// round it, and the ending's two lines show; then the closing line all
// endings share, and when the endings have run out the game is over.
TEST_F(ModeScenesTest, TheCommandLinesStageSevenPlaysTheEndingAndEndsTheGame) {
  const std::filesystem::path shot = program_.user().path() / "ending.png";
  ASSERT_EQ(program_.Run({"--stage", "7", "--frames", "900", "--screenshot", "300:" + shot.string()}), 0)
      << program_.log();
  constexpr const char* kLines[] = {
      "starting stage 7",
      "event script: stage 7, event scene 0, variant 0",
      "stage play: play state 0 -> 10",
      "event script: stage 7, event scene 2, variant 1",
      "npc: model set 52",
      "subtitle entry 0 of set 6 from frame 30 to 230",
      "subtitle entry 1 of set 6 from frame 240 to 440",
      "event script: stage 7, event scene 6, variant 1",
      "subtitle entry 8 of set 6 from frame 0 to 300",
      "stage play: play state 10 -> 5",
      "scene 11 (game over)",
  };
  EXPECT_TRUE(program_.LoggedInOrder(kLines));
  EXPECT_FALSE(program_.Logged("KZ_ERROR")) << program_.log();
  EXPECT_FALSE(program_.Logged("play state 0 -> 2")) << "the endings were built as a stage";
  EXPECT_FALSE(program_.Logged("stage build: CreateWordBoxMgr")) << "the ending's list has no word boxes";
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "ending_on_the_tower_roof", 8, 100);
}

// A run starts as a new process would, with no result shown or active: an
// earlier run's raised flag (a story that ended on the player rank display)
// would make the next mission take every frame for a result and never take
// its losing branch.
TEST_F(ModeScenesTest, ARunStartsWithNoResultLeftActiveByAnEarlierOne) {
  GetResultFlags().result_active = 1;
  GetResultFlags().display_mode = kDisplayModeResult;
  ASSERT_EQ(Run({"--frames", "1"}), 0);
  EXPECT_EQ(GetResultFlags().result_active, 0);
  EXPECT_EQ(GetResultFlags().display_mode, kDisplayModePlay);
}

// A mission left alone (stage 37's lost variant, and the first part of
// stage 46's two-part mission as it can be lost): the human-type enemies
// take side 0's three lives, and with no side alive the mission mode clears
// the word boxes and moves the script to the stage's losing branch, which
// ends the mission with the failure banner and the result (for stage 46
// before its continuation, stage 47, is ever reached).
struct LostMission {
  const char* stage;
  const char* event_scene;
  std::vector<const char*> steps;
};

class LostMissionTest : public ModeScenesTest, public ::testing::WithParamInterface<LostMission> {};

TEST_P(LostMissionTest, AMissionWhoseSidesHaveNoLifeLeftTakesItsLosingBranch) {
  const LostMission& mission = GetParam();
  ASSERT_EQ(Run({"--frames", "2000", "--stage", mission.stage, "--event-scene", mission.event_scene}), 0);
  ASSERT_TRUE(program_.LoggedInOrder(mission.steps));
  EXPECT_EQ(GetSideRecord(0).lives, 0) << "the enemies took every life";
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("game over"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("stage 47"), std::string::npos) << program_.log();
}

INSTANTIATE_TEST_SUITE_P(
    Missions, LostMissionTest,
    ::testing::Values(
        LostMission{"37",
                    "5",
                    {"event script: stage 37, event scene 5, variant 1",
                     "mission mode: stage 37, 3 commands (1 shown)", "mode script: event scene 0, variant 8",
                     "event script: stage 37, event scene 0, variant 8",
                     "mission mode: stage 37 can no longer be achieved",
                     "mission mode: stage 37 failed, 0 of 3 commands met",
                     "mission result: stage 37, 0 of 1 shown commands met"}},
        LostMission{"46",
                    "3",
                    {"event script: stage 46, event scene 3, variant 1",
                     "mission mode: stage 46, 5 commands (5 shown)", "mode script: event scene 2, variant 0",
                     "event script: stage 46, event scene 2, variant 0",
                     "mission mode: stage 46 can no longer be achieved",
                     "mission mode: stage 46 failed, 0 of 5 commands met",
                     "mission result: stage 46, 0 of 5 shown commands met"}}),
    [](const ::testing::TestParamInfo<LostMission>& info) {
      return std::string("Stage") + info.param.stage;
    });

// The time-attack stage's controller runs the clock: the enemies' first
// hits cost time, and the tips come up as the script raises their level.
TEST_F(ModeScenesTest, TheTimeAttackStageRunsItsClockAndTips) {
  const std::filesystem::path shot = program_.user().path() / "time_attack.png";
  ASSERT_EQ(Run({"--frames", "301", "--stage", "84", "--screenshot", "300:" + shot.string()}), 0);
  EXPECT_NE(program_.log().find("time attack: 180 seconds, 5 seconds a hit"), std::string::npos)
      << program_.log();
  EXPECT_EQ(program_.log().find("CreateTimeAttackCtrlTask"), std::string::npos) << program_.log();
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  // The tip's red-shadowed line lies across the picture at y 194 (in 640 x
  // 480 units): the message stands below the combo counter.
  int red = 0;
  const std::uint32_t y0 = image.height * 194 / 480;
  for (std::uint32_t y = y0; y < y0 + image.height * 24 / 480; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
      red += image.pixels[at] > 200 && image.pixels[at + 1] < 100 && image.pixels[at + 2] < 100 ? 1 : 0;
    }
  }
  EXPECT_GT(red, 100) << "the tip's shadow";
}

}  // namespace
}  // namespace kwal

namespace kwal {
namespace {

// The staff roll's first section as the program runs it: the caption over
// the director's name, the name typed down, the pause, and the wave the
// section earned walking in before the next caption.
TEST_F(ModeScenesTest, TheStaffRollTypesItsFirstSectionAndEarnsAWave) {
  const std::filesystem::path shot = program_.user().path() / "staff_roll.png";
  const std::string replay =
      std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/staff_roll_first_name.replay";
  ASSERT_EQ(
      Run({"--frames", "2100", "--stage", "19", "--replay", replay, "--screenshot", "590:" + shot.string()}),
      0);
  const char* const steps[] = {
      "staff roll: play starts",        "staff roll: section 0",
      "(kind 22) typed down by side 0", "staff roll: section 0 typed in full, wave 1",
      "staff roll: section 1",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = program_.log().find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << program_.log();
    at = found;
  }
  EXPECT_EQ(program_.log().find("CreateStaffRollCtrlTask"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "staff_roll_first_name", 8, 100);
}

}  // namespace
}  // namespace kwal
