#pragma once
// Small helpers the word-quiz controller's files share: the script's item
// flags, the frame rate, the game's random, the minion table walk and the
// answer counts and sounds.

#include <cstddef>
#include <cstdint>

#include "app/scenes/game_globals.h"
#include "boss/boss5/boss5_komono.h"
#include "engine/random.h"
#include "gamestate/typing_stats.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal::brain {

// The drills' success and failure sounds answer the quiz too.
inline constexpr std::int32_t kCorrectSound = 0xAFFF;
inline constexpr std::int32_t kWrongSound = 0x13FFF;
// The sounds the quizzes name by file take three common-table keys that no
// other part of the game plays: a sequence's board turning up, a recall
// question's items all answered, an order typed without a miss.
inline constexpr std::int32_t kBoardShownSound = 0x25FFF;
inline constexpr std::int32_t kItemsRecalledSound = 0x23FFF;
inline constexpr std::int32_t kNoMissSound = 0x24FFF;

inline std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }
inline std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }
inline std::uint32_t Random() { return static_cast<std::uint32_t>(NextRandom()); }

// An answer counts in the side's judgement totals (answered, and right).
inline void CountAnswer(int side, bool correct) {
  if (side < 0 || side >= kPlaySideCount) return;
  TypingTotals& totals = GetPlayerTypingStats(side).totals;
  totals.judgement_count = totals.judgement_count + 1;
  if (correct) totals.judgement_successes = totals.judgement_successes + 1;
}

template <class Visit>
void ForEachMinion(Visit visit) {
  for (int slot = 0; slot < kKomonoSlotCount; ++slot) {
    Boss5KomonoTask* minion = Boss5KomonoGetObject(slot);
    if (minion != nullptr) visit(slot, *minion);
  }
}

}  // namespace kwal::brain
