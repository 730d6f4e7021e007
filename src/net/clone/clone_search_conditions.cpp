/*
 * Keeps the three rows of the search box consistent as lists answer. A new kind resets both
 * values, a new first value resets the second, and SearchAllowed then judges by row states rather
 * than by the values, since -1 is also a valid second choice.
 */
#include "net/clone/clone_search_conditions.h"

namespace kwal {
namespace {

bool HasSecondValue(std::int32_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5; }

}  // namespace

// Kind 0 is the starting value, so its row must have been chosen explicitly; a fresh box has that
// row merely enabled and cannot search.
bool CloneSearchConditions::SearchAllowed() const {
  const bool first = rowState[kFirstValueRow] == kRowChosen;
  const bool second = rowState[kSecondValueRow] == kRowChosen;
  switch (kind) {
    case 0:
      return rowState[kKindRow] == kRowChosen;
    case 1:
    case 4:
    case 5:
      return first && second;
    case 2:
      return first && (value1 == kRegionWithoutPrefectures || second);
    default:
      return first;
  }
}

void CloneSearchConditions::ChooseKind(std::int32_t chosen, const std::string& name) {
  if (chosen != kind) {
    value1 = -1;
    value2 = -1;
    texts[kFirstValueRow].clear();
    texts[kSecondValueRow].clear();
    rowState[kFirstValueRow] = chosen > 0 ? kRowEnabled : kRowDisabled;
    rowState[kSecondValueRow] = kRowDisabled;
    kind = chosen;
  }
  rowState[kKindRow] = kRowChosen;
  texts[kKindRow] = name;
}

// Choosing the same value again keeps the second value. The final check overrides the enabling
// above it: region 8 under kind 2 leaves the second row disabled, region 3 leaves it enabled.
void CloneSearchConditions::ChooseFirstValue(std::int32_t chosen, const std::string& text) {
  if (chosen != value1 || rowState[kFirstValueRow] != kRowChosen) {
    value1 = chosen;
    value2 = -1;
    texts[kSecondValueRow].clear();
    rowState[kFirstValueRow] = kRowChosen;
    rowState[kSecondValueRow] = kRowEnabled;
  }
  texts[kFirstValueRow] = text;
  if (!HasSecondValue(kind) || (kind == 2 && value1 == kRegionWithoutPrefectures)) {
    rowState[kSecondValueRow] = kRowDisabled;
  }
}

// Index 0 under kinds 1 and 2 stores -1 and index 5 stores 4, while index 2 under kind 4 stays 2.
void CloneSearchConditions::ChooseSecondValue(std::int32_t chosen, const std::string& text) {
  value2 = kind == 1 || kind == 2 ? chosen - 1 : chosen;
  rowState[kSecondValueRow] = kRowChosen;
  texts[kSecondValueRow] = text;
}

bool CloneSearchConditions::RowHasList(int row) const {
  if (row == kKindRow) return true;
  if (row == kFirstValueRow) return kind > 0;
  return row == kSecondValueRow && HasSecondValue(kind);
}

}  // namespace kwal
