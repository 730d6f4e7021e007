#pragma once
// The conditions box of the clone search: the search kind and up to two
// values, each row disabled, enabled or chosen, and whether the conditions
// are complete enough to search.
//
//   kind  condition        first value           second value
//   0     none             -                     -
//   1     birthday         month                 day of that month (needed)
//   2     area             region                prefecture (needed unless region 8)
//   3     player rating    rank                  -
//   4, 5  ability, genre   ability or genre      lower, same or higher (needed)
//   6, 7  age, star sign   age range, sign       -
//   8     win ratio        ratio range           -

#include <array>
#include <cstdint>
#include <string>

namespace kwal {

inline constexpr std::int32_t kRowDisabled = 0;
inline constexpr std::int32_t kRowEnabled = 1;
inline constexpr std::int32_t kRowChosen = 2;

inline constexpr int kKindRow = 0;
inline constexpr int kFirstValueRow = 1;
inline constexpr int kSecondValueRow = 2;

// The region that has a single prefecture and so needs no second value.
inline constexpr std::int32_t kRegionWithoutPrefectures = 8;

struct CloneSearchConditions {
  std::array<std::int32_t, 3> rowState{kRowEnabled, kRowDisabled, kRowDisabled};
  std::int32_t kind = 0;
  std::int32_t value1 = -1;
  std::int32_t value2 = -1;
  // What each chosen row shows.
  std::array<std::string, 3> texts;

  bool SearchAllowed() const;
  // A kind chosen in the kind list: another kind than before clears both
  // values.
  void ChooseKind(std::int32_t chosen, const std::string& name);
  // A first value: another value than before clears the second.
  void ChooseFirstValue(std::int32_t chosen, const std::string& text);
  // The second list's index: for the day and the prefecture the list starts
  // with "any", so the value is one less.
  void ChooseSecondValue(std::int32_t chosen, const std::string& text);
  // Whether the kind has a list for the row.
  bool RowHasList(int row) const;
};

}  // namespace kwal
