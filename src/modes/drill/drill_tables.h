#pragma once
// The numbers the drills run on, as plain functions of their inputs so that
// each drill's rule can be checked without a stage: the one-blow drill's
// reaction windows, the bomb timer's floor, the grid's pop rule, the
// odd-one-out rounds, the waves of the boss-2 minions, the thrown items'
// speed, the final drill's speed score, the endurance drill's value bands,
// the marathon's distance, and how a drill ends, places its sides and
// leaves.

#include <cstdint>

namespace kwal {

inline constexpr int kFirstDrillStage = 20;
inline constexpr int kLastDrillStage = 35;
inline constexpr int kDrillStageCount = kLastDrillStage - kFirstDrillStage + 1;

bool IsDrillStageNumber(int stage);
// Stages whose value is a time (less is better).
bool IsTimeDrill(int stage);
// Stages shown as a time on the result (the time drills and the endurance run).
bool IsDrillShownAsTime(int stage);
// The sides cannot lose their last life on these stages.
bool IsKeepAliveDrill(int stage);
// These stages give each side exactly one life.
bool IsOneLifeDrill(int stage);

// The clock and tally a drill starts with, in frames.
struct DrillClockSetup {
  std::int32_t limit = 0;
  std::int32_t penalty = 0;
  std::int32_t end_time = 0;
  std::int32_t tally_quota = -1;  // -1: no tally
  std::int32_t tally_form = 0;
};
DrillClockSetup DrillClockFor(int stage, int fps, bool clone_enabled, bool clone_active, bool typing_test);

// The end banner: 3 test over, 2 time over, 1 failed, 0 success.
int DrillBannerKind(bool typing_test, bool end_time_reached, bool mission_passed);
// The scene a finished drill leaves for.
int DrillLeaveScene(bool game_var1_set, bool game_var19_set);

// The placing the end decision gives (1 winner, 2 loser, 0 none); stages
// without a placing rule leave `placing` unchanged.
void DrillPlaceSides(int stage, const std::int32_t successes[2], const std::int32_t failures[2],
                     std::int32_t placing[2]);

// Stage 26: the reaction window of round `round` (counted from 1), in frames.
std::int32_t DrillReactionWindow(int round, int fps);

// Stage 25: the bomb time after a defused bomb.
std::int32_t DrillNextBombTime(std::int32_t frames, int fps);
// The ticking bomb's word boxes: their colour mode while more than a second
// is left, and the warning colour in the last second.
std::uint32_t DrillBombBoxColour(std::int32_t frames_left, int fps);

// Stage 27: one row of the pop table.
struct DrillPopRow {
  int seconds;
  int most_shown;
  float shown_seconds;
  float gap_seconds;
};
const DrillPopRow& DrillPopRowAt(std::int32_t elapsed, int fps);
// Whether cell `cell` pops now; answers its new timer, or 0 for no pop.
// `random_draw` is the generator's draw for the mod test.
inline constexpr int kDrillGridCells = 16;
// A cell is closed, opening, open or closing; the two moving states run a
// 10-frame picture swap.
enum class DrillCellState : std::int8_t { kClosed, kOpening, kOpen, kClosing };
struct DrillGridState {
  std::int32_t last_pop = 0;
  std::int32_t cell_timer[kDrillGridCells] = {};
  DrillCellState cell_state[kDrillGridCells] = {};
  std::int32_t cell_frame[kDrillGridCells] = {};
};
std::int32_t DrillCellPopChance(DrillGridState& grid, int cell, std::int32_t elapsed, int fps,
                                int shown_boxes, int random_draw);

// Stage 28: the round table and the looks of each enemy sub-type.
struct DrillOddRoundRow {
  int targets;
  int sub_type;
};
DrillOddRoundRow DrillOddRoundAt(int round);
// The parameter values of a sub-type's looks; count 0 for an unknown one.
struct DrillLooks {
  const std::int16_t* values;
  int count;
};
DrillLooks DrillLooksOf(int sub_type);
// The odd one out is typed when no other live target shares its look.
bool DrillIsOddOneOut(int typed_look, const int* other_looks, int other_count);
// The frames of a round's gauge.
std::int32_t DrillOddRoundFrames(int round, int fps);

// Stage 29: the waves of the second boss's minions.
int DrillWaveRow(int round);
int DrillWaveTotal(int round);
int DrillWaveSpecialTotal(int round);
// Frames until the next target of a wave with `left` targets to come.
std::int32_t DrillWaveDelay(int round, int left, int fps);
// What a wave has handed out so far of its special targets: the picks made
// in each spawn slot, the picks made and the specials given in all.
struct DrillWaveSpecials {
  std::int32_t slot_picks[14] = {};
  std::int32_t picks = 0;
  std::int32_t specials = 0;
};
// Whether the wave's target with `left` targets to come (this one
// included) is special (0, moving to the left half), plain (1, the right
// half) or neither (-1: its spawn slot has had all its picks). `ratio` is
// the share of the last wave side 0 typed; `random` a fresh random number.
// Specials are spread so that about `ratio` of the slot picks are special.
int DrillWaveSpecialPick(int round, int left, float ratio, std::uint32_t random, DrillWaveSpecials* state);
// Stage 33: the speed of a thrown item.
float DrillThrowSpeed(int round);

// Stage 32: the word value range of the endurance run.
struct DrillValueBand {
  int low;
  int high;
  bool operator==(const DrillValueBand&) const = default;
};
DrillValueBand DrillSpeedBand(int round, std::int32_t elapsed, int fps);

// Stage 35: the speed score.
struct DrillSpeedScoreState {
  std::int32_t key_part = 0;
  std::int32_t time_part = 0;
  std::int32_t Score() const { return key_part + time_part; }
};
// Adds a word; answers how many multiples of 1000 the score passed.
int DrillSpeedScore(DrillSpeedScoreState& state, int keys, std::int32_t word_ms, bool fast_factor, int fps);

// Stage 34: the marathon's distance.
inline constexpr int kMarathonPlateCount = 18;
inline constexpr int kMarathonPlateDistance = 2222;
struct DrillMarathonState {
  std::int32_t distance = 0;
  std::int32_t plate = 0;
  std::int32_t lap = 0;
  float speed = 0.0f;
};
// One completed word; answers true when a plate was passed.
bool DrillMarathonAdvance(DrillMarathonState& state);
// The background area of a plate.
int DrillMarathonArea(int plate);

}  // namespace kwal
