// The rescue event on a task list of its own, with its record and its
// guards' records in one small event file: rescued by killing every guard
// or the leader, lost at a guard's execution frame, a kill and an execution
// in the same frame, passive guards alone, the rewards of life and time
// mode, the keyboard side kept out, and damaged records.
#include "enemy/rescue/rescue_task.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_task.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "stage/display/bonus_disp.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

// Written into the records of ordinary guards and set on an enemy by AtExecution; the two must
// agree for the rescue to be lost.
constexpr std::int16_t kExecution = 110;
constexpr std::int16_t kExecutionFrame = 40;
// Takes the place of kExecution in a leader's entry; the frame stays 40 for both.
constexpr std::int16_t kLeaderMotion = 104;
constexpr std::int16_t kEventFlag = 7;

// Run counts of the two mode hooks. A rescue is expected to run the first once, a loss the second
// once; SetUp puts both back to 0.
int g_hook1 = 0;
int g_hook2 = 0;

// Builds the event file: the rescue's record at 0, then the scripts, then
// the guards' records.
class RescueFile {
 public:
  // The kind decides the length of the guard's entry in the file: 8 bytes for a passive one, 12
  // for a guard with motion and frame, 16 for a leader, who has a second script offset.
  enum class Guard { kPassive, kGuard, kLeader };

  // Picks the hostage's model set, and with it the side that is rewarded: the tests expect side 0
  // for 52 and side 1 for 49.
  RescueFile& Set(std::uint8_t model_set) {
    model_set_ = model_set;
    return *this;
  }
  // The order of the calls is the index used later by Guard(rescue, i), passive guards included.
  RescueFile& Add(Guard guard) {
    guards_.push_back(guard);
    return *this;
  }
  // Replaces the main script. Build adds the closing 17 itself, so callers pass just the words
  // before it.
  RescueFile& Script(std::vector<std::int16_t> words) {
    script_ = std::move(words);
    return *this;
  }

  // Offsets point forward to data not yet laid out, so zeros are written first and patched by Put
  // once the target's place is known. With one ordinary guard and no script, its entry starts at
  // 40, the main script at 52, the shared ending at 54 and the guard's record at 56.
  std::vector<std::uint8_t> Build() const {
    std::vector<std::uint8_t> out(20, 0);
    out[0] = 2;
    out[1] = model_set_;
    Half(out, 0);        // start motion
    Half(out, 0);        // start frame
    Half(out, 999);      // end path: never reached here
    Half(out, 0);
    // This is 28: the 20 bytes above plus four halves. The failure offset follows at 32, which is
    // why it is patched at success_at + 4.
    const std::size_t success_at = out.size();
    Word(out, 0);        // success script, filled below
    Word(out, 0);        // failure script
    Half(out, kEventFlag);
    Half(out, static_cast<std::int16_t>(guards_.size()));
    // One field per guard here, but in script_fields none for a passive guard, one for an ordinary
    // one and two for a leader, so the two lists need separate indexes.
    std::vector<std::size_t> record_fields;
    std::vector<std::size_t> script_fields;
    for (const Guard guard : guards_) {
      record_fields.push_back(out.size());
      Word(out, 0);
      if (guard == Guard::kPassive) {
        // A script offset of -1 marks the guard as passive, and its entry ends here without motion
        // or frame.
        Word(out, -1);
        continue;
      }
      script_fields.push_back(out.size());
      Word(out, 0);
      Half(out, guard == Guard::kLeader ? kLeaderMotion : kExecution);
      Half(out, kExecutionFrame);
      if (guard == Guard::kLeader) {
        script_fields.push_back(out.size());
        Word(out, 0);
      }
    }
    for (const std::int16_t word : script_) Half(out, word);
    Half(out, 17);
    // The success and failure scripts: both stop at once.
    const auto ending = static_cast<std::int32_t>(out.size());
    Half(out, 17);
    Put(out, success_at, ending);
    Put(out, success_at + 4, ending);
    // The guards: kind 7, body 0, a stream that ends at once; their
    // scripts are a word of their own parameter block.
    for (std::size_t i = 0; i < guards_.size(); ++i) {
      const auto record_at = static_cast<std::int32_t>(out.size());
      Put(out, record_fields[i], record_at);
      std::vector<std::uint8_t> record(20 + 24, 0);
      record[0] = 7;
      // Guards stand 5 apart along the first axis, so the third is at 10, 0, -60.
      const float position[3] = {static_cast<float>(i) * 5.0f, 0.0f, -60.0f};
      std::memcpy(&record[8], position, sizeof position);
      out.insert(out.end(), record.begin(), record.end());
      Half(out, -1);
    }
    // Advances only for guards that have script fields, in the order they were pushed. For guard,
    // passive, guard, fields 0 and 1 belong to guards 0 and 2.
    std::size_t script_index = 0;
    for (std::size_t i = 0; i < guards_.size(); ++i) {
      if (guards_[i] == Guard::kPassive) continue;
      // Skips the 44 bytes of the guard's record and lands on the -1 written right after it. A
      // record at 56 gives a script at 100.
      const std::int32_t own_script = ReadWord(out, record_fields[i]) + 20 + 24;
      Put(out, script_fields[script_index++], own_script);
      if (guards_[i] == Guard::kLeader) Put(out, script_fields[script_index++], own_script);
    }
    return out;
  }

