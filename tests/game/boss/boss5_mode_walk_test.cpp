// The fifth boss fought in boss mode as the program runs it (headless and
// unpaced) on the demo user folder with replayed keys: the demo profile,
// which has the boss unlocked, chosen at the profile selection; the boss
// battle selection of the game modes ring starts the boss's stage; the
// battle's controller times the fight; its end shows the boss result and
// stores the clear time in the profile's boss records. The profile has
// cleared the boss's top level before, so the selection offers every level;
// the keys step down to the second, and the clear is marked at that level
// (not at the difficulty of the game rules).
//
// Typing the whole fight takes thousands of frames of words the boss picks
// at random, so once the fight has begun the test lowers the boss's life to
// almost nothing and lets one hit land, and later counts each finishing set
// as typed the moment its boxes stand; the rest is the game's own path.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <span>
#include <string>

#include "app/sound/sound_fixture.h"
#include "boss/boss5/boss5_fight_state.h"
#include "boss/boss5/boss5_rules.h"
#include "boss/boss5/boss5_task.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "modes/story/story_result_task.h"
#include "support/game_record_scope.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kProfileSlot = 0;
// The word of the bosses a profile's story has met, at byte 556 of its
// progress flags (bit n: boss n).
constexpr std::size_t kBossesMetWord = 556;
constexpr int kBoss5Id = 8;
constexpr int kBoss5RecordRow = 8;
constexpr int kBoss5ClearSlot = 8;
constexpr int kLevels = 5;
// Level bits of the clear slot: bit k marks level k + 1 cleared.
constexpr int kTopLevelBit = 4;
// The replay lowers the offered top level three times, to level 2.
constexpr int kChosenLevelBit = 1;
// The game rules' difficulty of a new options block (level 3).
constexpr int kGameRuleLevelBit = 2;

// The level bits of the boss's clear slot of the current profile.
std::uint32_t ClearedLevelBits() {
  std::uint32_t bits = 0;
  for (int level = 0; level < kLevels; ++level) {
    if (GetGradeFlag(level, kBoss5ClearSlot)) bits |= 1u << level;
  }
  return bits;
}

class Boss5ModeWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    testing::CopyDemoProfile(program_.user().path());
    UnlockTheBossInTheSavedProfile();
  }
  void TearDown() override {
    ClearGameVars();
    testing::EndArchiveSystem();
  }

  // What finishing the story's fifth chapter would have stored, in a
  // profile that has met no other boss (the demo profile has met four).
  void UnlockTheBossInTheSavedProfile() {
    testing::GameRecordScope record;
    ASSERT_TRUE(loadUserData(program_.user().path(), {}));
    SelectPlayerSlot(kProfileSlot);
    ASSERT_TRUE(GetAchievementBit(kBoss5Id)) << "the demo profile has met the fifth boss";
    for (std::size_t byte = 0; byte < 4; ++byte) GetProgressFlags(kProfileSlot)[kBossesMetWord + byte] = 0;
    SetAchievementBit(kBoss5Id);
    ASSERT_EQ(ClearedLevelBits(), 0u);
    ASSERT_EQ(GetUserData().options.game_rules[0], kGameRuleLevelBit);
    SetGradeFlag(kTopLevelBit, kBoss5ClearSlot);
    ASSERT_TRUE(saveUserData());
    ResetPlayerSlotState();
  }

  testing::WholeProgramRun program_;
};

// Once the fight has begun: the life almost gone and a hit due, until the
// boss falls; in its defeat, each finishing set typed as soon as it stands.
void ShortenTheFight(std::uint64_t) {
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

TEST_F(Boss5ModeWalkTest, TheBossSelectionStartsTheFightAndItsResultIsSaved) {
  // The selection once the level is lowered: the boss's film in all three
  // frames of the carousel, its name, and the level selector at 2 of 5.
  const int status = program_.Run({"--scene", "22", "--frames", "3900", "--replay",
                                   testing::TestFixture("game/fixtures/boss5_mode_walk.replay"), "--screenshot",
                                   program_.Shot(1380, "boss_selection_level_two")},
                                  &ShortenTheFight);
  ASSERT_EQ(status, 0) << program_.log();
  const char* const steps[] = {
      "player selection: slot 0 pre-selected",
      "scene 26 (player mode selection)",
      "boss battle selection: 1 bosses unlocked",
      "boss battle selection: boss 8 at level 2 (difficulty 1)",
      "mode selection: stage 18, event scene 0",
      "boss mode: stage 18",
      "boss mode: the fight starts",
      "boss mode: the boss is down",
      "boss result: stage 18, time ",
      "boss result of stage 18 ends",
      "boss mode: stage 18 left for scene 26",
      "scene 26 (player mode selection)",
      "boss battle selection: 1 bosses unlocked",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  program_.ExpectShot("boss_selection_level_two");
  EXPECT_EQ(program_.log().find("a stand-in"), std::string::npos) << program_.log();
  EXPECT_EQ(program_.log().find("KZ_ERROR"), std::string::npos) << program_.log();
  std::smatch logged;
  ASSERT_TRUE(
      std::regex_search(program_.log(), logged, std::regex("boss result: stage 18, time ([0-9]+) ms")));
  const std::int32_t run_time = std::stoi(logged[1]);
  EXPECT_GT(run_time, 0);

  // The profile as the scene change saved it: the run heads the boss's best
  // times and its history, and the boss is cleared at the level chosen.
  testing::GameRecordScope saved;
  ASSERT_TRUE(loadUserData(program_.user().path(), {}));
  const std::span<RecordEntry> best = GetVsBossTopRecords(kProfileSlot, kBoss5RecordRow);
  ASSERT_FALSE(best.empty());
  EXPECT_NE(best[0].bytes[0], 0);
  EXPECT_EQ(StoryRecordValue(best[0]), run_time);
  const RecordEntry* latest = GetVsBossHistoryEntry(kProfileSlot, kBoss5RecordRow, 0);
  ASSERT_NE(latest, nullptr);
  EXPECT_EQ(StoryRecordValue(*latest), run_time);
  SelectPlayerSlot(kProfileSlot);
  EXPECT_EQ(ClearedLevelBits(), (1u << kTopLevelBit) | (1u << kChosenLevelBit))
      << "the rule's level bit is " << kGameRuleLevelBit;
  ResetPlayerSlotState();
}

}  // namespace
}  // namespace kwal
