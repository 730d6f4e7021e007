/*
 * Describes the rank display as constant tables rather than drawing code. E and GradeRow build the
 * entries, kEnd closes each table, and the accessors hand out a view of the whole table. Start and
 * end are frame numbers, so a change in one table may need matching changes in the others.
 */
#include "modes/results/prank_programs.h"

namespace kwal {
namespace {

// Written as the rows read: kind, argument, x, y, parameter, start..end, motion.
constexpr PrankEntry E(int kind, int argument, float x, float y, float parameter, int start, int end,
                       int motion) {
  // The struct stores the end frame before the start frame, so the two swap places here. The casts
  // are required because braces reject narrowing from int.
  return {static_cast<std::int16_t>(kind),
          static_cast<std::int16_t>(argument),
          x,
          y,
          parameter,
          static_cast<std::int16_t>(end),
          static_cast<std::int16_t>(start),
          static_cast<std::int16_t>(motion)};
}
// The views include this entry, so a reader has to stop at kind -1.
constexpr PrankEntry kEnd = {-1, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0};

// Each row starts 6 frames after the one above and sits 24 lower: row 5 is at y 312 and runs from
// frame 46 to 70.
constexpr PrankEntry GradeRow(int row) {
  return E(11, row, 56.0f, 192.0f + 24.0f * static_cast<float>(row), 0.0f, 16 + 6 * row, 40 + 6 * row, 1);
}

// clang-format off
constexpr PrankEntry kHeader[] = {
    E(0, 726,   0.0f,   0.0f,    0.0f,  0,  0, 0),
    E(0, 767, 320.0f,  24.0f,    0.0f,  0, 15, 3),
    E(1,   0, 136.0f, 104.0f, -384.0f, 10, 34, 1),
    E(2,   0, 384.0f,  96.0f,  320.0f, 10, 34, 1),
    kEnd,
};
constexpr PrankEntry kColumnCaption[] = {
    E(0, 818,   0.0f, 128.0f,    0.0f, 76, 106, 7),
    kEnd,
};
constexpr PrankEntry kGradeBlock[] = {
    E(6,   0,   0.0f, 128.0f,    0.0f, 76, 106, 7),
    E(0, 951,  24.0f, 168.0f,    0.0f, 10,  34, 1),
    GradeRow(0), GradeRow(1), GradeRow(2), GradeRow(3), GradeRow(4), GradeRow(5),
    kEnd,
};
constexpr PrankEntry kRankPage[] = {
    E(9,   0,   0.0f, 368.0f,    0.0f, 260, 280, 7),
    E(7,   0,  16.0f, 144.0f,    0.0f,  10,  34, 1),
    E(0, 967,  16.0f, 336.0f,    0.0f,  10,  34, 1),
    E(12,  0, 136.0f, 360.0f,    0.0f,  52,  76, 1),
    kEnd,
};
// The kind 7, 967 and 12 entries repeat the rank page's positions with start equal to end, so they
// stand in place from frame 360 without sliding in again.
constexpr PrankEntry kFinalPage[] = {
    E(9,   0,   0.0f, 368.0f,   21.0f, 360, 380, 8),
    E(7,   0,  16.0f, 144.0f,    0.0f, 360, 360, 0),
    E(0, 967,  16.0f, 336.0f,    0.0f, 360, 360, 0),
    E(12,  0, 136.0f, 360.0f,    0.0f, 360, 360, 0),
    E(10,  0,  32.0f, 232.0f,    0.0f, 380, 380, 0),
    E(10,  0,  32.0f, 304.0f,    0.0f, 380, 380, 0),
    E(0, 815,  24.0f, 200.0f,    0.0f, 390, 390, 0),
    E(14,  0, 176.0f, 184.0f,    0.0f, 400, 430, 7),
    E(0, 958, 168.0f, 176.0f,    0.0f, 400, 440, 5),
    E(0, 824,  32.0f, 256.0f,    0.0f, 450, 460, 7),
    E(15,  0,  72.0f, 280.0f,    0.0f, 470, 480, 7),
    kEnd,
};
// clang-format on

}  // namespace

// The tables have static storage, so the views never dangle.
std::span<const PrankEntry> PrankHeaderProgram() { return kHeader; }
std::span<const PrankEntry> PrankColumnCaptionProgram() { return kColumnCaption; }
std::span<const PrankEntry> PrankGradeBlockProgram() { return kGradeBlock; }
std::span<const PrankEntry> PrankRankPageProgram() { return kRankPage; }
std::span<const PrankEntry> PrankFinalPageProgram() { return kFinalPage; }

}  // namespace kwal
