/*
 * Answers the drills' numeric questions, from clocks and reaction windows to waves, scores and
 * marathon plates, out of constant tables and short formulas. Nothing here keeps state of its own:
 * whatever must last between calls sits in a struct the caller passes in and the function updates.
 * Durations are worked out from the frame rate given, so most results are frame counts. The wave
 * functions lean on one another, since the round picks a row, the row's sum gives the wave's size,
 * and the targets still to come locate the current spawn slot.
 */
#include "modes/drill/drill_tables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/scenes/scene_types.h"

namespace kwal {
namespace {

bool OneOf(int stage, std::initializer_list<int> stages) {
  return std::find(stages.begin(), stages.end(), stage) != stages.end();
}

constexpr DrillPopRow kPopRows[] = {
    {15, 1, 4.0f, 0.8f}, {30, 2, 4.0f, 0.7f}, {45, 3, 4.0f, 0.6f}, {60, 4, 4.0f, 0.5f},
    {70, 4, 3.5f, 0.4f}, {80, 4, 3.0f, 0.3f}, {90, 4, 2.5f, 0.2f},
};

constexpr DrillOddRoundRow kOddRounds[] = {{4, 0},  {3, 8}, {4, 20}, {5, 21},
                                           {3, 28}, {4, 0}, {5, 22}, {4, 8}};
constexpr std::int16_t kLooks0[] = {1127, 1128, 1129, 1130, 1131, 1306};
constexpr std::int16_t kLooks8[] = {1246, 1247, 1306};
constexpr std::int16_t kLooks20[] = {1001, 1005};
constexpr std::int16_t kLooks21[] = {1057, 1056, 1001, 1005};
constexpr std::int16_t kLooks22[] = {1001, 1005, 1057, 1070};
constexpr std::int16_t kLooks28[] = {920, 921, 922};

constexpr int kWaveSlots = 14;
// One row per wave pattern, one column per spawn slot, each value being the targets that slot
// releases. Row 0 adds up to 6 targets, in slots 0, 3, 6, 7, 10 and 11. Slot 0 is filled in every
// row, which the delay lookup relies on.
constexpr int kWaveA[9][kWaveSlots] = {
    {1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}, {1, 0, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1},
    {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1}, {2, 0, 0, 1, 1, 1, 2, 2, 1, 1, 2, 2, 2, 1},
    {2, 0, 0, 2, 2, 1, 2, 2, 1, 1, 3, 2, 2, 2}, {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {2, 0, 0, 2, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1}, {2, 0, 0, 2, 1, 1, 2, 2, 1, 1, 2, 2, 2, 2},
    {2, 0, 0, 2, 2, 1, 2, 2, 2, 2, 3, 2, 2, 2},
};
// How many of a slot's targets get a special-or-plain pick. No entry exceeds its counterpart in
// kWaveA, so every quota can be used up; rows 0 and 5 make no picks at all.
constexpr int kWaveB[9][kWaveSlots] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1},
    {1, 0, 0, 1, 2, 1, 1, 1, 1, 1, 2, 1, 2, 2}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}, {1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1},
    {1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 2, 1, 1, 1},
};

// Plates 0 to 17 run the backdrop's areas backwards from 10, round through 17.
constexpr int kMarathonAreas[kMarathonPlateCount] = {10, 9, 8,  7,  6,  5,  4,  3,  2,
                                                     1,  0, 17, 16, 15, 14, 13, 11, 12};

int Sum(const int (&row)[kWaveSlots]) {
  int total = 0;
  for (int v : row) total += v;
  return total;
}

}  // namespace

bool IsDrillStageNumber(int stage) { return stage >= kFirstDrillStage && stage <= kLastDrillStage; }
bool IsTimeDrill(int stage) { return OneOf(stage, {20, 24, 30}); }
bool IsDrillShownAsTime(int stage) { return OneOf(stage, {20, 24, 30, 32}); }
bool IsKeepAliveDrill(int stage) { return OneOf(stage, {20, 22, 23, 24, 27, 28, 30, 35}); }
bool IsOneLifeDrill(int stage) { return OneOf(stage, {21, 25, 26, 29, 31, 32, 33}); }

