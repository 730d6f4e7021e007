#pragma once
// The hand-written source tables from which the romaji table is built at
// start-up: single kana, kana pairs with their own spellings, and the two
// units that are taken as they stand. The symbol units are in symbol_units.h.

#include <array>

#include "typing/kana_unit.h"

namespace kwal {

inline constexpr int kBaseRomajiUnitCount = 85;
inline constexpr int kPairRomajiUnitCount = 122;
inline constexpr int kSpecialRomajiUnitCount = 2;

// Single kana. A pair's derived spellings combine these, so their order
// decides the order of those spellings.
extern const std::array<SourceUnit, kBaseRomajiUnitCount> kBaseRomajiUnits;

// Two-kana units with the spellings that only the pair has (KYA for きゃ).
extern const std::array<SourceUnit, kPairRomajiUnitCount> kPairRomajiUnits;

// っん and んん, whose spellings are not derived.
extern const std::array<SourceUnit, kSpecialRomajiUnitCount> kSpecialRomajiUnits;

}  // namespace kwal
