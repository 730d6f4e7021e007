/*
 * Spawns enemies through the same placement records the event script uses, puts them into chosen
 * situations by writing their fields, and checks which class, motion, attack row or flags result.
 * Some tests then run whole frames over the task list, so that the enemy, its item and its effects
 * act in list order; others call one step directly, such as SelectMotion or ActAttack, to look at
 * a single decision. The fixture rebuilds the task list, heap and stage position around a test,
 * but not the violence setting, the part table source or the side globals. A test that changes one
 * of those puts it back before it ends.
 */
#include "enemy/kinds/enemy_kind_fixture.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST_F(EnemyKindTest, EverySubTypeIsBuiltAsItsKindThroughTheSpawnTable) {
  EXPECT_EQ(GetSpawner(kSpawnKindEnemy), &createEnemyByKind) << "the factory is spawn kind 7";
  // The record stores the sub-type as a byte and the table is searched with a signed one, hence
  // the cast. With the stage position cleared by the fixture no body is swapped, so body equals
  // the sub-type here. An enemy is killed and a frame run before the next spawn, so that the list
  // does not fill with enemies.
  for (int sub_type = 0; sub_type < kEnemySubTypeCount; ++sub_type) {
    SCOPED_TRACE(sub_type);
    const EnemyKindRow row = *FindEnemyKind(static_cast<std::int8_t>(sub_type));
    EneHuman* enemy = Spawn(sub_type);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->body, sub_type);
    EXPECT_TRUE(HasState(*enemy, row.state_name)) << row.state_name;
    // Calls counts the entries traced under this name, removes them and adds the recorded effects
    // of that name. Zero therefore means that this spawn left no trace under the class name.
    EXPECT_EQ(Calls(row.class_name), 0) << "every kind is built as its own class";
    switch (row.death) {
      // A plain death must belong to neither the splash nor the texture family. The styles not
      // named below share the default branch and must derive from the splash class, so a new style
      // added to the enum is tested as a splash kind until it gets a case of its own.
      case EnemyDeathStyle::kPlain:
        EXPECT_EQ(dynamic_cast<Enemy_DeadSplash*>(enemy), nullptr);
        EXPECT_EQ(dynamic_cast<Enemy_DeadTexChg*>(enemy), nullptr);
        break;
      case EnemyDeathStyle::kEbitanSplash:
      case EnemyDeathStyle::kFallThenEbitan:
        EXPECT_NE(dynamic_cast<Enemy_DeadEbitan*>(enemy), nullptr);
        break;
      case EnemyDeathStyle::kFallThenDecay:
        EXPECT_NE(dynamic_cast<Enemy_zs_DeadCtrl*>(enemy), nullptr);
        break;
      case EnemyDeathStyle::kTextureDecay:
      case EnemyDeathStyle::kTextureDecayLying:
        EXPECT_NE(dynamic_cast<Enemy_DeadTexChg*>(enemy), nullptr);
        break;
      default:
        EXPECT_NE(dynamic_cast<Enemy_DeadSplash*>(enemy), nullptr);
        break;
    }
    if (sub_type >= 16 && sub_type <= 19) EXPECT_NE(dynamic_cast<zonbiTask*>(enemy), nullptr);
    if (sub_type == 31 || sub_type == 32) EXPECT_EQ(enemy->life(), 1);
    enemy->Kill();
    Frame();
  }
  EXPECT_NE(dynamic_cast<FatZonbiTask*>(Spawn(28)), nullptr);
  EXPECT_NE(dynamic_cast<Enemy_Kein*>(Spawn(30)), nullptr);
  EXPECT_NE(dynamic_cast<Enemy_Athteca*>(Spawn(20)), nullptr);
  EXPECT_NE(dynamic_cast<Enemy_Athteca2*>(Spawn(21)), nullptr);
}

TEST_F(EnemyKindTest, LaterChaptersSwapThreeBodies) {
  // The counter has to be set before the spawns, because the body is already swapped when Spawn
  // returns. Sub-type 28 gets body 29 but keeps its class, so the swap changes the body number and
  // not the task that runs it.
  GetStagePosition().chapter_counter = 4;
  EXPECT_EQ(Spawn(5)->body, 14);
  EXPECT_EQ(Spawn(2)->body, 3);
  EneHuman* fat = Spawn(28);
  EXPECT_EQ(fat->body, 29);
  EXPECT_NE(dynamic_cast<FatZonbiTask*>(fat), nullptr);
}

TEST_F(EnemyKindTest, ASubTypeOutsideTheTablesMakesNothing) {
  // 33 is one past the highest sub-type used in these tests and 0x7F is the largest positive
  // signed byte. 0x80 and 0xFF read as -128 and -1 once taken as signed, so they test the lower
  // bound as well.
  for (const int sub_type : {33, 0x7F, 0x80, 0xFF}) {
    SCOPED_TRACE(sub_type);
    EXPECT_EQ(Spawn(sub_type), nullptr);
  }
}

TEST_F(EnemyKindTest, WithTheTaskHeapFullNothingIsMadeAndNoCountChanges) {
  std::vector<void*> blocks;
  // Sizes go from large to small: each pass takes blocks until the heap refuses that size, and the
  // next fills the gaps left over. After the 16-byte pass not even a small task fits. The block
  // list and the placement record are standard vectors, so the test itself needs no room in the
  // task heap.
  for (const std::size_t size : {4096u, 256u, 16u}) {
    while (void* block = TaskAlloc(size)) blocks.push_back(block);
  }
  // The counts are read after the heap is filled and before the failing spawn, so a difference can
  // come only from an enemy that was counted and then not made.
  const int targets = GetLiveTargetCount();
  const int active = GetActiveEnemyCount();
  EXPECT_EQ(Spawn(28), nullptr);
  EXPECT_EQ(GetLiveTargetCount(), targets);
  EXPECT_EQ(GetActiveEnemyCount(), active);
  for (void* block : blocks) TaskFree(block);
  EXPECT_NE(Spawn(28), nullptr) << "made once memory is back";
}

