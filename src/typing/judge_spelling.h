#pragma once
// Helpers shared by the judge's matching and its queries.

#include <cstddef>

#include "typing/typing_judge.h"

namespace kwal {

inline KanaUnitTable ActiveJudgeTable(const TypingJudge& judge) {
  if (judge.table == nullptr) return {};
  return KanaUnitTable(judge.table, static_cast<std::size_t>(judge.table_count));
}

// The spelling of a romaji unit the player prefers. An index the unit doesn't
// have (a damaged profile) shows the standard spelling.
inline int ShownSpelling(const TypingJudge& judge, int unit_index) {
  if (static_cast<std::size_t>(unit_index) >= judge.preferred.size()) return 0;
  const int shown = judge.preferred[unit_index];
  return shown < CountSpellings(judge.table[unit_index]) ? shown : 0;
}

}  // namespace kwal
