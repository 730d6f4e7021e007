#include "app/sound/se_tables.h"

namespace kwal {
namespace {

struct StageArea {
  std::int32_t stage;
  std::int32_t area;
};

// The story stages of an area and their mission stages; the play set also
// sends three stages of other modes to the effects of an area.
constexpr StageArea kPlayStageAreas[] = {
    // clang-format off
    {0, 0},
    {1, 1}, {36, 1}, {37, 1},
    {2, 2}, {38, 2}, {39, 2},
    {3, 3}, {40, 3}, {41, 3}, {26, 3},
    {4, 4}, {42, 4}, {43, 4}, {20, 4},
    {5, 5}, {44, 5}, {45, 5},
    {6, 6}, {7, 6}, {8, 6},
    {9, 7}, {24, 7},
    // clang-format on
};

constexpr StageArea kHandleStageAreas[] = {
    // clang-format off
    {0, 0},
    {1, 1}, {36, 1}, {37, 1},
    {2, 2}, {38, 2}, {39, 2},
    {3, 3}, {40, 3}, {41, 3},
    {4, 4}, {42, 4}, {43, 4},
    {5, 5}, {44, 5}, {45, 5},
    {6, 6}, {7, 6}, {8, 6},
    {9, 7},
    // clang-format on
};

std::int32_t g_current_row_value = -1;

}  // namespace

std::span<const SeTableEntry> GetCommonSeTable(SeSet set) {
  return set == SeSet::kPlay ? CommonPlaySeRows() : CommonHandleSeRows();
}

std::span<const SeTableEntry> GetAreaSeTable(SeSet set, std::int32_t area) {
  return set == SeSet::kPlay ? AreaPlaySeRows(area) : AreaHandleSeRows(area);
}

std::int32_t GetSeStageArea(SeSet set, std::int32_t stage_number) {
  const std::span<const StageArea> areas =
      set == SeSet::kPlay ? std::span<const StageArea>(kPlayStageAreas) : kHandleStageAreas;
  for (const StageArea& row : areas) {
    if (row.stage == stage_number) return row.area;
  }
  return kNoSeArea;
}

const SeTableEntry* FindSeTableEntry(std::span<const SeTableEntry> table, std::int32_t key) {
  g_current_row_value = -1;
  for (const SeTableEntry& row : table) {
    if (row.key == kSeTableEnd) break;
    if (row.key == key) {
      g_current_row_value = row.value;
      return &row;
    }
  }
  return nullptr;
}

std::int32_t GetCurrentSeRowValue() { return g_current_row_value; }

}  // namespace kwal
