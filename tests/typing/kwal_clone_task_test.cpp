// The clone opponent's task: what it takes from the selected clone record,
// its waits on an injected clock, its miss rule on the seeded generator, and
// the accessors with and without a clone.
#include "typing/kwal_clone_task.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "support/game_record_scope.h"
#include "typing/clone_opponent.h"

namespace kwal {
namespace {

using namespace clone_layout;

// The clone reads its time from here, so a test moves the clock by hand and waits end at an exact
// millisecond.
std::uint32_t g_now = 0;
std::uint32_t FakeTick() { return g_now; }

// A ready record: the four counts set, `speed` keys a minute, the accuracy
// and reaction time given, and a key table to hand to side 1.
void FillReadyClone(CloneRecord& clone, std::uint16_t dna, double speed, double accuracy, double reaction) {
  std::memset(&clone, 0, sizeof clone);
  clone.bytes[kInUse] = 1;
  Store<std::uint16_t>(clone, kDna, dna);
  TypingTotals totals{};
  // The record counts as ready only with these counts set; a later test clears one of them to make
  // it incomplete.
  totals.speed_count = 10;
  totals.acceleration_count = 10;
  totals.accuracy_count = 10;
  totals.reaction_count = 10;
  totals.speed = speed;
  totals.accuracy = accuracy;
  totals.reaction_time = reaction;
  // 3 successes out of 4 make 75 percent, which the task holds as 7500 of 10000.
  totals.judgement_count = 4;
  totals.judgement_successes = 3;
  std::memcpy(clone.bytes + kTypingStats, &totals, sizeof totals);
  // Entry 0x1E gets values that show the conversion: 180.9 is cut to 180, and a miss share of 0.25
  // becomes 2500 of 10000.
  Store<double>(clone, kKeyStats + 0x1E * kKeyStatsEntry + kKeyTimeInEntry, 180.9);
  Store<double>(clone, kKeyStats + 0x1E * kKeyStatsEntry + kKeyMissInEntry, 0.25);
  // Bytes that depend on their position, so a table copied from the wrong offset would not compare
  // equal.
  for (std::size_t i = 0; i < kKeyTableSize; ++i)
    clone.bytes[kKeyTable + i] = static_cast<std::uint8_t>(i * 7);
}

class KwalCloneTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The task heap has to be set up before TaskAlloc takes the list head from it.
    MallocInit();
    g_now = 5000;
    SetCloneTickSource(&FakeTick);
    // A fixed seed makes the counted draws of the later tests the same on every run.
    StdSrand(1);
    GetPlayerData(0).in_use = 1;
    SelectPlayerSlot(0);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    ASSERT_NE(list_, nullptr);
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    // The tasks must end while the heap still holds them, so the list is killed before the heap is
    // set up anew.
    KillTaskList(list_);
    EXPECT_EQ(CurrentCloneTask(), nullptr) << "the clone goes with the stage's tasks";
    SetCloneTickSource(nullptr);
    MallocInit();
  }
  KwalCloneTask& Create(int slot, std::uint16_t dna, double speed = 200.0, double accuracy = 0.9,
                        double reaction = 700.0) {
    // The record is filled and its slot selected before the task is created, because the task
    // takes its values at creation. The default 200 keys a minute give 60000 / 200 = 300 ms a key.
    FillReadyClone(*GetCurrentCloneRecord(slot), dna, speed, accuracy, reaction);
    SetSelectedCloneIndex(slot);
    KwalCloneTask* task = CreateKwalCloneTask(list_);
    EXPECT_NE(task, nullptr);
    return *task;
  }
  void Run() { RunTaskList(list_); }

