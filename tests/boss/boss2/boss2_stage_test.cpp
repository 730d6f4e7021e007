// The second boss in a running stage over the demo data: the stage-play
// scene builds its task tree, the test's event script spawns the boss through
// spawn kind 4 as the game's own wiring installs it, and the test types at
// its queue, its own box and its minions by marking their targets as the
// word-box manager does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_textures.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "boss/boss2/boss2_fight_state.h"
#include "boss/boss2/boss2_komono.h"
#include "boss/boss2/boss2_queue_tasks.h"
#include "boss/boss2/boss2_task.h"
#include "boss/boss_stage_fixture.h"
#include "engine/load_queue.h"
#include "game/scenes/scene_machine.h"
#include "game/wiring/boss_wiring.h"
#include "game/wiring/enemy_wiring.h"
#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/play/stage_build.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage_script_compiler.h"
#include "support/temp_folder.h"
#include "typing/play_sides.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_placement.h"

namespace kwal {
namespace {

constexpr int kBossStage = 12;

constexpr char kScript[] = R"(
script 12 0 0
  EVENT_InitScene
  EVENT_ENTRYCAMP 3
  EVENT_ENTRYK3DO 33
  EVENT_ENTRYMOT 116
  EVENT_ENTRYMOT 117
  EVENT_ENTRYMOT 118
  EVENT_ENTRYMOT 119
  EVENT_ENTRYMOT 120
  EVENT_FLUSHDATA
  EVENT_CCTB 0 64 0 1 43 1
  EVENT_CCTB 0 16 1
  EVENT_CHGSM 1
  EVENT_WAIT_FLUSHDATA
  EVENT_ENTB @boss
  EVENT_WAIT

data boss
  u8 4 33
  u16 0 0 0
  f32 0 50 0
)";

class Boss2StageTest : public testing::BossStageTest {
 protected:
  // Runs the stage until its script halts with the boss spawned.
  Boss2Task* Start() {
    if (!EnterStage(kScript, kBossStage)) return nullptr;
    GetSideGlobals().play_style = 0;
    GetSideGlobals().playing_side_count = 1;
    RunUntilTheScriptWaits();
    return GetCurrentBoss2();
  }

  // The boss past its entrance, its first queue of words standing.
  Boss2Task* Approaching() {
    Boss2Task* boss = Start();
    if (boss == nullptr) return nullptr;
    for (int frame = 0; frame < 600 && boss->Phase() == kBoss2Entrance; ++frame) Frame();
    Frame();
    return boss;
  }

  // A completed word on a target, as the word-box manager marks it.
  static void Type(ColliObjTask& target, int side = 0) {
    target.flags |= (side == 0 ? kColliHitBySide0 : kColliHitBySide1) | kColliHitWaits;
    target.hit_state = 1;
  }

  // Types the whole queue in front of the boss. A queue word reaches the
  // boss in the frame after it was typed.
  void TypeQueue(Boss2Task& boss) {
    for (int index = 0; index < 3; ++index) {
      Boss2WordboxTask* box = Boss2QueueBox(index);
      ASSERT_NE(box, nullptr) << index;
      Type(*box);
      Frame();
      Frame();
    }
    Type(boss);
    Frame();
  }
};

TEST_F(Boss2StageTest, SpawnKind4PlacesTheBossInItsEntranceWithItsCollider) {
  Boss2Task* boss = Start();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(LogCount("is a stand-in; nothing spawned"), 0);
  EXPECT_EQ(boss->Phase(), kBoss2Entrance);
  EXPECT_FLOAT_EQ(boss->life, Boss2LifeMax(GetUserData().difficulty));
  EXPECT_FLOAT_EQ(boss->Guard(), kBoss2GuardMax);
  EXPECT_EQ(GetActiveEnemyCount(), 1);
  EXPECT_FLOAT_EQ(GetBoss2FightState().boss_y, boss->position.y);
  const char* names[] = {"&Boss2Task::PreCtrl", "&Boss2Task::Ctrl", "&Boss2Task::PostCtrl"};
  const TaskState* state = boss->task_node.first_state;
  for (const char* name : names) {
    ASSERT_NE(state, nullptr);
    EXPECT_STREQ(state->name, name);
    state = state->next;
  }
}

TEST_F(Boss2StageTest, TheEntranceEndsInTheApproachWithAQueueOfFourWords) {
  Boss2Task* boss = Approaching();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->Phase(), kBoss2Approach);
  EXPECT_EQ(LogCount("boss 2: the entrance ends"), 1);
  EXPECT_EQ(GetBoss2FightState().queue_front, 0);
  for (int index = 0; index < 3; ++index) EXPECT_NE(Boss2QueueBox(index), nullptr) << index;
  EXPECT_GE(boss->word_box_id, 0);
}

