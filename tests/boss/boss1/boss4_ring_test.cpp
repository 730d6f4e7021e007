// The fourth boss's ring: its rules as tables, then rings called up by a
// boss in a family-4 stage on the task heap.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boss/boss1/boss1_stage_fixture.h"
#include "boss/boss1/boss4_ring.h"
#include "boss/boss1/boss4_wordbox_task.h"
#include "boss/boss_frame.h"
#include "engine/task_system.h"
#include "gamestate/user_data.h"

namespace kwal {
namespace {

TEST(Boss4RingRules, BoxCountsByKindAndDifficulty) {
  struct Row {
    int kind;
    int counts[6];  // difficulty 0 to 5
  };
  const Row rows[] = {{0, {5, 6, 6, 6, 7, 7}}, {1, {2, 3, 3, 3, 4, 4}}, {2, {4, 5, 5, 5, 6, 6}}};
  for (const Row& row : rows) {
    for (int difficulty = 0; difficulty < 6; ++difficulty) {
      EXPECT_EQ(Boss4RingBoxCount(row.kind, difficulty), row.counts[difficulty])
          << "kind " << row.kind << " difficulty " << difficulty;
    }
  }
  EXPECT_EQ(Boss4RingWordKind(0), 3);
  EXPECT_EQ(Boss4RingWordKind(1), 3);
  EXPECT_EQ(Boss4RingWordKind(2), 0);
}

TEST(Boss4RingRules, RingKindsByRouteAndCounter) {
  const int early[10] = {0, 1, 0, 0, 0, 0, 2, 1, 1, 0};
  const int late[10] = {0, 1, 0, 0, 2, 0, 0, 1, 1, 0};
  for (int counter = 0; counter < 10; ++counter) {
    EXPECT_EQ(Boss4RingKind(13, counter), early[counter]) << counter;
    EXPECT_EQ(Boss4RingKind(25, counter), early[counter]) << counter;
    EXPECT_EQ(Boss4RingKind(28, counter), late[counter]) << counter;
    EXPECT_EQ(Boss4RingKind(40, counter), late[counter]) << counter;
  }
  EXPECT_EQ(Boss4RingKind(13, 10), kNoRing);
  EXPECT_EQ(Boss4RingKind(26, 0), kNoRing);
  EXPECT_EQ(Boss4RingKind(27, 0), kNoRing);
  EXPECT_EQ(Boss4RingKind(12, 0), kNoRing);
  EXPECT_EQ(Boss4RingKind(41, 0), kNoRing);
  // Attacks lower the counter and may take it below 0: the first ring again.
  EXPECT_EQ(Boss4RingKind(13, -2), 0);
}

TEST(Boss4RingRules, BoxAnglesShareTheCircleFromTheBaseAngle) {
  struct Row {
    int count, index, base, degrees;
  };
  const Row rows[] = {{5, 0, 0, 0},     {5, 1, 0, 72},   {5, 4, 0, 288}, {5, 2, 300, 84},
                      {7, 1, 0, 51},    {6, 5, 359, 659 % 360},          {3, 2, 10, 250}};
  for (const Row& row : rows) {
    EXPECT_EQ(Boss4BoxAngleDegrees(row.count, row.index, row.base), row.degrees)
        << row.count << " " << row.index << " " << row.base;
  }
}

TEST(Boss4RingRules, EachBoxTakesItsShareAndTheBossKeepsTheRest) {
  EXPECT_EQ(Boss4BoxShare(1000, 5), 166);
  EXPECT_EQ(1000 - 5 * Boss4BoxShare(1000, 5), 170);
  EXPECT_EQ(Boss4BoxShare(1000, 2), 333);
  // With no ring there is nothing to share, and nothing divides by zero.
  EXPECT_EQ(Boss4BoxShare(1000, -1), 0);
  EXPECT_TRUE(Boss4BoxShareTakesTotal(42));
  EXPECT_TRUE(Boss4BoxShareTakesTotal(51));
  EXPECT_FALSE(Boss4BoxShareTakesTotal(16));
}

class Boss4RingStageTest : public testing_boss1::Boss1StageTest {
 protected:
  // A family-4 boss in stage 42 striking (action 4, which walks no route),
  // with a segment of 1000 and the difficulty given.
  Boss1Task* FightingBoss(int difficulty, int stage = 42, std::uint16_t area = 0) {
    stage_ = stage;
    Start(area);
    GetUserData().difficulty = static_cast<std::uint8_t>(difficulty);
    Boss1Task* boss = GetCurrentBoss1();
    if (boss == nullptr) return nullptr;
    boss->ChangeAction(4);
    boss->segment_life = boss->segment_life_max = 1000;
    boss->total_life = boss->total_life_max = 10000;
    // The players' start-up cover keeps a family-4 boss shut.
    for (int side = 0; side < kPlaySideCount; ++side) GetSideRecord(side).invincible_frames = 0;
    return boss;
  }