  testing::GameRecordScope record_;
  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(KwalCloneTaskTest, TakesItsValuesFromTheSelectedRecord) {
  KwalCloneTask& clone = Create(3, 45, 210.0, 0.93, 650.7);
  EXPECT_EQ(clone.key_interval, 285) << "60000 / 210, truncated";
  EXPECT_EQ(clone.reaction_time, 650);
  EXPECT_EQ(clone.accuracy, 9300);
  EXPECT_EQ(clone.judgement, 7500);
  EXPECT_EQ(clone.key_times[0x1E][0], 180);
  // Shares are held in ten-thousandths: 0.25 becomes 2500, just as the accuracy of 0.93 becomes
  // 9300.
  EXPECT_EQ(clone.key_times[0x1E][1], 2500);
  EXPECT_EQ(clone.kind, 45);
  EXPECT_EQ(std::memcmp(GetUserData().second_key_table, clone.record.bytes + kKeyTable, kKeyTableSize), 0)
      << "side 1's word selection follows the clone's key table";
  // The cast gives the address of the CloneOpponent part of the task, which is what the accessor
  // returns.
  EXPECT_EQ(&GetCloneOpponent(), static_cast<CloneOpponent*>(&clone));
  EXPECT_EQ(GetCloneOpponent().GetChar(), '-') << "DNA 45 is the manager's command to take player 0's box";

  EXPECT_EQ(CloneCurrentMode(), kCloneModeStarting);
  // A new clone waits in its starting mode and becomes idle on its first visit by the task list.
  Run();
  EXPECT_EQ(CloneCurrentMode(), kCloneModeIdle) << "the first frame starts the clone";
  EXPECT_TRUE(CloneIsRunning());
}

TEST_F(KwalCloneTaskTest, NoPlayableCloneGivesADisabledTask) {
  // A name for the failure message and the step that makes the clone unplayable.
  struct Case {
    const char* what;
    void (*arrange)();
  };
  const Case cases[] = {
      {"the guest", [] { SelectPlayerSlot(kGuestSlot); }},
      {"an empty slot", [] { ClearCloneRecord(2); }},
      {"an incomplete slot",
       [] { Store<std::uint32_t>(*GetCurrentCloneRecord(2), kTypingStats + 72, 0); }},  // no accuracy count
  };
  for (const Case& c : cases) {
    // Each round starts from a complete record in a selected slot, so the step in arrange is the
    // sole reason the clone cannot play. Selecting player 0 again undoes the guest case.
    FillReadyClone(*GetCurrentCloneRecord(2), 50, 200.0, 0.9, 700.0);
    SelectPlayerSlot(0);
    SetSelectedCloneIndex(2);
    c.arrange();
    KwalCloneTask* task = CreateKwalCloneTask(list_);
    ASSERT_NE(task, nullptr) << c.what;
    Run();
    EXPECT_FALSE(CloneIsRunning()) << c.what;
    EXPECT_EQ(CloneCurrentMode(), kCloneModeNone) << c.what;
    // The cast only supplies a pointer that is not null, so that a null target afterwards shows
    // the call was ignored.
    CloneSetTarget(reinterpret_cast<SingleWordBoxClass*>(task));
    CloneSetMode(kCloneModeTyping);
    EXPECT_EQ(CloneCurrentMode(), kCloneModeNone) << c.what << ": a disabled clone stays out of play";
    EXPECT_EQ(CloneGetTarget(), nullptr) << c.what;
    EXPECT_EQ(GetCloneOpponent().GetMode(), kCloneModeNone) << c.what << ": side 1 keeps its keyboard";
  }
}

TEST_F(KwalCloneTaskTest, ANewerCloneReplacesTheOlder) {
  // Both tasks stand in the same list until the next run, but the current one is already the
  // newer.
  KwalCloneTask& first = Create(1, 50);
  KwalCloneTask& second = Create(2, 43);
  EXPECT_EQ(CurrentCloneTask(), &second);
  Run();  // the older dies on this visit
  EXPECT_EQ(CurrentCloneTask(), &second) << "the older one's end leaves the newer in place";
  EXPECT_EQ(&GetCloneOpponent(), static_cast<CloneOpponent*>(&second));
  EXPECT_EQ(CloneGetKind(), 43);
  static_cast<void>(first);
}

TEST_F(KwalCloneTaskTest, WaitsEndWhenTheirTimeHasPassedExactly) {
  Create(1, 50, 200.0, 0.9, 700.0);  // 300 ms a key
  Run();
  // The list pointer merely serves as a target that is not null; no word box lies behind it.
  CloneSetTarget(reinterpret_cast<SingleWordBoxClass*>(list_));
  CloneSetMode(kCloneModeTargetGiven);
  // One millisecond short of the 700 the clone must still wait; with the next one the lock-on is
  // due.
  g_now += 699;
  Run();
  EXPECT_EQ(CloneCurrentMode(), kCloneModeTargetGiven);
  g_now += 1;
  Run();
  EXPECT_TRUE(CloneIsLockOnDue()) << "700 ms of reaction";

  // Entering this mode starts the wait for a key, 300 ms at this speed, and 299 must not be
  // enough.
  CloneSetMode(kCloneModeJudged);
  g_now += 299;
  Run();
  EXPECT_FALSE(CloneIsKeyDue());
  g_now += 1;
  Run();
  EXPECT_TRUE(CloneIsKeyDue());
}

// The share of draws r (rand(), 0 to 32767) with r mod 10000 above p: the
// remainder favours the low values a little, as the game's dice always did.
double ShareAbove(int p) {
  // Goes through all 32768 draws instead of using a formula. Remainders 0 to 2767 occur four times
  // and the rest three times. For 9000 the 999 remainders above it give 2997 / 32768, about 9.1
  // percent rather than 10.
  int above = 0;
  for (int r = 0; r <= kStdRandMax; ++r) above += r % 10000 > p ? 1 : 0;
  return static_cast<double>(above) / (kStdRandMax + 1);
}

TEST_F(KwalCloneTaskTest, KeyIntervalAndMissRuleByDna) {
  struct Case {
    std::uint16_t dna;
    double accuracy;
    bool shaky;
    int interval;
    int chance;  // the key is right when the draw is not above it
  };
  // The base interval is 300 ms, and half again makes 450. With an accuracy of 9000, halfway to
  // 10000 is 9500 and half is 4500. A chance of 10000 can never miss, as no remainder exceeds
  // 9999.
  const Case cases[] = {
      {50, 0.9, false, 300, 9000},  {50, 0.0, false, 300, 9000},  // no accuracy counts as 9000
      {44, 0.2, false, 450, 10000},                               // careful: never misses, half again slower
      {46, 0.9, false, 300, 9500},                                // steady nerves: halfway to certain
      {46, 0.9, true, 300, 4500},                                 // a shaky word: halved
  };
  for (const Case& c : cases) {
    KwalCloneTask& clone = Create(1, c.dna, 200.0, c.accuracy);
    Run();
    // Set after the run and without giving a target, since a new target would make the clone draw
    // this value itself.
    clone.shaky = c.shaky ? 1 : 0;
    CloneSetMode(kCloneModeJudged);
    EXPECT_EQ(clone.key_wait, c.interval) << c.dna;
    int misses = 0;
    for (int key = 0; key < 10000; ++key) misses += CloneRollMiss() ? 1 : 0;
    // With 10000 keys the count strays by about 50 (one standard deviation) at an even chance, so
    // 150 leaves room while telling the rules apart.
    EXPECT_NEAR(misses, 10000 * ShareAbove(c.chance), 150) << "DNA " << c.dna << " accuracy " << c.accuracy;
  }
}

TEST_F(KwalCloneTaskTest, NervousDnaShakesAboutOneTargetInFive) {
  KwalCloneTask& clone = Create(1, 46);
  Run();
  int shaky = 0;
  for (int target = 0; target < 4000; ++target) {
    // Every call draws again, even with the same pointer, so 4000 calls are 4000 separate draws.
    CloneSetTarget(reinterpret_cast<SingleWordBoxClass*>(list_));
    shaky += clone.shaky;
  }
  // Remainders 0 to 1999 count as shaky and each occurs four times, so the share is 8000 / 32768
  // and about 977 of 4000 are expected, not 800.
  EXPECT_NEAR(shaky, 4000 * (1.0 - ShareAbove(1999)), 100);
  CloneSetTarget(nullptr);
  EXPECT_EQ(CloneCurrentMode(), kCloneModeIdle) << "no target puts the clone back to idle";
  EXPECT_FALSE(CloneGetDoneFlag());
}

TEST_F(KwalCloneTaskTest, ArtistDnaDrawsAnotherTypeAtItsFirstTargetAndKeepsIt) {
  KwalCloneTask& clone = Create(1, kDnaArtist);
  Run();
  // The type is drawn when the first target arrives, so the kind is read only after this call.
  CloneSetTarget(reinterpret_cast<SingleWordBoxClass*>(list_));
  const std::uint16_t drawn = CloneGetKind();
  EXPECT_GE(drawn, 42);
  EXPECT_LE(drawn, 49);
  EXPECT_NE(drawn, kDnaArtist);
  // If each target caused a new draw, the same type would have to come up twenty times running.
  for (int target = 0; target < 20; ++target) CloneSetTarget(reinterpret_cast<SingleWordBoxClass*>(list_));
  EXPECT_EQ(CloneGetKind(), drawn) << "the draw happens once a stage";
  EXPECT_EQ(Load<std::uint16_t>(clone.record, kDna), kDnaArtist) << "the record keeps its own type";
}

TEST_F(KwalCloneTaskTest, TheDebugKeyCyclesThroughTheEightTypes) {
  SetSelectedCloneIndex(5);  // an empty slot: a clone that does not run
  ASSERT_NE(CreateKwalCloneTask(list_), nullptr);
  CloneCycleKind();
  EXPECT_EQ(CloneGetKind(), 0) << "only a running clone changes its type";

  // A running clone is needed from here on, so a playable one takes the place of the first.
  KwalCloneTask& clone = Create(1, kDnaPlain);
  Run();
  // Each step is (kind + 1) % 8 + 42, which moves on by 3 within 42 to 49: 45 gives 48, and 48
  // gives 43. As 3 and 8 share no factor, all eight types appear before 45 returns as the ninth
  // entry.
  const std::uint16_t expected[] = {45, 48, 43, 46, 49, 44, 47, 42, 45};
  for (const std::uint16_t kind : expected) {
    CloneCycleKind();
    EXPECT_EQ(CloneGetKind(), kind);
    EXPECT_EQ(Load<std::uint16_t>(clone.record, kDna), kind) << "the record's type goes with it";
  }

  Create(2, kDnaArtist);
  Run();
  // The artist has to meet a target first, otherwise there is no drawn type to cycle from.
  CloneSetTarget(reinterpret_cast<SingleWordBoxClass*>(list_));
  const std::uint16_t drawn = CloneGetKind();
  CloneCycleKind();
  // A drawn 45, for example, must become 48.
  EXPECT_EQ(CloneGetKind(), (drawn + 1) % 8 + 42) << "an artist cycles from the type it drew";
}

TEST_F(KwalCloneTaskTest, ModesStopAndRestartTheClone) {
  Create(1, 50);
  Run();
  CloneSetMode(kCloneModeStopped);
  CloneSetMode(kCloneModeJudged);  // set from outside, the task no longer steps
  // Far longer than the 300 ms key wait, so a clone that was still stepping would have left this
  // mode.
  g_now += 10000;
  Run();
  EXPECT_EQ(CloneCurrentMode(), kCloneModeJudged);
  CloneSetMode(kCloneModeStopped);
  Run();
  // Only the starting mode wakes a stopped clone; the run after it brings the clone back to idle.
  CloneSetMode(kCloneModeStarting);
  Run();
  EXPECT_EQ(CloneCurrentMode(), kCloneModeIdle) << "mode 2 steps the clone again";
}

TEST_F(KwalCloneTaskTest, WithoutACloneTheAccessorsAnswerNothing) {
  EXPECT_EQ(CurrentCloneTask(), nullptr);
  EXPECT_FALSE(CloneIsRunning());
  EXPECT_EQ(CloneGetKind(), 0);
  EXPECT_EQ(CloneGetTarget(), nullptr);
  // The setters get values unlike the empty answers, so the checks below would notice if one of
  // them were kept.
  CloneSetTarget(reinterpret_cast<SingleWordBoxClass*>(list_));
  CloneSetKind(45);
  CloneSetMode(kCloneModeTyping);
  EXPECT_EQ(CloneGetTarget(), nullptr);
  EXPECT_EQ(CloneGetKind(), 0);
  EXPECT_FALSE(CloneIsKeyDue());
  EXPECT_FALSE(CloneRollMiss());
  // Even with no clone there is an opponent object to ask, and it reports that no clone is in
  // play.
  EXPECT_EQ(GetCloneOpponent().GetMode(), kCloneModeNone);
}

}  // namespace
}  // namespace kwal
