#pragma once
// The regions and prefectures of a player's home: nine regions in the order
// the place pop-up lists them, and 49 prefecture codes (0 unknown, 1 to 47 the
// prefectures in their standard numbering, 48 outside Japan), with their names
// (CP932) plain and bracketed as in list rows.

#include <cstdint>

namespace kwal {

inline constexpr int kRegionCount = 9;
inline constexpr int kPrefectureCodeCount = 49;

struct RegionRow {
  const char* name;
  const char* bracketed_name;
  int prefecture_count;
  int first_list_row;  // of the region's rows in the bracketed prefecture list
};

// Region 0 to 8; nullptr for another.
const RegionRow* GetRegionRow(int region);
// The count column; 0 for a region outside 0 to 8.
int GetRegionPrefectureCount(int region);
// The code of the index-th prefecture of a region: 1 plus the counts of the
// regions before it plus the index. An index at or past the region's count
// gives 0 (unknown) rather than a code of the next region; a region outside
// 0 to 8 gives 49, a code without a name.
int PrefectureFromRegionIndex(std::int16_t region, std::int16_t index);
// Plain names; nullptr outside 0 to 8 and 0 to 48.
const char* GetRegionName(int region);
const char* GetPrefectureName(int code);
// Row 0 to 47 of the bracketed prefecture list (codes 1 to 48); nullptr
// outside.
const char* GetBracketedPrefectureName(int row);

}  // namespace kwal
