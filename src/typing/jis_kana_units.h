#pragma once
// The static unit table for typing with the kana legends of a JIS keyboard.
// Every kana is typed by itself (no compounds, no ヵ or ヶ); a voiced kana
// adds the dakuten key (@, ` with Shift) and a semi-voiced one the handakuten
// key ([, { with Shift) after its base key in either shift state.

#include <array>

#include "typing/kana_unit.h"

namespace kwal {

inline constexpr int kJisKanaUnitCount = 286;

// Unit 0 reserved, 1 to 83 the kana, 84 to 285 the symbol units.
extern const std::array<KanaUnit, kJisKanaUnitCount> JisKanaUnits;

}  // namespace kwal
