/*
 * Answers two lookups about human-type enemies: from a placement's sub-type to the row that
 * describes its class and death, and from a body id to its skeleton type. The rows sit in a
 * constant table indexed directly by sub-type, so a row's position is its key. The two lookups
 * share no data, and neither changes any state, so they can be called in any order.
 */
#include "enemy/enemy_kind_table.h"

namespace kwal {
namespace {

// Rows carry bare pointers to their names. These arrays last as long as the program, so a copied
// row stays valid wherever it is kept.
constexpr const char kHuman[] = "EneHuman";
constexpr const char kSplash[] = "Enemy_DeadSplash";
constexpr const char kTexChg[] = "Enemy_DeadTexChg";
constexpr const char kEbitan[] = "Enemy_DeadEbitan";
constexpr const char kFall[] = "Enemy_zs_DeadCtrl";

using K = EnemyKindClass;
using D = EnemyDeathStyle;

// Rows that serve several sub-types are written once here and repeated by name in the table, so a
// change to `kMark` reaches sub-types 0, 5, 12 to 15 and 32 together.
constexpr EnemyKindRow kZonbi{K::kZonbi, "zonbiTask", kHuman, "&zonbiTask::Ctrl", D::kPlain};
constexpr EnemyKindRow kMark{K::kMark, "Enemy_Mark", kSplash, "&Enemy_Mark::Ctrl", D::kSplashLying};
constexpr EnemyKindRow kKageo{K::kKageo, "Enemy_Kageo", kTexChg, "&Enemy_Kageo::Ctrl", D::kTextureDecay};
constexpr EnemyKindRow kFredelic{K::kFredelic, "Enemy_Fredelic", kSplash, "&Enemy_Fredelic::Ctrl",
                                 D::kSplash};
constexpr EnemyKindRow kHuw{K::kHuw, "Enemy_Huw", kFall, "&Enemy_Huw::Ctrl", D::kFallThenDecay};
constexpr EnemyKindRow kFat{K::kFatZonbi, "FatZonbiTask", kSplash, "&FatZonbiTask::Ctrl", D::kSplash};

// The trailing numbers are only comments; the position decides. A row inserted or removed in the
// middle shifts every later sub-type to another class. One row too many fails to compile, but one
// too few does not: the last sub-type would get a zeroed row, which reads as `kZonbi` with null
// names and the plain death.
constexpr EnemyKindRow kRows[kEnemySubTypeCount] = {
    kMark,                                                                                    // 0
    {K::kMoliss, "Enemy_Moliss", kTexChg, "&Enemy_Moliss::Ctrl", D::kTextureDecay},           // 1
    kKageo,                                                                                   // 2
    kKageo,                                                                                   // 3
    {K::kEbitan, "Enemy_Ebitan", kEbitan, "&Enemy_Ebitan::Ctrl", D::kEbitanSplash},           // 4
    kMark,                                                                                    // 5
    kFredelic,                                                                                // 6
    kFredelic,                                                                                // 7
    {K::kJuly, "Enemy_July", kTexChg, "&Enemy_July::Ctrl", D::kTextureDecayLying},            // 8
    {K::kAcid, "Enemy_Acid", kSplash, "&Enemy_Acid::Ctrl", D::kSplashAfterLanding},           // 9
    {K::kRoganMomber, "Enemy_RoganMomber", kSplash, "&Enemy_RoganMomber::Ctrl", D::kSplash},  // 10
    {K::kRoganMomberA, "Enemy_RoganMomberA", "Enemy_RoganMomber", "&Enemy_RoganMomber::Ctrl",
     D::kSplash},                                                                                   // 11
    kMark,                                                                                          // 12
    kMark,                                                                                          // 13
    kMark,                                                                                          // 14
    kMark,                                                                                          // 15
    kZonbi,                                                                                         // 16
    kZonbi,                                                                                         // 17
    kZonbi,                                                                                         // 18
    kZonbi,                                                                                         // 19
    {K::kAthteca, "Enemy_Athteca", "Enemy_AthtecaBase", "&Enemy_AthtecaBase::Ctrl", D::kSplash},    // 20
    {K::kAthteca2, "Enemy_Athteca2", "Enemy_AthtecaBase", "&Enemy_AthtecaBase::Ctrl", D::kSplash},  // 21
    {K::kReimond, "Enemy_Reimond", kTexChg, "&Enemy_Reimond::Ctrl", D::kTextureDecay},              // 22
    {K::kPieco, "Enemy_Pieco", kFall, "&Enemy_Pieco::Ctrl", D::kFallThenDecay},                     // 23
    {K::kKoEbitan, "Enemy_koEbitan", kEbitan, "&Enemy_koEbitan::Ctrl", D::kFallThenEbitan},         // 24
    kHuw,                                                                                           // 25
    kHuw,                                                                                           // 26
    {K::kBattery, "Enemy_Battery", kFall, "&Enemy_Battery::Ctrl", D::kFallThenDecay},               // 27
    kFat,                                                                                           // 28
    kFat,                                                                                           // 29
    {K::kKein, "Enemy_Kein", kTexChg, "&Enemy_Kein::Ctrl", D::kTextureDecay},                       // 30
    kZonbi,                                                                                         // 31
    kMark,                                                                                          // 32
};

}  // namespace

std::optional<EnemyKindRow> FindEnemyKind(std::int8_t sub_type) {
  // The sub-type is signed, so a record byte of 0xFF arrives as -1 and is refused by the first
  // test; 33 to 127 are refused by the second. Both must come before the index below. Callers have
  // to handle the empty result.
  if (sub_type < 0 || sub_type >= kEnemySubTypeCount) return std::nullopt;
  // Returned by value, so callers hold their own copy and cannot alter the table.
  return kRows[sub_type];
}

// There is no range check: a body that no test names gets type 1, negative ids and ids above 32
// included. Body 25 gives 2 and body 31 gives 1. The ranges do not overlap, so the order of the
// tests does not matter, but a new body with another skeleton needs its own test before the last
// line.
int SkeletonTypeOf(int body) {
  if (body >= 20 && body <= 22) return 0;
  if (body >= 23 && body <= 27) return 2;
  if (body == 28 || body == 29) return 3;
  if (body == 30) return 4;
  return 1;
}

}  // namespace kwal
