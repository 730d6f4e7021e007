/*
 * Follows feelers from their placement record to their removal: rising or waiting for the camera,
 * taking turns to charge and strike, reacting to completed words and dying. A host task in the
 * list spawns them, and each run of the list steps the tasks in it. Tests steer a feeler between
 * frames by setting its motion's end, its hit flags or its state, and some call a single step
 * directly. The counts of active and attacking feelers and the attack timer are global, which is
 * why they are reset around each test and inside some loops.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/feeler/en_feeler_task.h"
#include "enemy/spawn_host.h"
#include "engine/load_queue.h"
#include "engine/call_trace.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "game/wiring/enemy_wiring.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/stage_number.h"
#include "stage/effects/effect_recorder_fixture.h"
#include "stage/enemy_counts.h"
#include "stage/event/spawn_table.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

// A placement record of spawn kind 12: first motion, wait path and time.
std::vector<std::uint8_t> FeelerRecord(std::int16_t first_motion, std::int16_t wait_path = 0,
                                       float wait_time = 0.0f) {
  // The record is a 20-byte head followed by 8 bytes of the feeler's own: the motion at 20, the
  // wait path at 22 and the wait time at 24. Copying bytes avoids any need for the buffer to be
  // aligned for a float.
  std::vector<std::uint8_t> bytes(20 + 8, 0);
  bytes[0] = static_cast<std::uint8_t>(kSpawnKindFeeler);
  std::memcpy(&bytes[20], &first_motion, 2);
  std::memcpy(&bytes[22], &wait_path, 2);
  std::memcpy(&bytes[24], &wait_time, 4);
  return bytes;
}

using testing::SpawnHost;

// Gives each test an empty task heap, a list with a spawn host, and known values for stage,
// difficulty and play style. These settings decide how many hits a feeler needs, so a test that
// wants another number changes the difficulty before it spawns.
class FeelerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MallocInit();
    InitLoadQueue();
    ClearGameStateStack();
    ClearEnemyCounts();
    ResetFeelerGlobals();
    SetStageNumber(1);
    SetDynamicDifficulty(0);
    GetSideGlobals() = SideGlobals{};
    GetSideGlobals().play_style = 0;
    GetSideRecord(0) = PlayerSideRecord{};
    GetPlayClock() = PlayClock{};
    // The observer captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    SetCallTraceObserver([this](std::string_view name) { calls_.emplace_back(name); });
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    InstallEnemyServices();
    host_ = CreateTask<SpawnHost>(list_, list_->prev, nullptr, kSpawnKindFeeler);
  }
  void TearDown() override {
    // Killing the tasks comes first, while the heap and the globals they may use are still as the
    // test left them.
    KillTaskList(list_);
    SetCallTraceObserver({});
    GetSideGlobals() = SideGlobals{};
    ResetFeelerGlobals();
    SetDynamicDifficulty(0);
    SetStageNumber(0);
    InitLoadQueue();
    MallocInit();
  }
  // Finds the new feeler by comparing the list before and after the run, and returns null if none
  // appeared. The run also steps the feelers already there, but unlike Frame it does not raise the
  // global frame count.
  EnFeelerTask* Spawn(const std::vector<std::uint8_t>& record) {
    host_->pending = record;
    EnFeelerTask* found = nullptr;
    std::vector<EnFeelerTask*> before = Feelers();
    RunTaskList(list_);
    for (EnFeelerTask* feeler : Feelers()) {
      if (std::find(before.begin(), before.end(), feeler) == before.end()) found = feeler;
    }
    return found;
  }
  // The running motion ends, the feeler dies, its death motion ends and it
  // is gone, with no enemy or feeler left counted.
  void ExpectDiesAndIsRemoved(EnFeelerTask* feeler) {
    // Setting the end by hand spares the test from playing the motion through. It is set twice,
    // once for the reaction and once for the death motion.
    feeler->ended = 1;
    Frame();
    EXPECT_EQ(feeler->state, kFeelerDying);
    feeler->ended = 1;
    // Two frames are allowed for the ended death motion and the removal that follows.
    Frame();
    Frame();
    EXPECT_TRUE(Feelers().empty());
    EXPECT_EQ(GetActiveEnemyCount(), 0);
    EXPECT_EQ(GetFeelerGlobals().active_count, 0);
  }

  std::vector<EnFeelerTask*> Feelers() {
    std::vector<EnFeelerTask*> feelers;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      // The tag is checked before the cast, because dynamic_cast may only be used on an object
      // that is still alive.
      if (node->tag != kLiveTaskTag) continue;
      if (auto* feeler = dynamic_cast<EnFeelerTask*>(ClassTaskOf(node))) feelers.push_back(feeler);
    }
    return feelers;
  }
  void Frame() {
    ++GlobalFrameCount;
    RunTaskList(list_);
  }
  // Rises to its loop: the appearance motion ends.
  void RiseToLoop(EnFeelerTask* feeler) {
    // Only this feeler's own step is called, so the others in the list do not move on and several
    // can be brought to their loop before a frame runs. The end mark is cleared afterwards, or the
    // next state would take its own motion for finished.
    feeler->ended = 1;
    feeler->Appearing();
    feeler->ended = 0;
  }
  // A completed word by side 0 arrives for the next frame's step.
  static void CompleteWord(EnFeelerTask* feeler) {
    // The flags alone mean a shot by side 0; hit_state 1 is what makes it a completed word that
    // costs the feeler a hit. Nothing happens until the next step reads them.
    feeler->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
    feeler->hit_state = 1;
  }
  SYSTEM_TASK* list_ = nullptr;
  SpawnHost* host_ = nullptr;
  std::vector<std::string> calls_;
};

TEST(FeelerTablesTest, HitsNeededChargeTimeAndMotionRows) {
  struct Case {
    int d;
    int style;
    int hits;
  };
  // In these rows play style 2 stops at three hits, while the other styles, -1 included, go on to
  // four from difficulty 13. Values beyond 16 gain nothing more: 40 still gives four.
  const Case cases[] = {{0, 2, 1}, {5, 2, 2}, {12, 2, 3}, {16, 2, 3},  {0, 0, 1},
                        {2, 0, 2}, {9, 1, 3}, {13, 0, 4}, {16, -1, 4}, {40, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d * 10 + c.style);
    EXPECT_EQ(FeelerHitsNeeded(c.d, c.style), c.hits);
  }
  // With 1 as the first argument the charge shortens as the second grows, from 214 frames to 155;
  // with 31 it is 300 at both ends.
  EXPECT_EQ(FeelerChargeFrames(1, 0), 214);
  EXPECT_EQ(FeelerChargeFrames(1, 8), 180);
  EXPECT_EQ(FeelerChargeFrames(1, 16), 155);
  EXPECT_EQ(FeelerChargeFrames(31, 0), 300);
  EXPECT_EQ(FeelerChargeFrames(31, 16), 300);
  EXPECT_EQ(FeelerMotionRowFor(855).loop, 856);
  EXPECT_EQ(FeelerMotionRowFor(123).strike, 853) << "any other motion: row 0";
  EXPECT_EQ(FeelerMotionRowFor(870).wait, 870);
  EXPECT_EQ(FeelerMotionRowFor(880).loop_frame, 70);
}

TEST_F(FeelerTest, TheSpawnerOfKind12MakesACountedFeelerThatRises) {
  EnFeelerTask* feeler = Spawn(FeelerRecord(855));
  ASSERT_NE(feeler, nullptr);
  EXPECT_TRUE(calls_.empty()) << "no stand-in: " << (calls_.empty() ? "" : calls_.front());
  EXPECT_EQ(GetActiveEnemyCount(), 1);
  EXPECT_EQ(feeler->state, kFeelerAppearing);
  EXPECT_EQ(GetFeelerGlobals().active_count, 1);
  // One hit is what difficulty 0 with play style 0 asks for.
  EXPECT_EQ(feeler->hits_left, 1);
}

TEST_F(FeelerTest, AWaitingFeelerRisesWhenTheCameraReachesItsPoint) {
  EnFeelerTask* feeler = Spawn(FeelerRecord(870, 7, 120.0f));
  ASSERT_NE(feeler, nullptr);
  EXPECT_EQ(feeler->state, kFeelerWaitCamera);
  EXPECT_NE(feeler->feeler_flags & kFeelerWaiting, 0u);
  const float clock = feeler->channels[0].time;
  Frame();
  // An exact comparison is right here, since the clock must not be touched at all.
  EXPECT_EQ(feeler->channels[0].time, clock) << "its motion does not advance while it waits";
  // While it waits it is not yet among the active feelers, unlike one that rises at once.
  EXPECT_EQ(GetFeelerGlobals().active_count, 0);
}

// Its box is up from the start, so it can be typed down while it still waits
// for the camera: it then reacts and dies with its clock running.
TEST_F(FeelerTest, AFeelerTypedDownWhileItWaitsForTheCameraStillDiesAndIsRemoved) {
  EnFeelerTask* feeler = Spawn(FeelerRecord(870, 7, 120.0f));
  ASSERT_NE(feeler, nullptr);
  ASSERT_EQ(feeler->hits_left, 1);
  CompleteWord(feeler);
  Frame();
  EXPECT_EQ(feeler->state, kFeelerHitReaction);
  EXPECT_EQ(feeler->feeler_flags & (kFeelerWaiting | kFeelerStartsWaiting), 0u);
  // The clock is read again after the reaction has begun, so the comparison covers only the
  // reaction's own frame.
  const float clock = feeler->channels[0].time;
  Frame();
  EXPECT_GT(feeler->channels[0].time, clock) << "the reaction's clock runs";
  ExpectDiesAndIsRemoved(feeler);
}

TEST_F(FeelerTest, FeelersTakeTurnsChargingAndStriking) {
  EnFeelerTask* first = Spawn(FeelerRecord(855));
  EnFeelerTask* second = Spawn(FeelerRecord(860));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both are brought to their loop without running a frame; otherwise the first could take the
  // turn before the second is ready.
  RiseToLoop(first);
  RiseToLoop(second);
  ASSERT_EQ(first->state, kFeelerWaitTurn);
  Frame();
  EXPECT_EQ(first->state, kFeelerCharge) << "the first in the list takes the turn";
  EXPECT_EQ(second->state, kFeelerWaitTurn);
  EXPECT_EQ(GetFeelerGlobals().attacking_count, 1);
  // The bound keeps a feeler that never strikes from hanging the test, and the state check after
  // the loop tells which way it ended.
  for (int frame = 0; frame < 300 && first->state == kFeelerCharge; ++frame) Frame();
  EXPECT_EQ(first->state, kFeelerStrike);
  EXPECT_EQ(first->struck_side, 0) << "side 0 plays alone";
  EXPECT_EQ(second->state, kFeelerWaitTurn) << "one attacker at a time";
  // One frame does both things: the first gives up its turn and the second takes it, so the
  // attacking count reads 1 before and after.
  first->ended = 1;
  Frame();
  EXPECT_EQ(first->state, kFeelerWaitTurn);
  EXPECT_EQ(second->state, kFeelerCharge) << "the turn goes on to the next";
  EXPECT_EQ(GetFeelerGlobals().attacking_count, 1);
}

TEST_F(FeelerTest, HitsNeededFollowTheDifficultyAndEachWordButTheLastBringsANewOne) {
  struct Case {
    int d;
    int style;
    int hits;
  };
  for (const Case c : {Case{0, 2, 1}, Case{12, 2, 3}, Case{13, 0, 4}}) {
    SCOPED_TRACE(c.d);
    SetDynamicDifficulty(c.d);
    GetSideGlobals().play_style = c.style;
    EnFeelerTask* feeler = Spawn(FeelerRecord(855));
    ASSERT_NE(feeler, nullptr);
    EXPECT_EQ(feeler->hits_left, c.hits);
    RiseToLoop(feeler);
    // At difficulty 13 hits_left runs 3, 2, 1, 0. Each word brings the reaction, and the last one
    // also sets the defeated flag.
    for (int word = 1; word <= c.hits; ++word) {
      CompleteWord(feeler);
      Frame();
      EXPECT_EQ(feeler->hits_left, c.hits - word);
      EXPECT_EQ(feeler->state, kFeelerHitReaction);
      if (word < c.hits) {
        feeler->ended = 1;
        Frame();  // back to waiting for its turn
        feeler->ended = 0;
        // A lone feeler can take the turn as soon as it waits, so the shared counts and its state
        // are set back by hand and the next word meets it waiting.
        ResetFeelerGlobals();
        feeler->EnterState(kFeelerWaitTurn);
      }
    }
    EXPECT_NE(feeler->feeler_flags & kFeelerDefeated, 0u);
    feeler->Kill();
    Frame();
  }
}

TEST_F(FeelerTest, FinishedBeforeItsStrikeLandsItCountsAsKilledInItsAttack) {
  struct Case {
    float strike_frame;
    int grade;
    int seconds;
  };
  // The moment within the strike decides the reward: at frame 20 it is grade 0 and 3 seconds (180
  // frames), at frame 40 grade 3 and 2 seconds (120 frames).
  for (const Case c : {Case{20.0f, 0, 3}, Case{40.0f, 3, 2}}) {
    SCOPED_TRACE(c.grade);
    SetStageNumber(1);
    GetSideRecord(0) = PlayerSideRecord{};
    GetPlayClock() = PlayClock{};
    ResetFeelerGlobals();
    EnFeelerTask* feeler = Spawn(FeelerRecord(855));
    ASSERT_NE(feeler, nullptr);
    RiseToLoop(feeler);
    // With one frame left on the timer, a single call of Charging goes over to the strike.
    GetFeelerGlobals().attack_timer = 1;
    feeler->EnterState(kFeelerCharge);
    // The charge was entered directly instead of by taking a turn, so the count is set to the one
    // attacker that the finishing word must release.
    GetFeelerGlobals().attacking_count = 1;
    feeler->Charging();
    ASSERT_EQ(feeler->state, kFeelerStrike);
    // The clock is put at the wanted frame and the strike stepped once before the word arrives, so
    // the hit is graded at that point of the motion.
    feeler->channels[0].time = c.strike_frame;
    feeler->Striking();
    CompleteWord(feeler);
    const int time_before = GetPlayClock().time_left;
    Frame();
    EXPECT_EQ(feeler->hits_left, 0);
    EXPECT_EQ(feeler->state, kFeelerHitReaction);
    EXPECT_EQ(GetPlayClock().time_left - time_before, c.seconds * 60);
    EXPECT_EQ(GetSideRecord(0).stage_grade_counters[1][c.grade], 1);
    EXPECT_EQ(GetFeelerGlobals().attacking_count, 0);
    EXPECT_EQ(feeler->feeler_flags & kFeelerStrikePending, 0u) << "no strike lands after it";
    feeler->Kill();
    Frame();
  }
}

TEST_F(FeelerTest, AHitWhileItRisesOnlyBleedsUnlessItFinishesIt) {
  SetDynamicDifficulty(13);
  EnFeelerTask* feeler = Spawn(FeelerRecord(855));
  ASSERT_NE(feeler, nullptr);
  ASSERT_EQ(feeler->hits_left, 4);
  CompleteWord(feeler);
  Frame();
  EXPECT_EQ(feeler->hits_left, 3);
  EXPECT_EQ(feeler->state, kFeelerAppearing) << "it goes on rising";
  // A shot without a completed word lowers nothing.
  feeler->ColliObjTask::flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  EXPECT_EQ(feeler->hits_left, 3);
}

// Its blood is put between it and the camera (at the origin without a
// camera task), moved by its model's size value, so that its body does not
// hide it; within 40 of the camera the blood is of the near kind 0, and the
// finishing hit's is kind 2.
TEST_F(FeelerTest, ItsBloodFallsOnTheCamerasSideOfIt) {
  testing::EffectRecorder effects;
  SetDynamicDifficulty(13);  // four hits
  struct Case {
    const char* what;
    Vec3 at;
    float size;
    int hits_before;
    Vec3 blood;
    std::int32_t kind;
  };
  // The second row is 50 from the origin. Moving 2 towards it leaves 48/50 of the way, which gives
  // 28.8 and -38.4. In the third, 40.5 less 1 is 39.5, and that puts it under 40. The last is as
  // far off as the first, so its kind 2 comes from the single hit left.
  const Case cases[] = {
      {"far", {0.0f, 0.0f, -100.0f}, 1.0f, 4, {0.0f, 0.0f, -99.0f}, 1},
      {"off to the side, a larger model", {30.0f, 0.0f, -40.0f}, 2.0f, 4, {28.8f, 0.0f, -38.4f}, 1},
      {"moved within 40", {0.0f, 0.0f, -40.5f}, 1.0f, 4, {0.0f, 0.0f, -39.5f}, 0},
      {"the finishing hit", {0.0f, 0.0f, -100.0f}, 1.0f, 1, {0.0f, 0.0f, -99.0f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnFeelerTask* feeler = Spawn(FeelerRecord(855));
    ASSERT_NE(feeler, nullptr);
    feeler->position = c.at;
    feeler->model_scale = c.size;
    feeler->hits_left = c.hits_before;
    // Taking the effects here throws away what spawning recorded, so the next Take holds only
    // those of the hit's frame.
    effects.Take();
    CompleteWord(feeler);
    Frame();
    const std::vector<testing::RecordedEffect> put = effects.Take();
    const auto blood = std::find_if(put.begin(), put.end(), [](const testing::RecordedEffect& effect) {
      return effect.call == "CreateBloodFall";
    });
    // This has to stop the test, because the lines after it dereference the iterator.
    ASSERT_NE(blood, put.end());
    EXPECT_NEAR(blood->position.x, c.blood.x, 1e-4f);
    EXPECT_NEAR(blood->position.y, c.blood.y, 1e-4f);
    EXPECT_NEAR(blood->position.z, c.blood.z, 1e-4f);
    EXPECT_EQ(blood->effect, c.kind);
    feeler->Kill();
    Frame();
  }
}

TEST_F(FeelerTest, TheAttackingCountNeverGoesBelowZeroAndTheLastOneIsRemoved) {
  EnFeelerTask* feeler = Spawn(FeelerRecord(855));
  ASSERT_NE(feeler, nullptr);
  RiseToLoop(feeler);
  feeler->EnterState(kFeelerCharge);
  // The feeler is charging but the count is 0, so releasing its turn would make it -1 if nothing
  // held it at zero.
  GetFeelerGlobals().attacking_count = 0;
  CompleteWord(feeler);
  Frame();
  EXPECT_EQ(GetFeelerGlobals().attacking_count, 0);
  // Reaction, death and removal.
  ExpectDiesAndIsRemoved(feeler);
}

}  // namespace
}  // namespace kwal