 private:
  // Low byte first, keeping the lower 16 bits, so -1 becomes two bytes of 0xFF.
  static void Half(std::vector<std::uint8_t>& out, std::int32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  static void Word(std::vector<std::uint8_t>& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // Overwrites four bytes in place and does not grow the vector, so the field must already have
  // been reserved with Word.
  static void Put(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  static std::int32_t ReadWord(const std::vector<std::uint8_t>& out, std::size_t at) {
    std::int32_t v = 0;
    std::memcpy(&v, &out[at], 4);
    return v;
  }

  std::uint8_t model_set_ = 52;
  std::vector<Guard> guards_;
  std::vector<std::int16_t> script_;
};

// Creates the rescue from inside a running task, then removes itself, so it acts for a single
// frame. It only views the record; the bytes must stay in place until it has run.
class Spawner final : public SystemTask2 {
 public:
  explicit Spawner(std::span<const std::uint8_t> record) : record_(record) {
    AddState(this, &Spawner::Run, 0, "&Spawner::Run", this);
  }
  void Run() {
    made = CreateRescueTask(record_);
    KillSelf();
  }
  // Static because the spawner is gone by the time the test wants the result. Start clears it
  // first, so a refused record yields null and not the rescue of an earlier start.
  static inline RescueTask* made = nullptr;

 private:
  std::span<const std::uint8_t> record_;
};

class RescueTest : public ::testing::Test {
 protected:
  // Gives each test the same starting point: fresh heap, 3 lives on both sides, an empty clock and
  // no keyboard side kept out. The heap is set up before the list head is allocated, and the head
  // is initialised before the enemy master joins the list.
  void SetUp() override {
    MallocInit();
    InitLoadQueue();
    ClearGameStateStack();
    ClearEnemyCounts();
    ResetBonusDisplays();
    SetStageNumber(1);
    GetEventItemFlags().fill(0);
    GetStagePlayGlobals().play_mode = kPlayModeNormal;
    for (int side = 0; side < 2; ++side) GetSideRecord(side).lives = 3;
    // From zero, whatever the clock shows later is the reward alone.
    GetPlayClock().time_left = 0;
    g_hook1 = g_hook2 = 0;
    SetModeHook1([] { ++g_hook1; });
    SetModeHook2([] { ++g_hook2; });
    SetKeyboardExcludedSide(-1);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateEnemyCtrlMaster(list_);
  }
  // The tasks are killed while the hooks and the event image are still in place, and the heap is
  // reset last. After that list_ must not be used until SetUp has made a new one.
  void TearDown() override {
    KillTaskList(list_);
    SetEventImageOverride({});
    SetModeHook1(nullptr);
    SetModeHook2(nullptr);
    GetEventItemFlags().fill(0);
    GetStagePlayGlobals().play_mode = kPlayModeNormal;
    ResetBonusDisplays();
    SetStageNumber(0);
    MallocInit();
  }

  RescueTask* Start(const RescueFile& file) { return Start(file.Build()); }
  // Keeps the bytes in file_ before anything views them, then runs one frame. The rescue has
  // already made its first check when this returns, as the test with only passive guards relies
  // on.
  RescueTask* Start(std::vector<std::uint8_t> bytes) {
    file_ = std::move(bytes);
    SetEventImageOverride(file_);
    Spawner::made = nullptr;
    CreateTask<Spawner>(list_, list_->prev, nullptr, std::span<const std::uint8_t>(file_));
    Frame();
    return Spawner::made;
  }
  void Frame() {
    ++GlobalFrameCount;
    RunTaskList(list_);
  }
  // Only compares addresses and does not read through the argument, so it can be asked about a
  // task that has already ended. A node still linked but without the live tag counts as dead.
  bool Alive(const SystemTask* task) const {
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (ClassTaskOf(node) == task) return node->tag == kLiveTaskTag;
    }
    return false;
  }
  // Kind and value of the live notices in list order. The cast gives null for other tasks, which
  // are passed over.
  std::vector<std::pair<int, int>> Notices() const {
    std::vector<std::pair<int, int>> out;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      auto* notice = dynamic_cast<BonusDispTask*>(ClassTaskOf(node));
      if (notice != nullptr && node->tag == kLiveTaskTag) out.emplace_back(notice->kind, notice->value);
    }
    return out;
  }
  // Passive guards have an enemy too and keep their index. at() throws on an index past the end.
  static EnemyTask* Guard(RescueTask* rescue, std::size_t i) { return rescue->guards.at(i).enemy.Get(); }
  // Only sets the flag; the rescue takes notice in the next Frame.
  static void Kill(EnemyTask* enemy) { enemy->enemy_flags |= kEnemyDead; }
  // Puts the guard exactly on frame 40 of its execution motion, where the next Frame loses the
  // rescue unless a kill decides it first.
  static void AtExecution(EnemyTask* enemy) {
    enemy->current_motion = kExecution;
    enemy->channels[0].time = kExecutionFrame;
  }

  // Must outlive the spawner, whose span points into it.
  std::vector<std::uint8_t> file_;
  SYSTEM_TASK* list_ = nullptr;
};

using G = RescueFile::Guard;

TEST_F(RescueTest, KillingEveryGuardRescuesAndALifeFollowsTheNotice) {
  RescueTask* rescue = Start(RescueFile().Add(G::kGuard).Add(G::kPassive).Add(G::kGuard));
  ASSERT_NE(rescue, nullptr);
  EXPECT_EQ(rescue->alive_count, 2) << "the passive guard does not count";
  EXPECT_EQ(GetKeyboardExcludedSide(), 1) << "side 0 plays this hostage";
  // One of two counted guards is dead, which must not be enough.
  Kill(Guard(rescue, 0));
  Frame();
  EXPECT_EQ(rescue->rescue_flags & kRescueRescued, 0u);
  Kill(Guard(rescue, 2));
  Frame();
  EXPECT_NE(rescue->rescue_flags & kRescueRescued, 0u);
  EXPECT_EQ(g_hook1, 1);
  EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{kBonusDispRescueLife, 1}}));
  // The life is still missing 88 frames after the rescue and there after 91; the small gap spares
  // the test from fixing the exact frame.
  for (int frame = 0; frame < 88; ++frame) Frame();
  EXPECT_EQ(GetSideRecord(0).lives, 3);
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(GetSideRecord(0).lives, 4) << "after the 90-frame countdown";
}

