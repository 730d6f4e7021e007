#pragma once
// The quick battle selection's texts: per game its two rules lines for the
// list, its six detailed lines for single play and for two-player versus
// (null when empty) and its drill's pass line; the play-style panel's two
// rows and the confirmation's "start the game".

namespace kwal {

inline constexpr int kQuickBattleGameCount = 5;
inline constexpr int kQuickBattleDetailLines = 6;

struct QuickBattleTexts {
  const char* rules[2];
  const char* single[kQuickBattleDetailLines];
  const char* versus[kQuickBattleDetailLines];
  const char* pass_line;
};

extern const QuickBattleTexts kQuickBattleTexts[kQuickBattleGameCount];
extern const char kQuickBattleSingleText[];
extern const char kQuickBattleVersusText[];
extern const char kQuickBattleStartText[];

}  // namespace kwal
