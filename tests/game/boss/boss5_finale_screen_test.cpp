// The fifth boss's fall and finale as the program runs them (headless and
// unpaced) on its boss battle stage, watched after every frame. Once the
// fight has begun the test lowers the boss's life to almost nothing and lets
// one hit land, and counts each finishing set as typed the moment its boxes
// stand; the rest is the game's own path: the defeat takes away the join and
// continue prompt and stops the play time, the fall closes the play screen
// into the letterbox for the whole finale (no score, combo or item slots),
// and the play time runs again once the finale is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/scenes/game_globals.h"
#include "boss/boss5/boss5_fight_state.h"
#include "boss/boss5/boss5_rules.h"
#include "boss/boss5/boss5_task.h"
#include "stage/stage_play_globals.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

struct FinaleSample {
  int pattern = -1;  // -1 once the boss is gone
  int step = 0;
  std::uint8_t screen_state = 0;
  bool join_allowed = false;
  int play_time_flag = 0;
  int play_frames = 0;
  int play_active = 0;
  float bar_top = -1.0f;
  float bar_bottom = -1.0f;
};

// The fight is cut short; the finale runs from about frame 920 to 2000.
constexpr int kFrames = 2100;
constexpr int kFinaleShot = 1450;

void ShortenTheFight() {
  Boss5Task* boss = GetCurrentBoss5();
  if (boss == nullptr || boss->pattern == kBoss5Entrance || boss->pattern == kBoss5Finale) return;
  Boss5FightState& fight = GetBoss5FightState();
  if (boss->pattern == kBoss5Defeat) {
    if (fight.live_finish_boxes > 0) fight.set_typed = 1;
    return;
  }
  boss->life = std::min(boss->life, 1.0f);
  fight.hit_due = 1;
}

TEST(Boss5FinaleScreenTest, TheFallClosesThePlayScreenAndStopsThePlayTimeUntilTheFinaleEnds) {
  testing::WholeProgramRun program;
  // The finale's pictures are drawn over copies of the frames before them.
  program.DrawEveryFrame();
  std::vector<FinaleSample> samples;
  const auto observe = [&samples](std::uint64_t) {
    ShortenTheFight();
    FinaleSample sample;
    if (const Boss5Task* boss = GetCurrentBoss5()) {
      sample.pattern = boss->pattern;
      sample.step = boss->pattern_step;
    }
    const StagePlayGlobals& globals = GetStagePlayGlobals();
    sample.screen_state = globals.screen_state;
    sample.join_allowed = (GameFlags & kGameFlagJoinAllowed) != 0;
    sample.play_time_flag = globals.play_time_flag;
    sample.play_frames = globals.play_frames;
    sample.play_active = GetPlayClock().play_active;
    sample.bar_top = globals.bar_top;
    sample.bar_bottom = globals.bar_bottom;
    samples.push_back(sample);
  };
  ASSERT_EQ(program.Run({"--stage", "18", "--frames", std::to_string(kFrames), "--screenshot",
                         program.Shot(kFinaleShot, "boss5_finale_letterbox")},
                        observe),
            0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  std::size_t defeat = samples.size();
  std::size_t finale = samples.size();
  std::size_t gone = samples.size();
  for (std::size_t n = 0; n < samples.size(); ++n) {
    if (defeat == samples.size() && samples[n].pattern == kBoss5Defeat) defeat = n;
    if (finale == samples.size() && samples[n].pattern == kBoss5Finale) finale = n;
    if (finale != samples.size() && gone == samples.size() && samples[n].pattern == -1) gone = n;
  }
  ASSERT_GT(defeat, 0u) << program.log();
  ASSERT_LT(defeat, finale) << program.log();
  ASSERT_LT(finale, static_cast<std::size_t>(kFinaleShot));
  ASSERT_LT(static_cast<std::size_t>(kFinaleShot), gone) << "the finale ends within the run\n" << program.log();

  const FinaleSample& before = samples[defeat - 1];
  EXPECT_EQ(before.screen_state, kScreenPlay);
  EXPECT_TRUE(before.join_allowed) << "a side may join while the fight runs";
  EXPECT_EQ(before.play_time_flag, 1) << "the boss battle counts its play time";
  EXPECT_EQ(before.play_active, 1);

  // The last frame of the finale gives the play time back; the boss goes on
  // the next.
  const std::size_t last = gone - 1;
  for (std::size_t n = defeat; n < last; ++n) {
    SCOPED_TRACE(n);
    const FinaleSample& now = samples[n];
    EXPECT_FALSE(now.join_allowed) << "no side joins the fall or the finale";
    EXPECT_EQ(now.play_time_flag, 0);
    EXPECT_EQ(now.play_frames, samples[defeat].play_frames) << "the fall and the finale are not play time";
    if (n > finale) {
      // The screen follows the boss's switch from the frame after it.
      EXPECT_EQ(now.screen_state, kScreenLetterbox);
      EXPECT_EQ(now.play_active, 0) << "nothing turns play back on in the finale";
      EXPECT_EQ(now.bar_top, 0.0f);
      EXPECT_EQ(now.bar_bottom, 416.0f);
    }
  }
  EXPECT_EQ(samples[last].pattern, kBoss5Finale);
  EXPECT_EQ(samples[last].play_time_flag, 1) << "the finale's end gives the play time back";
  program.ExpectShot("boss5_finale_letterbox");
}

}  // namespace
}  // namespace kwal
