/*
 * Checks a bat swarm, in which a controller and its bats are tasks of one class told apart by the
 * record's sub-type. The swarm state they share holds the number of attackers and the countdown to
 * the next attack. Circling bats take one of three places and give it back when they hit or are
 * typed down, while dropped-in bats attack without taking one. To reach a late stage quickly,
 * tests set a bat's behaviour, its number and its step together. Damage is read as a change in the
 * side records.
 */
#include "enemy/flock/bat_swarm.h"

#include <gtest/gtest.h>

#include <vector>

#include "enemy/flock/creature_options.h"
#include "enemy/flock/flock_fixture.h"
#include "stage/enemy_counts.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

// A placement record of spawn kind 5 with its sub-type.
std::vector<std::uint8_t> BatRecord(std::uint8_t sub_type, float x = 0.0f) {
  testing::ImageWriter record;
  record.U8(5).U8(sub_type).I16(0).I16(0).I16(0).Vec(x, 15, -45);
  return record.bytes;
}

TEST(BatTimingTest, FlightTimeAndIntervalShortenWithDifficultyAndWithBothSidesPlaying) {
  struct Case {
    int step, in_game, playing;
    int flight, interval;
  };
  // The step is held to 0 to 16: -3 gives the same as 0, and 20 the same as 16. The shorter times
  // need both sides in the game and playing; with two in the game but one playing, the flight is
  // still 110.
  const Case cases[] = {
      {0, 1, 1, 110, 80}, {16, 1, 1, 80, 65}, {7, 1, 1, 98, 74},   {0, 2, 2, 90, 70},
      {16, 2, 2, 60, 55}, {0, 2, 1, 110, 80}, {-3, 1, 1, 110, 80}, {20, 1, 1, 80, 65},
  };
  for (const Case& c : cases) {
    const BatAttackTiming timing = BatTiming(c.step, c.in_game, c.playing);
    EXPECT_EQ(timing.flight, c.flight) << c.step << " " << c.in_game << " " << c.playing;
    EXPECT_EQ(timing.interval, c.interval) << c.step << " " << c.in_game << " " << c.playing;
  }
}

class BatSwarmTest : public testing::FlockTaskTest {
 protected:
  void TearDown() override {
    // The setting is global, so it goes back to 0 for the tests that follow.
    SetBatDeathSetting(0);
    FlockTaskTest::TearDown();
  }
  // Spawns the records one after another, each in a frame of its own.
  std::vector<EnTmpBatTask*> SpawnBats(const std::vector<std::uint8_t>& sub_types) {
    for (const std::uint8_t sub_type : sub_types) {
      // Each record lies 3 further along x than the one before, counted over all calls of a test.
      // The records stay in the fixture, and growing the outer vector moves the inner ones without
      // moving their bytes.
      records_.push_back(BatRecord(sub_type, static_cast<float>(records_.size()) * 3.0f));
      Spawn(records_.back());
    }
    std::vector<EnTmpBatTask*> bats;
    for (EnTmpBatTask* bat : Tasks<EnTmpBatTask>()) {
      // The controller is of the same class, so it has to be filtered out. Bats from earlier calls
      // are still included, which is why tests take the newest from the back.
      if (!bat->IsController()) bats.push_back(bat);
    }
    return bats;
  }
  static int Attacking(const std::vector<EnTmpBatTask*>& bats) {
    int n = 0;
    // Counts the flag on the bats themselves, as a check on the number kept in the swarm state.
    for (const EnTmpBatTask* bat : bats) n += (bat->bat_flags & kBatAttacking) != 0 ? 1 : 0;
    return n;
  }
  // Only marks the hit; the bat reacts in its next step, so a Frame has to follow.
  static void TypeDown(EnTmpBatTask* bat) { bat->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits; }
  std::vector<std::vector<std::uint8_t>> records_;
};

TEST_F(BatSwarmTest, TheControllerIsNoTargetAndBatsAreLiveTargetsButNoActiveEnemies) {
  // Sub-type 0 is the controller, 1 a circling bat and 2 one that drops in, so three records make
  // two bats.
  const std::vector<EnTmpBatTask*> bats = SpawnBats({0, 1, 2});
  ASSERT_EQ(bats.size(), 2u);
  EXPECT_EQ(GetLiveTargetCount(), 2);
  EXPECT_EQ(GetActiveEnemyCount(), 0);
  // The circling bat took a free attacker place at once and circles on
  // until the swarm's countdown lets it go.
  EXPECT_EQ(bats[0]->behaviour_number, kBatAttackRun);
  EXPECT_EQ(bats[0]->behaviour_step, 0);
  EXPECT_EQ(bats[1]->behaviour_number, kBatDropIn);
  // The record puts it at y 15, and 15 + 30 = 45.
  EXPECT_NEAR(bats[1]->position.y, 45.0f, 0.01f) << "a dropping bat starts 30 above its place";
  EXPECT_EQ(bats[0]->word_list_kind, kBatWordListKind);
  EXPECT_EQ(Tasks<EnTmpBatTask>().front()->word_list_kind, 0) << "the controller takes no word";
}

