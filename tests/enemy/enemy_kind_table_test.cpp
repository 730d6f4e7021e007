/*
 * Pins the enemy lookup tables against a second copy of the expected values written out by hand. A
 * sub-type goes two ways: FindEnemyKind gives its names and death style, and MapBodyVariant turns
 * it into a body number. That body number, not the sub-type, is then the key for the skeleton, the
 * base life and the attack rows. MapBodyVariant's answer also depends on the chapter counter in
 * the global stage position, so the counter has to be set before the call.
 */
#include "enemy/enemy_kind_table.h"

#include <gtest/gtest.h>

#include <string>

#include "enemy/enemy_life.h"
#include "enemy/ene_human_tables.h"
#include "stage/event/body_variant.h"
#include "stage/event/event_script_state.h"

namespace kwal {
namespace {

// One expected row per sub-type. The two body columns differ for sub-types 2, 5 and 28 only, and
// the skeleton and life columns belong to the early body. Sub-type 5 therefore expects 360, the
// life of body 5, although from chapter 4 on it maps to body 14, whose life is 420.
struct KindCase {
  int sub_type;
  const char* class_name;
  const char* base_name;
  EnemyDeathStyle death;
  int body_early;  // chapters 1 to 3
  int body_late;   // from chapter 4 on
  int skeleton;
  int base_life;  // stage 1
};

using D = EnemyDeathStyle;

// clang-format off
constexpr KindCase kKinds[kEnemySubTypeCount] = {
    {0,  "Enemy_Mark",         "Enemy_DeadSplash",  D::kSplashLying,        0,  0,  1, 360},
    {1,  "Enemy_Moliss",       "Enemy_DeadTexChg",  D::kTextureDecay,       1,  1,  1, 340},
    {2,  "Enemy_Kageo",        "Enemy_DeadTexChg",  D::kTextureDecay,       2,  3,  1, 300},
    {3,  "Enemy_Kageo",        "Enemy_DeadTexChg",  D::kTextureDecay,       3,  3,  1, 400},
    {4,  "Enemy_Ebitan",       "Enemy_DeadEbitan",  D::kEbitanSplash,       4,  4,  1, 380},
    {5,  "Enemy_Mark",         "Enemy_DeadSplash",  D::kSplashLying,        5,  14, 1, 360},
    {6,  "Enemy_Fredelic",     "Enemy_DeadSplash",  D::kSplash,             6,  6,  1, 340},
    {7,  "Enemy_Fredelic",     "Enemy_DeadSplash",  D::kSplash,             7,  7,  1, 340},
    {8,  "Enemy_July",         "Enemy_DeadTexChg",  D::kTextureDecayLying,  8,  8,  1, 320},
    {9,  "Enemy_Acid",         "Enemy_DeadSplash",  D::kSplashAfterLanding, 9,  9,  1, 410},
    {10, "Enemy_RoganMomber",  "Enemy_DeadSplash",  D::kSplash,             10, 10, 1, 460},
    {11, "Enemy_RoganMomberA", "Enemy_RoganMomber", D::kSplash,             11, 11, 1, 1500},
    {12, "Enemy_Mark",         "Enemy_DeadSplash",  D::kSplashLying,        12, 12, 1, 320},
    {13, "Enemy_Mark",         "Enemy_DeadSplash",  D::kSplashLying,        13, 13, 1, 300},
    {14, "Enemy_Mark",         "Enemy_DeadSplash",  D::kSplashLying,        14, 14, 1, 420},
    {15, "Enemy_Mark",         "Enemy_DeadSplash",  D::kSplashLying,        15, 15, 1, 360},
    {16, "zonbiTask",          "EneHuman",          D::kPlain,              16, 16, 1, 200},
    {17, "zonbiTask",          "EneHuman",          D::kPlain,              17, 17, 1, 200},
    {18, "zonbiTask",          "EneHuman",          D::kPlain,              18, 18, 1, 200},
    {19, "zonbiTask",          "EneHuman",          D::kPlain,              19, 19, 1, 200},
    {20, "Enemy_Athteca",      "Enemy_AthtecaBase", D::kSplash,             20, 20, 0, 540},
    {21, "Enemy_Athteca2",     "Enemy_AthtecaBase", D::kSplash,             21, 21, 0, 560},
    {22, "Enemy_Reimond",      "Enemy_DeadTexChg",  D::kTextureDecay,       22, 22, 0, 1250},
    {23, "Enemy_Pieco",        "Enemy_zs_DeadCtrl", D::kFallThenDecay,      23, 23, 2, 230},
    {24, "Enemy_koEbitan",     "Enemy_DeadEbitan",  D::kFallThenEbitan,     24, 24, 2, 360},
    {25, "Enemy_Huw",          "Enemy_zs_DeadCtrl", D::kFallThenDecay,      25, 25, 2, 300},
    {26, "Enemy_Huw",          "Enemy_zs_DeadCtrl", D::kFallThenDecay,      26, 26, 2, 200},
    {27, "Enemy_Battery",      "Enemy_zs_DeadCtrl", D::kFallThenDecay,      27, 27, 2, 350},
    {28, "FatZonbiTask",       "Enemy_DeadSplash",  D::kSplash,             28, 29, 3, 680},
    {29, "FatZonbiTask",       "Enemy_DeadSplash",  D::kSplash,             29, 29, 3, 800},
    {30, "Enemy_Kein",         "Enemy_DeadTexChg",  D::kTextureDecay,       30, 30, 4, 600},
    {31, "zonbiTask",          "EneHuman",          D::kPlain,              31, 31, 1, 1},
    {32, "Enemy_Mark",         "Enemy_DeadSplash",  D::kSplashLying,        32, 32, 1, 1},
};
// clang-format on

TEST(EnemyKindTableTest, EverySubTypeMapsToItsClassBodySkeletonLifeAndDeath) {
  // The array takes its size from kEnemySubTypeCount, so a larger count needs a new row here:
  // elements without one are zero-filled, with sub-type 0 and null names.
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.sub_type);
    const std::optional<EnemyKindRow> row = FindEnemyKind(static_cast<std::int8_t>(c.sub_type));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(std::string(row->class_name), c.class_name);
    EXPECT_EQ(std::string(row->base_name), c.base_name);
    EXPECT_EQ(row->death, c.death);
    // 3 and 4 are the two sides of the chapter boundary. Sub-type 28 maps to body 28 at 3 and to
    // body 29 at 4.
    GetStagePosition().chapter_counter = 3;
    EXPECT_EQ(MapBodyVariant(c.sub_type), c.body_early);
    GetStagePosition().chapter_counter = 4;
    const int late = MapBodyVariant(c.sub_type);
    EXPECT_EQ(late, c.body_late);
    EXPECT_EQ(SkeletonTypeOf(late), SkeletonTypeOf(c.body_late));
    EXPECT_EQ(SkeletonTypeOf(c.body_early), c.skeleton);
    EXPECT_EQ(GetEnemyBody(c.body_early, 1).base_life, c.base_life);
  }
  // The stage position outlives the test, so it goes back to its defaults rather than staying at
  // chapter 4.
  GetStagePosition() = StagePosition{};
}

