#pragma once
// The third boss's rules that need no task: its life by play level, the
// damage its parts take, the level that speeds its attacks up, the rotation
// of its five attacks with their word lists, routes and camera paths, and
// the third of the circle the player stands in.

#include <array>
#include <cstdint>
#include <string_view>

namespace kwal {

inline constexpr int kBoss3AttackCount = 5;
inline constexpr int kBoss3MaxLevel = 16;
inline constexpr int kBoss3TutorialStage = 75;
inline constexpr std::int32_t kBoss3AnyGenre = 7;
inline constexpr std::int32_t kBoss3AnyCategory = 61;

// Attack types.
inline constexpr int kBoss3NoAttack = 0;
inline constexpr int kBoss3Tentacles = 1;
inline constexpr int kBoss3Roots = 2;
inline constexpr int kBoss3Volley = 3;
inline constexpr int kBoss3Lash = 4;

// Part kinds of the damage table.
inline constexpr int kBoss3UnderFaceKind = 0;
inline constexpr int kBoss3UpperFaceKind = 1;
inline constexpr int kBoss3TentacleKind = 2;
inline constexpr int kBoss3BurstRootKind = 4;
inline constexpr int kBoss3RootKind = 5;

struct Boss3LifeRow {
  std::int32_t life;
  std::int32_t threshold;
};
// By the play level 0..4 (held to the table) and the play-side selector (2
// both sides).
Boss3LifeRow Boss3LifeFor(int play_level, int play_side_selector);

// The attack speed of a level, 0.76 + 0.03 x level; the level is held to 0..16.
float Boss3SpeedFactor(int level);

// `Boss3Task::ChangeLevel`: +1 per call, -3 more for a hurt player, +1 more
// under rule index 2; kept within 0..16.
int Boss3ChangedLevel(int level, int n, int rule_index);

// The attack of the `attack_count`-th start; always the volley in the
// tutorial's course.
int Boss3AttackIndex(int attack_count, int stage);

struct Boss3AttackRow {
  int attack_type;
  int high_look;
  int word_slot;
  std::string_view list_prefix;
};
const Boss3AttackRow& Boss3AttackOf(int attack_index);

// The word list of an attack for the difficulty byte 0..4 ("boss_03_01_ve"
// and so on); "fix_01" for the volley of the tutorial's course.
std::string_view Boss3WordListName(int attack_index, int difficulty, int stage);
// Its index in the word-list name table, -1 when the table lacks it.
int Boss3WordListIndex(int attack_index, int difficulty, int stage);

// The third of the circle around the boss that a yaw (boss to player) lies
// in: sector 0 from 49152 round to 5460, sector 1 from 5461 to 27305,
// sector 2 from 27306 to 49151.
int Boss3Sector(std::uint16_t yaw);
struct Boss3SectorYaws {
  std::uint16_t camera;
  std::uint16_t part;
};
Boss3SectorYaws Boss3SectorYawsFor(int attack_type, int sector);

// The camera path an attack's route rides; -1 for a route without one.
int Boss3CameraPathOfRoute(int route);

// The face that looks toward the player in a sector (part mask bit).
int Boss3FaceMask(int sector);

struct Boss3HistoryEntry {
  int attack_type = 0;
  int route = -1;
};

// The route of an attack. `draw` answers a random number (0..32767); the
// volley and the lash never repeat the route of the latest attack of their
// own type.
using Boss3RandomDraw = std::int32_t (*)();
int Boss3PickRoute(int attack_index, int attack_type, int difficulty, const Boss3HistoryEntry& latest,
                   Boss3RandomDraw draw);

// Tentacle routes 0..23: three {path, side} entries, side 2 a random side,
// path -1 a tentacle that stays out.
struct Boss3TentacleLeg {
  std::int16_t path;
  std::int8_t side;
};
inline constexpr int kBoss3TentacleRouteCount = 24;
const std::array<Boss3TentacleLeg, 3>& Boss3TentacleRoute(int route);
bool Boss3RouteHasThirdTentacle(int route);

// Root routes 24..39: per root {path, side, strike threshold}.
struct Boss3RootLeg {
  std::int16_t path;
  std::int8_t side;
  std::int16_t threshold;
};
Boss3RootLeg Boss3RootRoute(int route, int root);

// The tongue's path of a lash route 43..46; -1 otherwise.
int Boss3TonguePath(int route);

// The life meter's sub-bars an attack feeds.
int Boss3SubBarCount(int attack_index, int attack_type, int route);

// What one side's completed word or shot takes from a part: the kind's
// table value (1 for a burst root that is not attacking), cut to 70 %
// (truncated) for values above 1 when both sides play, times 20.
std::int32_t Boss3PartDamage(int kind, bool attacking, bool both_sides);

// Hit-point bases (one side / both sides).
std::int32_t Boss3TentacleBase(bool both_sides);
std::int32_t Boss3RootBase(bool both_sides);
std::int32_t Boss3VolleyFaceBase(bool both_sides);
std::int32_t Boss3LashFaceBase(bool both_sides);

// Whether a flower head's tongue box is taken away this frame: a side's lock
// counter runs (a key missed on the lock box) while no face has had its box
// taken since the last tongue box was made (the one flag the three faces
// share).
bool Boss3FaceLockTakesBox(std::int32_t lock_side0, std::int32_t lock_side1, bool face_lock);

}  // namespace kwal
