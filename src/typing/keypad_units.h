#pragma once
// The static unit table for the phone-style layout on the numeric keypad: the
// phone's top and bottom rows exchanged (phone 1 to 3 on keys 7 to 9, phone 7
// to 9 on keys 1 to 3). Small and voiced kana share their base kana's keys.

#include <array>

#include "typing/kana_unit.h"

namespace kwal {

inline constexpr int kKeypadUnitCount = 286;

// Unit 0 reserved, 1 to 82 the kana, 83 to 285 the symbol units in the order
// of the romaji symbol units with ー after ＿; one spelling per unit.
extern const std::array<KanaUnit, kKeypadUnitCount> KeypadUnits;

}  // namespace kwal
