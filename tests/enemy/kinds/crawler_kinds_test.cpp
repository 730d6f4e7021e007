// The crawler, formation, dodging and wall-hopping kinds.
#include <gtest/gtest.h>

#include <cmath>

#include "app/motion/motion_tables.h"
#include "enemy/enemy_life.h"
#include "enemy/kinds/enemy_battery.h"
#include "enemy/kinds/enemy_crawlers.h"
#include "enemy/kinds/enemy_kind_fixture.h"
#include "enemy/kinds/enemy_ko_ebitan.h"
#include "enemy/kinds/enemy_rogan_momber.h"
#include "enemy/kinds/lower_half.h"
#include "enemy/kinds/texture_scroll.h"
#include "enemy/kinds/wall_ray.h"
#include "render3d/render_core_transforms.h"
#include "stage/aim/aim_cursors.h"

namespace kwal {
namespace {

constexpr int kKageoSubType = 2;
constexpr int kEbitanSubType = 4;
constexpr int kRoganSubType = 10;
constexpr int kRoganASubType = 11;
constexpr int kKoEbitanSubType = 24;
constexpr int kBatterySubType = 27;

// Places a 16-bit value in a spawn record whose kind-specific block starts at byte 20. The record
// is taken by value, so the caller's copy is unchanged, and it must already reach two bytes past
// the given offset.
std::vector<std::uint8_t> WithHalfWord(std::vector<std::uint8_t> record, std::size_t block_offset,
                                       std::int16_t value) {
  std::memcpy(&record[20 + block_offset], &value, 2);
  return record;
}

// A wall along x = 5 (normal toward -x) for rays that cross it.
WallRayHit WallAtXFive(const Vec3& origin, const Vec3& far_end, const ColliObjTask*) {
  // The product is positive when both ends lie on the same side of the wall, and then nothing is
  // hit. From x = 0 to x = 20 it is -5 * 15, a crossing, and t = 5 / 20 = 0.25 puts the hit a
  // quarter of the way along. An end exactly on the wall gives 0 and counts as a crossing.
  if ((origin.x - 5.0f) * (far_end.x - 5.0f) > 0.0f) return {};
  const float t = (5.0f - origin.x) / (far_end.x - origin.x);
  return {true, {5.0f, origin.y + t * (far_end.y - origin.y), origin.z + t * (far_end.z - origin.z)}, {-1, 0, 0}};
}
// Reports a hit at the ray's own start, so there is no free distance in any direction.
WallRayHit EverythingBlocked(const Vec3& origin, const Vec3&, const ColliObjTask*) { return {true, origin, {}}; }

class CrawlerKindTest : public EnemyKindTest {
 protected:
  void TearDown() override {
    // The wall ray, the part table source, the side's play state and the gun record are shared by
    // all tests, so they go back to their defaults here even when a test stops early at a failed
    // ASSERT.
    SetWallRayFunction(nullptr);
    SetMotionPartTableSource(nullptr);
    SetSidePlayState(0, 0);
    GetGunRecord(0) = GunRecord{};
    EnemyKindTest::TearDown();
  }
  // Returns the live tasks of one type in list order, so the one most recently appended is at the
  // back. Untagged nodes are skipped before the cast, which needs a live object.
  template <class T>
  std::vector<T*> TasksOf() {
    std::vector<T*> found;
    for (SYSTEM_TASK* node = list_->next; node != list_; node = node->next) {
      if (node->tag != kLiveTaskTag) continue;
      if (auto* task = dynamic_cast<T*>(ClassTaskOf(node))) found.push_back(task);
    }
    return found;
  }
};

// ----- Leg loss ---------------------------------------------------------------

TEST_F(CrawlerKindTest, LegLossNeedsBothFlagsTheHipDamagePastTheThresholdAndNoAttack) {
  struct Case {
    int sub_type;
    int hip_damage;
    int action;
    bool part_loss;
    bool loses;
  };
  // The pairs sit on either side of each threshold: more than 30 for a Kageo, more than 20 for an
  // Ebitan. The rows with 99 show that no amount of damage overrides an attack in progress or a
  // cleared part-loss flag.
  const Case cases[] = {
      {kKageoSubType, 31, kActionApproach, true, true},   {kKageoSubType, 30, kActionApproach, true, false},
      {kEbitanSubType, 21, kActionClose, true, true},     {kEbitanSubType, 20, kActionClose, true, false},
      {kKageoSubType, 99, kActionAttack, true, false},    {kEbitanSubType, 99, kActionAttackEnd, true, false},
      {kKageoSubType, 99, kActionApproach, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sub_type << " damage " << c.hip_damage << " action " << c.action);
    EneHuman* enemy = Spawn(c.sub_type);
    ASSERT_NE(enemy, nullptr);
    // Lower halves from earlier cases outlive their owners and may still be in the list, so the
    // check is on the difference and not on the total.
    const std::size_t halves = TasksOf<kageoTheLowerHalfOfTheBody>().size();
    // Above the Kageo's crawl cap of 200 and equal to what the Ebitan must keep, so one value
    // shows both the cap and its absence.
    enemy->hit_value = 500;
    enemy->hitting_side = 0;
    enemy->action = c.action;
    enemy->part_damage[enemy->PartSlot(kPartHips)] = c.hip_damage;
    if (c.part_loss) {
      enemy->enemy_flags |= kEnemyTearsParts;
    } else {
      enemy->enemy_flags &= ~kEnemyTearsParts;
    }
    enemy->HitReaction(0);
    EXPECT_EQ(TasksOf<kageoTheLowerHalfOfTheBody>().size(), halves + (c.loses ? 1 : 0));
    const bool kageo = c.sub_type == kKageoSubType;
    const bool crawling = kageo ? static_cast<Enemy_Kageo*>(enemy)->Crawling()
                                : static_cast<Enemy_Ebitan*>(enemy)->Crawling();
    EXPECT_EQ(crawling, c.loses);
    if (c.loses) {
      // The loss picks one of two variants, and r recovers which. It ties the three motions
      // together: a Kageo with r = 1 restores to 1184, falls with 1188, and its lower half plays
      // 1186.
      const int r = enemy->restore_motion - (kageo ? 1183 : 1216);
      ASSERT_TRUE(r == 0 || r == 1) << enemy->restore_motion;
      EXPECT_EQ(enemy->Motion(), (kageo ? 1187 : 1220) + r) << "the fall of the same variant";
      EXPECT_EQ(enemy->action, kActionDecide);
      EXPECT_NE(enemy->enemy_flags & kEnemyRestorePending, 0u) << "the follow-up waits for the fall's end";
      EXPECT_EQ(enemy->reactions, &GetCrawlTable(kageo ? CrawlTable::kKageo : CrawlTable::kEbitan));
      EXPECT_EQ(enemy->life(), kageo ? kKageoCrawlLifeCap : 500) << "a Kageo keeps at most 200";
      // The half made by this hit is the newest, so it is taken from the back of the list.
      const kageoTheLowerHalfOfTheBody* half = TasksOf<kageoTheLowerHalfOfTheBody>().back();
      EXPECT_EQ(half->channels[0].motion, (kageo ? 1185 : 1218) + r);
      EXPECT_EQ(half->ebitan, !kageo);
    }
    enemy->Kill();
    Frames(2);
  }
}

TEST_F(CrawlerKindTest, ALegLossRefusedDuringAnAttackHappensAtTheNextReactionAfterIt) {
  auto* kageo = static_cast<Enemy_Kageo*>(Spawn(kKageoSubType));
  kageo->hitting_side = 0;
  kageo->enemy_flags |= kEnemyTearsParts;
  // Already past the threshold of 30, so the attack is the one thing holding the loss back.
  kageo->part_damage[kageo->PartSlot(kPartHips)] = 45;
  kageo->action = kActionAttack;
  kageo->HitReaction(0);
  EXPECT_FALSE(kageo->Crawling());
  // The damage refused before is still there, and the total of 60 is what the next reaction
  // compares.
  kageo->part_damage[kageo->PartSlot(kPartHips)] += 15;
  kageo->action = kActionBackOff;
  kageo->HitReaction(0);
  EXPECT_TRUE(kageo->Crawling());
  // Once crawling, the Kageo no longer reports a leg loss to come, so further hip damage cannot
  // tear it again.
  EXPECT_FALSE(HasLegLoss(*kageo)) << "the legs go once";
}

TEST_F(CrawlerKindTest, AKageoPlacedCrawlingCrawlsWithItsOwnLifeLegsHiddenAndNoLegLoss) {
  // Set before the spawn, because a Kageo placed crawling hides its legs while it is being set up
  // and needs the part variants for that.
  SetMotionPartTableSource(&VariantParts<3>);
  // The first half word of the block carries a motion, and 1189 is a crawling one, which is what
  // makes this Kageo start on the ground.
  auto* crawler = static_cast<Enemy_Kageo*>(SpawnRecord(WithHalfWord(KindRecord(kKageoSubType), 0, 1189)));
  ASSERT_NE(crawler, nullptr);
  EXPECT_TRUE(crawler->Crawling());
  EXPECT_FALSE(HasLegLoss(*crawler));
  // Its life comes from the crawler's base of 240 and the two life terms, with a floor of 30, and
  // not from the cap used when legs are lost.
  EXPECT_EQ(crawler->life(), std::max(30, 240 + LifeTerms(1) + LifeTerms(2)));
  // The idle motion follows the body serial, odd for 1189 and even for 1190, whatever motion the
  // record asked for.
  EXPECT_EQ(crawler->idle_motion, crawler->body_serial % 2 != 0 ? 1189 : 1190);
  EXPECT_EQ(crawler->walk_motion, 1191);
  EXPECT_EQ(crawler->retreat_motion, 1169);
  EXPECT_EQ(crawler->reactions, &GetCrawlTable(CrawlTable::kKageo));
  for (int slot = kFirstLegSlot; slot <= kLastLegSlot; ++slot) EXPECT_EQ(crawler->bone_slots[slot].part_variant, 3);
  EXPECT_EQ(crawler->bone_slots[kHipSlot].part_variant, 1) << "the hips at their stump";
  crawler->hitting_side = 0;
  // Far past the threshold of 30, so if the leg loss were still open, this hit would leave a lower
  // half behind.
  crawler->part_damage[crawler->PartSlot(kPartHips)] = 200;
  crawler->HitReaction(0);
  EXPECT_TRUE(TasksOf<kageoTheLowerHalfOfTheBody>().empty());

  auto* upright = static_cast<Enemy_Kageo*>(Spawn(kKageoSubType));
  EXPECT_FALSE(upright->Crawling());
  EXPECT_TRUE(HasLegLoss(*upright));
}

TEST_F(CrawlerKindTest, TheLowerHalfSplitsAfterItsDelayAndAKageosLegsDecayOverTheirLastFrames) {
  SetMotionPartTableSource(&VariantParts<3>);
  for (const int sub_type : {kKageoSubType, kEbitanSubType}) {
    SCOPED_TRACE(sub_type);
    EneHuman* enemy = Spawn(sub_type);
    enemy->hitting_side = 0;
    enemy->enemy_flags |= kEnemyTearsParts;
    enemy->part_damage[enemy->PartSlot(kPartHips)] = 60;
    enemy->HitReaction(0);
    ASSERT_EQ(TasksOf<kageoTheLowerHalfOfTheBody>().size(), 1u);
    kageoTheLowerHalfOfTheBody* half = TasksOf<kageoTheLowerHalfOfTheBody>().back();
    const int length = GetMotionInfo(half->channels[0].motion).length;
    ASSERT_GT(length, 48) << "the motion tables know the collapse";
    // Stops one frame short of the delay, so the single Frame after the loop is the one in which
    // the split must happen.
    for (int frame = 1; frame < kLowerHalfSplitDelay; ++frame) {
      Frame();
      EXPECT_FALSE(half->Split());
    }
    EXPECT_EQ(enemy->bone_slots[kFirstLegSlot].part_variant, 0) << "the owner keeps its legs until the split";
    Frame();
    ASSERT_TRUE(half->Split());
    EXPECT_EQ(enemy->bone_slots[kFirstLegSlot].part_variant, 3) << "the owner's legs hidden at the split";
    EXPECT_EQ(half->bone_slots[1].part_variant, 3) << "the lower half hides the upper body";
    EXPECT_EQ(half->bone_slots[kHipSlot].part_variant, 2);
    // Drops the effects recorded up to the split, so that those seen in the loop belong to the
    // collapse.
    effects_.Take();
    int decay_from = -1;
    int ebitan_effect_at = -1;
    int frames = 0;
    const auto alive = [&] { return !TasksOf<kageoTheLowerHalfOfTheBody>().empty(); };
    while (alive() && frames < length + 10) {
      Frame();
      ++frames;
      // Once the task has gone, half points at nothing usable, so the loop leaves before reading
      // it.
      if (!alive()) break;
      // Keeps the first frame of the decay. It stays at -1 if none begins, which is what the
      // Ebitan branch expects.
      if (decay_from < 0 && half->decay_started) decay_from = frames;
      for (const auto& effect : effects_.Take()) {
        if (effect.effect == 78) ebitan_effect_at = frames;
      }
    }
    EXPECT_FALSE(alive()) << "it goes when its motion ends";
    // The frames are counted from the split and still come to the full motion length, so the
    // collapse does not use up its time during the delay.
    EXPECT_NEAR(frames, length, 2);
    if (sub_type == kKageoSubType) {
      EXPECT_NEAR(decay_from, length - 48, 1) << "the decay covers the last 48 frames";
    } else {
      EXPECT_EQ(decay_from, -1);
      // The Ebitan's half does not decay: about five frames before its motion ends it makes an
      // effect instead.
      EXPECT_NEAR(ebitan_effect_at, length - 5, 1);
    }
    enemy->Kill();
    Frames(2);
  }
}

// ----- The koEbitan chain -----------------------------------------------------

class KoEbitanTest : public CrawlerKindTest {
 protected:
  // The group goes in through the record itself and the requested position through the half word
  // at offset 10 of the kind's block.
  Enemy_koEbitan* Member(int group, int position) {
    return static_cast<Enemy_koEbitan*>(
        SpawnRecord(WithHalfWord(KindRecord(kKoEbitanSubType, {47, 0, -1}, -60.0f, static_cast<std::int16_t>(group)),
                                 10, static_cast<std::int16_t>(position))));
  }
  // Follows the next links from the head, so an empty group gives an empty vector.
  static std::vector<Enemy_koEbitan*> Chain(int group) {
    std::vector<Enemy_koEbitan*> chain;
    for (Enemy_koEbitan* m = GetKoEbitanHead(group); m != nullptr; m = m->next) chain.push_back(m);
    return chain;
  }
};

TEST_F(KoEbitanTest, MembersJoinByTheirRequestedPositions) {
  struct Case {
    std::vector<int> requests;
    std::vector<int> order;  // spawn indexes, head first
  };
  // Requests are given in spawn order and the expected chain as indexes into it. For 0, 1, 1 the
  // third member asks for the place the second holds and is linked in front of it, so the chain
  // reads 0, 2, 1.
  const Case cases[] = {
      {{3}, {0}},                // the first becomes the head whatever it asks
      {{0, 1, 2}, {0, 1, 2}},
      {{0, 0}, {1, 0}},          // equal positions link in front
      {{0, 1, 1}, {0, 2, 1}},
      {{0, 5}, {0, 1}},          // past the chain's end: appended
  };
  for (const Case& c : cases) {
    std::vector<Enemy_koEbitan*> made;
    for (const int request : c.requests) made.push_back(Member(0, request));
    std::vector<Enemy_koEbitan*> expected;
    for (const int index : c.order) expected.push_back(made[static_cast<std::size_t>(index)]);
    EXPECT_EQ(Chain(0), expected);
    // All cases use group 0, so its members must be unlinked before the next case, whose first
    // member is expected to become the head.
    for (Enemy_koEbitan* member : made) member->Kill();
    Frames(2);
    EXPECT_EQ(GetKoEbitanHead(0), nullptr) << "destruction unlinks";
  }
}

TEST_F(KoEbitanTest, DeathUnlinksAndLaterMembersMoveUpOnTheNextFrame) {
  Enemy_koEbitan* a = Member(1, 0);
  Enemy_koEbitan* b = Member(1, 1);
  Enemy_koEbitan* c = Member(1, 2);
  Frame();
  EXPECT_EQ(c->chain_position, 2);
  b->hit_value = 0;
  // One frame lets the dead member leave the chain and the next lets the one behind it notice, so
  // c goes from position 2 to 1.
  Frames(2);
  EXPECT_EQ(Chain(1), (std::vector<Enemy_koEbitan*>{a, c}));
  EXPECT_EQ(c->chain_position, 1);
}

TEST_F(KoEbitanTest, TheMemberAtPositionOneTakesTheLeadAfterItsAttack) {
  Enemy_koEbitan* leader = Member(2, 0);
  Enemy_koEbitan* second = Member(2, 1);
  Enemy_koEbitan* third = Member(2, 2);
  Frame();
  second->action = kActionAttackEnd;
  // Marks the motion as finished, which the end of the attack waits for before the chain is
  // changed.
  second->ended = 1;
  second->ActAttackEnd();
  EXPECT_EQ(second->action, kActionRecoil);
  // The second member is taken out and put at the head, while the others keep their order behind
  // it.
  EXPECT_EQ(Chain(2), (std::vector<Enemy_koEbitan*>{second, leader, third}));
  EXPECT_EQ(leader->IndexInChain(), 1) << "the old leader follows";
}

TEST_F(KoEbitanTest, AGroupOutsideTheTableFightsAloneAndTheControllerClearsTheHeads) {
  // Group 7 lies outside the table, so the member is kept with group -1 and counts as a group of
  // one.
  Enemy_koEbitan* stray = Member(7, 0);
  ASSERT_NE(stray, nullptr);
  EXPECT_EQ(stray->group, -1);
  EXPECT_EQ(stray->GroupSize(), 1);
  for (int group = 0; group < kKoEbitanGroups; ++group) EXPECT_EQ(GetKoEbitanHead(group), nullptr);
  // A group of -1 in the record is taken too, and the head of group 3 below is set without being
  // disturbed by it.
  Member(-1, 0);
  Member(3, 0);
  EXPECT_NE(GetKoEbitanHead(3), nullptr);
  // The member of group 3 is still alive here, so it is the new controller that empties the head
  // and not a death.
  CreateEnemyCtrlMaster(list_);
  EXPECT_EQ(GetKoEbitanHead(3), nullptr) << "a new stage's controller starts with no groups";
}

// The member behind the leader closes in past the leader, and a leader
// holding the line has the member behind it there: each leaves that one
// out of its reach test; a member further back leaves out only itself.
TEST_F(KoEbitanTest, ClosingInLeavesTheChainsOwnMemberOutOfTheReachTest) {
  Enemy_koEbitan* leader = Member(4, 0);
  Enemy_koEbitan* second = Member(4, 1);
  Member(4, 2);
  Frame();
  // These three fields are set by hand so that the approach ends at once and turns into closing
  // in, the step that chooses whom to leave out.
  second->enemy_flags |= kEnemyActive;
  second->rank = 0;
  second->target_distance = 0.0f;
  second->ActApproach();
  ASSERT_EQ(second->action, kActionClose);
  EXPECT_EQ(second->reach_test_excluded.Get(), leader);

  // The leader goes through the same call with the same setup but ends in the holding action,
  // where the one left out is the member behind it.
  leader->enemy_flags |= kEnemyActive;
  leader->rank = 0;
  leader->target_distance = -1000.0f;  // well inside any row's range less the spacing
  leader->ActApproach();
  ASSERT_EQ(leader->action, kActionSpecial);
  EXPECT_EQ(leader->reach_test_excluded.Get(), second);
  second->Kill();
  Frames(2);
  EXPECT_EQ(leader->reach_test_excluded.Get(), nullptr) << "a weak handle: the reach test falls back to itself";
}

// Both Ebitan kinds scroll their skin: the scroll grows each frame, and
// their draws slide the third texture stage (their ooze layer) by it and
// put it back after; the first stage, their skin, stays still.
TEST_F(CrawlerKindTest, TheEbitansScrollTheirTextureForTheirOwnDrawOnly) {
  for (const int sub_type : {kEbitanSubType, kKoEbitanSubType}) {
    SCOPED_TRACE(sub_type);
    EneHuman* enemy = Spawn(sub_type);
    ASSERT_NE(enemy, nullptr);
    // The two kinds keep the scroll in members of their own, so the helper tries one type and then
    // the other. The second cast is used unchecked, as these are the two kinds spawned here.
    const auto scroll_of = [&] {
      if (auto* ebitan = dynamic_cast<Enemy_Ebitan*>(enemy)) return ebitan->texture_scroll;
      return dynamic_cast<Enemy_koEbitan*>(enemy)->texture_scroll;
    };
    const float before = scroll_of();
    Frames(10);
    EXPECT_NEAR(scroll_of() - before, 10 * kTextureScrollStep, 1e-5f);
    enemy->Kill();
    Frames(2);
  }
  const auto stage = [](uint32_t i) { return KzGetTextureMatrix(TextureMatrixSet::kCoordTransform, i); };
  {
    // The slide lasts as long as this object does: it is checked inside the braces, and the
    // closing brace puts the matrix back before the checks that follow.
    const ScopedTextureScroll scroll(1.25f);
    // Two-component coordinates are padded with 1: the slide sits in row 2.
    EXPECT_FLOAT_EQ(stage(2).m[2][1], 1.25f);
    EXPECT_FLOAT_EQ(stage(2).m[2][0], 0.0f);
    EXPECT_FLOAT_EQ(stage(0).m[2][1], 0.0f);
  }
  EXPECT_FLOAT_EQ(stage(2).m[2][1], 0.0f);
  // The diagonal is checked as well, so that a row left all zero could not pass as restored.
  EXPECT_FLOAT_EQ(stage(2).m[2][2], 1.0f);
}

// ----- Dodging ------------------------------------------------------------------

TEST_F(CrawlerKindTest, PickDodgeSideTurnsAwayByAngleOrTakesAFreeSide) {
  struct Case {
    int yaw;  // the enemy's, the camera's being 0
    WallRayFunction walls;
    int sides;  // the side bits it may end with
  };
  // With every ray blocked, the first two rows still get a side, so an enemy turned far enough
  // takes it from the angle without needing free space. Facing straight on, the walls decide: none
  // free gives no side, one free gives that one, and both free may give either.
  const Case cases[] = {
      {-0x3000, EverythingBlocked, kDodgeSide2},
      {0x3000, EverythingBlocked, kDodgeSide1},
      {0, EverythingBlocked, 0},
      {0, WallAtXFive, kDodgeSide2},  // side 1 (yaw + a quarter) runs into the wall
      {0, nullptr, kDodgeSide1 | kDodgeSide2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " sides " << c.sides);
    SetWallRayFunction(c.walls);
    auto* rogan = static_cast<Enemy_RoganMomber*>(Spawn(kRoganSubType));
    rogan->position = {0, 0, -60};
    rogan->angle_y = c.yaw;
    // Cleared after the spawn so that the bits read below come from PickDodgeSide alone.
    rogan->kind_flags = 0;
    rogan->PickDodgeSide();
    if (c.sides == 0) {
      EXPECT_EQ(rogan->kind_flags & kDodgeSides, 0);
      EXPECT_EQ(rogan->afterimage_frames, 0) << "nothing changes";
    } else {
      EXPECT_NE(rogan->kind_flags & c.sides, 0);
      // Masks out the permitted sides and looks at what is left of the side bits. With side 2
      // permitted, side 1 must be clear; with both permitted nothing is left to test.
      EXPECT_EQ(rogan->kind_flags & ~c.sides & kDodgeSides, 0);
      EXPECT_EQ(rogan->afterimage_frames, 16);
    }
    rogan->Kill();
    Frames(2);
  }
}

TEST_F(CrawlerKindTest, AnAimedAtRoganMomberStopsInActionNineEvenWithBothSidesBlocked) {
  SetWallRayFunction(EverythingBlocked);
  SetSidePlayState(0, 5);
  auto* rogan = static_cast<Enemy_RoganMomber*>(Spawn(kRoganSubType));
  rogan->position = {0, 0, -60};
  rogan->angle_y = 0;
  rogan->action = kActionApproach;
  rogan->target_distance = 60.0f;
  ASSERT_TRUE(rogan->CanDodge()) << "the aim runs through it";
  // No side can be picked here, yet the action still changes. The approach is stored in
  // saved_action, and Dodging stays false because no side bit was set.
  rogan->ActApproach();
  EXPECT_EQ(rogan->action, kActionSpecial);
  EXPECT_EQ(rogan->saved_action, kActionApproach);
  EXPECT_FALSE(rogan->Dodging());
  // No frame has run since the change, so the previous action is supplied by hand before the
  // motion is chosen.
  rogan->previous_action = kActionApproach;
  rogan->SelectMotion({}, 60.0f);
  EXPECT_EQ(rogan->Motion(), 1290) << "the stop motion";
  // Moves the aim away while the enemy stays put, so the same check now fails on the aim alone.
  GetGunRecord(0).x = 200.0f;
  EXPECT_FALSE(rogan->CanDodge()) << "aimed well to the side";
}

TEST_F(CrawlerKindTest, TheRoganMomberAChangesOnePhasePerFrameAndCannotDieInTheMiddlePhases) {
  auto* boss = static_cast<Enemy_RoganMomberA*>(Spawn(kRoganASubType));
  ASSERT_NE(boss, nullptr);
  const int terms = LifeTerms(1) + LifeTerms(2);
  // The sum is held to 32767, the largest signed 16-bit value, however large the stage's terms
  // are.
  EXPECT_EQ(boss->initial_life, std::min(32767, 5000 + terms));
  EXPECT_EQ(boss->enemy_flags & kEnemyTearsParts, 0u);
  // From phase 0, whatever its first frame did with this stage's terms.
  boss->phase = 0;
  boss->enemy_flags &= ~kEnemyImmortal;
  // A check that went on while the life was under the next threshold would reach phase 2 here, so
  // the expected 1 shows that it stops after one step.
  boss->hit_value = 3000;  // below two thresholds at once
  boss->CheckPhase();
  EXPECT_EQ(boss->phase, 1) << "one phase per frame";
  EXPECT_EQ(boss->action, kActionSpecial);
  EXPECT_EQ(boss->enemy_flags & kEnemyCollidable, 0u);
  // Walks the phases from 1 to 5. Each step refills the life from the row of the phase being left,
  // plus the same terms as at the start, and takes the next speed from that row too.
  for (int leaving = 1; leaving < 5; ++leaving) {
    SCOPED_TRACE(leaving);
    boss->hit_value = 1;  // a completed word, held by the cannot-die flag
    boss->CheckPhase();
    EXPECT_EQ(boss->phase, leaving + 1);
    EXPECT_EQ(boss->life(), GetRoganPhase(leaving).threshold + terms) << "refilled";
    EXPECT_FLOAT_EQ(boss->speed_factor, GetRoganPhase(leaving).next_speed);
    // The flag holds for phases 2 to 4. Leaving phase 4 gives 5, where it must be off, or the boss
    // could not be beaten.
    EXPECT_EQ((boss->enemy_flags & kEnemyImmortal) != 0, leaving + 1 <= 4);
  }
  boss->hit_value = 1;
  boss->CheckPhase();
  EXPECT_EQ(boss->phase, 5) << "the last phase never ends";
}

TEST_F(CrawlerKindTest, TheShedBodyDecaysForEightyFramesOrGoesAtOnceWithItsOwner) {
  for (const bool owner_dies : {false, true}) {
    SCOPED_TRACE(owner_dies);
    auto* boss = static_cast<Enemy_RoganMomberA*>(Spawn(kRoganASubType));
    boss->phase = 1;
    const int right_hand = boss->PartSlot(kPartRightHand);
    // Gives the hand damage and a hit mark first, so that the reset done by the shedding can be
    // seen.
    boss->part_damage[right_hand] = 40;
    // The marks are a 64-bit mask with one bit for each slot, so the 1 is widened before it is
    // shifted.
    boss->hit_marks |= std::uint64_t{1} << right_hand;
    boss->ShedBody();
    ASSERT_EQ(TasksOf<moemoeBodyTask>().size(), 1u);
    EXPECT_EQ(boss->part_damage[boss->PartSlot(kPartFace)], 14);
    EXPECT_EQ(boss->part_damage[right_hand], 0) << "the hands are reset";
    EXPECT_EQ(boss->hit_marks & (std::uint64_t{1} << right_hand), 0u);
    EXPECT_EQ(boss->bone_slots[boss->PartSlot(kPartLeftHand)].part_variant, 2);
    int frames = 0;
    if (owner_dies) {
      boss->Kill();
      Frame();
      frames = 1;
    } else {
      // Parks the owner in a wait of 1000 frames, far past the loop's bound of 200, so that it
      // does not start something else while the body decays.
      boss->action = kActionWait;
      boss->wait_counter = 1000;
      while (!TasksOf<moemoeBodyTask>().empty() && frames < 200) {
        Frame();
        ++frames;
      }
    }
    EXPECT_TRUE(TasksOf<moemoeBodyTask>().empty());
    EXPECT_EQ(frames, owner_dies ? 1 : kShedBodyFrames);
    if (!owner_dies) boss->Kill();
    Frames(2);
  }
}

// ----- The Battery -------------------------------------------------------------------

TEST_F(CrawlerKindTest, ABatteryInWallModeHopsOntoTheWallFirstOrFullySidewaysWithoutOne) {
  struct Case {
    WallRayFunction walls;
    bool side_bit;
    float sideways;  // the hop's x before the yaw turn (yaw 0)
  };
  // With no wall the hop goes the full distance to the side the bit names. With the wall at x = 5
  // it stops 4.24 short of it, so x is 5 - 4.24 = 0.76.
  const Case cases[] = {
      {nullptr, true, kBatteryHopSide},
      {nullptr, false, -kBatteryHopSide},
      {WallAtXFive, true, 5.0f - 4.24f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.side_bit << " " << c.sideways);
    SetWallRayFunction(c.walls);
    auto* battery = static_cast<Enemy_Battery*>(
        SpawnRecord(WithHalfWord(KindRecord(kBatterySubType), 10, 1)));
    ASSERT_NE(battery, nullptr);
    ASSERT_TRUE(battery->InWallMode()) << "placed with the wall flag";
    // Replaces the flags the spawn left, so each case begins in wall mode with a known side.
    battery->kind_flags = kBatteryWallMode | (c.side_bit ? kBatterySide : 0);
    battery->position = {0, 0, -60};
    battery->angle_y = 0;
    battery->hop_counter = 0;
    battery->action = kActionApproach;
    battery->target_distance = 100.0f;
    // The hop is built in two steps: the approach works out the displacement and the action to
    // return to, then SelectMotion picks the motion and turns wall mode into clinging.
    battery->ActApproach();
    EXPECT_EQ(battery->action, kActionSpecial);
    EXPECT_EQ(battery->next_action, kActionApproach);
    EXPECT_NEAR(battery->hop_displacement.x, c.sideways, 1e-3f);
    EXPECT_NEAR(battery->hop_displacement.z, 20.0f, 1e-3f);
    battery->previous_action = kActionApproach;
    battery->SelectMotion({}, 100.0f);
    EXPECT_TRUE(battery->Clinging()) << "bit 1 becomes bit 2";
    EXPECT_EQ(battery->kind_flags & kBatteryWallMode, 0);
    // The motion goes by the side held before the hop, 1382 with the bit and 1381 without. The bit
    // is flipped in the same call, so a test of it afterwards gives the opposite.
    EXPECT_EQ(battery->Motion(), c.side_bit ? 1382 : 1381);
    EXPECT_EQ((battery->kind_flags & kBatterySide) != 0, !c.side_bit) << "each hop flips the side";
    EXPECT_EQ(battery->reactions, &BatteryClingingTable()) << "it clings with the wall's table";
    battery->Kill();
    Frames(2);
  }
}

TEST_F(CrawlerKindTest, ABatteryFallingOffTheWallTakesItsBodysTableBack) {
  auto* battery = static_cast<Enemy_Battery*>(SpawnRecord(WithHalfWord(KindRecord(kBatterySubType), 10, 1)));
  ASSERT_NE(battery, nullptr);
  EXPECT_EQ(battery->reactions, &BatteryClingingTable()) << "its first hop takes it onto a wall";
  const ReactionTable* own = GetHumanBodyTables(kBatterySubType).reactions;
  // If the two tables were the same one, the check after the fall would pass without anything
  // being taken back.
  ASSERT_NE(own, &BatteryClingingTable());
  battery->kind_flags = kBatteryClinging;
  battery->reactions = &BatteryClingingTable();
  battery->action = battery->previous_action = kActionRecoil;
  // This call comes before ended is set and must leave the battery on the wall, so the change can
  // be pinned to the end of the recoil.
  battery->ActRecoil();
  EXPECT_TRUE(battery->Clinging()) << "not before the recoil has ended";
  battery->ended = 1;
  battery->ActRecoil();
  // Letting go reverses what the hop did: clinging is dropped, wall mode returns, and the body's
  // own reaction table replaces the wall's.
  EXPECT_FALSE(battery->Clinging());
  EXPECT_NE(battery->kind_flags & kBatteryWallMode, 0) << "the next hop goes onto a wall again";
  EXPECT_EQ(battery->reactions, own);
  EXPECT_EQ(battery->action, kActionBackOff);
}

TEST_F(CrawlerKindTest, TheLeapFromTheWallEndsNineteenShortOfTheTargetSidePoint) {
  auto* battery = static_cast<Enemy_Battery*>(SpawnRecord(WithHalfWord(KindRecord(kBatterySubType), 10, 1)));
  battery->kind_flags = kBatteryClinging;
  battery->position = {10, 16, -40};
  battery->angle_y = 0;
  battery->target_side = 0;
  battery->SelectAttack(0);
  battery->action = kActionAttack;
  battery->hit_frame = 60.0f;
  // Taken from the starting place, before the loop begins to move the battery.
  const Vec3 end = battery->LeapEnd();
  // Sets the motion time by hand and runs the attack step for each frame from 0 to 41. By then the
  // battery must have landed, well ahead of the hit frame of 60.
  for (int frame = 0; frame <= 41; ++frame) {
    battery->channels[0].time = static_cast<float>(frame);
    battery->ActAttack();
  }
  EXPECT_NEAR(battery->position.x, end.x, 1e-3f);
  EXPECT_NEAR(battery->position.z, end.z, 1e-3f);
  // The target point is the origin here (no chase has run).
  const float kick = GetSideKickback(0);
  // The end lies kBatteryLeapShort from the target along one direction and twice the kickback
  // across it. The distance is taken as the long side of that right triangle, so the check does
  // not depend on which way the battery faces.
  EXPECT_NEAR(std::hypot(end.x, end.z), std::hypot(2.0f * kick, kBatteryLeapShort), 1e-3f);
}

}  // namespace
}  // namespace kwal
