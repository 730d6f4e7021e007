#include "gamestate/awards.h"

#include <gtest/gtest.h>

#include "gamestate/award_tables.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_fixture.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/text_encoding.h"

namespace kwal {
namespace {

using test::MakeTime;

class AwardsTest : public test::RecordServicesTest {
 protected:
  void SetUp() override {
    RecordServicesTest::SetUp();
    SelectPlayerSlot(1);
    profile().last_daily_reset = MakeTime(2008, 1, 1);
    test::SetTestLocalTime(MakeTime(2008, 1, 1, 12));
    // A round with a hit taken and a word missed: the personal rows, which
    // the story chapters offer, are not met unless a test says so.
    Round().damaged = 1;
    Round().missed_word = 1;
  }

  static PlayerTypingStats& Round() { return GetPlayerTypingStats(0); }

  PlayerData& profile() { return GetPlayerData(1); }
  std::uint8_t State(int id) { return profile().achievements[id].state; }

  void OnStage(std::int16_t stage, std::uint16_t sub_stage = 0) {
    SetStageNumber(stage);
    SetSubStageNumber(sub_stage);
  }
};

TEST_F(AwardsTest, TheDayRestarts86400SecondsAfterTheLastRestart) {
  OnStage(6);  // a stage without awards
  profile().daily_award_counter = 5;
  test::SetTestLocalTime(MakeTime(2008, 1, 1, 23, 59, 59));
  EXPECT_EQ(AwardStageResults(1), 0);
  EXPECT_EQ(GetDailyCount(1), 5);

  const LocalTimeRecord next_day = MakeTime(2008, 1, 2);
  test::SetTestLocalTime(next_day);
  AwardStageResults(1);
  EXPECT_EQ(GetDailyCount(1), 0);
  EXPECT_EQ(profile().last_daily_reset.day, 2);

  profile().daily_award_counter = 3;
  profile().last_daily_reset = LocalTimeRecord{};  // never restarted
  AwardStageResults(1);
  EXPECT_EQ(GetDailyCount(1), 0);
}

TEST_F(AwardsTest, CalendarSeconds) {
  EXPECT_EQ(SecondsBetween(MakeTime(2008, 2, 28, 12), MakeTime(2008, 3, 1, 12)), 2 * kSecondsPerDay);
  EXPECT_EQ(SecondsBetween(MakeTime(2007, 12, 31, 23, 59, 59), MakeTime(2008, 1, 1)), 1);
  EXPECT_EQ(SecondsBetween(MakeTime(2009, 1, 1), MakeTime(2008, 1, 1)), -366 * kSecondsPerDay);
}

TEST_F(AwardsTest, AFirstClearThenTheDailySeriesUntilItRunsOut) {
  OnStage(0);
  test::SetTestSystemTime(MakeTime(2008, 1, 1, 3, 4, 5));
  EXPECT_EQ(AwardStageResults(1), 50);
  EXPECT_EQ(State(1), kAwardEarned);
  EXPECT_EQ(profile().achievements[1].earned.hour, 3);
  EXPECT_EQ(profile().experience_points, 50u);

  const std::int32_t series[] = {20, 15, 9, 7, 5, 3, 1, 0, 0};
  std::int32_t total = 50;
  for (std::int32_t points : series) {
    EXPECT_EQ(AwardStageResults(1), points);
    total += points;
  }
  EXPECT_EQ(GetDailyCount(1), 7) << "the eighth daily award of the day pays nothing";
  EXPECT_EQ(State(93), kAwardEarned);
  EXPECT_EQ(profile().experience_points, static_cast<std::uint32_t>(total));
}

TEST_F(AwardsTest, NoEarnedRowChangesNothing) {
  OnStage(20);
  profile().daily_award_counter = kDailyAwardsPerDay;
  const std::uint32_t experience = profile().experience_points;
  EXPECT_EQ(AwardStageResults(1), 0);
  for (const AwardRecord& record : profile().achievements) EXPECT_EQ(record.state, 0);
  EXPECT_EQ(profile().experience_points, experience);
}

TEST_F(AwardsTest, ShownMarks) {
  OnStage(1, 1);
  EvaluateAwards(1);  // row 3, chapter 1P
  EvaluateAwards(1);  // row 95, its daily bonus
  ASSERT_EQ(State(3), kAwardEarned);
  ASSERT_EQ(State(95), kAwardEarned);
  MarkAchievementShown(1, 3);
  MarkAchievementShown(1, 95);
  EXPECT_EQ(State(3), kAwardEarned | kAwardShown);
  EXPECT_EQ(State(95), 0) << "a daily award can be earned again";
  MarkAchievementShown(1, 4);  // not earned: untouched
  EXPECT_EQ(State(4), 0);

  profile().unlocks[7].state = kAwardEarned;
  MarkUnlockShown(1, 7);
  MarkUnlockShown(1, 8);
  EXPECT_EQ(profile().unlocks[7].state, kAwardEarned | kAwardShown);
  EXPECT_EQ(profile().unlocks[8].state, 0);
}

TEST_F(AwardsTest, VersusBossRanksByDifficulty) {
  struct Case {
    std::uint8_t difficulty;
    int row;
  };
  constexpr Case kCases[] = {{0, 12}, {2, 13}, {4, 14}};
  for (const Case& c : kCases) {
    for (AwardRecord& record : profile().achievements) record = AwardRecord{};
    OnStage(11);
    GetUserData().difficulty = c.difficulty;
    EXPECT_EQ(EvaluateAwards(1), 50);
    EXPECT_EQ(State(c.row), kAwardEarned) << int{c.difficulty};
  }
  // With the ranks earned, the stage's daily row is not offered either.
  profile().achievements[12].state = kAwardEarned;
  EXPECT_EQ(EvaluateAwards(1), 0);
  EXPECT_EQ(GetDailyCount(1), 0);
}

TEST_F(AwardsTest, DrillRowsCompareTheModesResult) {
  OnStage(20);
  host_.mode_result.present = true;
  host_.mode_result.play_frames = 89 * 60;  // 89 s: below the border of 90 s
  EXPECT_EQ(EvaluateAwards(1), 100);
  EXPECT_EQ(State(152), kAwardEarned);
  host_.mode_result.play_frames = 90 * 60;
  EXPECT_EQ(EvaluateAwards(1), 20) << "only the daily bonus";

  OnStage(34);
  host_.mode_result.result_value = 10000;
  EXPECT_EQ(EvaluateAwards(1), 15);
  host_.mode_result.result_value = 10001;
  EXPECT_EQ(EvaluateAwards(1), 100);
  EXPECT_EQ(State(194), kAwardEarned);
}

// The mode's result a row's comparison reads, just past its threshold (in
// the direction it counts) or just short of it.
ModeResultView ResultAt(const AchievementRow& row, bool past) {
  ModeResultView result;
  result.present = true;
  result.frames_per_second = 60;
  const auto threshold = static_cast<std::int64_t>(row.threshold);
  auto ms = [](std::uint32_t frames) { return static_cast<std::int64_t>(frames) * 1000 / 60; };
  // The first frame count whose play time reaches the threshold, and the
  // first that passes it.
  std::uint32_t reaches = 0;
  while (ms(reaches) < threshold) ++reaches;
  std::uint32_t passes = reaches;
  while (ms(passes) <= threshold) ++passes;
  switch (row.comparison) {
    case kResultAbove:
      result.result_value = past ? threshold + 1 : threshold;
      break;
    case kResultBelow:
      result.result_value = past ? threshold - 1 : threshold;
      break;
    case kPlayTimeAbove:
      result.play_frames = past ? passes : passes - 1;
      break;
    case kPlayTimeBelow:
      result.play_frames = past ? reaches - 1 : reaches;
      break;
    default:
      ADD_FAILURE() << "row " << row.id << " has no comparison";
  }
  return result;
}

// Every drill and word-quiz row can be earned: with the stage's other rows
// already earned and the day's bonuses used up, a result just past the row's
// threshold earns it and one just short earns nothing.
TEST_F(AwardsTest, EveryDrillAndQuizRowIsEarnedJustPastItsThreshold) {
  for (int id = 152; id <= 229; ++id) {
    const AchievementRow& row = FindAchievement(id);
    SCOPED_TRACE(platform::Cp932ToUtf8(row.name));
    ASSERT_NE(row.threshold, kNoThreshold);
    OnStage(row.stage);
    for (const bool past : {true, false}) {
      for (int other = 152; other <= 229; ++other) {
        profile().achievements[other] = AwardRecord{};
        if (other != id) profile().achievements[other].state = kAwardEarned;
      }
      profile().daily_award_counter = 7;
      host_.mode_result = ResultAt(row, past);
      EXPECT_EQ(EvaluateAwards(1), past ? row.points : 0) << (past ? "past" : "short");
      EXPECT_EQ(State(id), past ? kAwardEarned : 0) << (past ? "past" : "short");
    }
  }
  // The three rows of a drill rank its results: a time drill's border is its
  // pass line, and its rankers ask for less time.
  EXPECT_EQ(FindAchievement(152).threshold, 90000u);
  EXPECT_LT(FindAchievement(153).threshold, FindAchievement(152).threshold);
  EXPECT_LT(FindAchievement(154).threshold, FindAchievement(153).threshold);
  EXPECT_EQ(FindAchievement(194).threshold, 10000u);
  EXPECT_EQ(FindAchievement(194).comparison, kResultAbove);
}

TEST_F(AwardsTest, MissionOrdersAndMultipleAwards) {
  OnStage(36);
  SetMissionOrderFlags(0, {true, false, true, false, false});
  EXPECT_EQ(EvaluateAwards(1), 50);
  EXPECT_EQ(State(40) + State(42), kAwardEarned) << "one of the two fulfilled orders";

  for (AwardRecord& record : profile().achievements) record = AwardRecord{};
  host_.multiple_award = true;
  EXPECT_EQ(EvaluateAwards(1), 100) << "as many awards as candidates, each drawn at random";
  EXPECT_EQ(State(41), 0);
}

TEST_F(AwardsTest, TheStoryChaptersOfferThePersonalRows) {
  OnStage(20);  // a drill keeps to its own rows: only its daily row is earned
  Round().damaged = 0;
  EXPECT_EQ(EvaluateAwards(1), 20);
  EXPECT_EQ(State(230), 0) << "no damage, in a drill";
  Round().damaged = 1;

  OnStage(2, 1);
  Round().missed_word = 0;
  profile().achievements[5].state = kAwardEarned;  // the chapter's clear, earned before
  EXPECT_EQ(EvaluateAwards(1), 300);
  EXPECT_EQ(State(231), kAwardEarned) << "no missed word";

  // Earned once and for all: the stage's daily row follows, the day's second.
  EXPECT_EQ(EvaluateAwards(1), 15);
  EXPECT_EQ(GetDailyCount(1), 2);
}

// The events that the experience points reach are earned once, dated, and
// give what they unlock: a feature its state bit, an item one more owned.
TEST_F(AwardsTest, TheExperiencePointsEarnTheUnlockEventsTheyReach) {
  OnStage(6);  // no awards: the points are the profile's own
  profile().experience_points = 6400;
  test::SetTestSystemTime(MakeTime(2008, 1, 1, 7, 8, 9));
  EXPECT_EQ(AwardStageResults(1), 0);

  for (const UnlockEventRow& row : UnlockEventTable()) {
    const bool reached = row.id != 0 && row.points_needed <= 6400;
    EXPECT_EQ(profile().unlocks[row.id].state, reached ? kAwardEarned : 0) << row.id;
  }
  EXPECT_EQ(profile().unlocks[7].earned.minute, 8);
  struct Unlocked {
    int state_bit;
    bool set;
  };
  constexpr Unlocked kBits[] = {{0, true}, {1, true}, {2, true}, {4, true}, {5, true}, {6, true},
                                {8, true}, {9, true}, {3, false}, {10, false}};
  for (const Unlocked& bit : kBits) EXPECT_EQ(TestProfileStateBit(bit.state_bit), bit.set) << bit.state_bit;
  // Events 11 to 18: the clone items 48, 49 and 42 to 47.
  for (int item : {42, 43, 44, 45, 46, 47, 48, 49}) EXPECT_EQ(profile().profile_values[item].get(), 1u) << item;
  EXPECT_EQ(profile().profile_values[50].get(), 0u);

  // Earned once: the next result gives nothing again; more points, more events.
  profile().profile_values[48] = 3;
  profile().experience_points = 7000;
  AwardStageResults(1);
  EXPECT_EQ(profile().profile_values[48].get(), 3u);
  EXPECT_EQ(profile().unlocks[10].state, kAwardEarned);
  EXPECT_TRUE(TestProfileStateBit(10));
}

TEST_F(AwardsTest, TableRows) {
  ASSERT_EQ(AchievementTable().size(), 236u);
  for (int id = 0; id < kAchievementCount; ++id) EXPECT_EQ(AchievementTable()[id].id, id);
  EXPECT_EQ(&FindAchievement(999), &AchievementTable()[0]);
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(0)), "---実績未定義---");
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(2)), "ストーリー 「チャプター１Ｅ」 クリア");
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(38)),
            "ＶＳボス 「ホイール オブ フェイト」 ランク３クリア");
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(92)),
            "ミッションＩ 「アルティメット３」 第五指令クリア");
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(112)), "クリアボーナス");
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(151)), "ＴＰボーナス解除【No.５８】");
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(199)), "ドリルＭ 「究極の指」 トップランカー");
  EXPECT_EQ(platform::Cp932ToUtf8(GetAchievementName(235)), "個人技 「光速反射」 達成");
  EXPECT_EQ(FindAchievement(197).points, 500);
  EXPECT_EQ(FindAchievement(113).stage, 36);
  EXPECT_EQ(FindAchievement(151).stage, 62);
  EXPECT_EQ(FindAchievement(233).threshold, 800u);

  ASSERT_EQ(UnlockEventTable().size(), 44u);
  EXPECT_EQ(platform::Cp932ToUtf8(GetUnlockEventName(18)), "クローンアイテム　「芸術人のDNA」入手");
  EXPECT_EQ(platform::Cp932ToUtf8(GetUnlockEventName(43)), "アイテム　「痛み止め」入手");
  EXPECT_EQ(FindUnlockEvent(25).code, 0x502u);
  EXPECT_EQ(FindUnlockEvent(25).points_needed, 18100u);
  EXPECT_EQ(&FindUnlockEvent(44), &UnlockEventTable()[0]);
}

}  // namespace
}  // namespace kwal
