// The stage's clone opponent step: the clone task of the selected clone, and
// side 1 brought into play for it unless it already starts or plays.
#include "stage/play/stage_clone_opponent.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/task_heap.h"
#include "engine/task_system.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "stage/player/player_services.h"
#include "stage/player/player_task.h"
#include "stage/side_record.h"
#include "support/game_record_scope.h"
#include "typing/kwal_clone_task.h"

namespace kwal {
namespace {

using namespace clone_layout;

// Gives each test a playable clone in record 3 of player slot 0 and runs the step on a throwaway
// task list. Side 1's record is global, so it is copied in SetUp and put back in TearDown.
class StageCloneOpponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    GetPlayerData(0).in_use = 1;
    SelectPlayerSlot(0);
    CloneRecord& clone = *GetCurrentCloneRecord(3);
    clone.bytes[kInUse] = 1;
    Store<std::uint16_t>(clone, kDna, kDnaPlain);
    for (std::size_t count : {std::size_t{0}, std::size_t{24}, std::size_t{72}, std::size_t{88}})
      Store<std::uint32_t>(clone, kTypingStats + count, 10);
    Store<double>(clone, kTypingStats + 16, 240.0);
    SetSelectedCloneIndex(3);
    side_before_ = GetSideRecord(1);
  }
  void TearDown() override {
    GetSideRecord(1) = side_before_;
    MallocInit();
  }
  // Runs the step on a list of its own and ends the list again.
  void BuildStep() {
    // The step needs a list head to hang its tasks on, so one is taken from the task heap that
    // SetUp initialised.
    SYSTEM_TASK* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list, nullptr);
    TaskListHeadInit(list, nullptr);
    CreateStageCloneOpponent(list);
    // Read before the list is killed, because the clone task ends with it.
    running_ = CloneIsRunning();
    KillTaskList(list);
  }

  // Declared first, so it is constructed before SetUp changes the player and clone records and
  // destroyed after TearDown.
  testing::GameRecordScope record_;
  PlayerSideRecord side_before_{};
  bool running_ = false;
};

TEST_F(StageCloneOpponentTest, SideOneJoinsUnlessItStartsOrPlaysAlready) {
  struct Case {
    int state_before;
    int state_after;
    bool fresh_lives;
  };
  const Case cases[] = {
      {kPlayerOut, kPlayerStart, true},        {kPlayerGameOver, kPlayerStart, true},
      {kPlayerStart, kPlayerStart, false},     {kPlayerResume, kPlayerResume, false},
      {kPlayerPlaying, kPlayerPlaying, false},  // the clone played the stage before: its score stays
  };
  for (const Case& c : cases) {
    PlayerSideRecord& side = GetSideRecord(1);
    side.state = c.state_before;
    // The 7 marks lives the step has not touched: from kPlayerOut they become StartingLives(),
    // while from kPlayerPlaying they stay 7. State and lives are set anew for each row, so no row
    // inherits the last one's result.
    side.lives = 7;
    BuildStep();
    EXPECT_TRUE(running_) << c.state_before;
    EXPECT_EQ(side.state, c.state_after) << c.state_before;
    EXPECT_EQ(side.lives, c.fresh_lives ? StartingLives() : 7) << c.state_before;
  }
}

TEST_F(StageCloneOpponentTest, WithoutAPlayableCloneSideOneIsLeftAlone) {
  // Index 3 stays selected but its record is now empty. Side 1 waits in kPlayerOut, a state the
  // step would turn into kPlayerStart for a playable clone, so an unchanged state shows that
  // nothing joined.
  ClearCloneRecord(3);
  PlayerSideRecord& side = GetSideRecord(1);
  side.state = kPlayerOut;
  side.lives = 7;
  BuildStep();
  EXPECT_FALSE(running_);
  EXPECT_EQ(side.state, kPlayerOut);
  EXPECT_EQ(side.lives, 7);
}

}  // namespace
}  // namespace kwal
