/*
 * Answers the boss's questions from constant tables and plain arithmetic, keeping no state; chance
 * comes in only through the `draw` function passed by the caller. An attack count gives an attack
 * index, the index a table row with its type, and both together a route. The route number then
 * leads to the camera path, the limbs' paths and sides, and the number of sub-bars. Most lookups
 * clamp their input, so a bad number yields an end row instead of reading outside a table.
 */
#include "boss/boss3/boss3_rules.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "typing/word_list_names.h"

namespace kwal {
namespace {

constexpr std::array<Boss3LifeRow, 5> kOneSideLife = {
    {{1600, 1}, {1800, 1}, {2000, 1}, {2200, 1}, {2400, 1}}};
constexpr std::array<Boss3LifeRow, 5> kBothSidesLife = {
    {{1760, 1}, {1980, 1}, {2200, 1}, {2420, 1}, {2640, 1}}};

constexpr std::array<std::int32_t, 6> kPartDamage = {4, 10, 4, 1, 15, 3};

// Indices 1 and 2 are both tentacle attacks with different word lists and slots, which is why some
// functions take the index as well as the type.
constexpr std::array<Boss3AttackRow, kBoss3AttackCount> kAttacks = {{
    {kBoss3Volley, 1, 0, "boss_03_01_"},
    {kBoss3Tentacles, 0, 0, "boss_03_03_"},
    {kBoss3Tentacles, 0, 1, "boss_03_02_"},
    {kBoss3Roots, 0, 0, "boss_03_04_"},
    {kBoss3Lash, 1, 0, "boss_03_05_"},
}};

constexpr std::array<std::string_view, 5> kDifficultySuffixes = {"ve", "e", "n", "h", "vh"};

using Leg = Boss3TentacleLeg;
// The first two tentacles of a route always go to opposite sides. Routes 0 to 15 add a third with
// a random side; 16 to 23 have none.
constexpr std::array<std::array<Leg, 3>, kBoss3TentacleRouteCount> kTentacleRoutes = {{
    {{{213, 0}, {214, 1}, {295, 2}}}, {{{217, 0}, {218, 1}, {297, 2}}}, {{{221, 1}, {222, 0}, {299, 2}}},
    {{{225, 1}, {226, 0}, {301, 2}}}, {{{215, 0}, {216, 1}, {296, 2}}}, {{{219, 0}, {220, 1}, {298, 2}}},
    {{{223, 1}, {224, 0}, {300, 2}}}, {{{227, 1}, {228, 0}, {302, 2}}}, {{{229, 1}, {230, 0}, {303, 2}}},
    {{{233, 1}, {234, 0}, {305, 2}}}, {{{237, 0}, {238, 1}, {307, 2}}}, {{{241, 0}, {242, 1}, {309, 2}}},
    {{{231, 1}, {232, 0}, {304, 2}}}, {{{235, 1}, {236, 0}, {306, 2}}}, {{{239, 0}, {240, 1}, {308, 2}}},
    {{{243, 0}, {244, 1}, {310, 2}}}, {{{245, 0}, {246, 1}, {-1, 0}}},  {{{249, 0}, {250, 1}, {-1, 0}}},
    {{{253, 0}, {254, 1}, {-1, 0}}},  {{{257, 0}, {258, 1}, {-1, 0}}},  {{{247, 0}, {248, 1}, {-1, 0}}},
    {{{251, 0}, {252, 1}, {-1, 0}}},  {{{255, 0}, {256, 1}, {-1, 0}}},  {{{259, 0}, {260, 1}, {-1, 0}}},
}};

// Indexed by route - 32. The two roots' side tables mirror each other, so each side is struck by
// one root.
constexpr std::array<std::int16_t, 8> kRoot0FarPaths = {269, 273, 277, 281, 271, 275, 279, 283};
constexpr std::array<std::int8_t, 8> kRoot0FarSides = {1, 0, 0, 1, 1, 0, 0, 1};
constexpr std::array<std::int16_t, 8> kRoot1FarPaths = {270, 274, 278, 282, 272, 276, 280, 284};
constexpr std::array<std::int8_t, 8> kRoot1FarSides = {0, 1, 1, 0, 0, 1, 1, 0};
constexpr std::array<std::int16_t, 4> kRoot0NearPaths = {261, 263, 265, 267};
constexpr std::array<std::int16_t, 4> kRoot1NearPaths = {262, 264, 266, 268};

// `count` must be 2 to 4: the array holds four, and with one route excluded a count of 1 would
// leave nothing to divide by. With first 40, count 3, latest 41 and draw 5, the others are 40 and
// 42, and 5 % 2 picks 42. A `latest` outside the range excludes nothing.
int PickOther(int first, int count, int latest, std::int32_t draw) {
  // The routes of the range other than the latest, in order.
  std::array<int, 4> others{};
  int n = 0;
  for (int route = first; route < first + count; ++route)
    if (route != latest) others[static_cast<std::size_t>(n++)] = route;
  return others[static_cast<std::size_t>(draw % n)];
}

}  // namespace

Boss3LifeRow Boss3LifeFor(int play_level, int play_side_selector) {
  const auto level = static_cast<std::size_t>(std::clamp(play_level, 0, 4));
  return play_side_selector == 2 ? kBothSidesLife[level] : kOneSideLife[level];
}

float Boss3SpeedFactor(int level) {
  return 0.76f + 0.03f * static_cast<float>(std::clamp(level, 0, kBoss3MaxLevel));
}

int Boss3ChangedLevel(int level, int n, int rule_index) {
  // Clamped only at the end, so the full sum counts: level 16 with a hurt player goes 17 - 3 = 14,
  // and level 0 goes to -2 and is held at 0.
  int next = level + 1;
  if (n < 0) next -= 3;
  if (rule_index == 2) next += 1;
  return std::clamp(next, 0, kBoss3MaxLevel);
}

int Boss3AttackIndex(int attack_count, int stage) {
  if (stage == kBoss3TutorialStage) return 0;
  const int index = attack_count % kBoss3AttackCount;
  // `%` keeps the sign of the count in C++, so -1 gives -1 and is moved up to 4.
  return index < 0 ? index + kBoss3AttackCount : index;
}

const Boss3AttackRow& Boss3AttackOf(int attack_index) {
  return kAttacks[static_cast<std::size_t>(std::clamp(attack_index, 0, kBoss3AttackCount - 1))];
}

std::string_view Boss3WordListName(int attack_index, int difficulty, int stage) {
  if (stage == kBoss3TutorialStage && attack_index == 0) return "fix_01";
  const std::string_view prefix = Boss3AttackOf(attack_index).list_prefix;
  const std::string_view suffix = kDifficultySuffixes[static_cast<std::size_t>(std::clamp(difficulty, 0, 4))];
  for (std::string_view name : kWordListNames) {
    // The length test is needed because suffixes overlap: "boss_03_01_ve" also ends with "e", but
    // is one character too long to pass for the "e" list.
    if (name.size() == prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix))
      return name;
  }
  return {};
}

