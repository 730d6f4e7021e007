// A play starts with an empty typing record, whatever was played before it:
// on the demo profile a word quiz played to its result and then the story's
// chapter 1 chosen from the story selection, as the program runs (headless
// and unpaced) on replayed keys; and every mode's entry from the mode
// select, with a record that an earlier play left full.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "app/sound/sound_fixture.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/record_clock.h"
#include "gamestate/record_tables.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/story/story_result_task.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "support/round_start_watch.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

using testing::ExpectEmpty;
using testing::RoundStart;
using testing::WatchRoundStart;

// Two days after the demo profile's last use.
LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 16;
  time.hour = 23;
  return time;
}

class RoundStartWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
  }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
    ClearGameVars();
    testing::EndArchiveSystem();
  }
  void UseTheDemoProfile() {
    testing::CopyDemoProfile(program_.user().path());
  }

  testing::WholeProgramRun program_;
};

// The quiz's score, combo and gauge stay behind when its result ends; the
// chapter begins at 0 all the same, and its result and the chapter's saved
// best are its own play's score.
TEST_F(RoundStartWalkTest, AChapterAfterAWordQuizStartsEmptyAndSavesOnlyItsOwnScore) {
  UseTheDemoProfile();
  RoundStart chapter;
  const int status = program_.Run({"--scene", "26", "--frames", "6900", "--replay",
                                   testing::TestFixture("game/fixtures/mode_then_story.replay")},
                                  [&](std::uint64_t) { WatchRoundStart(1, chapter); });
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  const char* const steps[] = {
      "word quiz result: stage 53",
      "mode selection: stage 1, event scene 0, chapter 1",
      "story result: chapter 1, row 1, score ",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  ExpectEmpty(chapter, log);

  const std::int32_t score = static_cast<std::int32_t>(GetPlayerTypingStats(0).score);
  EXPECT_GT(score, 0);
  const std::string result = "story result: chapter 1, row 1, score " + std::to_string(score) +
                             ", rank 5, best score " + std::to_string(score) + " (new record)";
  EXPECT_TRUE(program_.Logged(result)) << result << "\n" << log;
  const RecordEntry& best = GetStoryTopRecords(0, 1)[0];
  ASSERT_NE(best.bytes[0], 0);
  EXPECT_EQ(StoryRecordValue(best), score);
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
}

// Each mode entered from the mode select begins its play with side 0's
// record empty, though an earlier play left it full.
struct ModeEntry {
  const char* name;
  const char* replay;
  int scene;
  int frames;
  int stage;
};

TEST_F(RoundStartWalkTest, EveryModeEntryStartsItsPlayWithAnEmptyRecord) {
  const ModeEntry entries[] = {
      {"mission", "game/fixtures/game_modes_ring_walk.replay", 26, 1000, 37},
      {"drill", "game/fixtures/drill_ring_walk.replay", 26, 900, 20},
      {"word quiz", "game/fixtures/brain_quiz_walk.replay", 26, 1200, 53},
  };
  for (const ModeEntry& entry : entries) {
    SCOPED_TRACE(entry.name);
    testing::WholeProgramRun program;
    RoundStart start;
    const auto observe = [&](std::uint64_t step) {
      if (step == 1) {
        PlayerTypingStats& left = GetPlayerTypingStats(0);
        left.score = 49492;
        left.perfect_streak = 39;
        left.gauge = 60.0f;
        left.missed_word = 1;
        left.damaged = 1;
        left.words_completed = 77;
      }
      WatchRoundStart(entry.stage, start);
    };
    const int status =
        program.Run({"--scene", std::to_string(entry.scene), "--frames", std::to_string(entry.frames),
                     "--replay", testing::TestFixture(entry.replay)},
                    observe);
    ASSERT_EQ(status, 0) << program.log();
    ExpectEmpty(start, program.log());
    ClearGameVars();
  }
}

}  // namespace
}  // namespace kwal
