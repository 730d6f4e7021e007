#pragma once
// The item table: the 51 items by id, each with its name, kind word and two
// description texts (CP932; the second may be empty). Ids 1 to 20 are
// backpack items (worn in a profile), 21 to 35 usable items (carried in the
// item slots during a stage), 36 to 41 score items and 42 to 50 clone items.
// Entry 0 is the empty entry, which every unknown id finds.

#include <cstdint>

namespace kwal {

inline constexpr int kItemCount = 51;

// Groups, the kind word's low byte.
inline constexpr std::uint32_t kItemGroupBackpack = 1;
inline constexpr std::uint32_t kItemGroupUsable = 2;
inline constexpr std::uint32_t kItemGroupScore = 3;
inline constexpr std::uint32_t kItemGroupClone = 4;

struct ItemEntry {
  std::uint16_t id;
  const char* name;
  // Low byte the group, second byte a category 1 to 8.
  std::uint32_t kind;
  const char* descriptions[2];
};

const ItemEntry& GetItemEntry(int id);
const char* GetItemName(int id);
std::uint32_t GetItemKind(int id);
// `n` 0 or 1; an empty text for any other.
const char* GetItemDescription(int id, int n);

// `GetItemModelOffset`: where the item's model sits in the in-game display's
// item window: (0, 0, 0), except the mechanical zombie, whose model is drawn
// 1.7 lower.
void GetItemModelOffset(int id, float* x, float* y, float* z);

}  // namespace kwal
