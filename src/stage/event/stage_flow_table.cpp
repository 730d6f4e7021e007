/*
 * Holds a list of rows for each stage, indexed by event scene, and hands out one row at a time by
 * pointer. The lists are built at compile time from small row helpers, and several stages share
 * one array. Acting on a row is left to the caller.
 */
#include "stage/event/stage_flow_table.h"

#include <array>
#include <span>

namespace kwal {
namespace {

using Row = StageFlowRow;

// Unused slots hold -1. The cast is needed because braces refuse to narrow an int parameter to 16
// bits.
constexpr Row Goto(int n) { return {kFlowGoto, {static_cast<std::int16_t>(n), -1, -1}}; }
constexpr Row Choice(int a, int b) {
  return {kFlowChoice, {static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), -1}};
}
constexpr Row kNext = {kFlowNext, {-1, -1, -1}};
constexpr Row kReturn = {kFlowReturn, {-1, -1, -1}};
constexpr Row kReturnTo8 = {kFlowReturn, {8, -1, -1}};
// A filler row that still takes up an index, so the rows behind it keep their event-scene numbers:
// in kStage1 it sits at 4 and keeps Goto(6) at 5.
constexpr Row kNone = {-1, {-1, -1, -1}};

// clang-format off
constexpr Row kStage0[] = {Goto(1), Goto(2), kNext};
constexpr Row kStage1[] = {Goto(1), Choice(2, 5), Goto(3), kReturn, kNone, Goto(6), Goto(7), kReturnTo8};
// Two runs split by the filler at 7: indexes 0 to 6, then 8 to 14, with a lone kReturn at 16.
constexpr Row kStage2[] = {Goto(1), Goto(2), Goto(3), Goto(4), Goto(5), Goto(6), kReturn, kNone,
                           Goto(9), Goto(10), Goto(11), Goto(12), Goto(13), Goto(14), kReturnTo8, kNone, kReturn};
constexpr Row kStage3[] = {Goto(1), Goto(2), Goto(3), Goto(4), Goto(5), Goto(6), kReturn, kNone,
                           Goto(9), Goto(10), Goto(11), Goto(12), Goto(13), Goto(14), kReturn};
constexpr Row kStage4[] = {Goto(1), Goto(2), Goto(3), Goto(4), Goto(5), Goto(6), Goto(7), Goto(8), Goto(9),
                           Goto(10), Goto(11), kNext, kNone,
                           Goto(14), Goto(15), Goto(16), Goto(17), Goto(18), Goto(19), Goto(20), Goto(21),
                           Goto(22), Goto(23), Goto(24), kNext};
constexpr Row kStage5[] = {Goto(1), Goto(2), Goto(3), Goto(4), Goto(5), kNext};
constexpr Row kNextOnly[] = {kNext};
// Read as indexes into this list, 0 and 1 name each other, while 2 to 5 all name 6, which leads to
// kNext at 7.
constexpr Row kStage7[] = {Goto(1), Goto(0), Goto(6), Goto(6), Goto(6), Goto(6), Goto(7), kNext, kNone};
// Even indexes 0 to 20 hold kNext, odd ones the filler.
constexpr Row kStage8[] = {kNext, kNone, kNext, kNone, kNext, kNone, kNext, kNone, kNext, kNone, kNext,
                           kNone, kNext, kNone, kNext, kNone, kNext, kNone, kNext, kNone, kNext};
constexpr Row kTwoGotos[] = {Goto(1), Goto(2), kNext, kNone};           // 10, 11, 36, 45, 51, 52
constexpr Row kEightGotos[] = {Goto(1), Goto(2), Goto(3), Goto(4), Goto(5), Goto(6), Goto(7), Goto(8),
                               kNext, kNone};                           // 16, 42, 43
constexpr Row kNineGotos[] = {Goto(1), Goto(2), Goto(3), Goto(4), Goto(5), Goto(6), Goto(7), Goto(8),
                              Goto(9), kNext, kNone};                   // 17
constexpr Row kThreeGotos[] = {Goto(1), Goto(2), Goto(3), kNext, kNone};  // 38 to 41
constexpr Row kOneGoto[] = {Goto(1), kNext, kNone};                     // 44, 47
constexpr Row kStage46[] = {Goto(1), kNext, kNext, kNone};
constexpr Row kStage48[] = {Goto(1), Goto(2), kNext, kNext, kNone};
constexpr Row kTwoNexts[] = {kNext, kNext, kNone};                      // 49, 50
constexpr Row kDefault[] = {kNext, kNone};                              // every other stage
// clang-format on

constexpr std::array<std::span<const Row>, kStageFlowStages> MakeTable() {
  std::array<std::span<const Row>, kStageFlowStages> table{};
  // This has to come first: it gives each stage a non-empty list, and run later it would overwrite
  // the lists assigned below.
  for (auto& rows : table) rows = kDefault;
  table[0] = kStage0;
  table[1] = kStage1;
  table[2] = kStage2;
  table[3] = kStage3;
  table[4] = kStage4;
  table[5] = kStage5;
  table[6] = kNextOnly;
  table[7] = kStage7;
  table[8] = kStage8;
  table[9] = kNextOnly;
  for (int stage : {10, 11, 36, 45, 51, 52}) table[stage] = kTwoGotos;
  for (int stage : {16, 42, 43}) table[stage] = kEightGotos;
  table[17] = kNineGotos;
  for (int stage : {38, 39, 40, 41}) table[stage] = kThreeGotos;
  for (int stage : {44, 47}) table[stage] = kOneGoto;
  table[46] = kStage46;
  table[48] = kStage48;
  for (int stage : {49, 50}) table[stage] = kTwoNexts;
  return table;
}

constexpr std::array<std::span<const Row>, kStageFlowStages> kStageFlowTable = MakeTable();

}  // namespace

const StageFlowRow* GetStageFlowRow(int stage, int event_scene) {
  if (stage < 0 || stage >= kStageFlowStages || event_scene < 0) return nullptr;
  const std::span<const Row> rows = kStageFlowTable[stage];
  // A list's length is its own limit: on kDefault, event scene 0 gives kNext, 1 gives the filler
  // row and 2 gives null. Callers therefore have to tell a null pointer from a row whose first
  // field is -1.
  if (static_cast<std::size_t>(event_scene) >= rows.size()) return nullptr;
  // The pointer leads into a static array, so it stays valid for the whole run.
  return &rows[event_scene];
}

}  // namespace kwal
