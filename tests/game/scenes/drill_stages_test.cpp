// The drill stages' pictures as the started game draws them: the one-blow
// drill's countdown, the bomb drill's gauge, the marathon's word band and
// the boxes over its runners, the odd one out's looks and the sniper's
// rooftop; a time drill left to run out of time; the words the first drill's
// targets take from its list; and no word box over the start and end
// banners. (Each drill typed through to its result runs as a program of its
// own: tests/CMakeLists.txt.)
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/loading/archive_files.h"
#include "app/sound/sound_fixture.h"
#include "app/sound/sound_streams.h"
#include "enemy/enemy_task.h"
#include "enemy/word_box_enemy.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/mode_carry_record.h"
#include "platform/adx_kit_calls.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "support/whole_program_run.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

class DrillStagesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::SetLogLevel(platform::LogLevel::kDebug); }

  // Pixels brighter than `level` in every channel inside a rectangle given
  // in 640 x 480 units.
  static int BrightPixels(const platform::RgbaImage& image, int x0, int y0, int x1, int y1, int level) {
    int count = 0;
    for (std::uint32_t y = image.height * y0 / 480; y < image.height * y1 / 480; ++y) {
      for (std::uint32_t x = image.width * x0 / 640; x < image.width * x1 / 640; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        if (image.pixels[at] > level && image.pixels[at + 1] > level && image.pixels[at + 2] > level) ++count;
      }
    }
    return count;
  }

  testing::WholeProgramRun program_;
};

// The one-blow countdown says "2" in white above the target, and the bomb
// drill's gauge counts down at the bottom right once its advice has gone.
TEST_F(DrillStagesTest, TheOneBlowCountdownAndTheBombGaugeShow) {
  ASSERT_EQ(
      program_.Run({"--frames", "201", "--stage", "26", "--screenshot", program_.Shot(200, "one_blow")}), 0);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("one_blow").string(), &image));
  EXPECT_GT(BrightPixels(image, 301, 76, 429, 204, 200), 200) << "the countdown's digit";
  EXPECT_TRUE(program_.Logged("drill mode: stage 26 (drill 6)")) << program_.log();

  program_.ClearLog();
  testing::EndArchiveSystem();
  ASSERT_EQ(program_.Run({"--frames", "501", "--stage", "25", "--screenshot", program_.Shot(500, "bomb")}),
            0);
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("bomb").string(), &image));
  EXPECT_GT(BrightPixels(image, 440, 330, 640, 420, 100), 100) << "the gauge's dial and digits";
}

// The marathon's word band holds the word-box enemies' boxes, in a row
// running toward the deadline on the left, under the distance plates; the
// zombies keep their own boxes over them in the scene.
TEST_F(DrillStagesTest, TheMarathonsWordBandShowsItsBoxes) {
  ASSERT_EQ(program_.Run({"--frames", "701", "--stage", "34", "--replay",
                          testing::TestFixture("game/fixtures/drill_marathon.replay"), "--screenshot",
                          program_.Shot(700, "drill_marathon_band")}),
            0)
      << program_.log();
  program_.ExpectShot("drill_marathon_band");
}

// The marathon's runners cross the view along their lanes and its far
// zombies stand beyond them: every frame, each box shown in the scene (not
// the band's) has its owner in front of the camera and in the picture, so
// no box floats on with no body under it, typed or not; and runners do come
// by, each with its own box.
TEST_F(DrillStagesTest, TheMarathonsBoxesStayOverOwnersInSight) {
  // Half the width of a zombie's body with its arms out, in world units.
  constexpr float kBodyHalfWidth = 4.0f;
  for (const bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "untyped");
    std::vector<std::string> arguments = {"--frames", "1501", "--stage", "34"};
    if (typed) {
      arguments.push_back("--replay");
      arguments.push_back(testing::TestFixture("game/fixtures/drill_marathon.replay"));
    }
    std::set<int> owners;
    std::string strays;
    int stray_frames = 0;
    if (typed) {
      program_.ClearLog();
      testing::EndArchiveSystem();
    }
    ASSERT_EQ(program_.Run(arguments,
                           [&](std::uint64_t step) {
                             const WordBoxMgrClass* manager = GetWordBoxMgr();
                             if (manager == nullptr) return;
                             bool stray = false;
                             for (int id : manager->DrawnBoxIds()) {
                               const SingleWordBoxClass* box = manager->FindWordBox(id);
                               if (box == nullptr || box->visible == 0 || box->owner == nullptr) continue;
                               const auto* enemy = dynamic_cast<const EnemyTask*>(box->owner);
                               if (enemy == nullptr || dynamic_cast<const WordBoxEnemy*>(enemy) != nullptr) continue;
                               owners.insert(enemy->enemy_serial);
                               const Vec3& at = box->owner->view_position;
                               // Where the owner stands on the screen, as the box projects
                               // it; some of its body shows while that is within its
                               // half-width of the screen.
                               const float x = 320.0f - 640.0f * at.x / at.z;
                               const float half_width = 640.0f * kBodyHalfWidth / -at.z;
                               if (at.z < -1.0f && x >= -half_width && x <= 640.0f + half_width) continue;
                               if (!stray && strays.size() < 400) {
                                 strays += "frame " + std::to_string(step) + ": owner at x " +
                                           std::to_string(static_cast<int>(x)) + ", depth " +
                                           std::to_string(static_cast<int>(at.z)) + "\n";
                               }
                               stray = true;
                             }
                             if (stray) ++stray_frames;
                           }),
              0)
        << program_.log();
    EXPECT_EQ(stray_frames, 0) << strays;
    EXPECT_GT(owners.size(), 4u) << "the four far zombies and at least one runner";
  }
}