  static std::vector<Boss4WordboxTask*> RingBoxes(Boss1Task& boss) { return RingBoxesIn(boss.task_node.list); }

  static std::vector<Boss4WordboxTask*> RingBoxesIn(SYSTEM_TASK* head) {
    std::vector<Boss4WordboxTask*> boxes;
    for (SYSTEM_TASK* node = head->next; node != head; node = node->next) {
      if (node->serial == 0) continue;
      if (auto* box = dynamic_cast<Boss4WordboxTask*>(StateTaskOf(node))) boxes.push_back(box);
    }
    return boxes;
  }

  static void Type(Boss4WordboxTask& box, std::uint32_t sides) { box.flags |= sides | kColliHitWaits; }
};

TEST_F(Boss4RingStageTest, TheBossCallsUpARingInPlaceOfItsOwnBox) {
  Boss1Task* boss = FightingBoss(0);
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->family, 4);
  Frame();
  const Boss4RingState& ring = GetBoss4Ring();
  EXPECT_EQ(ring.mode, kRingOnScreen);
  EXPECT_EQ(ring.box_count, 5);
  EXPECT_EQ(ring.typed_count, 0);
  EXPECT_EQ(ring.counter, 1);
  EXPECT_FALSE(boss->IsOpen());
  const std::vector<Boss4WordboxTask*> boxes = RingBoxes(*boss);
  ASSERT_EQ(boxes.size(), 5u);
  for (const Boss4WordboxTask* box : boxes) {
    EXPECT_GE(box->word_box_id, 0);  // a word of the fixed list the ring draws from
    // On the circle of 100 pixels round the centre, drifting outwards.
    const float distance = std::hypot(box->screen.x - 320.0f, box->screen.y - 240.0f);
    EXPECT_GT(distance, 100.0f - 0.01f);
    EXPECT_LT(distance, 100.0f + 0.2f * 2 + 0.01f);
    const int degrees = Boss4BoxAngleDegrees(5, box->index, ring.base_angle);
    const float expected = std::atan2(box->dy, box->dx) * 180.0f / 3.14159265f;
    EXPECT_NEAR(std::fmod(expected + 360.0f, 360.0f), static_cast<float>(degrees), 0.1f) << box->index;
  }
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_FALSE(boss->IsOpen());  // shut while the ring is up
}

TEST_F(Boss4RingStageTest, AllBoxesTypedLeaveTheLastWordToTheBoss) {
  Boss1Task* boss = FightingBoss(0);
  ASSERT_NE(boss, nullptr);
  Frame();
  for (Boss4WordboxTask* box : RingBoxes(*boss)) {
    Type(*box, kColliHitBySide0);
    Frame();
  }
  Frame();
  EXPECT_EQ(boss->segment_life, 170);
  // Stage 42 counts each box's share against the total, once.
  EXPECT_EQ(boss->total_life, 10000 - 5 * 166);
  EXPECT_EQ(GetBoss4Ring().mode, kRingCleared);
  EXPECT_TRUE(RingBoxes(*boss).empty());
  Frame();
  EXPECT_TRUE(boss->IsOpen());
  // The boss's own word ends the ring and the segment.
  boss->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(boss->total_life, 10000 - 1000);
  EXPECT_EQ(GetBoss4Ring().mode, kRingNone);
  EXPECT_EQ(GetBoss4Ring().box_count, -1);
}

TEST_F(Boss4RingStageTest, ABoxBothSidesFinishInOneFrameCountsOnce) {
  Boss1Task* boss = FightingBoss(0);
  ASSERT_NE(boss, nullptr);
  Frame();
  std::vector<Boss4WordboxTask*> boxes = RingBoxes(*boss);
  ASSERT_FALSE(boxes.empty());
  Type(*boxes[0], kColliHitBySide0 | kColliHitBySide1);
  Frame();
  Frame();
  EXPECT_EQ(GetBoss4Ring().typed_count, 1);
  EXPECT_EQ(boss->segment_life, 1000 - 166);
  EXPECT_EQ(boss->total_life, 10000 - 166);
  EXPECT_EQ(RingBoxes(*boss).size(), 4u);
}

TEST_F(Boss4RingStageTest, ARingEndedEarlyTakesItsBoxesWithoutLife) {
  Boss1Task* boss = FightingBoss(4);
  ASSERT_NE(boss, nullptr);
  Frame();
  ASSERT_EQ(GetBoss4Ring().box_count, 7);
  EndBoss4Ring();
  // In the next frame the boss calls up the counter's next ring at once; the
  // old boxes see theirs is over and go without taking life.
  Frame();
  EXPECT_EQ(boss->total_life, 10000);
  EXPECT_EQ(boss->segment_life, 1000);
  EXPECT_EQ(GetBoss4Ring().counter, 2);
  EXPECT_EQ(GetBoss4Ring().box_count, 4);  // kind 1 at difficulty 4
  EXPECT_EQ(GetBoss4Ring().typed_count, 0);
  EXPECT_EQ(RingBoxes(*boss).size(), 4u);
}

TEST_F(Boss4RingStageTest, ABossThatGoesTakesItsRingWithIt) {
  Boss1Task* boss = FightingBoss(0);
  ASSERT_NE(boss, nullptr);
  Frame();
  SYSTEM_TASK* list = boss->task_node.list;
  ASSERT_EQ(RingBoxesIn(list).size(), 5u);
  boss->dead = 1;
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(GetCurrentBoss1(), nullptr);
  EXPECT_EQ(GetBoss4Ring().mode, kRingNone);
  EXPECT_TRUE(RingBoxesIn(list).empty());
}

TEST_F(Boss4RingStageTest, PastTheTableOfRingsTheBossFightsWithItsOwnBox) {
  Boss1Task* boss = FightingBoss(0);
  ASSERT_NE(boss, nullptr);
  GetBoss4Ring().counter = 10;
  Frame();
  EXPECT_TRUE(boss->IsOpen());
  EXPECT_EQ(GetBoss4Ring().mode, kRingNone);
  EXPECT_EQ(GetBoss4Ring().counter, 10);
  EXPECT_TRUE(RingBoxes(*boss).empty());
}

// The second stance's blows: 817 arms and swings 797, and a 798 already
// armed swings at once. Each blow ends the ring on screen and lowers the
// ring counter; the blow's end lowers it again (ending the ring the boss has
// called up since) and the boss recovers.
TEST_F(Boss4RingStageTest, TheSecondStanceBlowsEndTheRingAndLowerItsCounterAtTheBlowAndTheEnd) {
  struct Row {
    std::int32_t start;
    std::int32_t blow;
    std::int32_t recovery;
  };
  const Row rows[] = {{817, 797, 801}, {798, 798, 800}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.start);
    extra_motion_banks_ = {124, 125, 126, 127, 128};
    Boss1Task* boss = FightingBoss(0);
    ASSERT_NE(boss, nullptr);
    Frame();
    const Boss4RingState& ring = GetBoss4Ring();
    ASSERT_EQ(ring.mode, kRingOnScreen);
    ASSERT_EQ(ring.counter, 1);
    if (row.start == row.blow) boss->behaviour |= kBoss1AttackArmed;
    boss->ApplyMotion(row.start, 0.0f, 0);
    int blows = 0;
    bool recovered = false;
    for (int frame = 0; frame < 3000 && !recovered; ++frame) {
      const int counter = ring.counter;
      const std::int32_t motion = boss->CurrentMotion();
      const bool armed = (boss->behaviour & kBoss1AttackArmed) != 0;
      Frame();
      if (motion == row.blow && armed && (boss->behaviour & kBoss1AttackArmed) == 0) {
        ++blows;
        EXPECT_EQ(ring.counter, counter - 1) << "the blow lowers the counter";
        EXPECT_EQ(ring.mode, kRingNone) << "the blow ends the ring";
      }
      if (motion == row.blow && boss->CurrentMotion() != row.blow) {
        EXPECT_EQ(boss->CurrentMotion(), row.recovery);
        EXPECT_EQ(ring.counter, counter - 1) << "the blow's end lowers it again";
        EXPECT_EQ(ring.mode, kRingNone);
        recovered = true;
      }
    }
    EXPECT_EQ(blows, 1);
    EXPECT_TRUE(recovered);
    TearDown();
    SetUp();
  }
}

// What a typed ring box takes from the fight's total by stage: the stages
// that count cells take nothing (the cell of a ring hit is 0); the others
// take the box's share, once. The forwarded shot never aims at the head.
TEST_F(Boss4RingStageTest, ARingBoxTakesItsShareFromTheTotalOnlyWhereSegmentsCount) {
  struct Row {
    int stage;
    std::uint16_t area;
    std::int32_t total_taken;
  };
  const Row rows[] = {{42, 0, 166}, {43, 0, 166}, {16, 1, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stage);
    Boss1Task* boss = FightingBoss(0, row.stage, row.area);
    ASSERT_NE(boss, nullptr);
    Frame();
    std::vector<Boss4WordboxTask*> boxes = RingBoxes(*boss);
    ASSERT_EQ(boxes.size(), 5u);
    Type(*boxes[0], kColliHitBySide0);
    Frame();
    Frame();
    EXPECT_EQ(boss->segment_life, 1000 - 166);
    EXPECT_EQ(boss->total_life, 10000 - row.total_taken);
    EXPECT_EQ(boss->head_armour, kBoss1HeadArmour);
    EXPECT_EQ(GetBoss4Ring().mode, kRingOnScreen);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace kwal