TEST_F(EnemyKindTest, TheSplashDeathFadesItsLastFramesAndEndsInTheDeadDelay) {
  for (const bool effect : {true, false}) {
    SCOPED_TRACE(effect);
    EneHuman* enemy = Spawn(28);  // a splash kind
    ASSERT_NE(enemy, nullptr);
    if (!effect) enemy->enemy_flags &= ~kEnemyDeathEffect;
    enemy->hit_value = 0;
    // Its death motion ends at once (no motion data here).
    float alpha_at[6] = {};
    int frames = 0;
    const EnemyHandle handle = enemy->handle;
    while (handle.Get() != nullptr && frames < 200) {
      // The flag is raised again before each frame, so whichever motion the death has moved on to
      // counts as finished. The limit of 200 frames stops the loop if the enemy never ends; the
      // null check on the handle after it then reports that.
      enemy->ended = 1;
      Frame();
      ++frames;
      // The handle is tested first because the enemy pointer must not be read once the task has
      // ended. The flag shows that the counter is running, and the range 0 to 5 keeps it a valid
      // index into alpha_at.
      if (handle.Get() != nullptr && (enemy->enemy_flags & kEnemyDeadDelayAdded) != 0 &&
          enemy->dead_delay <= 5 && enemy->dead_delay >= 0)
        alpha_at[enemy->dead_delay] = enemy->fade_alpha;
    }
    EXPECT_EQ(handle.Get(), nullptr) << "the dead delay ended it";
    // The three checked values fit (dead_delay - 1) / 4: 3/4 at 4, 1/4 at 2 and 0 at 1. The body
    // is thus fully transparent one count before the delay reaches 0.
    EXPECT_FLOAT_EQ(alpha_at[4], 0.75f);
    EXPECT_FLOAT_EQ(alpha_at[2], 0.25f);
    EXPECT_FLOAT_EQ(alpha_at[1], 0.0f);
    EXPECT_EQ(Calls("CreateFcvEffect"), effect ? 2 : 0) << "the splash shows only with the death effect";
  }
}

TEST_F(EnemyKindTest, TheTextureDecayRunsItsLastStepsAndARekilledCorpseIsShortened) {
  EneHuman* enemy = Spawn(30);  // a texture-decay kind
  ASSERT_NE(enemy, nullptr);
  auto* decaying = dynamic_cast<Enemy_DeadTexChg*>(enemy);
  ASSERT_NE(decaying, nullptr);
  enemy->hit_value = 0;
  const EnemyHandle handle = enemy->handle;
  int frames = 0;
  while (handle.Get() != nullptr && frames < 200) {
    enemy->ended = 1;
    Frame();
    ++frames;
  }
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(Calls("CreateFcvEffect"), 1) << "effect 18 as the decay begins";

  // A corpse shot before its dead delay runs (counter still 60) has 10
  // frames left; shot later, its counter runs on.
  for (const bool early : {true, false}) {
    SCOPED_TRACE(early);
    enemy = Spawn(30);
    enemy->hit_value = 0;
    Frames(2);  // dead, its decay step in place
    if (!early) {
      enemy->ended = 1;
      Frame();  // the death motion ends: the dead delay starts at 10
      // The counter is moved from 10 to 30 so that the two outcomes can be told apart: a shortened
      // corpse would show 10, while one that runs on shows 29 after the next frame.
      enemy->dead_delay = 30;
    }
    EXPECT_EQ(enemy->dead_delay, early ? 60 : 30);
    // Both bits are needed to stand for a hit on a dying enemy that can still be shot. In the
    // early case the frame cuts 60 down to 10; in the late case it takes one from 30.
    enemy->enemy_flags |= kEnemyShootableDying | kEnemyHit;
    Frame();
    EXPECT_EQ(enemy->dead_delay, early ? 10 : 29);
    enemy->Kill();
    Frame();
  }
}

TEST_F(EnemyKindTest, AKindKilledHighAboveTheGroundFallsFirst) {
  struct Case {
    float hips_above;
    bool falls;
  };
  // The two heights bracket the threshold: hips exactly 15 above the enemy's position make it
  // fall, and 14.9 does not.
  for (const Case c : {Case{15.0f, true}, Case{14.9f, false}}) {
    SCOPED_TRACE(c.hips_above);
    EneHuman* enemy = Spawn(27);  // falls, then decays
    ASSERT_NE(enemy, nullptr);
    enemy->bone_count = kMotBoneSlotCount;
    // Bone data is indexed by slot, not by zone, so zone 12 is first turned into its slot. The
    // height goes into row 3, column 1 of the matrix, its vertical translation, and is given
    // relative to the enemy's own position.
    const int hips = enemy->PartSlot(12);
    enemy->bone_slots[hips].world_matrix = kIdentityMatrix;
    enemy->bone_slots[hips].world_matrix.m[3][1] = enemy->position.y + c.hips_above;
    enemy->hit_value = 0;
    Frame();  // dies
    Frame();  // starts its death
    EXPECT_EQ(enemy->current_motion == 1320, c.falls);
    if (c.falls) {
      // Lifted to its hips' height (and one fall step on), it falls until
      // within 4 of the ground, lands there with motion 1327 and follows the
      // ground again.
      EXPECT_NEAR(enemy->position.y, c.hips_above, 0.1f);
      EXPECT_EQ(enemy->enemy_flags & kEnemyFollowsGround, 0u);
      float last = enemy->position.y;
      int frames = 0;
      // The loop ends at the landing or after 300 frames. A later position may exceed the one
      // before by at most 0.05, and this is checked only while motion 1320 still plays, since the
      // landing puts the enemy at height 0 with another motion.
      while (enemy->current_motion == 1320 && frames++ < 300) {
        Frame();
        if (enemy->current_motion == 1320) EXPECT_LE(enemy->position.y, last + 0.05f);
        last = enemy->position.y;
      }
      EXPECT_EQ(enemy->current_motion, 1327);
      EXPECT_FLOAT_EQ(enemy->position.y, 0.0f);
      EXPECT_NE(enemy->enemy_flags & kEnemyFollowsGround, 0u);
    }
    enemy->Kill();
    Frame();
  }
}

