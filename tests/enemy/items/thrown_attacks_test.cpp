/*
 * Launches thrown attacks and runs them until typing breaks them or they reach their side, then
 * reads the side record, the effect counts and the task list. The launch point goes in through the
 * current matrix, so it must be loaded just before a task is created. Typing is simulated by
 * setting a task's hit flags, with hit_state 1 added for a completed word. The held throwable
 * tests set the owner's motion and frame to bring about the throw, in which the held task gives
 * way to a thrown one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "typing/colli_obj_task.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_entries.h"
#include "enemy/items/enemy_item_fixture.h"
#include "enemy/items/fade_copy_task.h"
#include "enemy/items/held_throwable.h"
#include "enemy/items/scalpel_volley.h"
#include "enemy/items/throw_attack_task.h"
#include "engine/load_queue.h"
#include "engine/matrix_stack.h"
#include "engine/task_heap.h"
#include "engine/task_system.h"
#include "gamestate/play_event_counts.h"
#include "gamestate/stage_number.h"
#include "platform/game_path.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"
#include "typing/word_list_slots.h"

namespace kwal::testing {
namespace {

// Set on a task to stand for typing by side 0 that it has yet to handle. Without hit_state 1
// beside it, it counts as a hit and not as a completed word.
constexpr std::uint32_t kTypedBySide0 = kColliHitBySide0 | kColliHitWaits;

class ThrownAttackTest : public EnemyItemTest {
 protected:
  // A thrown attack of `kind` launched at `from` toward side 0, whose aim
  // point (no camera: the origin plus the side's player vector) lies near
  // the origin.
  throwAttackItemTask* Launch(int kind, const Vec3& from, int hits = 1) {
    Matrix4 launch = kIdentityMatrix;
    launch.m[3][0] = from.x;
    launch.m[3][1] = from.y;
    launch.m[3][2] = from.z;
    // Loaded before the creation below because the new task takes its starting place from the
    // current matrix.
    KzLoadMatrixFrom(launch);
    return CreateTask<throwAttackItemTask>(list_, list_->prev, nullptr, kind, 0, hits, -1);
  }
  // Whether the task is alive in the list.
  bool InList(const void* task) const {
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      // The cast to const void* gives the address of the whole object, whatever base the node
      // leads to, so it can be compared with the caller's pointer. That pointer is compared and
      // not read, so it may belong to a task that is already gone.
      if (node->tag == kLiveTaskTag && dynamic_cast<const void*>(ClassTaskOf(node)) == task) return true;
    }
    return false;
  }
};

TEST_F(ThrownAttackTest, TypingAThrownAttackBreaksItInTheAir) {
  throwAttackItemTask* attack = Launch(0, {0.0f, 10.0f, -200.0f});
  ASSERT_NE(attack, nullptr);
  Frame();
  EXPECT_NE(GetAttackedSides() & 1, 0) << "the side is marked as under attack while it flies";
  attack->flags |= kTypedBySide0;
  attack->hit_state = 1;
  Frame();
  EXPECT_FALSE(InList(attack));
  // Kind 0 breaks with dynamic effect 35 - 19 and FCV effect 4.
  EXPECT_EQ(Calls("CreateDynamicEffect"), 1);
  EXPECT_EQ(Calls("CreateFcvEffect"), 1);
  // Breaking the attack counts as a hit made by the side and not as damage taken.
  EXPECT_EQ(GetSideRecord(0).hits_this_frame, 1);
  EXPECT_EQ(GetSideRecord(0).damage_count, 0);
  Frame();  // destroyed on its next visit
  EXPECT_EQ(GetAttackedSides() & 1, 0);
}

TEST_F(ThrownAttackTest, AThrownAttackThatReachesItsSideHurtsIt) {
  // Kind 2: reach 15, speed 0.5, an arc; 60 units away.
  throwAttackItemTask* attack = Launch(2, {0.0f, 0.0f, -60.0f});
  ASSERT_NE(attack, nullptr);
  float highest = 0.0f;
  int frames = 0;
  // The bound of 200 frames ends the loop if the attack does not arrive, and the InList check
  // after it then fails.
  while (InList(attack) && frames < 200) {
    // The height is read before the step, because the task may be gone after it.
    highest = std::max(highest, attack->position.y);
    Frame();
    ++frames;
  }
  EXPECT_FALSE(InList(attack));
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
  EXPECT_EQ(GetSideRecord(0).damage_effect.source, 13);
  // 45 units to reach at 0.5 a frame, a little more for the climb.
  EXPECT_GE(frames, 90);
  EXPECT_LE(frames, 110);
  EXPECT_GT(highest, 1.0f) << "it flies in an arc";
  EXPECT_EQ(Calls("CreateObjFallRot"), 1) << "reach effect 8 is a falling piece";
}

TEST_F(ThrownAttackTest, AnArcRisesAndComesDownAgainBeforeItsReachAndAStraightRowStaysLevel) {
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    throwAttackItemTask* attack = Launch(kind, {0.0f, 0.0f, -60.0f});
    ASSERT_NE(attack, nullptr);
    float highest = 0.0f;
    float last = 0.0f;
    for (int frames = 0; InList(attack) && frames < 200; ++frames) {
      // Taken before each step, so it ends as the height just before the frame of arrival. For the
      // arc that must be under half the peak, which shows that it had come down by then.
      last = attack->position.y;
      highest = std::max(highest, last);
      Frame();
    }
    EXPECT_FALSE(InList(attack)) << "it reached the side";
    if (kind == 0) {
      EXPECT_GT(highest, 5.0f);
      EXPECT_LT(last, highest / 2.0f);
    } else {
      EXPECT_EQ(highest, 0.0f);
      EXPECT_EQ(last, 0.0f);
    }
  }
  EXPECT_EQ(GetSideRecord(0).damage_count, 1) << "the second hurts no more while the side is invincible";
}

TEST_F(ThrownAttackTest, InTheDrillStageHitsWearADrillThrowDownAndACompletedWordBreaksItAtOnce) {
  SetStageNumber(kDrillThrowStage);
  // Launched from 2000 units away so that it cannot arrive while the ten hits are being made.
  throwAttackItemTask* attack = Launch(4, {0.0f, 0.0f, -2000.0f}, 10);
  ASSERT_NE(attack, nullptr);
  for (int hit = 1; hit <= 9; ++hit) {
    // hit_state stays as it was, so this wears the counter down by one: the first hit leaves 9 and
    // the ninth leaves 1.
    attack->flags |= kTypedBySide0;
    Frame();
    ASSERT_TRUE(InList(attack)) << hit;
    EXPECT_EQ(attack->hits_remaining, 10 - hit);
  }
  attack->flags |= kTypedBySide0;
  Frame();
  EXPECT_FALSE(InList(attack)) << "the tenth hit breaks it";

  attack = Launch(4, {0.0f, 0.0f, -2000.0f}, 10);
  attack->flags |= kTypedBySide0;
  // A completed word breaks it with all ten hits still to go, so the counter does not protect it
  // from typing the whole word.
  attack->hit_state = 1;
  Frame();
  EXPECT_FALSE(InList(attack));

  SetStageNumber(1);
  // The same ten hits are asked for, but outside the drill stage they do not hold the attack
  // together.
  attack = Launch(4, {0.0f, 0.0f, -2000.0f}, 10);
  attack->flags |= kTypedBySide0;
  Frame();
  EXPECT_FALSE(InList(attack)) << "elsewhere any hit breaks it";
}

TEST_F(ThrownAttackTest, TheReachIgnoresHeight) {
  // About 20 units from the aim point on the ground plane but about 45 in a straight line, so the
  // reach of 30 set below is met just when height is left out.
  throwAttackItemTask* attack = Launch(1, {-1.0f, 40.0f, -20.0f});  // straight, reach 5
  ASSERT_NE(attack, nullptr);
  // A copy is changed and pointed to, so the table row that other attacks share keeps its own
  // reach.
  ThrowAttackRow high = *attack->row;
  high.reach = 30.0f;  // within reach on the ground plane, 40 above
  attack->row = &high;
  Frame();
  EXPECT_FALSE(InList(attack));
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
}

TEST_F(ThrownAttackTest, AHeldThrowableIsThrownAtItsOwnersThrowFrameAndDroppedWhenItsOwnerDies) {
  struct Case {
    const char* what;
    bool dies;
    bool loses_hand;
    bool typed;
    bool thrown;
    int falling, dynamic;
  };
  const Case cases[] = {
      {"the throw frame comes", false, false, false, true, 0, 0},
      {"the owner dies first", true, false, false, false, 1, 0},
      {"the owner loses a hand", false, true, false, false, 1, 0},
      {"typed out", false, false, true, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyTask* owner = NewEnemy(28);
    ASSERT_NE(owner, nullptr);
    owner->target_side = 0;
    // The hands, far from the side's aim point.
    owner->bone_slots[10].world_matrix = owner->bone_slots[16].world_matrix = kIdentityMatrix;
    owner->bone_slots[10].world_matrix.m[3][2] = owner->bone_slots[16].world_matrix.m[3][2] = -60.0f;
    throwItemSaveTask* held = CreateHeldThrowable(*owner, 0);  // thrown in motion 910 at frame 40
    ASSERT_NE(held, nullptr);
    // The held task goes during the frame below, and the handle can then be asked for it where the
    // raw pointer could not.
    const HeldThrowableHandle handle = held->handle;
    Frame();
    const int before = TaskCount();
    // The throw frame is set in all four cases, so the death, the lost hand and the typing are
    // shown to win over a throw due in the same frame.
    owner->current_motion = 910;
    owner->motion_frame = 40.0f;
    if (c.dies) owner->SetFlags(kEnemyDead);
    if (c.loses_hand) owner->part_damage[10] = 15;
    if (c.typed) held->flags |= kTypedBySide0;
    // Both counts are read and dropped here so that calls made before this frame are not counted.
    Calls("CreateObjFallRot");
    Calls("CreateDynamicEffect");
    Frame();
    EXPECT_EQ(handle.Get(), nullptr) << "the held throwable is gone";
    EXPECT_EQ(TaskCount(), c.thrown ? before : before - 1) << "a thrown attack takes its place";
    EXPECT_EQ(Calls("CreateObjFallRot"), c.falling) << "drop effect 5 is a falling piece";
    EXPECT_EQ(Calls("CreateDynamicEffect"), c.dynamic) << "typed effect 35 is dynamic effect 16";
    owner->Kill();
    Frames(2);
    // A thrown attack does not go with its owner and may still be flying, so the whole list is
    // killed. The next case gets a new head, which must be set up before the controller is added
    // to it.
    KillTaskList(list_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
    CreateEnemyCtrlMaster(list_);
  }
}

TEST_F(ThrownAttackTest, AThrownAttackLaunchedFromAHeldThrowableKeepsItsWord) {
  platform::SetDataFolder(KWAL_TEST_DATA_DIR);
  InitLoadQueue();
  PreloadFixedWordFiles();
  // The word box manager gets a list of its own, so that killing the throwables' list at the end
  // leaves it in place until their boxes are done with.
  SYSTEM_TASK* manager_list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(manager_list, [](SYSTEM_TASK*) { SpawnWordBoxMgr(); });
  ASSERT_NE(GetWordBoxMgr(), nullptr);
  EnemyTask* owner = NewEnemy(28);
  ASSERT_NE(owner, nullptr);
  owner->target_side = 0;
  throwItemSaveTask* held = CreateHeldThrowable(*owner, 0);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(held->word_box_id, -1);
  // Noted before the throw, since the held task and its box id cannot be asked afterwards.
  const std::int32_t word = GetWordBoxRecordIndex(held->word_box_id);
  ASSERT_GE(word, 0);
  Frame();
  owner->current_motion = 910;
  owner->motion_frame = 40.0f;
  Frame();
  throwAttackItemTask* thrown = nullptr;
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    if (auto* attack = dynamic_cast<throwAttackItemTask*>(ClassTaskOf(node))) thrown = attack;
  }
  ASSERT_NE(thrown, nullptr);
  ASSERT_NE(thrown->word_box_id, -1);
  // The comparison is by word record and not by box id, so it holds whether or not the thrown
  // attack has a new box.
  EXPECT_EQ(GetWordBoxRecordIndex(thrown->word_box_id), word);
  EXPECT_NE(GetWordBoxFlags(thrown->word_box_id) & 0x200000u, 0u);
  EXPECT_EQ(thrown->keep_box_on_screen, 1);
  KillTaskList(list_);
  list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list_, nullptr);
  KillTaskList(manager_list);
  FreeWordLists();
  InitLoadQueue();
  platform::SetDataFolder({});
}

TEST_F(ThrownAttackTest, AScalpelVolleySticksIntoTheScreenAndLeavesFadingCopies) {
  Matrix4 launch = kIdentityMatrix;
  launch.m[3][2] = -20.0f;
  KzLoadMatrixFrom(launch);
  // The counter hooks are plain functions that cannot capture a local, so the count is static, and
  // it is set to 0 because a static keeps its value when the test is repeated.
  static int thrown;
  thrown = 0;
  SetPlayEventCounter({nullptr, nullptr, [] { ++thrown; }, nullptr});
  auto* volley = CreateTask<zm06ThrowMesu>(list_, list_->prev, nullptr, 0);
  // Removed right after the creation, so the count covers the launch alone and no later test calls
  // into this one.
  SetPlayEventCounter({});
  ASSERT_NE(volley, nullptr);
  EXPECT_EQ(thrown, 1) << "counted for the missions";
  int frames = 0;
  // From 20 units away to a reach of 5 is 15 units, about 27 frames at 0.55, well under the bound.
  while (!volley->sticking && frames < 100) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(volley->sticking) << "reach 5 at speed 0.55";
  EXPECT_EQ(GetSideRecord(0).damage_count, 1);
  EXPECT_EQ(volley->word_box_id, -1);
  const int stuck = TaskCount();
  // The last scalpel flies 24 further at 0.55 a frame before all four stay.
  Frames(static_cast<int>(std::ceil(24.0f / 0.55f)));
  // 24 / 0.55 is 43.6, so 44 frames have passed. The volley's own task is gone, which is the - 1,
  // and one fading copy for each scalpel has taken its place.
  EXPECT_EQ(TaskCount(), stuck - 1 + kVolleyScalpels);
  Frames(60);
  EXPECT_EQ(TaskCount(), stuck - 1) << "the fading copies last 60 frames";
}

TEST_F(ThrownAttackTest, ATypedScalpelVolleyDropsEveryScalpel) {
  KzLoadMatrixFrom(kIdentityMatrix);
  // Far enough away that the volley is still flying when it is typed.
  KzTranslate(0.0f, 0.0f, -200.0f);
  static int broken;
  broken = 0;
  SetPlayEventCounter({nullptr, nullptr, nullptr, [] { ++broken; }});
  auto* volley = CreateTask<zm06ThrowMesu>(list_, list_->prev, nullptr, 0);
  ASSERT_NE(volley, nullptr);
  Frame();
  volley->flags |= kTypedBySide0;
  Frame();
  SetPlayEventCounter({});
  // Each scalpel falls as a piece of its own, while the volley counts as one broken attack.
  EXPECT_EQ(Calls("CreateObjFallRot"), kVolleyScalpels);
  EXPECT_EQ(broken, 1) << "counted for the missions";
}

}  // namespace
}  // namespace kwal::testing
