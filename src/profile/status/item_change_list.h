#pragma once
// The list and the rules of the item change page: which items it lists
// (carried items, then the usable items that fit a function-key slot),
// which the profile owns and which are in use; equipping, registering and
// removing; and the five-row window over the list that the cursor and the
// held arrow keys move. The window never shows rows past the last entry and
// the selection never leaves the list, also with fewer than five entries.

#include <array>
#include <cstdint>
#include <vector>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr int kItemWindowRows = 5;
inline constexpr int kItemSlotCount = 4;
inline constexpr std::uint16_t kStandardCarriedItem = 1;
// Where the own clone keeps its five equipment words.
inline constexpr std::size_t kCloneEquipmentOffset = 594;

struct ItemListEntry {
  std::uint16_t item = 0;
  std::uint16_t category = 0;  // 0 carried, 1 slot item
  std::int32_t owned = 0;
  std::int32_t equipped = 0;
};

struct ItemEquipment {
  std::array<std::uint16_t, kItemSlotCount> slotItems{};
  std::uint16_t heldItem = kStandardCarriedItem;
};

// The items 0 to 254 that the page lists, in ascending order, marked from
// the profile's owned counts and equipment.
std::vector<ItemListEntry> BuildItemList(const PlayerData& profile, const ItemEquipment& equipment);
// The profile's four slot items and held item.
ItemEquipment ReadEquipment(const PlayerData& profile);
// Into the profile and into its own clone record's equipment words.
void WriteEquipment(PlayerData& profile, CloneRecord* own_clone, const ItemEquipment& equipment);

// The answers of the page's questions, applied to the list and equipment.
void EquipCarried(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry);
void RemoveCarried(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry);
void RemoveFromSlot(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry);
void RegisterInSlot(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry, int slot);

// The selection and its place in the five-row window (the window's first
// row is selected - windowPos).
struct ItemWindow {
  std::int16_t selected = 0;
  std::int16_t windowPos = 0;
  std::int16_t pageSteps = 0;  // below 0 paging up, above 0 down
};

// One cursor move to `next` (an up move when `up`, else down).
void MoveItemCursor(ItemWindow& window, int itemCount, int next, bool up);
// One frame of paging: one entry towards the end of the steps.
void PageItemWindow(ItemWindow& window, int itemCount);

}  // namespace kwal