TEST_F(EnemyKindTest, AFatZombieCarriesAnItemAndThrowsItAtItsThrowFrame) {
  EneHuman* enemy = Spawn(28);
  auto* fat = dynamic_cast<FatZonbiTask*>(enemy);
  ASSERT_NE(fat, nullptr);
  // The walk is saved before TakeItem, which overwrites walk_motion with the carrying motion. The
  // end of the throw must bring this same value back.
  const int walk = fat->walk_motion;
  fat->TakeItem(0, 0);
  ASSERT_NE(fat->held_item.Get(), nullptr);
  EXPECT_EQ(fat->kind_flags & kFatHolding, kFatHolding);
  EXPECT_EQ(fat->walk_motion, kFatCarryMotion);
  EXPECT_EQ(fat->reactions->flinch[1], 914) << "the carrying table";
  Frame();
  EXPECT_EQ(fat->attack_row, fat->attack_row_count - 1) << "while it carries, the throw row";

  // The throw: action 3 with the throw flag plays motion 910; the held item
  // turns into a thrown attack at frame 40.
  fat->kind_flags |= kFatThrowing;
  fat->previous_action = kActionClose;
  fat->action = kActionAttack;
  fat->SelectMotion({}, 0.0f);
  EXPECT_EQ(fat->current_motion, kFatThrowMotion);
  fat->previous_action = kActionAttack;  // not entered again next frame
  // The frame is placed at the throw point by hand instead of playing the motion up to it. The
  // next Frame then finds motion 910 at frame 40 and lets go of the item.
  fat->motion_frame = 40.0f;
  fat->current_motion = kFatThrowMotion;
  // The test keeps its own copy of the handle, so it can ask about the item itself and not about
  // what the zombie still refers to. It turns null when the held task is gone, and the scan below
  // shows that a thrown attack has taken its place.
  const HeldThrowableHandle held = fat->held_item;
  Frame();
  EXPECT_EQ(held.Get(), nullptr);
  bool thrown = false;
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    thrown = thrown || dynamic_cast<throwAttackItemTask*>(ClassTaskOf(node)) != nullptr;
  }
  EXPECT_TRUE(thrown);
  fat->ended = 1;
  // Called directly with ended set, so the attack's end is seen without another frame. It clears
  // both the holding and the throwing bit, goes to the recoil action and restores the walk.
  fat->ActAttack();
  EXPECT_EQ(fat->kind_flags & (kFatHolding | kFatThrowing), 0);
  EXPECT_EQ(fat->action, kActionRecoil);
  EXPECT_EQ(fat->walk_motion, walk);
}

TEST_F(EnemyKindTest, AFatZombieWhoseItemIsTypedOutDropsItsArmsUnlessItAttacks) {
  struct Case {
    int action;
    bool drops;
  };
  for (const Case c : {Case{kActionClose, true}, Case{kActionAttack, false}, Case{kActionDecide, false}}) {
    SCOPED_TRACE(c.action);
    auto* fat = dynamic_cast<FatZonbiTask*>(Spawn(28));
    ASSERT_NE(fat, nullptr);
    fat->TakeItem(0, 0);
    Frame();
    // This is the zombie's own walk as stored while it carries. It is read now to compare with
    // walk_motion after the item is lost, when the carrying motion must have been replaced by it.
    const int advance = fat->saved_advance_motion;
    fat->held_item.Get()->flags |= kColliHitBySide0 | kColliHitWaits;
    Frame();  // typed out, after the zombie's own step
    ASSERT_EQ(fat->held_item.Get(), nullptr);
    // The resume fields are set to values the drop does not produce, so that finding the walk and
    // frame 10 in them afterwards proves that this drop wrote them. An attacking or deciding
    // zombie loses the holding bit too, but leaves them alone.
    fat->saved_motion = -1;
    fat->saved_frame = 0;
    fat->action = c.action;
    Frame();  // the zombie sees it gone
    EXPECT_EQ(fat->kind_flags & kFatHolding, 0);
    EXPECT_EQ(fat->walk_motion, advance) << "its own walk back";
    // The drop: motion 913 with the walk to resume at frame 10 once it ends
    // (action 7 hands over in the same frame).
    EXPECT_EQ(fat->saved_motion == advance && fat->saved_frame == 10, c.drops);
    fat->Kill();
    Frame();
  }
}

TEST_F(EnemyKindTest, AFatZombieKeepsItsChargeRowWhileBothHandsAreWholeAndItIsFarEnough) {
  auto* fat = dynamic_cast<FatZonbiTask*>(Spawn(28));
  ASSERT_NE(fat, nullptr);
  ASSERT_GT(fat->attack_row_count, 1);
  const float reach = fat->attack_rows[0].reach;
  // A distance equal to the reach of row 0 is the nearest that is known here to count as far
  // enough, so the boundary itself is tested. With the distance unchanged, 15 damage on the hand
  // of zone 7 is then the one reason for leaving row 0.
  fat->last_distance = reach;
  fat->SelectAttack(0);
  EXPECT_EQ(fat->attack_row, 0);
  fat->part_damage[fat->PartSlot(7)] = 15;  // a hand lost
  fat->SelectAttack(0);
  EXPECT_NE(fat->attack_row, 0);
  // The charge runs as a movement: action 2 with the charge motion.
  fat->part_damage[fat->PartSlot(7)] = 0;
  fat->kind_flags = kFatCharging;
  fat->action = kActionClose;
  fat->SelectMotion({}, reach);
  EXPECT_EQ(fat->current_motion, kFatChargeMotion);
}

TEST_F(EnemyKindTest, AFatZombieDamagesItsPartsByItsOwnRules) {
  SetMotionPartTableSource(&VariantParts<3>);
  for (const int violence : {kDefaultViolenceSetting, 0}) {
    SCOPED_TRACE(violence);
    SetViolenceSetting(violence);
    auto* fat = dynamic_cast<FatZonbiTask*>(Spawn(28));
    ASSERT_NE(fat, nullptr);
    fat->bone_count = kMotBoneSlotCount;
    // part_damage is indexed by slot while DamagePart takes a zone, so the zone is converted in
    // one place. The checks below compare the value before and after a hit, which makes the
    // starting damage irrelevant.
    const auto damage = [fat](int zone) { return fat->part_damage[fat->PartSlot(zone)]; };
    struct Hit {
      int zone;
      int adds;
    };
    // Zones 2, 10 and 16 take no damage from DamagePart. Zones 3 and 7 take the first shared
    // increment and zone 4 the second, so the expected sums follow the shared table instead of
    // fixed numbers.
    for (const Hit h : {Hit{2, 0}, Hit{10, 0}, Hit{16, 0}, Hit{3, SharedPartIncrement(0)},
                        Hit{7, SharedPartIncrement(0)}, Hit{4, SharedPartIncrement(1)}}) {
      const int before = damage(h.zone);
      fat->DamagePart(h.zone);
      EXPECT_EQ(damage(h.zone) - before, h.adds) << "zone " << h.zone;
    }
    // Hit on until the last variant: only with part loss on is it reached.
    const int slot = fat->PartSlot(4);
    // A variant is worth 15 damage, so the last of three, index 2, needs 2 * 15 = 30. Even at 1
    // per hit, 100 hits go well past that. With part loss off the damage stops at 29, the highest
    // value that still shows variant 1.
    for (int i = 0; i < 100; ++i) fat->DamagePart(4);  // the shared increments may be as low as 1
    if (violence == 0) {
      EXPECT_EQ(fat->bone_slots[slot].part_variant, 2) << "destroyed";
    } else {
      EXPECT_EQ(fat->bone_slots[slot].part_variant, 1) << "held one before the last";
      EXPECT_EQ(fat->part_damage[slot], 1 * 15 + 14);
    }
    fat->Kill();
    Frame();
  }
  // The setting and the table source outlive the fixture, so they are put back here; otherwise the
  // tests that follow would run with tearable parts.
  SetViolenceSetting(kDefaultViolenceSetting);
  SetMotionPartTableSource(nullptr);
}