// Stages without a case keep the struct's defaults: zero times and a tally quota of -1. A quota of
// 0 is therefore different from leaving it unset.
DrillClockSetup DrillClockFor(int stage, int fps, bool clone_enabled, bool clone_active, bool typing_test) {
  DrillClockSetup s;
  switch (stage) {
    case 20:
      s.end_time = 600 * fps;
      s.penalty = clone_enabled ? 0 : 5 * fps;
      s.tally_quota = typing_test ? 10 : 30;
      s.tally_form = clone_enabled && !typing_test ? 1 : 0;
      break;
    case 21:
      s.limit = 120 * fps;
      break;
    case 22:
      s.limit = 180 * fps;
      break;
    case 23:
      s.limit = (typing_test ? 30 : 120) * fps;
      s.tally_quota = 0;
      break;
    case 24:
      s.end_time = 600 * fps;
      s.tally_quota = 10;
      break;
    case 27:
      s.limit = 90 * fps;
      s.tally_quota = 0;
      break;
    case 29:
    case 31:
      if (clone_enabled && clone_active) s.end_time = 300 * fps;
      break;
    case 30:
      s.end_time = 600 * fps;
      s.penalty = 5 * fps;
      s.tally_quota = 30;
      break;
    case 35:
      s.limit = 120 * fps;
      s.penalty = 5 * fps;
      break;
    default:
      break;
  }
  return s;
}

// The order is the priority: a typing test hides the other two outcomes, and a reached end time
// hides a passed mission.
int DrillBannerKind(bool typing_test, bool end_time_reached, bool mission_passed) {
  if (typing_test) return 3;
  if (end_time_reached) return 2;
  return mission_passed ? 0 : 1;
}

int DrillLeaveScene(bool game_var1_set, bool game_var19_set) {
  if (game_var1_set) return kSceneQuickGame;
  if (game_var19_set) return kScenePlayerCreate;
  return kScenePlayerModeSelect;
}

void DrillPlaceSides(int stage, const std::int32_t successes[2], const std::int32_t failures[2],
                     std::int32_t placing[2]) {
  if (!OneOf(stage, {22, 23, 27, 30, 31})) return;
  // The order is 1 when side 0 leads, -1 when side 1 leads and 0 on a tie. Only stage 23 breaks a
  // tie, by fewer failures: successes 5 and 5 with failures 2 and 4 place side 0 first.
  int order = (successes[0] > successes[1]) - (successes[0] < successes[1]);
  if (order == 0 && stage == 23) order = (failures[0] < failures[1]) - (failures[0] > failures[1]);
  placing[0] = order > 0 ? 1 : order < 0 ? 2 : 0;
  placing[1] = order > 0 ? 2 : order < 0 ? 1 : 0;
}

std::int32_t DrillReactionWindow(int round, int fps) {
  if (round <= 1) return 5 * fps;
  if (round == 2) return 3 * fps;
  if (round == 3) return 2 * fps;
  // Single precision, as the frame rate's float copy: in double 60 x 0.05
  // lands a hair above 3 and round 20 would lose a frame.
  const float rate = static_cast<float>(fps);
  // From here the window stays flat. At 60 fps round 4 gives 66 frames, each further round takes
  // off 3 down to 18 in round 20, and this line gives 15.
  if (round >= 21) return static_cast<std::int32_t>(66.0f - 0.85f * rate);
  return static_cast<std::int32_t>(66.0f - rate * 0.05f * static_cast<float>(round - 4));
}

std::uint32_t DrillBombBoxColour(std::int32_t frames_left, int fps) { return frames_left > fps ? 0x30u : 0x50u; }

std::int32_t DrillNextBombTime(std::int32_t frames, int fps) {
  const auto floor = static_cast<std::int32_t>(2.5 * fps);
  const auto step = static_cast<std::int32_t>(0.3 * fps);
  // At 60 fps each defused bomb shortens the time by 18 frames, down to 150: 300 becomes 282,
  // while 160 becomes 150.
  return std::max(floor, frames - step);
}

// A row still holds at its exact second mark: at 60 fps, frame 900 reads the first row and frame
// 901 the second. Past 90 seconds the last row stays in force.
const DrillPopRow& DrillPopRowAt(std::int32_t elapsed, int fps) {
  for (const DrillPopRow& row : kPopRows) {
    if (static_cast<std::int64_t>(row.seconds) * fps >= elapsed) return row;
  }
  return kPopRows[std::size(kPopRows) - 1];
}