TEST_F(RescueTest, KillingTheLeaderRescuesAtOnceAndSendsNoOneElseToTheirReaction) {
  RescueTask* rescue = Start(RescueFile().Add(G::kGuard).Add(G::kLeader));
  ASSERT_NE(rescue, nullptr);
  EXPECT_TRUE(rescue->guards[1].leader);
  AtExecution(Guard(rescue, 0));
  // Undoes the frame 40 set by AtExecution. Left there, this guard would meet the condition for
  // losing in the same frame as the leader's death.
  Guard(rescue, 0)->channels[0].time = 0.0f;  // in its execution motion, not yet at the frame
  Kill(Guard(rescue, 1));
  Frame();
  EXPECT_NE(rescue->rescue_flags & kRescueLeaderKilled, 0u);
  EXPECT_NE(rescue->rescue_flags & kRescueRescued, 0u);
  EXPECT_EQ(rescue->rescue_flags & kRescueFailed, 0u);
  EXPECT_EQ(rescue->guards[0].execution_motion, kExecution)
      << "a guard still in its execution motion keeps playing it";
}

TEST_F(RescueTest, AGuardAtItsExecutionFrameLosesTheRescue) {
  RescueTask* rescue = Start(RescueFile().Add(G::kGuard).Add(G::kGuard));
  ASSERT_NE(rescue, nullptr);
  AtExecution(Guard(rescue, 1));
  // 39 is one below the recorded 40, so nothing may be decided yet.
  Guard(rescue, 1)->channels[0].time = kExecutionFrame - 1;
  Frame();
  EXPECT_EQ(rescue->rescue_flags & (kRescueRescued | kRescueFailed), 0u) << "one frame short";
  // Set again, because the frame just run may have changed the motion or its time.
  AtExecution(Guard(rescue, 1));
  Frame();
  EXPECT_NE(rescue->rescue_flags & kRescueFailed, 0u);
  EXPECT_EQ(g_hook2, 1);
  EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{{kBonusDispNoBonus, 0}}));
  Kill(Guard(rescue, 0));
  Kill(Guard(rescue, 1));
  Frame();
  EXPECT_EQ(rescue->rescue_flags & kRescueRescued, 0u) << "rescued and failed exclude each other";
  // Longer than the 90-frame countdown, so a life wrongly granted would have arrived by now.
  for (int frame = 0; frame < 100; ++frame) Frame();
  EXPECT_EQ(GetSideRecord(0).lives, 3);
}

