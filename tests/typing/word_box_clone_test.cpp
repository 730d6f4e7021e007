// The word-box manager serving side 1 from a running clone opponent: the
// clone picks a shown box, locks on after its reaction time and types the
// word key by key at its recorded speed, scored like a player's keys.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "support/game_record_scope.h"
#include "typing/kwal_clone_task.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_fixture.h"

namespace kwal::testing {
namespace {

using namespace clone_layout;

std::uint32_t g_clone_now = 0;
std::uint32_t CloneClock() { return g_clone_now; }

class WordBoxClone : public WordBoxTest {
 protected:
  void SetUp() override {
    WordBoxTest::SetUp();
    GetPlayerData(0).in_use = 1;
    SelectPlayerSlot(0);
    g_clone_now = 0;
    SetCloneTickSource(&CloneClock);
    SetCloneActive(true);
    sides_.style = kBothSidesPlay;
    clone_list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(clone_list_, nullptr);
    TaskListHeadInit(clone_list_, nullptr);
  }
  void TearDown() override {
    KillTaskList(clone_list_);
    SetCloneActive(false);
    SetCloneTickSource(nullptr);
    WordBoxTest::TearDown();
  }
  // A clone of `speed` keys a minute (100 ms a key at 600) and `accuracy`,
  // reacting in 300 ms.
  void StartClone(double speed, double accuracy) {
    CloneRecord& clone = *GetCurrentCloneRecord(1);
    std::memset(&clone, 0, sizeof clone);
    clone.bytes[kInUse] = 1;
    Store<std::uint16_t>(clone, kDna, kDnaPlain);
    TypingTotals totals{};
    totals.speed_count = totals.acceleration_count = totals.accuracy_count = totals.reaction_count = 5;
    totals.speed = speed;
    totals.accuracy = accuracy;
    totals.reaction_time = 300.0;
    std::memcpy(clone.bytes + kTypingStats, &totals, sizeof totals);
    SetSelectedCloneIndex(1);
    ASSERT_NE(CreateKwalCloneTask(clone_list_), nullptr);
  }
  // A game frame, the clone's task after the manager, 50 ms of clone time.
  void CloneFrame() {
    Frame();
    RunTaskList(clone_list_);
    g_clone_now += 50;
  }

  testing::GameRecordScope record_;
  SYSTEM_TASK* clone_list_ = nullptr;
};

TEST_F(WordBoxClone, TheCloneTypesAShownWordDownAsSideOne) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  StartClone(600.0, 1.0);
  OpenBoxes();
  RunTaskList(clone_list_);
  ASSERT_EQ(CloneCurrentMode(), kCloneModeIdle);

  CloneFrame();
  EXPECT_EQ(CloneGetTarget(), &BoxOf(target)) << "the only shown box";
  EXPECT_EQ(CloneCurrentMode(), kCloneModeTargetGiven);
  EXPECT_EQ(GetTargetWordBoxId(1), -1) << "no lock-on before the reaction time";

  int frames = 0;
  while (GetTargetWordBoxId(1) == -1 && frames++ < 20) CloneFrame();
  EXPECT_EQ(GetTargetWordBoxId(1), target.word_box_id);
  EXPECT_GE(g_clone_now, 300u);

  while (sides_.scores[1] == 0 && frames++ < 60) CloneFrame();
  EXPECT_GT(sides_.scores[1], 0) << "the word is typed down and scored";
  EXPECT_EQ(target.flags & kPlayer1HitFlag, kPlayer1HitFlag);
  EXPECT_EQ(GetTargetWordBoxId(1), -1);
  EXPECT_EQ(CloneCurrentMode(), kCloneModeIdle) << "the clone looks for its next box";
  EXPECT_EQ(sides_.keys[1], 4) << "k, a, s, a: each once, none missed";
  EXPECT_EQ(sides_.correct_keys[1], 4);
  EXPECT_EQ(sides_.scores[0], 0);
}

TEST_F(WordBoxClone, AnInaccurateCloneMissesKeys) {
  AddTarget("さかなやさん", "さかなやさん");
  StartClone(600.0, 0.3);
  OpenBoxes();
  for (int frame = 0; frame < 200; ++frame) CloneFrame();
  EXPECT_GT(sides_.keys[1], sides_.correct_keys[1]) << "misses are fed as wrong keys";
  EXPECT_GT(sides_.correct_keys[1], 0);
}

TEST_F(WordBoxClone, ADisabledCloneLeavesSideOneWithoutMoves) {
  ColliObjTask& target = AddTarget("かさ", "かさ");
  StartClone(600.0, 1.0);
  ClearCloneRecord(1);
  ASSERT_NE(CreateKwalCloneTask(clone_list_), nullptr);  // a clone without a record replaces the first
  OpenBoxes();
  Type(1, "kasa");
  for (int frame = 0; frame < 40; ++frame) CloneFrame();
  EXPECT_EQ(target.flags & kPlayer1HitFlag, 0u) << "neither the clone nor the keyboard types for side 1";
  EXPECT_EQ(sides_.keys[1], 0);
}

}  // namespace
}  // namespace kwal::testing