TEST_F(EnemyKindTest, TheLongArmedZombieLosesAnArmAfterTwoHitsAndGrowsItBack) {
  SetMotionPartTableSource(&VariantParts<3>);
  SetViolenceSetting(0);
  auto* kein = dynamic_cast<Enemy_Kein*>(Spawn(30));
  ASSERT_NE(kein, nullptr);
  kein->bone_count = kMotBoneSlotCount;
  for (int s = 6; s <= 12; ++s) EXPECT_EQ(kein->part_damage[s], 0);
  // Slots 8 and 9 both belong to arm group 0. One of them at 15 leaves the arm on; the second
  // brings the group to two hits, and the next frame takes the arm off.
  kein->part_damage[8] = 15;  // one hit on group 0
  Frame();
  EXPECT_FALSE(kein->ArmOff(0)) << "one hit is not enough";
  kein->part_damage[9] = 15;  // a second
  // The side is set before the frame that takes the arm off, because that frame copies it to
  // arm_shooter as the one responsible.
  kein->hitting_side = 1;
  Frame();
  EXPECT_TRUE(kein->ArmOff(0));
  EXPECT_FALSE(kein->ArmOff(1));
  // The parts have variants 0 to 2, so 3 is one past the last and draws nothing.
  EXPECT_EQ(kein->bone_slots[6].part_variant, 3) << "the arm is hidden";
  EXPECT_EQ(kein->arm_shooter[0], 1);
  EXPECT_EQ(kein->stump_alpha, 1.0f);
  EXPECT_EQ(Calls("CreateEffectAt"), kKeinArmSlots);

  // Regrowth: only group 0 off gives motion 940; then both arms are back.
  kein->previous_action = kActionClose;
  kein->action = kActionSpecial;
  kein->SelectMotion({}, 0.0f);
  EXPECT_EQ(kein->current_motion, 940);
  EXPECT_EQ(kein->bone_slots[6].part_variant, 0);
  EXPECT_EQ(kein->part_damage[8], 0);
  kein->previous_action = kActionSpecial;
  kein->ended = 1;
  kein->ActSpecial();
  EXPECT_FALSE(kein->ArmOff(0));
  EXPECT_EQ(kein->action, kActionClose);

  // With violence off (any setting but 0), no arm comes off.
  SetViolenceSetting(1);
  // Slots 14 and 15 belong to group 1 and both have a full hit, which would be enough to take the
  // arm off under setting 0. With setting 1 the arm stays on.
  kein->part_damage[14] = kein->part_damage[15] = 15;
  Frame();
  EXPECT_FALSE(kein->ArmOff(1));
  SetViolenceSetting(kDefaultViolenceSetting);
  SetMotionPartTableSource(nullptr);
}

TEST_F(EnemyKindTest, RegrowthWithBothArmsOffUsesItsOwnMotion) {
  SetMotionPartTableSource(&VariantParts<3>);
  auto* kein = dynamic_cast<Enemy_Kein*>(Spawn(30));
  ASSERT_NE(kein, nullptr);
  kein->bone_count = kMotBoneSlotCount;
  struct Case {
    std::uint16_t flags;
    int motion;
  };
  // Bit 0 stands for arm group 0 and bit 1 for group 1, so 3 means that both are off. The flags
  // and the previous action are written again on each pass, so that one regrowth cannot influence
  // the next.
  for (const Case c : {Case{3, 943}, Case{1, 940}, Case{2, 942}}) {
    kein->arm_flags = c.flags;
    kein->previous_action = kActionClose;
    kein->action = kActionSpecial;
    kein->SelectMotion({}, 0.0f);
    EXPECT_EQ(kein->current_motion, c.motion) << c.flags;
  }
  SetMotionPartTableSource(nullptr);
}

// ----- The Athteca kinds ------------------------------------------------------

TEST_F(EnemyKindTest, AnArmedAthtecaGetsItsGirderAndLifeAndFightsUnarmedOnceItsRightHandIsShotOff) {
  auto* unarmed = dynamic_cast<Enemy_Athteca*>(Spawn(20));
  ASSERT_NE(unarmed, nullptr);
  EXPECT_FALSE(unarmed->Armed());
  // The unarmed enemy of sub-type 20 walks with the motion sets of body 21. The set is chosen by
  // body_serial modulo the number of sets, so the test repeats that sum instead of expecting one
  // fixed motion.
  const HumanBodyTables& carrier_body = GetHumanBodyTables(21);
  EXPECT_EQ(unarmed->walk_motion,
            carrier_body.motion_sets[unarmed->body_serial % carrier_body.motion_sets.size()].walk);

  auto* armed = dynamic_cast<Enemy_Athteca*>(Spawn(20, {47, 0, -1}, 1));
  ASSERT_NE(armed, nullptr);
  EXPECT_TRUE(armed->Armed());
  // The armed life is 560 plus the life terms for 1, and never less than 30. A negative term can
  // therefore lower it, but only down to that floor.
  EXPECT_EQ(armed->life(), std::max(30, 560 + LifeTerms(1)));
  bool girder = false;
  for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
    girder = girder || dynamic_cast<athtekaTekkotuTask*>(ClassTaskOf(node)) != nullptr;
  }
  EXPECT_TRUE(girder) << "its item set gives it the girder";
  // The alternate bit is cleared first so that the choice of row does not depend on how the enemy
  // was spawned. Without it the armed enemy takes row 1.
  armed->kind_flags &= ~kAthtecaAlternate;
  armed->SelectAttack(0);
  EXPECT_EQ(armed->attack_row, 1);
  armed->action = kActionApproach;
  Frame();
  EXPECT_EQ(armed->reactions->flinch[0], 995) << "armed, approaching";

  armed->part_damage[armed->PartSlot(kAthtecaRightHandZone)] = 15;
  Frame();
  EXPECT_FALSE(armed->Armed());
  EXPECT_EQ(armed->walk_motion, carrier_body.motion_sets[armed->body_serial % carrier_body.motion_sets.size()].walk)
      << "the carrier's movement row";
  // The flags are replaced as a whole, so the armed bit is off in both passes. Whichever way the
  // alternate bit stands, the row must be 3 or higher, which keeps a disarmed enemy off the armed
  // attack rows.
  for (const int flag : {0, kAthtecaAlternate}) {
    armed->kind_flags = flag;
    armed->SelectAttack(0);
    EXPECT_GE(armed->attack_row, 3) << "the unarmed rows";
  }
}