int Boss3WordListIndex(int attack_index, int difficulty, int stage) {
  const std::string_view name = Boss3WordListName(attack_index, difficulty, stage);
  // "fix_01" is returned without a look at the table, so even a name that is not empty may end in
  // -1.
  if (name.empty()) return -1;
  for (int i = 0; i < kWordListNameCount; ++i)
    if (kWordListNames[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

int Boss3Sector(std::uint16_t yaw) {
  // The subtraction wraps at 16 bits, which joins both ends of sector 0 into one test: yaw 5460
  // becomes 65535 and 49152 becomes 43691, both above 43690.
  const auto shifted = static_cast<std::uint16_t>(yaw - 5461);
  if (shifted > 43690) return 0;
  // The raw yaw: the shifted one would give sector 1 a larger share.
  return yaw < 27306 ? 1 : 2;
}

Boss3SectorYaws Boss3SectorYawsFor(int attack_type, int sector) {
  constexpr std::array<Boss3SectorYaws, 3> kCommon = {{{43690, 43690}, {0, 0}, {21845, 21845}}};
  // In a volley the parts' yaw lies a quarter turn (about 16384 of 65536) behind the camera's; for
  // other attacks the two are equal.
  constexpr std::array<Boss3SectorYaws, 3> kVolley = {{{43690, 27307}, {0, 49152}, {21845, 5461}}};
  const auto s = static_cast<std::size_t>(std::clamp(sector, 0, 2));
  return attack_type == kBoss3Volley ? kVolley[s] : kCommon[s];
}

int Boss3CameraPathOfRoute(int route) {
  // Volley routes 40 to 42 and lash routes 43 to 46 have no camera paths of their own; they reuse
  // those of the tentacle routes.
  if ((route >= 0 && route <= 7) || route == 40 || (route >= 43 && route <= 46)) return 88;
  if ((route >= 8 && route <= 11) || route == 41) return 89;
  if ((route >= 12 && route <= 15) || route == 42) return 90;
  if (route >= 16 && route <= 19) return 91;
  if (route >= 20 && route <= 23) return 92;
  if (route >= 24 && route <= 31) return 93;
  if (route >= 32 && route <= 35) return 95;
  if (route >= 36 && route <= 39) return 96;
  return -1;
}

// Not a plain shift by the sector: 1 gives bit 4 and 2 gives bit 2. Any other value is treated as
// sector 2.
int Boss3FaceMask(int sector) {
  switch (sector) {
    case 0:
      return 1;
    case 1:
      return 4;
    default:
      return 2;
  }
}

int Boss3PickRoute(int attack_index, int attack_type, int difficulty, const Boss3HistoryEntry& latest,
                   Boss3RandomDraw draw) {
  // The two lowest difficulties get the two-tentacle routes for attack 1 and the near root routes
  // 24 to 31. Attack 2 draws from 0 to 15 at every difficulty. Tentacle and root routes may
  // repeat.
  const bool easy = difficulty == 0 || difficulty == 1;
  switch (attack_type) {
    case kBoss3Tentacles:
      if (attack_index == 1 && easy) return 16 + draw() % 8;
      return draw() % 16;
    case kBoss3Roots:
      return draw() % 8 + (easy ? 24 : 32);
    case kBoss3Volley:
      if (latest.attack_type == kBoss3Volley) return PickOther(40, 3, latest.route, draw());
      return 40 + draw() % 3;
    case kBoss3Lash:
      if (latest.attack_type == kBoss3Lash) return PickOther(43, 4, latest.route, draw());
      return 43 + draw() % 4;
    default:
      return -1;
  }
}

const std::array<Boss3TentacleLeg, 3>& Boss3TentacleRoute(int route) {
  return kTentacleRoutes[static_cast<std::size_t>(std::clamp(route, 0, kBoss3TentacleRouteCount - 1))];
}

bool Boss3RouteHasThirdTentacle(int route) { return Boss3TentacleRoute(route)[2].path != -1; }

Boss3RootLeg Boss3RootRoute(int route, int root) {
  const int r = std::clamp(route, 24, 39);
  if (r >= 32) {
    const auto i = static_cast<std::size_t>(r - 32);
    return root == 0 ? Boss3RootLeg{kRoot0FarPaths[i], kRoot0FarSides[i], 0}
                     : Boss3RootLeg{kRoot1FarPaths[i], kRoot1FarSides[i], 0};
  }
  // Routes four apart share their paths and differ only in which root waits. Route 29 gives root 0
  // path 263 with threshold 280, and root 1 path 264 with threshold 0. The threshold is compared
  // with the boss's `camera_time`.
  const auto i = static_cast<std::size_t>((r - 24) % 4);
  const bool late_first = r < 28;  // routes 24-27: root 1 waits; 28-31: root 0 waits
  if (root == 0) return {kRoot0NearPaths[i], 0, static_cast<std::int16_t>(late_first ? 0 : 280)};
  return {kRoot1NearPaths[i], 1, static_cast<std::int16_t>(late_first ? 280 : 0)};
}

int Boss3TonguePath(int route) {
  switch (route) {
    case 43:
      return 285;
    case 44:
      return 286;
    case 45:
      return 289;
    case 46:
      return 290;
    default:
      return -1;
  }
}

int Boss3SubBarCount(int attack_index, int attack_type, int route) {
  switch (attack_type) {
    case kBoss3Tentacles:
      // Attack 2 has a single bar even when its route lists three tentacles.
      if (attack_index == 2) return 1;
      return Boss3RouteHasThirdTentacle(route) ? 3 : 2;
    case kBoss3Roots:
      return 2;
    default:
      return 1;
  }
}

std::int32_t Boss3PartDamage(int kind, bool attacking, bool both_sides) {
  std::int32_t damage = kPartDamage[static_cast<std::size_t>(std::clamp(kind, 0, 5))];
  if (kind == kBoss3BurstRootKind && !attacking) damage = 1;
  // A value of 1 is spared because 0.7 would truncate to no damage. An attacking burst root goes
  // 15, 10.5, 10, then 200 after the factor of 20; an idle one stays at 1 and gives 20.
  if (both_sides && damage > 1) damage = static_cast<std::int32_t>(static_cast<float>(damage) * 0.7f);
  return damage * 20;
}

std::int32_t Boss3TentacleBase(bool both_sides) { return both_sides ? 39 : 34; }
std::int32_t Boss3RootBase(bool both_sides) { return both_sides ? 46 : 38; }
std::int32_t Boss3VolleyFaceBase(bool both_sides) { return both_sides ? 144 : 120; }
std::int32_t Boss3LashFaceBase(bool both_sides) { return both_sides ? 216 : 180; }

bool Boss3FaceLockTakesBox(std::int32_t lock_side0, std::int32_t lock_side1, bool face_lock) {
  // Either side's counter is enough, and one at 0 or below counts as stopped.
  return !face_lock && (lock_side0 > 0 || lock_side1 > 0);
}

}  // namespace kwal