TEST_F(BatSwarmTest, AtMostThreeCirclingBatsAttackAndAFourthWaitsForAPlace) {
  std::vector<EnTmpBatTask*> bats = SpawnBats({0, 1, 1, 1, 1});
  Frames(2);
  EXPECT_EQ(GetBatSwarmState().attackers, 3);
  EXPECT_EQ(Attacking(bats), 3);
  EnTmpBatTask* fourth = bats[3];
  EXPECT_EQ(fourth->behaviour_number, kBatCircling);
  // The first attack starts when the controller's second has run out, flies
  // 110 frames at difficulty 0 and hits; the fourth bat takes its place.
  int frames = 0;
  while (GetSideRecord(0).damage_count == 0 && frames < 400) {
    Frame();
    ++frames;
    ASSERT_LE(GetBatSwarmState().attackers, 3);
  }
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
  EXPECT_EQ(LogCount("a bat hits side 0"), 1);
  // A countdown of 60 frames and a flight of 110 make about 170; the margin allows for the frames
  // already run and the steps between.
  EXPECT_GT(frames, 160);
  EXPECT_LT(frames, 180);
  Frame();
  EXPECT_EQ(fourth->behaviour_number, kBatAttackRun);
  EXPECT_EQ(GetBatSwarmState().attackers, 3);
  // The bat that hit is gone, so three of the four are left.
  EXPECT_EQ(GetLiveTargetCount(), 3);
}

TEST_F(BatSwarmTest, ADroppedInBatTakesNoPlaceButFreesOneWhenItHits) {
  std::vector<EnTmpBatTask*> bats = SpawnBats({0, 1, 1, 1, 1, 2});
  EnTmpBatTask* fourth = bats[3];
  EnTmpBatTask* dropped = bats[4];
  Frame();
  ASSERT_EQ(GetBatSwarmState().attackers, 3);
  // Past its drop: straight to its screen point, ahead of the circling bats.
  dropped->bat_flags &= ~kBatDroppingIn;
  dropped->behaviour = &EnTmpBatTask::AttackRun;
  dropped->behaviour_number = kBatAttackRun;
  // Step 1 skips the part of the run in which a bat circles until the countdown lets it go.
  dropped->behaviour_step = 1;
  int frames = 0;
  while (GetSideRecord(0).damage_count == 0 && frames < 200) {
    Frame();
    ++frames;
    ASSERT_EQ(dropped->bat_flags & kBatAttacking, 0);
  }
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
  EXPECT_LT(frames, 120) << "the dropped bat hit first";
  Frame();
  // The count reads 3 again because the hit lowered it to 2 and the waiting bat then took the
  // place. The dropped bat never held one itself.
  EXPECT_EQ(GetBatSwarmState().attackers, 3) << "its hit freed a place the fourth bat took";
  EXPECT_EQ(fourth->behaviour_number, kBatAttackRun);
}

TEST_F(BatSwarmTest, AnAttackerTypedDownFreesItsPlaceButADroppedInBatsDeathDoesNot) {
  std::vector<EnTmpBatTask*> bats = SpawnBats({0, 1, 2});
  Frames(2);
  ASSERT_EQ(GetBatSwarmState().attackers, 1);
  // Typed while it drops in: ignored (its box is hidden then).
  TypeDown(bats[1]);
  Frame();
  EXPECT_EQ(bats[1]->behaviour_number, kBatDropIn);
  TypeDown(bats[0]);
  Frame();
  EXPECT_EQ(bats[0]->behaviour_number, kBatDeathFall);
  EXPECT_EQ(GetBatSwarmState().attackers, 0);
  EXPECT_EQ(LogCount("bat typed down by side 0"), 1);
  // The dropped-in bat in its run, typed down: the count stays.
  bats[1]->bat_flags &= ~kBatDroppingIn;
  bats[1]->behaviour = &EnTmpBatTask::AttackRun;
  bats[1]->behaviour_number = kBatAttackRun;
  bats[1]->behaviour_step = 1;
  // The count is set to 2 by hand so that a place wrongly given back would show as 1.
  GetBatSwarmState().attackers = 2;
  Frame();
  TypeDown(bats[1]);
  Frame();
  EXPECT_EQ(bats[1]->behaviour_number, kBatDeathFall);
  EXPECT_EQ(GetBatSwarmState().attackers, 2);
}

