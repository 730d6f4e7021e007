/*
 * Checks the aphid swarm: a nest record makes a master, the master breeds its aphids in its first
 * frame, and these crawl near the nest until they are typed down, killed or leave. The live
 * targets and the active enemies are counted apart, and the tests watch both, since a dying or
 * leaving aphid drops out of the second before the first. Difficulty, word speed and the number of
 * sides playing are globals, so they are set before the swarm that depends on them is spawned.
 */
#include "enemy/flock/aphid_swarm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "enemy/enemy_ctrl_master.h"
#include "enemy/flock/aphid_task.h"
#include "enemy/flock/flock_fixture.h"
#include "gamestate/dynamic_difficulty.h"
#include "stage/enemy_counts.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

std::vector<std::uint8_t> NestRecord(std::int8_t count, float x = 0.0f) {
  testing::ImageWriter record;
  // Only the count and x vary between tests; x sets two nests apart. The signed count is stored as
  // its raw byte.
  record.U8(8).U8(static_cast<std::uint8_t>(count)).U8(0).U8(0).I32(0).Vec(x, 3, -45).F32(8).F32(20);
  return record.bytes;
}

class AphidSwarmTest : public testing::FlockTaskTest {
 protected:
  std::vector<AphidTask*> AphidsOf(const AphidMasterTask* master) const {
    std::vector<AphidTask*> found;
    // A slot of the master may be empty, so null entries are skipped. The result keeps the slot
    // order, but an index in it is not always the slot's number.
    for (AphidTask* aphid : master->aphids()) {
      if (aphid != nullptr) found.push_back(aphid);
    }
    return found;
  }
};

TEST(AphidSlotTest, TheTwelveSlotsLieOnAFourByThreeGridSevenUnitsInFront) {
  struct Case {
    int slot;
    Vec3 point;
  };
  // Slots fill a column of three from the bottom up, then go on to the next. Slot 5 is column 1,
  // row 2: x is -2.5 + 5/3 = -0.833 and y is -1.5 + 2 x 1.5 = 1.5.
  const Case cases[] = {{0, {-2.5f, -1.5f, -7}},
                        {1, {-2.5f, 0, -7}},
                        {5, {-0.8333334f, 1.5f, -7}},
                        {6, {0.8333332f, -1.5f, -7}},
                        {11, {2.5f, 1.5f, -7}}};
  for (const Case& c : cases) {
    const Vec3 p = AphidSlotPoint(c.slot);
    EXPECT_NEAR(p.x, c.point.x, 1e-5f) << c.slot;
    EXPECT_NEAR(p.y, c.point.y, 1e-5f) << c.slot;
    EXPECT_FLOAT_EQ(p.z, -7.0f);
  }
}

TEST_F(AphidSwarmTest, TheAttackLimitIsTheSpeedKindAndAQuarterOfTheDifficultyHeldToOneToSix) {
  struct Case {
    int speed_kind, difficulty, playing;
    int limit;
  };
  // A difficulty of 1600 counts as 16, a quarter of which is 4; with speed kind 2 that makes 6.
  // The doubling for two sides comes after the limits, so 6 becomes 12, and the lowest value, 1,
  // becomes 2.
  const Case cases[] = {{0, 0, 1, 1},     {0, 800, 1, 2}, {2, 0, 1, 2},   {2, 1600, 1, 6},
                        {2, 1600, 2, 12}, {0, 0, 2, 2},   {0, 1200, 1, 3}};
  for (const Case& c : cases) {
    GetStagePlayGlobals().word_speed_kind = c.speed_kind;
    SetDynamicDifficulty(c.difficulty);
    GetSideGlobals().playing_side_count = static_cast<std::int16_t>(c.playing);
    EXPECT_EQ(AphidMasterTask::AttackLimit(), c.limit)
        << c.speed_kind << " " << c.difficulty << " " << c.playing;
  }
}