// While the boss approaches, the placement leaves boxes where they ask to be:
// the boss's own box, shown with its queue, waits below the screen and
// comes into view only as the queue in front of it moves up.
TEST_F(Boss2StageTest, DuringTheApproachTheOwnBoxWaitsBelowTheScreen) {
  Boss2Task* boss = Approaching();
  ASSERT_NE(boss, nullptr);
  Frame();  // the own box shown in the last frame is laid out in this one
  EXPECT_EQ(KeepOnScreenSwitch, 1);
  const SingleWordBoxClass* own = FindWordBox(boss->word_box_id);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->visible, 1);
  EXPECT_EQ(own->enabled, 0);
  EXPECT_GE(own->rect.y0, 480) << "below the screen, not pulled up into it: " << own->rect.y0 << ".."
                               << own->rect.y1;
  Type(*Boss2QueueBox(0));
  for (int frame = 0; frame < 12; ++frame) Frame();
  ASSERT_EQ(GetBoss2FightState().queue_front, 1);
  EXPECT_FLOAT_EQ(GetBoss2FightState().own_box_y, 517.0f);
  EXPECT_EQ(own->rect.y0 + own->rect.y1, 2 * 517) << "at its queue place, below the free bottom strip";
}

TEST_F(Boss2StageTest, TheApproachAfterTheEntranceRunsAtTheStagesRankCounter) {
  Boss2Task* boss = Start();
  ASSERT_NE(boss, nullptr);
  GetStagePlayGlobals().play_level = 0x0107;  // raised during the entrance; only the low byte counts
  for (int frame = 0; frame < 600 && boss->Phase() == kBoss2Entrance; ++frame) Frame();
  ASSERT_EQ(boss->Phase(), kBoss2Approach);
  EXPECT_EQ(GetBoss2FightState().speed_rank, 7);
}

TEST_F(Boss2StageTest, EachQueueWordLowersTheGuardAndTheFourthBreaksItToTheNextFifth) {
  Boss2Task* boss = Approaching();
  ASSERT_NE(boss, nullptr);
  const float max = boss->life_max;
  const float guards[] = {21.0f, 14.0f, 7.0f};
  for (int index = 0; index < 3; ++index) {
    Type(*Boss2QueueBox(index));
    Frame();
    EXPECT_EQ(GetBoss2FightState().queue_front, index + 1);
    // The word reaches the boss, and the box the front has passed ends, in
    // the next frame.
    Frame();
    EXPECT_FLOAT_EQ(boss->Guard(), guards[index]) << index;
    EXPECT_EQ(Boss2QueueBox(index), nullptr) << index;
  }
  Type(*boss);
  Frame();
  EXPECT_FLOAT_EQ(boss->Guard(), 0.0f);
  EXPECT_FLOAT_EQ(boss->life, max / 5.0f * 4.0f - 14.0f);
  EXPECT_EQ(GetBoss2FightState().queue_front, kBoss2QueueCleared);
  EXPECT_NE(boss->behaviour & kBoss2StaggerPending, 0u);
  // A word during the stagger does nothing.
  const float life = boss->life;
  Type(*boss);
  Frame();
  EXPECT_FLOAT_EQ(boss->life, life);
  // The stagger ends in the next form, with a new queue and a full guard.
  for (int frame = 0; frame < 600 && (boss->behaviour & kBoss2StaggerPending) != 0; ++frame) Frame();
  EXPECT_EQ(boss->Form(), 1);
  EXPECT_EQ(boss->Phase(), kBoss2Approach);
  Frame();
  EXPECT_FLOAT_EQ(boss->Guard(), kBoss2GuardMax);
  EXPECT_EQ(GetBoss2FightState().queue_front, 0);
}

