/*
 * Builds six tables of 64 divisors at compile time and picks an entry by table number and turn
 * angle.
 */
#include "stage/camera/camera_turn_tables.h"

#include <array>

namespace kwal {
namespace {

using Table = std::array<std::int8_t, 64>;

constexpr Table Fill(std::int8_t value) {
  Table table{};
  for (std::int8_t& entry : table) entry = value;
  return table;
}

constexpr Table Table1() {
  // The 64s fill entries 0 to 25 and the ramp 26 to 32; the rest stay 16.
  Table table = Fill(16);
  for (int i = 0; i <= 25; ++i) table[i] = 64;
  constexpr std::int8_t kMiddle[] = {63, 56, 50, 43, 36, 29, 22};
  for (int i = 0; i < 7; ++i) table[26 + i] = kMiddle[i];
  return table;
}

constexpr Table Table3() {
  Table table{};
  for (int i = 0; i < 64; ++i) table[i] = i <= 27 ? 4 : i <= 47 ? 3 : 2;
  return table;
}

constexpr Table Table4() {
  // Entries 15 to 47 keep this 16, between the falling start and the 12s.
  Table table = Fill(16);
  constexpr std::int8_t kStart[] = {32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 20, 19, 18, 17};
  for (int i = 0; i < 15; ++i) table[i] = kStart[i];
  for (int i = 48; i < 64; ++i) table[i] = 12;
  return table;
}

constexpr Table Table5() {
  Table table = Fill(64);
  constexpr std::int8_t kEnd[] = {63, 62, 61, 60, 59, 58, 56, 54};
  for (int i = 0; i < 8; ++i) table[56 + i] = kEnd[i];
  return table;
}

constexpr std::array<Table, kTurnTableCount> kTables = {Fill(0),  Table1(), Fill(12),
                                                        Table3(), Table4(), Table5()};

}  // namespace

int CameraTurnDivisor(int table, int angle) {
  // An unknown table falls back to table 1. Negative angles count as 0, so callers pass a
  // magnitude. The upper clamp keeps the index at 63 or below; angle 4000 in table 1 reads entry
  // 31, which is 29.
  if (table < 0 || table >= kTurnTableCount) table = 1;
  if (angle < 0) angle = 0;
  if (angle > 8191) angle = 8191;
  return kTables[table][angle / 128];
}

}  // namespace kwal