TEST_F(EnemyKindTest, AnArmedSwingCutShortBeforeItsHitFrameBacksOffWithoutItsBlow) {
  auto* athteca = dynamic_cast<Enemy_Athteca*>(Spawn(20, {47, 0, -1}, 1));
  ASSERT_NE(athteca, nullptr);
  struct Case {
    const char* what;
    bool second_stage;
    float time;
    int rank;
    int action;
    int advance;
  };
  // A rank of -1 stands for having no way to the camera. In the second stage, time 85 delivers the
  // blow and time 40 does not, so the hit frame lies between them. The third case has a late time
  // but is still in the start motion, which shows that the time alone is not enough for a blow.
  // All three leave the second stage.
  const Case cases[] = {
      {"the blow comes at the hit frame", true, 85.0f, 0, kActionAttackEnd, kAthtecaArmedAdvance},
      {"no way to the camera before the hit frame", true, 40.0f, -1, kActionBackOff, kAthtecaCutShortAdvance},
      {"no way to the camera in the start motion", false, 90.0f, -1, kActionBackOff, kAthtecaCutShortAdvance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    athteca->ChooseAttackRow(0);
    athteca->kind_flags = kAthtecaArmed | (c.second_stage ? kAthtecaSecondStage : 0);
    athteca->action = kActionAttack;
    athteca->channels[0].time = c.time;
    athteca->rank = c.rank;
    athteca->ActAttack();
    EXPECT_EQ(athteca->action, c.action);
    EXPECT_EQ(athteca->walk_motion, c.advance);
    EXPECT_EQ(athteca->kind_flags & kAthtecaSecondStage, 0);
  }
}

TEST_F(EnemyKindTest, AnAthteca2CarriesItsItemThrowsItAndEndsTheCarry) {
  // The second argument of TakeItem decides how the carry ends. With 0 the carrier gets its
  // earlier walk back and waits, as its behaviour stream has run out; with 1 it changes to its
  // running motion, no longer runs on a hit and goes to the recoil action. Both return to attack
  // row 0.
  for (const int restore : {0, 1}) {
    SCOPED_TRACE(restore);
    auto* carrier = dynamic_cast<Enemy_Athteca2*>(Spawn(21));
    ASSERT_NE(carrier, nullptr);
    const int walk = carrier->walk_motion;
    carrier->TakeItem(1, restore);
    ASSERT_NE(carrier->held_item.Get(), nullptr);
    EXPECT_TRUE(carrier->Carrying());
    EXPECT_EQ(carrier->walk_motion, kAthtecaCarryAdvance);
    EXPECT_EQ(carrier->reactions->flinch[1], 1051) << "the carrying table";
    EXPECT_EQ(carrier->reactions->death[0], 1035) << "outside stage 3 it dies as it always does";
    Frame();
    EXPECT_EQ(carrier->attack_row, carrier->attack_row_count - 1) << "the throw row";

    carrier->kind_flags |= kAthtecaThrowing;
    carrier->previous_action = kActionClose;
    carrier->action = kActionAttack;
    carrier->SelectMotion({}, 0.0f);
    EXPECT_EQ(carrier->channels[0].motion, kAthtecaThrowMotion);
    carrier->previous_action = kActionAttack;
    carrier->current_motion = kAthtecaThrowMotion;
    carrier->motion_frame = 48.0f;
    const HeldThrowableHandle held = carrier->held_item;
    Frame();
    EXPECT_EQ(held.Get(), nullptr) << "thrown at frame 48 of motion 1048";
    // Without a camera the aim point lies at the hands: the thrown crate
    // reaches its side at once and leaves its piece.
    EXPECT_EQ(Calls("CreateObjFallRot"), 1) << "thrown, not dropped";

    carrier->ended = 1;
    carrier->ActAttack();
    EXPECT_FALSE(carrier->Carrying());
    EXPECT_EQ(carrier->kind_flags & kAthtecaThrowing, 0);
    EXPECT_EQ(carrier->reactions->flinch[0], 1042);
    if (restore != 0) {
      EXPECT_EQ(carrier->walk_motion, carrier->run_motion) << "the other approach";
      EXPECT_EQ(carrier->enemy_flags & kEnemyRunsOnHit, 0u);
      EXPECT_EQ(carrier->action, kActionRecoil);
    } else {
      EXPECT_EQ(carrier->walk_motion, walk);
      EXPECT_EQ(carrier->action, kActionWait);
      EXPECT_EQ(carrier->enemy_flags & (kEnemyCameraLooks | kEnemyActive), 0u) << "its stream had ended";
    }
    EXPECT_EQ(carrier->attack_row, 0);
  }
}

TEST_F(EnemyKindTest, AnAthteca2WhoseItemIsTypedOutPutsItsArmsDownAndWalksOn) {
  auto* carrier = dynamic_cast<Enemy_Athteca2*>(Spawn(21));
  ASSERT_NE(carrier, nullptr);
  const int walk = carrier->walk_motion;
  carrier->TakeItem(2, 0);
  Frame();
  // The item is marked as hit by side 0 and is gone after the next frame. The carrier needs one
  // more frame, with the closing action set, to notice it and store its own walk to be resumed
  // from frame 10.
  carrier->held_item.Get()->flags |= kColliHitBySide0 | kColliHitWaits;
  Frame();
  ASSERT_EQ(carrier->held_item.Get(), nullptr);
  carrier->action = kActionClose;
  Frame();
  EXPECT_FALSE(carrier->Carrying());
  EXPECT_EQ(carrier->saved_motion, walk);
  EXPECT_EQ(carrier->saved_frame, 10);
}

TEST_F(EnemyKindTest, TheCarriersHandsTakeTheirPosesOnlyFromTheTableAndDamageShowsNoMoreThanTheFirstVariant) {
  SetMotionPartTableSource(&VariantParts<4>);
  auto* carrier = dynamic_cast<Enemy_Athteca2*>(Spawn(21));
  ASSERT_NE(carrier, nullptr);
  carrier->bone_count = kMotBoneSlotCount;
  const auto variants = [carrier] {
    return std::array<int, 2>{carrier->bone_slots[10].part_variant, carrier->bone_slots[16].part_variant};
  };
  struct Case {
    int motion;
    float frame;
    std::array<int, 2> shown;
  };
  // The same motion gives different poses at different frames: motion 1022 shows {2, 2} at 5, {3,
  // 0} at 50 and {0, 0} at 90. Motion 1132 holds no pose, so the undamaged variant 0 is shown.
  const Case cases[] = {
      {1023, 75.0f, {2, 3}}, {1022, 5.0f, {2, 2}}, {1022, 50.0f, {3, 0}},
      {1057, 200.0f, {3, 3}}, {1132, 10.0f, {0, 0}}, {1022, 90.0f, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.motion << " at " << c.frame);
    carrier->channels[0].motion = c.motion;
    carrier->channels[0].time = c.frame;
    carrier->ShowHandPoses();
    EXPECT_EQ(variants(), c.shown);
  }
  // Variants 2 and 3 are holding poses, so damage must stay below 2 * 15 or a wounded hand would
  // look as if it held something. 50 is cut to 29, while 20 is already under the limit and stays.
  carrier->part_damage[10] = 50;
  carrier->part_damage[16] = 20;
  carrier->channels[0].motion = 1132;
  carrier->ShowHandPoses();
  EXPECT_EQ(carrier->part_damage[10], 29);
  EXPECT_EQ(carrier->part_damage[16], 20);
  // Hiding sets the variant to 4, one past the four that exist. A pose from the table must not
  // overwrite that, or a lost hand would show again; the other hand still takes pose 2.
  carrier->HideSlotPart(16);
  carrier->channels[0].motion = 1058;
  carrier->ShowHandPoses();
  EXPECT_EQ(variants(), (std::array<int, 2>{2, 4})) << "a hidden hand stays hidden";
}

TEST_F(EnemyKindTest, InStoryStage3TheCarrierCannotBeLockedOnToWhileItCarriesAndKeepsTheBlockOutsideTheLiftingAreas) {
  // Set before the spawn and the pick-up, because the stage decides which reaction table the
  // carrier gets: its first death motion is 446 here, and 1035 while carrying outside stage 3.
  SetStageNumber(3);
  auto* carrier = dynamic_cast<Enemy_Athteca2*>(Spawn(21));
  ASSERT_NE(carrier, nullptr);
  carrier->TakeItem(1, 0);
  EXPECT_EQ(carrier->reactions->death[0], 446);
  Frame();
  EXPECT_EQ(carrier->not_targetable, 1);
  // Killing the item directly ends the carry without a hit or a throw. Two frames leave time for
  // the item to go and for the carrier to see that its handle is empty.
  carrier->held_item.Get()->Kill();
  Frame();
  Frame();
  EXPECT_FALSE(carrier->Carrying());
  EXPECT_EQ(carrier->reactions->death[0], 446) << "the after-carrying table";
  EXPECT_EQ(carrier->not_targetable, 1) << "area 0 of stage 3 keeps the block";
  SetStageNumber(2);
  Frame();
  EXPECT_EQ(carrier->not_targetable, 0) << "elsewhere it is lifted at once";
}

// ----- The further human-type kinds ----------------------------------------

// A placement record whose parameter block holds `mode` at offset 12 and
// `alternate` at offset 10 (the crawler's set-up).
std::vector<std::uint8_t> AcidRecord(std::int16_t alternate, std::int16_t mode) {
  // The parameter block starts after the 20-byte header, so the two words land at bytes 30 and 32,
  // inside its 24 bytes and before the behaviour stream. They are copied bytewise, as the buffer
  // promises no alignment.
  std::vector<std::uint8_t> bytes = KindRecord(9);
  std::memcpy(&bytes[20 + 10], &alternate, 2);
  std::memcpy(&bytes[20 + 12], &mode, 2);
  return bytes;
}

TEST_F(EnemyKindTest, TheFurtherKindsAreBuiltAsTheirOwnClassesWithNoStandIn) {
  struct Case {
    int sub_type;
    const char* state;
    bool (*is_class)(EneHuman*);
  };
  // The class tests are lambdas without captures, which is what lets them be stored as plain
  // function pointers. A dynamic_cast also accepts derived classes, so the name of the control
  // state is compared as well.
  const Case cases[] = {
      {0, "&Enemy_Mark::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Mark*>(e) != nullptr; }},
      {1, "&Enemy_Moliss::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Moliss*>(e) != nullptr; }},
      {5, "&Enemy_Mark::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Mark*>(e) != nullptr; }},
      {6, "&Enemy_Fredelic::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Fredelic*>(e) != nullptr; }},
      {7, "&Enemy_Fredelic::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Fredelic*>(e) != nullptr; }},
      {8, "&Enemy_July::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_July*>(e) != nullptr; }},
      {9, "&Enemy_Acid::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Acid*>(e) != nullptr; }},
      {12, "&Enemy_Mark::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Mark*>(e) != nullptr; }},
      {15, "&Enemy_Mark::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Mark*>(e) != nullptr; }},
      {22, "&Enemy_Reimond::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Reimond*>(e) != nullptr; }},
      {23, "&Enemy_Pieco::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Pieco*>(e) != nullptr; }},
      {25, "&Enemy_Huw::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Huw*>(e) != nullptr; }},
      {26, "&Enemy_Huw::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Huw*>(e) != nullptr; }},
      {32, "&Enemy_Mark::Ctrl", [](EneHuman* e) { return dynamic_cast<Enemy_Mark*>(e) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub_type);
    EneHuman* enemy = Spawn(c.sub_type);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(c.is_class(enemy));
    EXPECT_TRUE(HasState(*enemy, c.state));
    EXPECT_EQ(Calls(FindEnemyKind(static_cast<std::int8_t>(c.sub_type))->class_name), 0) << "no stand-in";
    enemy->Kill();
    Frame();
  }
  EXPECT_NE(dynamic_cast<Enemy_Reimond*>(Spawn(22))->chainsaw, nullptr) << "the chainsaw comes with it";
}

TEST_F(EnemyKindTest, AMolissThatLosesItsRightHandIsOneHandedForGood) {
  auto* moliss = dynamic_cast<Enemy_Moliss*>(Spawn(1));
  ASSERT_NE(moliss, nullptr);
  EXPECT_EQ(moliss->table(), MolissTable::kUpright);
  EXPECT_EQ(moliss->reactions->flinch[3], 1153);
  moliss->SelectAttack(0);
  EXPECT_EQ(moliss->attack_row, 0);
  // The loss is noticed inside SelectMotion, which changes the attack row together with the idle
  // and retreat motions. The second half then runs the back-off that follows an attack, a point
  // where the row and posture are chosen anew, and the one-handed choice must survive it.
  moliss->part_damage[moliss->PartSlot(kPartRightHand)] = 100;
  moliss->action = kActionApproach;
  moliss->SelectMotion({}, 100.0f);
  EXPECT_EQ(moliss->attack_row, kMolissOneHandedRow);
  EXPECT_EQ(moliss->posture_flags, kMolissOneHanded);
  EXPECT_EQ(moliss->idle_motion, 1157);
  EXPECT_EQ(moliss->retreat_motion, 1141);
  // After an attack and a posture change it stays one-handed.
  moliss->previous_action = kActionAttackEnd;
  moliss->action = kActionBackOff;
  moliss->enemy_flags |= kEnemySkipNearTest;
  moliss->SelectMotion({}, 100.0f);
  EXPECT_EQ(moliss->attack_row, kMolissOneHandedRow);
  EXPECT_EQ(moliss->posture_flags, kMolissOneHanded);
  EXPECT_EQ(moliss->table(), MolissTable::kUpright);
}

TEST_F(EnemyKindTest, AMolissPlacedWithItsLowMotionStartsLow) {
  std::vector<std::uint8_t> record = KindRecord(1);
  const std::int16_t low_start = 1148;  // the first motion, parameter block offset 0
  std::memcpy(&record[20], &low_start, 2);
  // The record is handed to the host directly because Spawn has no parameter for the first motion.
  // The list is empty of enemies at this point, so the first one of the right class found
  // afterwards is the one just made.
  host_->pending = record;
  RunTaskList(list_);
  Enemy_Moliss* moliss = nullptr;
  for (EneHuman* enemy : LiveEnemies()) moliss = moliss != nullptr ? moliss : dynamic_cast<Enemy_Moliss*>(enemy);
  ASSERT_NE(moliss, nullptr);
  EXPECT_EQ(moliss->posture_flags, kMolissLow);
  EXPECT_EQ(moliss->table(), MolissTable::kLow);
  EXPECT_EQ(moliss->reactions->flinch[0], 1156);
  EXPECT_EQ(moliss->walk_motion, 1148);
  EXPECT_EQ(moliss->idle_motion, 1152);
  EXPECT_EQ(moliss->retreat_motion, 1150);
  EXPECT_EQ(moliss->attack_wait, 0.0f);
  moliss->SelectAttack(0);
  EXPECT_EQ(moliss->attack_row, 1);
}

TEST_F(EnemyKindTest, AFredelicThrowsFromItsHandAtFrame14AndThenFightsClose) {
  EXPECT_EQ(FredelicThrowZone(355), 7);
  EXPECT_EQ(FredelicThrowZone(465), 11);
  EXPECT_EQ(FredelicThrowZone(1234), -1);
  auto* fredelic = dynamic_cast<Enemy_Fredelic*>(Spawn(6));
  ASSERT_NE(fredelic, nullptr);
  Frame();
  EXPECT_EQ(fredelic->kind_flags, kFredelicThrowArmed) << "armed to throw";
  fredelic->channels[0].motion = 356;
  fredelic->channels[0].time = 13.0f;
  // Ctrl is called by itself to test the throw frame without running the rest of the list. Motion
  // and time are written before each call because a step may change them; 13 must leave the flags
  // alone and 14 must fire.
  fredelic->Ctrl();
  EXPECT_EQ(fredelic->kind_flags, kFredelicThrowArmed) << "not before frame 14";
  fredelic->channels[0].motion = 356;  // the chase after the first step chose its own motion
  fredelic->channels[0].time = 14.0f;
  fredelic->Ctrl();
  // The whole value is compared, which also proves that the armed bit has been cleared and the
  // throw cannot happen twice.
  EXPECT_EQ(fredelic->kind_flags, kFredelicClose | kFredelicThrown);
  EXPECT_EQ(fredelic->attack_wait, 0.0f);
  fredelic->SelectAttack(0);
  EXPECT_EQ(fredelic->attack_row, 4) << "close-range rows";
}

TEST_F(EnemyKindTest, AFredelicWithin50WhenPlacedNeverUsesItsThrowingAttack) {
  auto* fredelic = dynamic_cast<Enemy_Fredelic*>(Spawn(6));
  ASSERT_NE(fredelic, nullptr);
  fredelic->kind_flags = kFredelicThrowArmed;
  // At 40, inside the limit of 50, the approach clears the armed bit and marks the throw as done
  // although nothing was thrown, so the enemy goes on as if its throw were spent. The second one,
  // at 200, keeps it open.
  fredelic->target_distance = 40.0f;
  fredelic->action = kActionApproach;
  fredelic->ActApproach();
  EXPECT_EQ(fredelic->kind_flags & kFredelicThrowArmed, 0);
  EXPECT_NE(fredelic->kind_flags & kFredelicThrown, 0);
  // Far off and not yet thrown it would close in without the base's rules.
  auto* far = dynamic_cast<Enemy_Fredelic*>(Spawn(7));
  far->target_distance = 200.0f;
  far->action = kActionApproach;
  far->ActApproach();
  EXPECT_EQ(far->kind_flags & kFredelicThrown, 0);
}

TEST_F(EnemyKindTest, AHoveringAcidDiesFromOneHitAndCarriesAShortWord) {
  host_->pending = AcidRecord(1, 2);
  RunTaskList(list_);
  Enemy_Acid* acid = nullptr;
  for (EneHuman* enemy : LiveEnemies()) acid = acid != nullptr ? acid : dynamic_cast<Enemy_Acid*>(enemy);
  ASSERT_NE(acid, nullptr);
  EXPECT_TRUE(acid->Hovering());
  EXPECT_EQ(acid->kind_flags, kAcidHovering | kAcidAlternate);
  EXPECT_EQ(acid->life(), 1);
  EXPECT_EQ(acid->walk_motion, 1279);
  EXPECT_EQ(acid->idle_motion, 1279);
  acid->SelectAttack(0);
  EXPECT_EQ(acid->attack_row, 10);
  acid->hit_value -= 1;  // any hit
  Frame();
  EXPECT_TRUE(acid->IsDead());
}

TEST_F(EnemyKindTest, TheAcidsModesAndItsDropBetweenCeilingAndFloor) {
  struct Case {
    std::int16_t alternate;
    std::int16_t mode;
    int flags;
    int first_row;
  };
  // A zero in the alternate word sets the alternate flag in mode 0, and a one leaves it clear.
  // Mode 1 sets the wall flag, and mode 2 sets hovering together with alternate even though the
  // word is one. The starting attack row follows from these flags.
  const Case cases[] = {
      {0, 0, kAcidAlternate, 0},
      {1, 0, 0, 2},
      {1, 1, kAcidWall, 6},
      {1, 2, kAcidHovering | kAcidAlternate, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::vector<EneHuman*> before = LiveEnemies();
    host_->pending = AcidRecord(c.alternate, c.mode);
    RunTaskList(list_);
    Enemy_Acid* acid = nullptr;
    for (EneHuman* enemy : LiveEnemies()) {
      if (std::find(before.begin(), before.end(), enemy) == before.end()) acid = dynamic_cast<Enemy_Acid*>(enemy);
    }
    ASSERT_NE(acid, nullptr);
    EXPECT_EQ(acid->kind_flags, c.flags);
    acid->SelectAttack(0);
    EXPECT_EQ(acid->attack_row, c.first_row);
    acid->Kill();
    Frame();
  }
  EXPECT_FLOAT_EQ(AcidDropHeight(40.0f, 0.0f, 0), 40.0f);
  // Angles are 16-bit with 0x4000 as a quarter turn. The drop goes from 40 down by half the height
  // times the sine: 40 - 20 * 1 = 20 here, and about 25.86 at 0x2000. The climb covers the other
  // half, from 20 up to 40, so the two meet in the middle.
  EXPECT_FLOAT_EQ(AcidDropHeight(40.0f, 0.0f, 0x4000), 20.0f);
  EXPECT_NEAR(AcidDropHeight(40.0f, 0.0f, 0x2000), 40.0f - 20.0f * 0.70710678f, 1e-3f);
  EXPECT_FLOAT_EQ(AcidClimbHeight(40.0f, 0.0f, 0), 20.0f);
  EXPECT_FLOAT_EQ(AcidClimbHeight(40.0f, 0.0f, 0x4000), 40.0f);
}

TEST_F(EnemyKindTest, ACeilingAcidKilledOnTheCeilingLiesDownOnceItsBodyNearsTheFloor) {
  host_->pending = AcidRecord(1, 0);
  RunTaskList(list_);
  Enemy_Acid* acid = nullptr;
  for (EneHuman* enemy : LiveEnemies()) acid = acid != nullptr ? acid : dynamic_cast<Enemy_Acid*>(enemy);
  ASSERT_NE(acid, nullptr);
  acid->floor_y = 0.0f;
  acid->position.y = 30.0f;  // on the ceiling; no model: the body is at the position
  acid->ended = 0;
  acid->DeadMotion();
  EXPECT_EQ(acid->kind_flags & kAcidLanded, 0) << "still high: the death motion runs on";
  // 4.5 is near enough to the floor to count as landed, while 30 was not. The landing puts the
  // body at floor_y exactly and sets the dead delay to 10.
  acid->position.y = 4.5f;
  acid->DeadMotion();
  EXPECT_NE(acid->kind_flags & kAcidLanded, 0);
  EXPECT_EQ(acid->position.y, 0.0f) << "put on the floor";
  EXPECT_EQ(acid->dead_delay, 10);
}

TEST_F(EnemyKindTest, APiecoReplacesItsHeldThrowableAndLeavesNoneBehind) {
  auto* pieco = dynamic_cast<Enemy_Pieco*>(Spawn(23));
  ASSERT_NE(pieco, nullptr);
  pieco->TakeItem(0, 0);
  // The handle is copied before the second TakeItem replaces held_item, as this is the only way
  // left to ask whether the first object still exists.
  const HeldThrowableHandle first = pieco->held_item;
  ASSERT_NE(first.Get(), nullptr);
  pieco->TakeItem(1, 0);
  Frame();
  EXPECT_EQ(first.Get(), nullptr) << "the old one is gone";
  const HeldThrowableHandle second = pieco->held_item;
  ASSERT_NE(second.Get(), nullptr);
  pieco->Kill();
  Frame();
  Frame();
  EXPECT_EQ(second.Get(), nullptr) << "killed with its carrier";
}

TEST_F(EnemyKindTest, AHuwWithTwoPlayersWaitsTwoSecondsBetweenAttacks) {
  struct Case {
    int playing;
    int spacing_after_one_step;
  };
  for (const Case c : {Case{2, kHuwAttackSpacing - 1}, Case{1, 0}}) {
    SCOPED_TRACE(c.playing);
    GetSideGlobals().playing_side_count = c.playing;
    auto* huw = dynamic_cast<Enemy_Huw*>(Spawn(25));
    ASSERT_NE(huw, nullptr);
    // The first ActClose takes one from the spacing with two sides playing, and clears it at once
    // with one. The loop below runs the remaining steps, so the spacing reaches 0 exactly at its
    // end and no attack may start before that.
    huw->attack_spacing = kHuwAttackSpacing;  // it has just attacked
    huw->SelectAttack(0);
    huw->target_distance = huw->reach;
    huw->action = kActionClose;
    huw->ActClose();
    EXPECT_EQ(huw->attack_spacing, c.spacing_after_one_step);
    if (c.playing == 2) {
      for (int frame = 1; frame < kHuwAttackSpacing; ++frame) {
        // The distance is put back to the reach on every step, so that the enemy stays close
        // enough to attack and the spacing is what holds it back.
        huw->target_distance = huw->reach;
        huw->ActClose();
        EXPECT_NE(huw->action, kActionAttack) << frame;
      }
      EXPECT_EQ(huw->attack_spacing, 0);
    }
    huw->Kill();
    Frame();
  }
  // The side globals are not reset by the fixture, so the player count set above would carry over
  // into later tests.
  GetSideGlobals() = SideGlobals{};
}

}  // namespace
}  // namespace kwal