// The gap since the last pop on the whole grid, the cell's own timer and the number of shown boxes
// must all permit a pop before the draw counts. Only a pop changes the grid, and cell_state is
// left to the caller.
std::int32_t DrillCellPopChance(DrillGridState& grid, int cell, std::int32_t elapsed, int fps,
                                int shown_boxes, int random_draw) {
  if (cell < 0 || cell >= 16) return 0;
  const DrillPopRow& row = DrillPopRowAt(elapsed, fps);
  if (elapsed < grid.last_pop + static_cast<std::int32_t>(row.gap_seconds * static_cast<float>(fps)))
    return 0;
  if (grid.cell_timer[cell] > 0) return 0;
  if (shown_boxes >= row.most_shown) return 0;
  // The odds rise with the cell number: cell 0 needs a multiple of 16, cell 14 an even draw, and
  // cell 15 passes on any draw.
  if (random_draw % (16 - cell) != 0) return 0;
  grid.last_pop = elapsed;
  grid.cell_timer[cell] = static_cast<std::int32_t>(row.shown_seconds * static_cast<float>(fps));
  grid.cell_frame[cell] = 0;
  return grid.cell_timer[cell];
}

// The second modulo keeps negative rounds inside the table: -1 becomes 7.
DrillOddRoundRow DrillOddRoundAt(int round) { return kOddRounds[((round % 8) + 8) % 8]; }

DrillLooks DrillLooksOf(int sub_type) {
  switch (sub_type) {
    case 0:
      return {kLooks0, static_cast<int>(std::size(kLooks0))};
    case 8:
      return {kLooks8, static_cast<int>(std::size(kLooks8))};
    case 20:
      return {kLooks20, static_cast<int>(std::size(kLooks20))};
    case 21:
      return {kLooks21, static_cast<int>(std::size(kLooks21))};
    case 22:
      return {kLooks22, static_cast<int>(std::size(kLooks22))};
    case 28:
      return {kLooks28, static_cast<int>(std::size(kLooks28))};
    default:
      return {nullptr, 0};
  }
}

bool DrillIsOddOneOut(int typed_look, const int* other_looks, int other_count) {
  for (int i = 0; i < other_count; ++i) {
    if (other_looks[i] == typed_look) return false;
  }
  return true;
}

std::int32_t DrillOddRoundFrames(int round, int fps) {
  // The integer division is deliberate in effect: the time drops a quarter second every four
  // rounds, so at 60 fps rounds 0 to 3 get 300 frames and rounds 4 to 7 get 285.
  return static_cast<std::int32_t>((5.0 - (round / 4) * 0.25) * fps);
}

// Rounds 0 to 8 use their own row, rounds 9 to 12 go through rows 5 to 8 again, and later rounds
// stay on row 8.
int DrillWaveRow(int round) {
  if (round < 9) return std::max(0, round);
  if (round > 12) return 8;
  return round - 4;
}

int DrillWaveTotal(int round) { return Sum(kWaveA[DrillWaveRow(round)]); }
int DrillWaveSpecialTotal(int round) { return Sum(kWaveB[DrillWaveRow(round)]); }