TEST_F(AphidSwarmTest, ANestBreedsOnItsFirstFrameAndGoesWithItsLastAphid) {
  const std::vector<std::uint8_t> record = NestRecord(6);
  Spawn(record);
  // The master breeds in its first frame, which is the spawn's.
  AphidMasterTask* master = GetCurrentAphidSwarm();
  ASSERT_NE(master, nullptr);
  ASSERT_EQ(master->live_count(), 6);
  EXPECT_EQ(GetLiveTargetCount(), 6);
  EXPECT_EQ(GetActiveEnemyCount(), 6);
  // No surface under the probes: every aphid starts at the nest (and has
  // crawled one step since).
  for (const AphidTask* aphid : AphidsOf(master)) {
    // The tolerance is just over one step at the crawl speed of 0.105 checked below.
    EXPECT_NEAR(aphid->position.x, 0.0f, 0.11f);
    EXPECT_NEAR(aphid->position.z, -45.0f, 0.11f);
    EXPECT_EQ(aphid->state, kAphidCrawl);
    EXPECT_EQ(aphid->word_list_kind, kAphidWordListKind);
  }
  EXPECT_NEAR(master->GetSpeed(), 0.105f, 1e-6f);
  KillAllAphids();
  // Twelve frames cover the eight an aphid takes to die, with some to spare for the removals.
  Frames(12);
  EXPECT_EQ(GetLiveTargetCount(), 0);
  EXPECT_EQ(GetCurrentAphidSwarm(), nullptr) << "the master went with its last aphid";
}

TEST_F(AphidSwarmTest, WithTwoSidesPlayingANestHasHalfAsManyAgainAndCrawlsFaster) {
  GetSideGlobals().playing_side_count = 2;
  SetDynamicDifficulty(1600);
  const std::vector<std::uint8_t> record = NestRecord(5);
  Spawn(record);
  Frame();
  AphidMasterTask* master = GetCurrentAphidSwarm();
  ASSERT_NE(master, nullptr);
  // The division is on whole numbers: 15 / 2 gives 7, not 7.5.
  EXPECT_EQ(master->live_count(), 7) << "5 x 3 / 2";
  // This comes to 0.1 + 0.13 = 0.23 a frame, against 0.105 for one side at the fixture's own
  // difficulty.
  EXPECT_NEAR(master->GetSpeed(), 16 * 0.00625f + 0.13f, 1e-6f);
}

TEST_F(AphidSwarmTest, ATypedAphidDiesAtOnceAndItsSideCountsIt) {
  const std::vector<std::uint8_t> record = NestRecord(2);
  Spawn(record);
  Frame();
  AphidTask* aphid = AphidsOf(GetCurrentAphidSwarm())[1];
  const int time_before = GetPlayClock().time_left;
  const int hits_before = GetSideRecord(0).hits_this_frame;
  aphid->flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(aphid->state, kAphidDying);
  // The active count drops as soon as the aphid starts to die, while it stays a live target until
  // it is gone.
  EXPECT_EQ(GetActiveEnemyCount(), 1);
  EXPECT_EQ(GetPlayClock().time_left - time_before, 60);
  EXPECT_EQ(GetSideRecord(0).hits_this_frame - hits_before, 1) << "the side's hit this frame";
  Frames(10);
  EXPECT_EQ(GetLiveTargetCount(), 1) << "gone after its eight dying frames";
}

