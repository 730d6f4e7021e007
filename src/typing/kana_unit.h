#pragma once
// The unit record shared by the three input-layout tables (romaji, kana keys,
// keypad) and the small source rows they are written in.

#include <array>
#include <cstddef>
#include <span>

namespace kwal {

// No unit accepts more key strings than this; the judge keeps one "still
// fits" flag per spelling slot, so the number is part of its record.
inline constexpr int kMaxUnitSpellings = 45;
inline constexpr int kUnitSpellingSlots = kMaxUnitSpellings + 1;  // with the null end

// One unit of an input-layout table: the kana (CP932 bytes) as it appears in
// word readings, and the key strings that type it, null-ended. The first
// spelling is the standard one: it gives the typing cost and the keypad display.
struct KanaUnit {
  const char* kana = nullptr;
  std::array<const char*, kUnitSpellingSlots> spellings{};
};

// A unit table indexed by unit index. Unit 0 is the reserved unit: its kana
// never occurs in a word, so the judge can end its unit lists with index 0.
using KanaUnitTable = std::span<const KanaUnit>;

// A row of a hand-written source table: a unit with a few spellings, null-ended.
struct SourceUnit {
  const char* kana = nullptr;
  std::array<const char*, 6> spellings{};
};

// The reserved unit 0 of every table. FC 40 is a lead byte with a trail byte
// that no word text uses.
inline constexpr SourceUnit kReservedUnit = {"\xFC\x40", {" "}};

constexpr KanaUnit ToKanaUnit(const SourceUnit& source) {
  KanaUnit unit;
  unit.kana = source.kana;
  for (std::size_t i = 0; i < source.spellings.size(); ++i) unit.spellings[i] = source.spellings[i];
  return unit;
}

// A static unit table made of the reserved unit followed by the given parts
// in order; N must be the total, so a table can't silently lose rows.
template <std::size_t N, std::size_t... PartSizes>
constexpr std::array<KanaUnit, N> JoinUnitRows(const std::array<SourceUnit, PartSizes>&... parts) {
  static_assert(N == 1 + (PartSizes + ...), "unit count does not match its parts");
  std::array<KanaUnit, N> units{};
  std::size_t next = 0;
  units[next++] = ToKanaUnit(kReservedUnit);
  auto append = [&](const auto& part) {
    for (const SourceUnit& row : part) units[next++] = ToKanaUnit(row);
  };
  (append(parts), ...);
  return units;
}

// Number of spellings of a unit (up to its null end).
constexpr int CountSpellings(const KanaUnit& unit) {
  int count = 0;
  while (count < kMaxUnitSpellings && unit.spellings[count] != nullptr) ++count;
  return count;
}

}  // namespace kwal