std::int32_t DrillWaveDelay(int round, int left, int fps) {
  const int(&row)[kWaveSlots] = kWaveA[DrillWaveRow(round)];
  // k counts the targets already out. A delay arises only when k completes a slot; in the middle
  // of a slot, or before the first target, the answer is 0. In round 0 with 4 left, k is 2, which
  // completes slot 3; the empty slots 4 and 5 add two seconds to the basic one, giving 180 frames
  // at 60 fps.
  const int k = DrillWaveTotal(round) - left;
  int running = 0;
  int slot = -1;
  for (int i = 0; i < kWaveSlots; ++i) {
    running += row[i];
    if (running == k) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return 0;
  std::int32_t seconds = 1;
  for (int i = slot + 1; i < kWaveSlots && row[i] == 0; ++i) ++seconds;
  return seconds * fps;
}

int DrillWaveSpecialPick(int round, int left, float ratio, std::uint32_t random, DrillWaveSpecials* state) {
  const int row = DrillWaveRow(round);
  const int target = DrillWaveTotal(round) - left;
  int slot = -1;
  for (int i = 0, running = 0; i < kWaveSlots; ++i) {
    running += kWaveA[row][i];
    if (target >= 0 && target < running) {
      slot = i;
      break;
    }
  }
  // The slot's first targets use up its quota and the rest get -1, with the state untouched. The
  // counts are never reset here, so each wave needs a fresh state.
  if (slot < 0 || state->slot_picks[slot] >= kWaveB[row][slot]) return -1;
  const int total = DrillWaveSpecialTotal(round);
  const int open = total - state->picks;
  // Specials still owed. In round 1 the total is 4, so a ratio of 0.5 owes 2 and the first pick is
  // special when random % 4 is below 2. Once the owed specials fill all open picks they are
  // forced, and once the owed plain ones do, specials are ruled out.
  const int wanted = static_cast<int>(std::lround(total * ratio)) - state->specials;
  const int plain_wanted = static_cast<int>(std::lround(total * (1.0f - ratio)));
  // The slot quotas add up to the total, so picks are always left here;
  // the check keeps the modulo safe all the same.
  const bool special =
      open > 0 && (wanted >= open || (plain_wanted + state->specials - state->picks < open &&
                                      static_cast<int>(random % static_cast<std::uint32_t>(open)) < wanted));
  ++state->slot_picks[slot];
  ++state->picks;
  if (!special) return 1;
  ++state->specials;
  return 0;
}

float DrillThrowSpeed(int round) {
  if (round < 5) return 1.6f;
  if (round < 8) return 2.0f;
  if (round == 8) return 2.6666667f;
  // Joins the fixed speeds on either side: round 9 gives 8 / 2.8, about 2.86, and round 13 gives 8
  // / 2, the 4.0 that later rounds keep.
  if (round <= 13) return 8.0f / (3.0f - static_cast<float>(round - 8) * 0.2f);
  return 4.0f;
}

// Rounds 0 to 2 have fixed bands whatever the time; from round 3 on only the elapsed time counts,
// and from 255 seconds the band jumps to 110 to 300.
DrillValueBand DrillSpeedBand(int round, std::int32_t elapsed, int fps) {
  switch (round) {
    case 0:
      return {50, 80};
    case 1:
      return {90, 100};
    case 2:
      return {60, 80};
    default:
      break;
  }
  constexpr struct {
    int below_seconds;
    DrillValueBand band;
  } kMarks[] = {{195, {40, 50}}, {210, {50, 60}}, {225, {60, 70}}, {240, {70, 80}}, {255, {80, 90}}};
  for (const auto& mark : kMarks) {
    if (elapsed < static_cast<std::int64_t>(mark.below_seconds) * fps) return mark.band;
  }
  return {110, 300};
}

int DrillSpeedScore(DrillSpeedScoreState& state, int keys, std::int32_t word_ms, bool fast_factor, int fps) {
  const int before = state.Score() / 1000;
  state.key_part += keys / 2;
  const double factor = fast_factor ? 1.1 : 0.8;
  const auto taken = static_cast<std::int32_t>(fps * (word_ms / 1000.0) * factor + 0.5);
  // Quick words earn more, within 10 to 100. At 60 fps with the 1.1 factor, a 2000 ms word counts
  // as 132 frames and earns 88 points, while a 1000 ms word would reach 154 and is capped at 100.
  const std::int32_t points = std::clamp(3 * fps - taken + 40, 10, 100);
  state.time_part += points;
  return std::max(0, state.Score() / 1000 - before);
}

bool DrillMarathonAdvance(DrillMarathonState& state) {
  const std::int32_t before = state.distance / kMarathonPlateDistance;
  state.distance += 4;
  // A step of 4 can cross at most one plate boundary. As 2222 is not a multiple of 4, the first
  // plate takes 556 words (distance 2224) and the second 555 (4444).
  if (state.distance / kMarathonPlateDistance == before) return false;
  // The lap is read before it can advance below, so the plate that closes lap 0 still earns the
  // larger gain.
  state.speed += state.lap == 0 ? 0.11666666f : 0.05833333f;
  if (++state.plate >= kMarathonPlateCount) {
    state.plate = 0;
    ++state.lap;
  }
  return true;
}

int DrillMarathonArea(int plate) {
  return kMarathonAreas[((plate % kMarathonPlateCount) + kMarathonPlateCount) % kMarathonPlateCount];
}

}  // namespace kwal
