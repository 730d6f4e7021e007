#pragma once
// The first boss's tables and rules that do not need the task: its stage
// families and variants, the word-list levels, the start presets by stage
// and area, the lives with their level factors and cells, when its word box
// may open, the strike's slow motion, and which head piece a hit knocks off.

#include <cstdint>
#include <optional>

namespace kwal {

inline constexpr std::int32_t kBoss1HeadArmour = 1500;
inline constexpr int kBoss1ActionCount = 10;

// The stage family: 1 (the first boss), 4 (the fourth), else the stage's
// own number. The variant: 0 in family 1, 1 otherwise.
int Boss1Family(int stage);
int Boss1Variant(int family);

struct Boss1VariantRow {
  std::int32_t first_motion;
  std::int32_t down_motion;
  std::int32_t down_sound;
  std::int32_t flinch_motion;
  std::int32_t stance_after_down;
  std::int32_t attack_start_sound;
  std::int32_t flinch_margin;  // camera frames
};
const Boss1VariantRow& GetBoss1Variant(int variant);

// The boss's word list: random levels between these, by family and the
// difficulty byte (kept within 0 to 4).
struct LevelBounds {
  int low;
  int high;
};
LevelBounds Boss1WordLevels(int family, int difficulty);

// A start preset: the action, the requested action, the route, the routes
// whose lives make up the total (the first is the first segment), and
// whether the boss is visible from the start.
struct Boss1Preset {
  int action;
  int requested;
  int route;
  int life_first;
  int life_last;
  bool visible;
};
// Presets P1 to P22.
inline constexpr int kBoss1PresetCount = 22;
const Boss1Preset& GetBoss1Preset(int number);

struct Boss1Start {
  int preset = 0;              // 1 to 22
  bool camera_to_860 = false;  // stages 10 and 11 start their first area late in the ride
};
// The preset of a stage and area; none when the stage has no row for the area.
std::optional<Boss1Start> FindBoss1Start(int stage, int area);

// int(table value x the life factor of the play level), the level kept
// within 0 to 4.
std::int32_t ScaledLife(std::int32_t value, int play_level);
// The segment life of a route at a play level.
std::int32_t Boss1SegmentLife(int route, int play_level);
// The total of a preset: the scaled lives of its range, plus 1, rounded
// down to a multiple of the cells.
std::int32_t Boss1TotalLife(const Boss1Preset& preset, int play_level, int cells);
// Life-meter cells: 6 in family 1, 7 in stage 51, else 10.
int Boss1Cells(int stage);
// The stages whose fight ends only when the downs have used every cell.
bool IsBoss1Stage(int stage);

// The motions during which the word box stays closed however the boss stands.
bool IsBoxClosedMotion(std::int32_t motion);
// Attack motions a stand step may start.
bool IsAttackMotion(std::int32_t motion);

// The strike's slow motion in frames, by difficulty (kept within 0 to 4):
// int(factor x 300).
std::int32_t StrikeSlowFrames(int difficulty);

// What a hit on the head knocks off once the armour has fallen.
enum class HeadPiece { kNone, kPiece3, kPiece2, kCap };
struct HeadPieceRule {
  HeadPiece piece;
  std::uint32_t bit;
  std::int32_t model;
  std::int32_t part_variant;  // -1: the head keeps its part
  std::int32_t sound;
};
// The first rule that applies to the armour left; kNone with the sound of a
// plain head hit when none does.
HeadPieceRule HeadPieceFor(std::int32_t armour, std::uint32_t behaviour);

// The box's colour mode in the stand by how many camera frames remain to
// the step: 16 far, 32 within 120, 48 within 60, 64 once reached.
std::uint32_t StandColourMode(float frames_to_step, bool reached);

}  // namespace kwal