// A base name alone does not decide the state name: sub-types 17 and 29 have a base too, yet their
// states carry their own class name.
TEST(EnemyKindTableTest, TheStatesOfKindsThatShareABaseCarryTheBasesName) {
  EXPECT_STREQ(FindEnemyKind(20)->state_name, "&Enemy_AthtecaBase::Ctrl");
  EXPECT_STREQ(FindEnemyKind(21)->state_name, "&Enemy_AthtecaBase::Ctrl");
  EXPECT_STREQ(FindEnemyKind(11)->state_name, "&Enemy_RoganMomber::Ctrl");
  EXPECT_STREQ(FindEnemyKind(17)->state_name, "&zonbiTask::Ctrl");
  EXPECT_STREQ(FindEnemyKind(29)->state_name, "&FatZonbiTask::Ctrl");
}

TEST(EnemyKindTableTest, LivesThatDependOnTheStageAndTheOneShotBodies) {
  // Life does not simply rise with the stage. Against stage 1, body 10 drops from 460 to 420 and
  // body 22 from 1250 to 1000, while body 23 goes up from 230 to 360.
  EXPECT_EQ(GetEnemyBody(10, 4).base_life, 420);
  EXPECT_EQ(GetEnemyBody(22, 4).base_life, 1000);
  EXPECT_EQ(GetEnemyBody(23, 3).base_life, 360);
  EXPECT_EQ(GetEnemyBody(25, 5).base_life, 330);
  for (const int body : {31, 32}) {
    // Life 1 whatever the word speed, the difficulty or the sides.
    EXPECT_EQ(EnemyLifeFor(body, 1, 4, 16, true, false), 1);
    EXPECT_EQ(EnemyLifeFor(body, 1, 0, 0, false, false), 1);
  }
}

