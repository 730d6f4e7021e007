/*
 * Holds the constant tuning rows for thrown and held objects and hands them out by index. Both
 * lookups return references to static data, so callers may keep a pointer to a row, as the thrown
 * item does for its whole life. A held row's throw_kind is an index into the first table, which
 * ties the two together.
 */
#include "enemy/items/throw_tables.h"

namespace kwal {
namespace {

// clang-format off
constexpr ThrowAttackRow kThrowAttackRows[kThrowAttackKindCount] = {
    // model  offset            spin x, y, z     radius aim   speed arc  reach dmg reach spark break 2nd sound
    {437,  {0, 0, 0},       {4096, 0, 256},  5.0f,  1.0f,  0.5f,  0.2f, 15, 13, 5, 1, 35,  4,  0x710EA9},
    {3592, {0, 0, 0},       {0, 0, 0},       1.0f,  0.3f,  0.55f, 0.0f, 5,  11, 6, 1, 6,   0,  0x3A0EA9},
    {3090, {0, -2.9f, 0.6f}, {1024, 128, 128}, 3.0f, 1.0f, 0.5f,  0.2f, 15, 13, 8, 1, 106, 21, 0x2E1BA9},
    {3528, {0, -2.9f, 0.6f}, {1024, 128, 128}, 3.0f, 1.0f, 0.5f,  0.1f, 10, 13, 9, 1, 50,  4,  0x720EA9},
    {437,  {0, 0, 0},       {4096, 0, 256},  0.0f,  1.0f,  2.5f,  0.2f, 15, 13, 5, 1, 35,  4,  0x710EA9},
    {3090, {0, 0, 0.6f},    {1024, 128, 128}, 0.75f, 1.0f, 2.5f,  0.2f, 15, 13, 8, 1, 106, 21, 0x2E1BA9},
    {3528, {0, -2.9f, 0.6f}, {1024, 128, 128}, 0.75f, 1.0f, 2.5f, 0.2f, 10, 13, 9, 1, 50,  4,  0x720EA9},
    {437,  {0, 0, 0},       {4096, 0, 256},  0.0f,  0.5f,  1.0f,  0.2f, 15, 13, 5, 1, 35,  4,  0x710EA9},
    {3090, {0, 0, 0.6f},    {1024, 128, 128}, 0.75f, 0.5f, 1.0f,  0.2f, 15, 13, 8, 1, 106, 21, 0x2E1BA9},
    {3528, {0, -2.9f, 0.6f}, {1024, 128, 128}, 0.75f, 0.5f, 1.0f, 0.2f, 10, 13, 9, 1, 50,  4,  0x720EA9},
    {437,  {0, 0, 0},       {4096, 0, 256},  0.0f,  0.25f, 1.0f,  0.1f, 15, 13, 5, 1, 35,  4,  0x710EA9},
    {3090, {0, 0, 0.6f},    {1024, 128, 128}, 0.75f, 0.25f, 1.0f, 0.1f, 15, 13, 8, 1, 106, 21, 0x2E1BA9},
};

// Apart from row 3, each row repeats values of the attack it turns into: model, break effect,
// second effect and sound match the row of its throw_kind, and the drop effect equals that row's
// reach effect. Row 1, for example, names kind 2, and both have model 3090 and effects 106, 21 and
// 8. Change both tables together, or the object will differ before and after the throw.
constexpr HeldThrowableRow kHeldThrowableRows[kHeldThrowableRowCount] = {
    // model motion frame kind typed 2nd drop offset             angles x, y, z          radius sound
    {437,  910,  40,  0, 35,  4,  5, {0, 4.0f, 0},     {0x4000, 0x4000, 0},      5.0f, 0x710EA9},
    {3090, 1048, 48,  2, 106, 21, 8, {0, -1.2f, -1.2f}, {0xC000, 0xC000, 0},     3.0f, 0x2E1BA9},
    {3528, 1048, 48,  3, 50,  4,  9, {0, -2.4f, 0},    {0, 0, 0xF000},           3.0f, 0x720EA9},
    {5173, 1304, 100, 0, 0,   0,  0, {0, -3.0f, 2.7f}, {0xE000, 0x4000, 0},      0.0f, 0},
    {437,  910,  40,  0, 35,  4,  5, {4.0f, 0, 0},     {0, 0, 0},                5.0f, 0x710EA9},
    {3090, 1048, 48,  2, 106, 21, 8, {0, 0, 0},        {0xC000, 0xC000, 0},      3.0f, 0x2E1BA9},
    {3528, 1048, 48,  3, 50,  4,  9, {4.0f, 0, 0},     {0, 0, 0xF000},           3.0f, 0x720EA9},
};
// clang-format on

}  // namespace

// An index of -1 or 12 gives kind 0, so a wrong kind shows up as that object rather than as a read
// outside the table.
const ThrowAttackRow& GetThrowAttackRow(int kind) {
  return kThrowAttackRows[kind >= 0 && kind < kThrowAttackKindCount ? kind : 0];
}

// Uses the same fallback, here for anything outside 0 to 6.
const HeldThrowableRow& GetHeldThrowableRow(int row) {
  return kHeldThrowableRows[row >= 0 && row < kHeldThrowableRowCount ? row : 0];
}

}  // namespace kwal
