/*
 * Steps the props that enemies carry or leave behind and checks the state each ends in. A test
 * spawns or creates the owner and obtains the prop through First, Live or a Create function. It
 * then writes the owner's action, motion or damage fields and runs frames. The prop reads those
 * fields in its own step, so they have to be set before the frame that is to show their effect.
 * Sounds and spawned effects are checked by count through Calls, and vanished tasks by searching
 * the live list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "enemy/ene_human.h"
#include "enemy/items/acid_slime.h"
#include "enemy/items/battery_spark.h"
#include "enemy/items/chainsaw.h"
#include "enemy/items/enemy_item_fixture.h"
#include "enemy/items/fade_copy_task.h"
#include "enemy/items/knife_item.h"
#include "enemy/items/steel_girder.h"
#include "engine/task_system.h"
#include "stage/side_record.h"

namespace kwal::testing {
namespace {

// ORed into a prop's flags to stand for a hit by side 0 that the prop has yet to handle. The
// girder test checks that the prop's step takes both bits away again.
constexpr std::uint32_t kShotBySide0 = kColliHitBySide0 | kColliHitWaits;

class EnemyPropTest : public EnemyItemTest {
 protected:
  // Walks the circular list from the node after the head until it meets the head again, so an
  // empty list gives an empty vector. The results keep list order and are plain pointers, which
  // stop being usable once a later frame destroys the task.
  template <class T>
  std::vector<T*> Live() const {
    std::vector<T*> found;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      // The tag is tested before the cast because dynamic_cast reads the object's type
      // information, which needs a live object behind the node.
      if (node->tag != kLiveTaskTag) continue;
      if (auto* task = dynamic_cast<T*>(ClassTaskOf(node))) found.push_back(task);
    }
    return found;
  }
  template <class T>
  T* First() const {
    const std::vector<T*> found = Live<T>();
    return found.empty() ? nullptr : found.front();
  }
};

// ----- Knives ------------------------------------------------------------------

TEST_F(EnemyPropTest, AKnifesTrailBrightensOnlyInAttacksOfItsOwnHandAndOtherwiseSettlesAtAFifth) {
  const std::vector<std::uint8_t> record = EnemyRecord(10, {0.0f, 0.0f, -60.0f}, 0);
  auto* owner = CreateTask<EneHuman>(list_, list_->prev, nullptr, std::span<const std::uint8_t>(record));
  ASSERT_NE(owner, nullptr);
  // Attack kinds 4 (a row-1 hand's) and 5 (a row-2 hand's).
  static const AttackRow kRows[] = {{4, 0, 10.0f, 20.0f, 0, 0}, {5, 0, 10.0f, 20.0f, 0, 0}};
  // The owner keeps a pointer to these rows, so they are static and outlast the test body.
  owner->attack_rows = kRows;
  owner->attack_row_count = 2;
  eneZm09KnifeTask* knives[2] = {CreateKnife(*owner, 1), CreateKnife(*owner, 2)};
  ASSERT_NE(knives[0], nullptr);
  ASSERT_NE(knives[1], nullptr);
  EXPECT_TRUE(knives[0]->right_hand);
  EXPECT_FALSE(knives[1]->right_hand);
  // Calls the knives' own step without running the task list, so the owner does not act and its
  // action and row stay as set for all the frames.
  const auto steps = [&](int action, int row, int frames) {
    owner->action = action;
    owner->attack_row = row;
    for (int i = 0; i < frames; ++i) {
      for (eneZm09KnifeTask* knife : knives) knife->Ctrl();
    }
  };
  struct Case {
    const char* what;
    int action;
    int row;
    int frames;
    float first;
    float second;
  };
  // The cases run in order on the same two knives, each starting from the brightness the last one
  // left. The second knife goes 0, then 0.12 after 12 frames of 0.01, then 0.9, then back to 0.2,
  // so reordering the rows would change the expected values.
  const Case cases[] = {
      {"the first hand's attack: it rises to 0.9, the other falls to 0", 3, 0, 12, 0.9f, 0.0f},
      {"out of the attack it falls back to 0.2 and stops there; from 0 it creeps up", 1, 0, 12, 0.2f, 0.12f},
      {"the second hand's blow (action 4)", 4, 1, 12, 0.0f, 0.9f},
      {"from below it creeps up by 0.01 a frame", 8, 0, 10, 0.1f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    steps(c.action, c.row, c.frames);
    EXPECT_NEAR(knives[0]->trail_alpha, c.first, 1e-4f);
    EXPECT_NEAR(knives[1]->trail_alpha, c.second, 1e-4f);
  }
}

// ----- The acid slime ------------------------------------------------------------

TEST_F(EnemyPropTest, TheSlimeKeepsFiveDropsAndTheSixthReplacesTheOldestWhichFades) {
  EnemyTask* acid = NewEnemy(9, {0.0f, 0.0f, -60.0f}, 0);
  ASSERT_NE(acid, nullptr);
  acidNebaTask* slime = First<acidNebaTask>();
  ASSERT_NE(slime, nullptr);
  EXPECT_EQ(slime->drop_count, 1);
  EXPECT_FLOAT_EQ(slime->drops[0].position.y, 0.1f) << "upright, just above its feet";
  // The owner is now 3 of the 5 units away that a new drop needs, which gives a stretch of 3 / 5 =
  // 0.6.
  acid->position.z += 3.0f;
  Frame();
  EXPECT_EQ(slime->drop_count, 1) << "closer than 5 the slime only stretches";
  EXPECT_NEAR(slime->stretch, 0.6f, 1e-3f);
  // Each move of 6 passes the spacing of 5 and lays one drop, so 1 + 4 fills the five places. The
  // first move ends 9 from the last drop and still lays just one.
  for (int step = 1; step <= 4; ++step) {
    acid->position.z += 6.0f;
    Frame();
  }
  EXPECT_EQ(slime->drop_count, 5);
  EXPECT_TRUE(Live<objTrnslCloseTask>().empty());
  // Copied now because the sixth drop overwrites this slot.
  const float oldest_z = slime->drops[0].position.z;
  acid->position.z += 6.0f;
  Frame();
  EXPECT_EQ(slime->drop_count, 5);
  // The array is used as a ring: after index 4 the newest drop goes back to index 0.
  EXPECT_EQ(slime->newest, 0);
  EXPECT_NE(slime->drops[0].position.z, oldest_z) << "the sixth lies where the first was kept";
  ASSERT_EQ(Live<objTrnslCloseTask>().size(), 1u) << "the oldest fades out";
  // Row 3 of the matrix holds the translation, so the fading copy stands where the replaced drop
  // lay.
  EXPECT_FLOAT_EQ(Live<objTrnslCloseTask>().front()->saved_matrix.m[3][2], oldest_z);

  acid->action = 3;  // no drops while it attacks
  // Four times the spacing, so the attack is what keeps a new drop from being laid.
  acid->position.z += 20.0f;
  Frame();
  EXPECT_EQ(slime->newest, 0);
  // The five drops still held join the one that is already fading, which makes the six counted
  // below.
  acid->SetFlags(kEnemyDead);
  Frame();
  EXPECT_EQ(Live<objTrnslCloseTask>().size(), 6u) << "every drop fades with its owner";
  EXPECT_TRUE(Live<acidNebaTask>().empty());
}

TEST_F(EnemyPropTest, OnlyTheFirstVariantOfTheAcidLeavesSlime) {
  NewEnemy(9, {0.0f, 0.0f, -60.0f}, 1);
  EXPECT_EQ(First<acidNebaTask>(), nullptr);
}

// ----- The steel girder ------------------------------------------------------------

TEST_F(EnemyPropTest, TheGirderFollowsItsOwnersMotionByTheTable) {
  struct Case {
    int owner;
    int girder;
  };
  // The distance between the two motions differs from pair to pair, +45 for 966 and +11 for 1010,
  // so a fixed offset could not replace the table.
  for (const Case c : {Case{966, 1011}, Case{1010, 1021}, Case{292, 293}, Case{970, 1017}, Case{1132, 1014}}) {
    EXPECT_EQ(athtekaTekkotuTask::MotionFor(c.owner), c.girder) << c.owner;
  }
  EnemyTask* athteca = NewEnemy(20, {0.0f, 0.0f, -60.0f}, 1);
  athtekaTekkotuTask* girder = First<athtekaTekkotuTask>();
  ASSERT_NE(girder, nullptr);
  EXPECT_EQ(girder->channels[0].motion, kGirderRestMotion);
  // One past 966 in the table above, and it gives 1012, one past 1011.
  athteca->current_motion = 967;
  Frame();
  EXPECT_EQ(girder->channels[0].motion, 1012);
  EXPECT_EQ(girder->radius, 10.0f);
}

TEST_F(EnemyPropTest, TheGirderFallsAtItsFrameOfTheDeathMotionOrWhenTheHandIsLost) {
  struct Case {
    const char* what;
    int death_motion;  // 0: alive, the hand shot off
    float frame;
    bool falls;
  };
  const Case cases[] = {
      {"motion 982 before frame 25 keeps it", 982, 24.0f, false},
      {"motion 982 at frame 25 lets go", 982, 25.0f, true},
      {"motion 977 lets go at frame 3", 977, 3.0f, true},
      {"a death motion outside the table keeps it", 1102, 90.0f, false},
      {"the hand shot off", 0, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EnemyTask* athteca = NewEnemy(20, {0.0f, 0.0f, -60.0f}, 1);
    // The newest girder is the last in list order, hence back() and not First.
    athtekaTekkotuTask* girder = Live<athtekaTekkotuTask>().back();
    Frame();
    if (c.death_motion == 0) {
      // Damage of 15 on the hand's slot is enough for the girder to take the hand as lost, with
      // the owner still alive.
      athteca->part_damage[kGirderHandSlot] = 15;
    } else {
      athteca->enemy_flags |= kEnemyDead;
      athteca->current_motion = c.death_motion;
      athteca->motion_frame = c.frame;
    }
    // Read after the setup and before the next frame, so that a single step of the fall shows as a
    // lower height.
    const float height = girder->position.y;
    Frame();
    EXPECT_EQ(girder->falling, c.falls);
    if (c.falls) {
      EXPECT_LT(girder->position.y, height);
      // The first falling frame takes 0.02 off the full alpha of 1, and at that rate 50 frames use
      // it up.
      EXPECT_NEAR(girder->alpha, 0.98f, 1e-5f);
      Frames(50);
      EXPECT_TRUE(Live<athtekaTekkotuTask>().empty()) << "faded out in fifty frames";
    }
    // The owner is removed between cases, because a girder that was kept would otherwise still be
    // in the list for the next one.
    athteca->Kill();
    Frames(2);
  }
}

TEST_F(EnemyPropTest, AShotGirderSparksAndCountsTheHitButNeverBreaksNorShowsAWord) {
  NewEnemy(20, {0.0f, 0.0f, -60.0f}, 1);
  athtekaTekkotuTask* girder = First<athtekaTekkotuTask>();
  ASSERT_NE(girder, nullptr);
  EXPECT_EQ(girder->word_box_id, -1);
  // No slot bits are set for these shots, and each still gives one spark. The bits must be gone
  // after each frame, or one shot would be handled again in the next.
  for (int shot = 0; shot < 3; ++shot) {
    girder->ColliObjTask::flags |= kShotBySide0;
    Frame();
    EXPECT_EQ(Calls("CreateFcvEffect15"), 1);
    EXPECT_EQ(girder->ColliObjTask::flags & kShotBySide0, 0u);
  }
  // Bits 2 and 4 mark two collision slots hit by the same shot.
  girder->slot_hits = (1u << 2) | (1u << 4);
  girder->ColliObjTask::flags |= kShotBySide0;
  Frame();
  EXPECT_EQ(Calls("CreateFcvEffect15"), 2) << "one spark on each slot hit";
  // Three single shots and this one make 4: a shot that touches two slots is counted once, and the
  // count is carried over the frames run here.
  EXPECT_EQ(GetSideRecord(0).hits_this_frame, 4);
  EXPECT_EQ(Live<athtekaTekkotuTask>().size(), 1u);
  EXPECT_FALSE(girder->falling);
}

TEST_F(EnemyPropTest, TheGirderLeavesAfterimagesWhileItsOwnerAttacks) {
  EnemyTask* athteca = NewEnemy(20, {0.0f, 0.0f, -60.0f}, 1);
  athtekaTekkotuTask* girder = First<athtekaTekkotuTask>();
  ASSERT_NE(girder, nullptr);
  athteca->action = 3;
  Frames(2);
  // Each attacking frame stores one afterimage, so two frames leave the next index at 2 and the
  // latest image at index 1.
  EXPECT_EQ(girder->next_afterimage, 2);
  EXPECT_FLOAT_EQ(girder->afterimages[1].alpha, 0.8f);
  athteca->action = 1;
  // Outside the attack no image is added, and five frames are enough for the latest one to fade
  // from about 0.8 to nothing.
  Frames(5);
  EXPECT_EQ(girder->next_afterimage, 2);
  for (const GirderAfterimage& image : girder->afterimages) EXPECT_FLOAT_EQ(image.alpha, 0.0f);
}

// ----- The battery's sparks ----------------------------------------------------------

TEST_F(EnemyPropTest, TheSparkWindowOfRowZeroCoversFramesTwentyToTwentyFourAndTheFlashFollows) {
  EnemyTask* battery = NewEnemy(16);
  ASSERT_NE(battery, nullptr);
  batterySparkTask* sparks = CreateBatterySpark(*battery);
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(Calls("StartSharedEffectSe"), 1) << "the hum";
  battery->current_motion = 1385;
  // Starts two frames before the window and ends two after it, so both edges are crossed. The
  // spark sound starts once at 20 and stops once at 25, the frame in which the flash appears.
  for (int frame = 18; frame <= 26; ++frame) {
    SCOPED_TRACE(frame);
    battery->motion_frame = static_cast<float>(frame);
    Frame();
    EXPECT_EQ(sparks->sparking, frame >= 20 && frame <= 24);
    EXPECT_EQ(Calls("StartSharedEffectSe"), frame == 20 ? 1 : 0);
    EXPECT_EQ(Calls("StopSharedEffectSe"), frame == 25 ? 1 : 0);
    EXPECT_EQ(Live<flashSparkTask>().size(), frame >= 25 ? 1u : 0u);
  }
  // Frames 18 to 26 are nine steps, and the electrode's frame advanced by one in each.
  EXPECT_EQ(sparks->electrode_frame, 9);
  battery->action = 3;
  Frame();
  EXPECT_EQ(sparks->electrode_scale, 3.0f);
  Frames(10);
  EXPECT_TRUE(Live<flashSparkTask>().empty()) << "a flash lives ten frames";
  battery->Kill();
  Frames(2);
  EXPECT_EQ(Calls("StopSharedEffectSe"), 1) << "the hum stops with the sparks";
}

// ----- The chainsaw -------------------------------------------------------------------

TEST_F(EnemyPropTest, TheChainsawRevsOnlyInsideItsWindowAndOutsideABlend) {
  EnemyTask* owner = NewEnemy(22);
  ASSERT_NE(owner, nullptr);
  reimonndChainSouTask* saw = CreateChainsaw(*owner);
  ASSERT_NE(saw, nullptr);
  EXPECT_EQ(saw->rev, -1);
  EXPECT_EQ(saw->sound_flags, kSawIdleLoop);
  struct Case {
    int motion;
    float time;
    bool blending;
    bool revs;
  };
  // The window includes both ends: 30 and 145 rev, 29 and 146 do not. Time 100 lies well inside
  // it, so there the blend alone keeps the saw from revving.
  const Case cases[] = {
      {1070, 29.0f, false, false}, {1070, 30.0f, false, true}, {1070, 100.0f, true, false},
      {1070, 145.0f, false, true}, {1070, 146.0f, false, false}, {1062, 10.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.motion << " at " << c.time);
    owner->channels[0].motion = c.motion;
    owner->channels[0].time = c.time;
    owner->channels[0].state = c.blending ? kChannelBlending : 0;
    // Set in every case, so that the state bit is what tells a blending channel from a settled
    // one.
    owner->channels[0].blend_length = 10;
    Frame();
    EXPECT_EQ(saw->rev != -1, c.revs);
    EXPECT_EQ((saw->sound_flags & kSawRevLoop) != 0, c.revs);
  }
  EXPECT_EQ(saw->saw_motion, 1075);
  // The rev counter runs through sixteen steps.
  owner->channels[0] = {};
  owner->channels[0].motion = 1063;
  // The last case left rev at -1. The first frame makes it 0, the sixteenth 15, and the
  // seventeenth wraps it to 0.
  for (int i = 0; i < 17; ++i) Frame();
  EXPECT_EQ(saw->rev, 0);
  EXPECT_FLOAT_EQ(saw->light_level, 1.0f);
}

TEST_F(EnemyPropTest, PausingStopsTheRunningChainsawLoopsAndResumingRestartsExactlyThose) {
  // The key list is checked on bare flags first: two running loops give two keys with or without
  // the held flag beside them, while the held flag alone names no loop and gives none.
  EXPECT_EQ(SawLoopKeys(kSawIdleLoop | kSawRevLoop, SawSoundsOfStage(3), true),
            (std::vector<std::int32_t>{0x61EA9, 0x81EA9}));
  EXPECT_EQ(SawLoopKeys(kSawIdleLoop | kSawRevLoop | kSawLoopsHeld, SawSoundsOfStage(1), false),
            (std::vector<std::int32_t>{0x3221A9, 0x3421A9}));
  EXPECT_TRUE(SawLoopKeys(kSawLoopsHeld, SawSoundsOfStage(1), true).empty());

  EnemyTask* owner = NewEnemy(22);
  reimonndChainSouTask* saw = CreateChainsaw(*owner);
  ASSERT_NE(saw, nullptr);
  owner->channels[0].motion = 1063;
  Frame();
  ASSERT_EQ(saw->sound_flags, kSawIdleLoop | kSawRevLoop);
  PushGameState(1);  // the pause
  // Motion 1062 does not rev, so if the saw did step during the pause, rev would drop to -1 and
  // the check below would fail.
  owner->channels[0].motion = 1062;  // nothing steps while paused
  Frames(3);
  // The held flag is added beside the loop flags and does not replace them, which is how the saw
  // still knows what to restart.
  EXPECT_EQ(saw->sound_flags, kSawIdleLoop | kSawRevLoop | kSawLoopsHeld);
  EXPECT_NE(saw->rev, -1);
  PopGameState();
  // Put back before the first running frame, since a step with 1062 would end the rev loop instead
  // of restarting it.
  owner->channels[0].motion = 1063;
  Frame();
  EXPECT_EQ(saw->sound_flags, kSawIdleLoop | kSawRevLoop) << "the same two loops run again";
}

TEST_F(EnemyPropTest, AShotChainsawSparksAndTheDeadOwnersSawFalls) {
  EnemyTask* owner = NewEnemy(22);
  reimonndChainSouTask* saw = CreateChainsaw(*owner);
  ASSERT_NE(saw, nullptr);
  saw->flags |= kShotBySide0;
  Frame();
  EXPECT_EQ(Calls("CreateHitSpark"), 1);
  EXPECT_EQ(GetSideRecord(0).hits_this_frame, 1);
  owner->action = 4;  // the chain slows down
  // Copied before the frame, as the step changes the field that it is compared with.
  const std::int32_t speed = saw->spin_speed;
  Frame();
  EXPECT_LT(saw->spin_speed, speed);
  // The death is handled in a single frame: the falling saw is made as a separate effect and the
  // held saw's own task leaves the live list.
  owner->SetFlags(kEnemyDead);
  Frame();
  EXPECT_EQ(Calls("CreateSawFallRot"), 1);
  EXPECT_TRUE(Live<reimonndChainSouTask>().empty());
}

}  // namespace
}  // namespace kwal::testing