TEST(EnemyKindTableTest, ASubTypeOutsideTheTablesMapsToNothing) {
  // -1 and 33 touch the valid range of 0 to 32 from outside; -128 and 127 are the limits of the
  // signed byte the lookup takes.
  for (const int sub_type : {-1, -128, 33, 127}) {
    EXPECT_FALSE(FindEnemyKind(static_cast<std::int8_t>(sub_type)).has_value()) << sub_type;
  }
}

TEST(EnemyKindTableTest, EachBodyAttacksWithItsOwnRows) {
  // Bodies sharing the plain fighter's two rows, and a few bodies' own
  // first and last rows (count, first motion, last reach).
  const std::span<const AttackRow> plain = GetHumanBodyTables(0).attacks;
  ASSERT_EQ(plain.size(), 2u);
  for (const int body : {5, 12, 14, 15, 16, 17, 18, 19, 31, 32}) {
    // Compares addresses, not contents: these bodies must point at the very same rows, and a copy
    // with equal values would fail.
    EXPECT_EQ(GetHumanBodyTables(body).attacks.data(), plain.data()) << body;
  }
  struct Rows {
    int body;
    std::size_t count;
    int first_motion;
    float last_reach;
  };
  for (const Rows r : {Rows{13, 3, 1297, 35.7f}, Rows{2, 9, 1160, 37.0f}, Rows{3, 9, 1160, 37.0f},
                       Rows{9, 12, 1253, 13.5f}, Rows{11, 9, 1283, 35.7f}, Rows{20, 7, 966, 35.7f},
                       Rows{29, 5, 885, 1000.0f}, Rows{30, 3, 924, 27.6f}}) {
    SCOPED_TRACE(r.body);
    const std::span<const AttackRow> rows = GetHumanBodyTables(r.body).attacks;
    // Stops the test on a wrong count, since front() and back() on an empty span are undefined.
    ASSERT_EQ(rows.size(), r.count);
    EXPECT_EQ(rows.front().motion, r.first_motion);
    EXPECT_FLOAT_EQ(rows.back().reach, r.last_reach);
  }
  // The carrying kinds' throw rows: last, and never reached by distance.
  for (const int body : {21, 28, 29}) {
    const AttackRow& last = GetHumanBodyTables(body).attacks.back();
    EXPECT_FLOAT_EQ(last.reach, 1000.0f) << body;
    EXPECT_FLOAT_EQ(last.hit_frame, 1000.0f) << body;
  }
  // The value has bit 15 set, so a signed 16-bit field would read back negative and fail the
  // comparison.
  EXPECT_EQ(GetHumanBodyTables(6).attacks[0].damage_kind, 0x800C);
}

}  // namespace
}  // namespace kwal