// The drills' own pictures as the game shows them: the grid's shutters, open
// where a word box looks out, on its brick wall; the endurance meter's call
// of the first round.
TEST_F(DrillStagesTest, TheGridAndTheEnduranceMeterShowTheirPictures) {
  struct Shot {
    const char* stage;
    int frame;
    const char* replay;  // nullptr: no keys
    const char* golden;
  };
  const Shot kShots[] = {
      {"27", 900, "game/fixtures/drill_words_27.replay", "drill_grid_cells"},
      {"32", 150, nullptr, "drill_meter_round_call"},
  };
  for (const Shot& shot : kShots) {
    program_.ClearLog();
    testing::EndArchiveSystem();
    std::vector<std::string> args = {"--frames",     std::to_string(shot.frame + 1),
                                     "--stage",      shot.stage,
                                     "--screenshot", program_.Shot(shot.frame, shot.golden)};
    if (shot.replay != nullptr) {
      args.insert(args.end(), {"--replay", testing::TestFixture(shot.replay)});
    }
    ASSERT_EQ(program_.Run(args), 0) << shot.golden << program_.log();
    program_.ExpectShot(shot.golden);
  }
}

// The odd one out can be seen: in the first round three targets stand
// turned aside and the fourth, the odd one, leans far over.
TEST_F(DrillStagesTest, TheOddTargetOfARoundLooksDifferentFromItsTwins) {
  ASSERT_EQ(program_.Run({"--frames", "301", "--stage", "28", "--screenshot",
                          program_.Shot(300, "drill_odd_one_out_looks")}),
            0)
      << program_.log();
  EXPECT_TRUE(program_.Logged("odd one out, round 1: 4 targets of sub-type 0, look 1306, odd look 1131 at 3"))
      << program_.log();
  program_.ExpectShot("drill_odd_one_out_looks");
}

// As a drill's result leaves, the music of the drill menus starts, turned
// well down: the replay types a twin of the odd one out's first round, which
// ends the drill, and pages through its result.
TEST_F(DrillStagesTest, TheDrillResultLeavesWithTheMenuMusicTurnedDown) {
  std::int32_t music = -1;
  std::int32_t volume = 0;
  const FrameStepObserver observer = [&](std::uint64_t) {
    if (music != -1 || !program_.Logged("drill result of stage 28 ends")) return;
    music = GetBgmIndex();
    volume = platform::ADXT_GetOutVol(GetBgmPlayer());
  };
  ASSERT_EQ(program_.Run({"--frames", "310", "--stage", "28", "--replay",
                          testing::TestFixture("game/fixtures/drill_words_28.replay")},
                         observer),
            0)
      << program_.log();
  EXPECT_EQ(music, 37) << program_.log();
  EXPECT_LE(volume, -960);
}

// The sniper's targets stand on a roof far ahead, under the dusk sky.
TEST_F(DrillStagesTest, TheSnipersTargetsStandOnARoofUnderTheSky) {
  ASSERT_EQ(program_.Run({"--frames", "401", "--stage", "24", "--screenshot",
                          program_.Shot(400, "drill_sniper_roof")}),
            0)
      << program_.log();
  program_.ExpectShot("drill_sniper_roof");
}

// A time drill whose ten targets are all taken well inside its pass line is
// cleared and passed: the result says so under its score, counts the ten
// words it asked, and the drill's banner and the result's times read whole
// and clear of the ruled lines.
TEST_F(DrillStagesTest, ATimeDrillWithItsTargetsTakenInTimeIsPassed) {
  ASSERT_EQ(program_.Run({"--frames", "1601", "--stage", "24", "--replay",
                          testing::TestFixture("game/fixtures/drill_words_24.replay"), "--screenshot",
                          program_.Shot(1535, "drill_end_banner"), "--screenshot",
                          program_.Shot(1600, "drill_result_passed")}),
            0)
      << program_.log();
  EXPECT_TRUE(program_.Logged("drill mode: stage 24 ends, successes 10/0")) << program_.log();
  EXPECT_TRUE(program_.Logged(", passed")) << program_.log();
  // The result's first row counts the ten targets asked.
  EXPECT_TRUE(program_.Logged("words 10 of 10")) << program_.log();
  program_.ExpectShot("drill_end_banner");
  program_.ExpectShot("drill_result_passed");
}