TEST_F(AphidSwarmTest, TwoSwarmsAtOnceKeepTheirOwnAphidsAndKillAllReachesBoth) {
  const std::vector<std::uint8_t> first_record = NestRecord(3, -20.0f);
  const std::vector<std::uint8_t> second_record = NestRecord(2, 20.0f);
  Spawn(first_record);
  // The current swarm is the one spawned last, so the first master has to be fetched before the
  // second record is spawned.
  AphidMasterTask* first = GetCurrentAphidSwarm();
  Spawn(second_record);
  AphidMasterTask* second = GetCurrentAphidSwarm();
  ASSERT_NE(first, second);
  Frame();
  ASSERT_EQ(first->live_count(), 3);
  ASSERT_EQ(second->live_count(), 2);
  for (const AphidTask* aphid : AphidsOf(first)) {
    EXPECT_EQ(aphid->master, first);
    // Bred at its own nest, it has crawled for at most the spawn frame, the
    // breeding frame and one more since.
    EXPECT_NEAR(aphid->position.x, -20.0f, 3.0f * first->GetSpeed() + 1e-4f) << "bred at its own nest";
  }
  for (const AphidTask* aphid : AphidsOf(second)) EXPECT_EQ(aphid->master, second);
  // Each aphid crawls about its own nest.
  Frames(120);
  for (const AphidTask* aphid : AphidsOf(first)) EXPECT_LT(aphid->position.x, 0.0f);
  for (const AphidTask* aphid : AphidsOf(second)) EXPECT_GT(aphid->position.x, 0.0f);
  // A swarm torn down before its aphids leaves none of them pointing at it.
  std::vector<AphidTask*> orphans = AphidsOf(first);
  // The aphids were collected beforehand because the master must not be asked for them once it is
  // killed. They outlive it by these two frames at least, and their pointer to it must have been
  // cleared.
  first->Kill();
  Frames(2);
  for (const AphidTask* aphid : orphans) EXPECT_EQ(aphid->master, nullptr);
  EXPECT_EQ(GetCurrentAphidSwarm(), second);
  KillAllEnemies();
  // This is read before a frame runs: the kill itself puts the aphids in their dying state.
  for (const AphidTask* aphid : AphidsOf(second)) EXPECT_EQ(aphid->state, kAphidDying);
  Frames(12);
  EXPECT_EQ(GetLiveTargetCount(), 0);
}

TEST_F(AphidSwarmTest, AphidsAboutToBrushPastOneAnotherTurnApart) {
  const std::vector<std::uint8_t> record = NestRecord(2);
  Spawn(record);
  AphidMasterTask* master = GetCurrentAphidSwarm();
  std::vector<AphidTask*> aphids = AphidsOf(master);
  ASSERT_EQ(aphids.size(), 2u);
  const float speed = master->GetSpeed();
  // Side by side on close parallel tracks: each is pushed away from the other
  // across its track (a head-on pair would only be pushed back along it).
  aphids[0]->position = {-1.0f, 0.5f, -45.25f};
  // The tracks lie 0.5 apart in z and the aphids start 2 apart in x. At 0.105 each they close by
  // 0.21 a frame, so without turning they would be level after about ten frames, well within the
  // sixty watched.
  aphids[0]->velocity = {speed, 0.0f, 0.0f};
  aphids[1]->position = {1.0f, 0.5f, -44.75f};
  aphids[1]->velocity = {-speed, 0.0f, 0.0f};
  float closest = 2.0f;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    const float dx = aphids[1]->position.x - aphids[0]->position.x;
    const float dz = aphids[1]->position.z - aphids[0]->position.z;
    closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
  }
  EXPECT_GT(closest, 0.5f) << "they never come closer than their tracks were";
  EXPECT_GT(aphids[1]->position.z - aphids[0]->position.z, 1.0f) << "they have turned apart";
  // Turning changes only the direction, so the length of the velocity in the ground plane must
  // still equal the crawl speed.
  EXPECT_NEAR(std::sqrt(aphids[0]->velocity.x * aphids[0]->velocity.x +
                        aphids[0]->velocity.z * aphids[0]->velocity.z),
              speed, 1e-5f)
      << "at the crawl speed";
}

TEST_F(AphidSwarmTest, AfterThirtySecondsAnAphidLeavesAndIsNoLongerAnEnemy) {
  const std::vector<std::uint8_t> record = NestRecord(1);
  Spawn(record);
  Frame();
  AphidTask* aphid = AphidsOf(GetCurrentAphidSwarm())[0];
  // Cutting the remaining life short saves the test from running the whole thirty seconds.
  aphid->life = 2.0f;
  Frames(2);
  EXPECT_EQ(aphid->state, kAphidLeaving);
  // A leaving aphid no longer counts as an active enemy, yet it stays a live target until it has
  // gone, about three seconds later.
  EXPECT_EQ(GetActiveEnemyCount(), 0);
  EXPECT_EQ(GetLiveTargetCount(), 1);
  Frames(3 * 60 + 2);
  EXPECT_EQ(GetLiveTargetCount(), 0);
}

}  // namespace
}  // namespace kwal
