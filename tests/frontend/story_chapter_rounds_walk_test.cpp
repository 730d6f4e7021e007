// A story run on a saved profile, as the program runs (headless and
// unpaced) on replayed keys: each chapter is a round of its own under its
// controller, so a slip in one chapter keeps no award from the next, each
// chapter begins at score 0 and combo 0, and the experience points a result
// brings earn the unlock events the bonus list then shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "gamestate/awards.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_clock.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/mode_carry_record.h"
#include "modes/story/story_ctrl_task.h"
#include "platform/log.h"
#include "profile/status/typing_point_rules.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "support/game_record_scope.h"
#include "support/round_start_watch.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

using testing::ExpectEmpty;
using testing::RoundStart;
using testing::WatchRoundStart;

// The same on the first frame a story chapter plays under its own
// controller, whose start begins the chapter's round (and its clock): the
// chapter before's controller may still run as the stage number turns.
struct ChapterStart {
  RoundStart start;
  bool between_controllers = false;
};

void WatchChapterStart(int stage, ChapterStart& chapter) {
  if (GetStageNumber() != stage) {
    chapter.between_controllers = false;
    return;
  }
  if (CurrentModeAs<StoryCtrlTask>() == nullptr) {
    chapter.between_controllers = true;
  } else if (chapter.between_controllers) {
    WatchRoundStart(stage, chapter.start);
  }
}

class StoryChapterRoundsWalkTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearGameVars(); }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
    ClearGameVars();
  }

  testing::WholeProgramRun program_;
};

// The stage number at the first frame where the profile's achievement
// `id` was seen earned; -1 while it is not.
struct EarnedAt {
  int id;
  int stage = -1;
};

void WatchEarned(EarnedAt& award) {
  if (award.stage >= 0 || (GetAchievementRecord(0, award.id)->state & kAwardEarned) == 0) return;
  award.stage = GetStageNumber();
}

constexpr int kNoDamageAward = 230;
constexpr int kNoMissAward = 231;

// A saved profile ("walk", slot 0) whose set-up is finished and whose story
// clears and fast-typing awards were earned and seen before, so that a
// chapter's result has only the no-damage and no-miss awards to give; 990
// experience points, 10 short of the first unlock events.
void SeedTheWalkProfile(const std::filesystem::path& user_folder) {
  testing::GameRecordScope seed;
  loadUserData(user_folder, {});  // a fresh folder: the default record
  PlayerData& profile = GetPlayerData(0);
  profile.in_use = 1;
  std::memcpy(profile.name, "walk", 5);
  for (int id = 1; id <= 10; ++id) profile.achievements[id].state = kAwardEarned | kAwardShown;
  for (int id = 232; id <= 235; ++id) profile.achievements[id].state = kAwardEarned | kAwardShown;
  profile.experience_points = 990;
  SelectPlayerSlot(0);
  SetProfileStateBit12();
  SelectPlayerSlot(kGuestSlot);
  ASSERT_TRUE(saveUserData());
}

// The profile's genre of the day and the navigator's greeting hour, which
// the walk's words follow.
LocalTimeRecord WalkDay() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  return time;
}
LocalTimeRecord WalkHour() {
  LocalTimeRecord time = WalkDay();
  time.hour = 15;
  return time;
}

// The prologue typed with a slip, chapter 1 without one and without a hit:
// the slip stays with the prologue's round, so chapter 1's result gives the
// no-miss award; chapter 2 begins at score 0 and combo 0. The prologue's
// no-damage award lifts the experience points over the first unlock events,
// which the bonus list shows as new.
TEST_F(StoryChapterRoundsWalkTest, EachStoryChapterEarnsTheAwardsOfItsOwnRound) {
  SeedTheWalkProfile(program_.user().path());
  SetSystemTimeSource(&WalkDay);
  SetLocalTimeSource(&WalkHour);
  platform::SetLogLevel(platform::LogLevel::kDebug);
  ChapterStart chapter1;
  ChapterStart chapter2;
  EarnedAt no_damage{kNoDamageAward};
  EarnedAt no_miss{kNoMissAward};
  std::uint8_t prologue_missed = 0;
  const int status = program_.Run(
      {"--frames", "4300", "--replay", testing::TestFixture("frontend/fixtures/story_slip_then_clean.replay")},
      [&](std::uint64_t) {
        if (GetStageNumber() == 0 && GetSideRecord(0).state == kPlayerPlaying)
          prologue_missed |= GetPlayerTypingStats(0).missed_word;
        WatchChapterStart(1, chapter1);
        WatchChapterStart(2, chapter2);
        WatchEarned(no_damage);
        WatchEarned(no_miss);
      });
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  const char* const steps[] = {
      "story result: chapter 0, row 0",
      "story result of chapter 0 ends",
      "route selection: the right-hand way, route choice 0",
      "story result: chapter 1, row 2",
      "floor selection: the right-hand way into chapter 2, back to event scene 0",
  };
  ASSERT_TRUE(program_.LoggedInOrder(steps));
  EXPECT_EQ(prologue_missed, 1) << "the prologue's slip is a missed word";
  ExpectEmpty(chapter1.start, log);
  ExpectEmpty(chapter2.start, log);

  EXPECT_EQ(no_damage.stage, 0) << "the prologue took no hit";
  EXPECT_EQ(no_miss.stage, 1) << "chapter 1 missed no word, whatever the prologue did";
  const PlayerData& profile = GetPlayerData(0);
  EXPECT_EQ(profile.experience_points, 990u + 200u + 300u);
  EXPECT_EQ(BuildAwardList(profile, AwardList::kBonuses), (std::vector<int>{1, 2, 11}));
  EXPECT_TRUE(IsAwardNew(profile, AwardList::kBonuses, 11));
  EXPECT_EQ(profile.profile_values[48].get(), 1u) << "event 11 gives its clone item";
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
}

}  // namespace
}  // namespace kwal