TEST_F(BatSwarmTest, ADeadBatTumblesToTheGroundFadesAndGoes) {
  struct Case {
    int look;
    std::int16_t model;
  };
  // The death setting chooses the model that replaces the living one: 0 gives the first, 3 the
  // alternative.
  for (const Case& c : {Case{0, kBatDeadModel}, Case{3, kBatDeadModelAlt}}) {
    SCOPED_TRACE(c.look);
    SetBatDeathSetting(c.look);
    std::vector<EnTmpBatTask*> bats = SpawnBats({1});
    EnTmpBatTask* bat = bats.back();
    const int time_before = GetPlayClock().time_left;
    TypeDown(bat);
    Frame();
    EXPECT_EQ(bat->model, c.model);
    EXPECT_NE(bat->bat_flags & kBatDead, 0);
    EXPECT_EQ(GetPlayClock().time_left - time_before, 60);
    EXPECT_EQ(GetLiveTargetCount(), 0) << "a dead bat is no target";
    int frames = 0;
    // Step 2 is reached when the bat lies on the ground; the bound ends the loop if it never
    // lands.
    while (bat->behaviour_step != 2 && frames < 300) {
      Frame();
      ++frames;
    }
    EXPECT_FLOAT_EQ(bat->position.y, 0.0f) << "no surface below: the floor";
    frames = 0;
    // From here the list is watched instead of the bat, since the task is removed at the end and
    // its pointer may no longer be read. The fade takes about 90 frames, a second and a half.
    while (!Tasks<EnTmpBatTask>().empty() && frames < 200) {
      Frame();
      ++frames;
    }
    EXPECT_TRUE(Tasks<EnTmpBatTask>().empty());
    EXPECT_GE(frames, 89);
    EXPECT_LE(frames, 91);
  }
}

TEST_F(BatSwarmTest, ADropInBatWaitsForTheSwarmsCountdownThenHidesItsWordForASecond) {
  std::vector<EnTmpBatTask*> bats = SpawnBats({0});
  Frame();  // the controller's first frame: a second before the first attack
  bats = SpawnBats({3});
  EnTmpBatTask* bat = bats.back();
  int frames = 0;
  while (bat->behaviour_step == 0 && frames < 200) {
    // While the drop-in bat waits, the countdown must still be running; its fall begins only when
    // that has run down.
    EXPECT_GT(GetBatSwarmState().attack_countdown, 0);
    Frame();
    ++frames;
  }
  EXPECT_EQ(bat->behaviour_step, 1);
  EXPECT_GE(GetBatSwarmState().attack_countdown, 5) << "it held the next attack back";
  EXPECT_LT(bat->velocity.y, 0.0f) << "falling";
  // After a second of falling it goes over to the attack run, and the flag that marks the drop is
  // cleared.
  Frames(60);
  EXPECT_EQ(bat->behaviour_number, kBatAttackRun);
  EXPECT_EQ(bat->bat_flags & kBatDroppingIn, 0);
}

TEST_F(BatSwarmTest, WithBothSidesPlayingABatHitsTheSideOnWhoseHalfOfTheScreenItArrives) {
  struct Case {
    const char* what;
    float x;
    int side;
  };
  const Case cases[] = {{"left of the middle", -0.5f, 0}, {"right of the middle", 0.5f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GetSideGlobals().sides_in_game = 2;
    GetSideGlobals().playing_side_count = 2;
    GetSideGlobals().play_style = 2;
    // A side that is still invincible would take no damage, and the first case may leave it so,
    // hence the reset in each round.
    for (int side = 0; side < 2; ++side) GetSideRecord(side).invincible_frames = 0;
    std::vector<EnTmpBatTask*> bats = SpawnBats({1});
    EnTmpBatTask* bat = bats.back();
    bat->behaviour = &EnTmpBatTask::AttackRun;
    bat->behaviour_number = kBatAttackRun;
    bat->behaviour_step = 3;
    // The bat is placed late in its run and close in front of the camera, so one frame is enough
    // for it to arrive. Only the sign of x then decides which side is hit.
    bat->position = {c.x, 0.0f, -1.4f};
    const int before[2] = {GetSideRecord(0).damage_count, GetSideRecord(1).damage_count};
    Frame();
    EXPECT_EQ(GetSideRecord(c.side).damage_count, before[c.side] + 1);
    // The other side's count is checked as well, so a bat that hurt both would fail.
    EXPECT_EQ(GetSideRecord(1 - c.side).damage_count, before[1 - c.side]);
    Frame();
  }
}

TEST_F(BatSwarmTest, APlacementRecordShorterThanItsHeadMakesNoBat) {
  std::vector<std::uint8_t> record = BatRecord(1);
  // Twelve bytes hold the first 8 and the x of the position but cut off y and z. The record must
  // be refused with one logged error and no task made.
  record.resize(12);
  Spawn(record);
  EXPECT_TRUE(Tasks<EnTmpBatTask>().empty());
  EXPECT_EQ(LogCount("KZ_ERROR"), 1);
}

}  // namespace
}  // namespace kwal