TEST_F(RescueTest, AKillInTheFrameOfTheExecutionCountsFirst) {
  RescueTask* rescue = Start(RescueFile().Add(G::kGuard));
  ASSERT_NE(rescue, nullptr);
  // The order of these two calls does not matter, since both states are in place before the rescue
  // looks. As this is the sole guard, its death completes the rescue.
  AtExecution(Guard(rescue, 0));
  Kill(Guard(rescue, 0));
  Frame();
  EXPECT_NE(rescue->rescue_flags & kRescueRescued, 0u);
  EXPECT_EQ(rescue->rescue_flags & kRescueFailed, 0u);
}

TEST_F(RescueTest, OnlyPassiveGuardsRescueOnTheFirstCheck) {
  RescueTask* rescue = Start(RescueFile().Add(G::kPassive).Add(G::kPassive));
  ASSERT_NE(rescue, nullptr);
  // No further Frame is needed: with no guard to kill, the one run by Start already decides it.
  EXPECT_NE(rescue->rescue_flags & kRescueRescued, 0u);
}

TEST_F(RescueTest, TheRewardFollowsThePlayModeAndTheCap) {
  struct Case {
    const char* what;
    int play_mode;
    std::uint8_t model_set;
    int side;
    int lives;
    // The amount shown, not the total. At 9 lives the notice still appears, but with 0.
    std::pair<int, int> notice;
    int lives_after;
    // Time is kept in frames: the 10 seconds in the notice become 600, at 60 a second.
    int frames_after;
  };
  const Case cases[] = {
      {"life mode", kPlayModeNormal, 52, 0, 3, {kBonusDispRescueLife, 1}, 4, 0},
      {"life mode at the cap", kPlayModeNormal, 52, 0, 9, {kBonusDispRescueLife, 0}, 9, 0},
      {"time mode", kPlayModeTime, 52, 0, 3, {kBonusDispRescueSeconds, 10}, 3, 600},
      {"model set 49 rewards side 1", kPlayModeNormal, 49, 1, 3, {kBonusDispRescueLife, 1}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rows share one test, so the fixture is renewed by hand; otherwise the lives, clock and
    // notices of one row would reach the next. The framework's own TearDown then follows the last
    // row.
    TearDown();
    SetUp();
    GetStagePlayGlobals().play_mode = c.play_mode;
    GetSideRecord(c.side).lives = c.lives;
    RescueTask* rescue = Start(RescueFile().Set(c.model_set).Add(G::kPassive));
    ASSERT_NE(rescue, nullptr);
    // The side kept out is the one that does not play the hostage: 1 for side 0, 0 for side 1.
    EXPECT_EQ(GetKeyboardExcludedSide(), 1 - c.side);
    EXPECT_EQ(Notices(), (std::vector<std::pair<int, int>>{c.notice}));
    // Just past the 90-frame countdown, so the reward has been paid in every mode.
    for (int frame = 0; frame < 92; ++frame) Frame();
    EXPECT_EQ(GetSideRecord(c.side).lives, c.lives_after);
    EXPECT_EQ(GetPlayClock().time_left, c.frames_after);
  }
}

TEST_F(RescueTest, TheEndSetsTheEventFlagAndFreesTheKeyboardSide) {
  RescueTask* rescue = Start(RescueFile().Add(G::kGuard).Script({9, 0, 8, 0}));  // op 9: end flag
  ASSERT_NE(rescue, nullptr);
  const SystemTask* task = rescue;  // its address as a task, taken while it lives
  Frame();
  Frame();
  EXPECT_FALSE(Alive(task));
  EXPECT_EQ(GetEventItemFlags()[kEventFlag], 1);
  // Back to the -1 set by SetUp, meaning no side is kept out.
  EXPECT_EQ(GetKeyboardExcludedSide(), -1);
}

TEST_F(RescueTest, ADamagedRecordMakesNoRescueAndAnOpPast17StopsTheScript) {
  RescueFile file;
  file.Add(G::kGuard);
  std::vector<std::uint8_t> bytes = file.Build();
  // Cuts into the success script offset, which takes bytes 28 to 31.
  bytes.resize(30);  // the block cut short
  EXPECT_EQ(Start(bytes), nullptr);
  // A refused record must leave the keyboard side as it was.
  EXPECT_EQ(GetKeyboardExcludedSide(), -1);

  RescueTask* rescue = Start(RescueFile().Add(G::kGuard).Script({2, 3, 40, 0}));
  ASSERT_NE(rescue, nullptr);
  // The rescue is still read after these frames: a stopped script leaves the task in place, unlike
  // the ending script of the test before.
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(rescue->wait_kind, kRescueStopped);
}

}  // namespace
}  // namespace kwal
