#pragma once
// The drill selection's texts: each drill's navigator line (one per
// navigator kind), its pass line and its six rule-line slots (null when
// empty), and the confirmation screen's "start the game".

namespace kwal {

inline constexpr int kDrillSelectCount = 16;
inline constexpr int kDrillRuleSlots = 6;

struct DrillSelectTexts {
  const char* navigator[2];
  const char* pass_line;
  const char* rules[kDrillRuleSlots];
};

extern const DrillSelectTexts kDrillSelectTexts[kDrillSelectCount];
extern const char kDrillStartText[];

}  // namespace kwal