// The one-blow drill left untyped: its first window closes "too slow", and
// as its rules say the drill ends there, at once, instead of waiting out the
// target; the result shows the time played, not a clear time, and says the
// drill was failed.
TEST_F(DrillStagesTest, TheOneBlowDrillLeftUntypedEndsAfterItsFirstWindowAndSaysItFailed) {
  ASSERT_EQ(program_.Run({"--frames", "1201", "--stage", "26", "--screenshot",
                          program_.Shot(1200, "one_blow_failed")}),
            0)
      << program_.log();
  constexpr const char* kLines[] = {
      "drill mode: one blow, round 1: fire",
      "drill mode: one blow, round 1: too slow",
      "drill result: stage 26, value 0",
  };
  EXPECT_TRUE(program_.LoggedInOrder(kLines)) << program_.log();
  EXPECT_FALSE(program_.Logged("round 2")) << program_.log();
  EXPECT_TRUE(program_.Logged(", failed")) << program_.log();
  program_.ExpectShot("one_blow_failed");
}

// The first drill's thirty targets come one by one, each with a word of the
// stage's general list (the replay types each as it shows): most of them
// differ, and the words grow longer as the drill goes on.
TEST_F(DrillStagesTest, TheFirstDrillsThirtyTargetsShowVariedWords) {
  ASSERT_EQ(program_.Run({"--frames", "3800", "--stage", "20", "--replay",
                          testing::TestFixture("game/fixtures/drill_words_20.replay")}),
            0)
      << program_.log();
  const std::string& log = program_.log();
  std::vector<std::string> words;
  const std::regex box_line("word box [0-9]+ registered at frame [0-9]+ for \"([^\"]*)\"");
  for (std::sregex_iterator it(log.begin(), log.end(), box_line), end; it != end; ++it) {
    words.push_back((*it)[1].str());
  }
  ASSERT_EQ(words.size(), 30u) << log;
  EXPECT_GE(std::set<std::string>(words.begin(), words.end()).size(), 20u);
  EXPECT_LT(words.front().size(), words.back().size());
}

// A time drill whose clock reaches its end with nothing typed: the time-out
// result stands in for the drill's result, and the stage leaves for its
// next scene. The clock's ten minutes are cut short by adding them up to
// the last second once it runs; from there the game's own code runs.
TEST_F(DrillStagesTest, ATimeDrillThatRunsOutOfTimeShowsTheTimeOutResultAndLeaves) {
  constexpr std::int32_t kSecondBeforeTheEnd = 60;
  bool cut_short = false;
  const FrameStepObserver observer = [&](std::uint64_t) {
    DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
    if (cut_short || mode == nullptr || mode->clock.end_time == 0) return;
    mode->clock.AddTime(mode->clock.end_time - mode->clock.Elapsed() - kSecondBeforeTheEnd);
    cut_short = true;
  };
  ASSERT_EQ(program_.Run({"--frames", "900", "--stage", "20"}, observer), 0) << program_.log();
  EXPECT_TRUE(cut_short);
  constexpr const char* kLines[] = {
      "drill mode: stage 20 (drill 0)",
      "drill result: stage 20 ran out of time",
      "drill mode: stage 20 left for scene 28",
  };
  EXPECT_TRUE(program_.LoggedInOrder(kLines));
  EXPECT_FALSE(program_.Logged("drill result: stage 20, value"));
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
}

// The drills' banners stand alone: the sniper's first target comes once
// "ゴー！" has faded, and a wave the boss still summons while "終了！" shows
// brings no word over it.
TEST_F(DrillStagesTest, NoWordBoxStandsOverTheStartOrTheEndBanner) {
  struct Case {
    const char* stage;
    const char* frames;
  };
  // The go banner shows for 60 frames from the drill's start.
  constexpr std::uint64_t kGoFrames = 60;
  for (const Case& c : {Case{"24", "260"}, Case{"29", "660"}}) {
    SCOPED_TRACE(c.stage);
    std::uint64_t started_at = 0;
    int banner_frames = 0;
    std::string faults;
    const auto observer = [&](std::uint64_t step) {
      const auto& items = GetEventItemFlags();
      if (items[kItemDrillStarted] == 1 && started_at == 0) started_at = step;
      const bool go_shows = started_at != 0 && step < started_at + kGoFrames;
      const bool end_shows = items[kItemDrillFinished] == 1 && items[kItemDrillBannerDone] == 0;
      if (!go_shows && !end_shows) return;
      ++banner_frames;
      const WordBoxMgrClass* manager = GetWordBoxMgr();
      if (manager != nullptr && !manager->DrawnBoxIds().empty() && faults.size() < 400)
        faults += "frame " + std::to_string(step) + (go_shows ? ": a box over ゴー！\n" : ": a box over 終了！\n");
    };
    ASSERT_EQ(program_.Run({"--frames", c.frames, "--stage", c.stage}, observer), 0) << program_.log();
    EXPECT_GT(banner_frames, 0);
    EXPECT_EQ(faults, "");
    program_.ClearLog();
    testing::EndArchiveSystem();
  }
}

}  // namespace
}  // namespace kwal
