// The player-record services in the running game, as the whole program runs
// them: a perfect word that fills the bonus gauge gives the side a life, and
// a drill finished inside its border earns a saved profile the drill's
// border award.
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "gamestate/award_tables.h"
#include "gamestate/awards.h"
#include "gamestate/player_data.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/typing_stats.h"
#include "platform/log.h"
#include "stage/side_record.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// The first enemy's word "ika" is typed on frames 300 to 307 of the replay.
constexpr std::uint64_t kGaugeNearlyFull = 295;

TEST(RecordServicesWiringTest, APerfectWordThatFillsTheBonusGaugeAddsALife) {
  testing::WholeProgramRun program;
  int lives_before_word = -1;
  int lives_when_emptied = -1;
  float last_gauge = 0.0f;
  const auto observer = [&](std::uint64_t step) {
    PlayerTypingStats& stats = GetPlayerTypingStats(0);
    if (step == kGaugeNearlyFull) stats.gauge = stats.gauge_limit - 0.5f;
    if (step >= kGaugeNearlyFull && lives_when_emptied < 0) {
      if (last_gauge > 0.0f && stats.gauge == 0.0f) {
        lives_when_emptied = GetSideRecord(0).lives;
      } else {
        lives_before_word = GetSideRecord(0).lives;
      }
    }
    last_gauge = stats.gauge;
  };
  ASSERT_EQ(program.Run({"--stage", "1", "--frames", "330", "--replay",
                         testing::TestFixture("stage/fixtures/type_first_stage.replay")},
                        observer),
            0)
      << program.log();
  ASSERT_GT(lives_before_word, 0) << program.log();
  ASSERT_GE(lives_when_emptied, 0) << "the word did not fill the gauge\n" << program.log();
  EXPECT_EQ(lives_when_emptied, lives_before_word + 1);
}

// The first drill's thirty targets typed (the replay types each as it
// shows): a saved profile's result earns the best of the drill's awards its
// time reaches, with that award's typing points.
TEST(RecordServicesWiringTest, AFirstDrillTypedUnderItsHighRankerTimeEarnsTheHighRankerAward) {
  constexpr std::uint8_t kSavedSlot = 0;
  // The replay clears the drill in about 63 seconds: within the border (90 s) and
  // the high ranker's line (75 s), short of the top ranker's (60 s). Of the awards
  // a result reaches only those of the highest priority are given.
  constexpr int kFirstDrillHighRankerAward = 153;
  ASSERT_EQ(FindAchievement(kFirstDrillHighRankerAward).threshold, 75000u);
  ASSERT_EQ(FindAchievement(154).threshold, 60000u);
  testing::WholeProgramRun program;
  std::uint8_t award_state = 0;
  const auto observer = [&](std::uint64_t) {
    // The command line starts the guest, whose results earn nothing.
    if (GetCurrentScene() != kSceneStagePlay) SelectPlayerSlot(kSavedSlot);
    award_state = GetAchievementRecord(kSavedSlot, kFirstDrillHighRankerAward)->state;
  };
  GetAchievementRecord(kSavedSlot, kFirstDrillHighRankerAward)->state = 0;
  const int status = program.Run({"--frames", "4000", "--stage", "20", "--replay",
                                  testing::TestFixture("game/fixtures/drill_words_20.replay")},
                                 observer);
  SelectGuestDefaults();
  ASSERT_EQ(status, 0) << program.log();
  EXPECT_TRUE(program.Logged("drill result: stage 20, value")) << program.log();
  EXPECT_TRUE(program.Logged("award 153 earned by profile 0: 300 points")) << program.log();
  EXPECT_FALSE(program.Logged("award 152 earned")) << program.log();
  EXPECT_FALSE(program.Logged("award 154 earned")) << program.log();
  EXPECT_EQ(award_state & kAwardEarned, kAwardEarned);
}

}  // namespace
}  // namespace kwal