TEST_F(Boss2StageTest, TwoSidesTypingTheFrontInOneFrameAdvanceTheQueueByTwo) {
  Boss2Task* boss = Approaching();
  ASSERT_NE(boss, nullptr);
  GetSideGlobals().play_style = kBothSidesPlay;
  Boss2WordboxTask* front = Boss2QueueBox(0);
  ASSERT_NE(front, nullptr);
  front->flags |= kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;
  Frame();
  EXPECT_EQ(GetBoss2FightState().queue_front, 2);
  Frame();
  // Both words reach the boss in one frame: its guard falls once.
  EXPECT_FLOAT_EQ(boss->Guard(), 21.0f);
  // The box behind the front went unhit.
  EXPECT_EQ(Boss2QueueBox(0), nullptr);
  EXPECT_EQ(Boss2QueueBox(1), nullptr);
  EXPECT_NE(Boss2QueueBox(2), nullptr);
}

TEST_F(Boss2StageTest, TheSecondBreakSummonsMinionsAndTheFourthLeadsToTheFinalLeap) {
  Boss2Task* boss = Approaching();
  ASSERT_NE(boss, nullptr);
  for (int breaks = 0; breaks < 2; ++breaks) {
    TypeQueue(*boss);
    for (int frame = 0; frame < 600 && (boss->behaviour & kBoss2StaggerPending) != 0; ++frame) Frame();
    // Words are ignored for a second after the stagger.
    for (int frame = 0; frame < 100 && boss->hit_cooldown > 0; ++frame) Frame();
  }
  EXPECT_EQ(boss->Form(), 2);
  EXPECT_EQ(boss->Phase(), kBoss2Summon);
  for (int frame = 0; frame < 200 && GetBoss2FightState().minions_alive == 0; ++frame) Frame();
  EXPECT_EQ(LogCount("boss 2: the summon of 8 minions, 4 with words"), 1);
  EXPECT_GT(GetBoss2FightState().minions_alive, 0);
  // The minions fall; once they are gone it approaches again.
  for (int frame = 0; frame < 3000 && boss->Phase() == kBoss2Summon; ++frame) Frame();
  EXPECT_EQ(boss->Phase(), kBoss2Approach);
  EXPECT_EQ(GetBoss2FightState().minions_alive, 0);
}

TEST_F(Boss2StageTest, InTheFinalFormOneWordDuringTheLeapEndsTheFight) {
  Boss2Task* boss = Approaching();
  ASSERT_NE(boss, nullptr);
  boss->form = 4;
  boss->behaviour |= kBoss2FirstFall;
  boss->SetPhase(kBoss2FallAndRise);
  for (int frame = 0; frame < 1200 && !(boss->Phase() == kBoss2Leap && boss->phase_step == 2); ++frame)
    Frame();
  ASSERT_EQ(boss->Phase(), kBoss2Leap);
  ASSERT_EQ(boss->phase_step, 2);
  EXPECT_EQ(GetStagePlayGlobals().damage_enabled, 1) << "from the stage start";
  Type(*boss);
  Frame();
  EXPECT_FLOAT_EQ(boss->life, 0.0f);
  EXPECT_NE(boss->behaviour & kBoss2Defeated, 0u);
  // What is still about when the giant falls hurts nobody.
  EXPECT_EQ(GetStagePlayGlobals().damage_enabled, 0);
  GetSideRecord(0).invincible_frames = 0;
  ASSERT_TRUE(CanTakeDamage(0));
  EXPECT_EQ(DamagePlayer(0, 0, 0), 0);
  for (int frame = 0; frame < 300 && GetCurrentBoss2() != nullptr; ++frame) Frame();
  EXPECT_EQ(GetCurrentBoss2(), nullptr);
  EXPECT_EQ(GetBoss2FightState().boss_y, kBoss2Gone);
  EXPECT_EQ(LogCount("boss 2: the defeat"), 1);
}

TEST_F(Boss2StageTest, UntypedCarriersStrikeThePlayersAndTheSummonEndsWithTheLastMinion) {
  Boss2Task* boss = Approaching();
  ASSERT_NE(boss, nullptr);
  boss->SetPhase(kBoss2Summon);
  for (int frame = 0; frame < 3000 && boss->Phase() == kBoss2Summon; ++frame) Frame();
  EXPECT_EQ(boss->Phase(), kBoss2Approach);
  EXPECT_EQ(LogCount("boss 2: the summon of 8 minions, 4 with words"), 1);
  // Every carrier reached the camera and struck at a playing side.
  EXPECT_EQ(LogCount("strikes at side"), 4);
  EXPECT_EQ(GetBoss2FightState().minions_alive, 0);
  EXPECT_EQ(GetBoss2FightState().carriers_alive, 0);
}

}  // namespace
}  // namespace kwal
