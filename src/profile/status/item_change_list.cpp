/*
 * Turns the profile's item counts and equipment into marked rows, edits the two together and
 * stores the result. ReadEquipment comes first, since BuildItemList marks its rows from that
 * equipment. The equip, remove and register functions then change the ItemEquipment and the rows'
 * equipped flags in one go, so the list need not be rebuilt. The profile itself changes in
 * WriteEquipment alone. Separately, two functions move the ItemWindow, and both end in
 * ClampWindow, which settles the window's limits.
 */
#include "profile/status/item_change_list.h"

#include <algorithm>
#include <cstring>

#include "gamestate/item_table.h"

namespace kwal {
namespace {

constexpr int kListedItems = 255;
constexpr std::uint32_t kCarriedKind = 1;
constexpr std::uint32_t kUsableKind = 2;
constexpr std::uint16_t kSlotItems[] = {21, 22, 29, 30, 32, 35};

// The kind word's low byte; its second byte is the item's category.
std::uint32_t ItemGroup(int item) { return GetItemKind(item) & 0xFF; }

bool IsListed(int item) {
  const std::uint32_t kind = ItemGroup(item);
  if (kind == kCarriedKind) return true;
  return kind == kUsableKind &&
         std::find(std::begin(kSlotItems), std::end(kSlotItems), item) != std::end(kSlotItems);
}

// The window's first row stays inside the list and never leaves rows empty
// below the last entry.
void ClampWindow(ItemWindow& window, int itemCount) {
  if (itemCount <= 0) {
    // An empty list also drops pageSteps, so no paging stays pending.
    window = ItemWindow{};
    return;
  }
  window.selected = static_cast<std::int16_t>(std::clamp<int>(window.selected, 0, itemCount - 1));
  const int last_first = std::max(0, itemCount - kItemWindowRows);
  // The first row is clamped and windowPos is then derived again from it. With 7 entries, selected
  // 6 and windowPos 0, the first row would be 6; it becomes 2 and windowPos 4, so five rows stay
  // filled.
  const int first = std::clamp<int>(window.selected - window.windowPos, 0, last_first);
  window.windowPos = static_cast<std::int16_t>(std::clamp(window.selected - first, 0, kItemWindowRows - 1));
}

}  // namespace

ItemEquipment ReadEquipment(const PlayerData& profile) {
  ItemEquipment equipment;
  for (int i = 0; i < kItemSlotCount; ++i)
    equipment.slotItems[static_cast<std::size_t>(i)] = profile.carried_items[i].get();
  equipment.heldItem = profile.backpack_item.get();
  return equipment;
}

void WriteEquipment(PlayerData& profile, CloneRecord* own_clone, const ItemEquipment& equipment) {
  std::uint8_t words[10];
  for (int i = 0; i < kItemSlotCount; ++i) {
    const std::uint16_t item = equipment.slotItems[static_cast<std::size_t>(i)];
    profile.carried_items[i] = item;
    // Each word is stored low byte first, whatever the machine's own order; the held item follows
    // the four slots as bytes 8 and 9.
    words[2 * i] = static_cast<std::uint8_t>(item & 0xFF);
    words[2 * i + 1] = static_cast<std::uint8_t>(item >> 8);
  }
  profile.backpack_item = equipment.heldItem;
  words[8] = static_cast<std::uint8_t>(equipment.heldItem & 0xFF);
  words[9] = static_cast<std::uint8_t>(equipment.heldItem >> 8);
  if (own_clone != nullptr) std::memcpy(own_clone->bytes + kCloneEquipmentOffset, words, sizeof(words));
}

std::vector<ItemListEntry> BuildItemList(const PlayerData& profile, const ItemEquipment& equipment) {
  std::vector<ItemListEntry> list;
  for (int item = 0; item < kListedItems; ++item) {
    if (!IsListed(item)) continue;
    ItemListEntry entry;
    entry.item = static_cast<std::uint16_t>(item);
    entry.category = static_cast<std::uint16_t>(ItemGroup(item) - 1);
    // An item with a count of 0 keeps owned and equipped at 0, even if the equipment names it.
    if (profile.profile_values[item].get() != 0) {
      entry.owned = 1;
      if (entry.category == 1) {
        entry.equipped = std::find(equipment.slotItems.begin(), equipment.slotItems.end(), entry.item) !=
                                 equipment.slotItems.end()
                             ? 1
                             : 0;
      } else {
        entry.equipped = entry.item == equipment.heldItem ? 1 : 0;
      }
    }
    list.push_back(entry);
  }
  return list;
}

void EquipCarried(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry) {
  if (entry >= list.size()) return;
  // The old held item loses its mark first, while heldItem still names it.
  for (ItemListEntry& other : list) {
    if (other.item == equipment.heldItem) other.equipped = 0;
  }
  equipment.heldItem = list[entry].item;
  list[entry].equipped = 1;
}

void RemoveCarried(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry) {
  if (entry >= list.size()) return;
  list[entry].equipped = 0;
  // The standard item is marked after the removed row is cleared, so removing the standard item
  // itself leaves it equipped.
  equipment.heldItem = kStandardCarriedItem;
  for (ItemListEntry& other : list) {
    if (other.item == kStandardCarriedItem) other.equipped = 1;
  }
}

void RemoveFromSlot(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry) {
  if (entry >= list.size()) return;
  for (std::uint16_t& slot : equipment.slotItems) {
    if (slot == list[entry].item) {
      slot = 0;
      break;
    }
  }
  list[entry].equipped = 0;
}

void RegisterInSlot(std::vector<ItemListEntry>& list, ItemEquipment& equipment, std::size_t entry, int slot) {
  if (entry >= list.size() || slot < 0 || slot >= kItemSlotCount) return;
  std::uint16_t& chosen = equipment.slotItems[static_cast<std::size_t>(slot)];
  // 0 is an empty slot. Otherwise the displaced item loses its mark before the slot is overwritten
  // and its number is gone.
  if (chosen != 0) {
    for (ItemListEntry& other : list) {
      if (other.item == chosen) {
        other.equipped = 0;
        break;
      }
    }
  }
  chosen = list[entry].item;
  list[entry].equipped = 1;
}

void MoveItemCursor(ItemWindow& window, int itemCount, int next, bool up) {
  if (window.selected < window.windowPos) window.windowPos = window.selected;
  if (next != window.selected) {
    // The cursor travels through the five rows first and scrolls the list only at the edge: with
    // windowPos 4, a move from 4 to 5 leaves windowPos at 4 and the first row goes from 0 to 1.
    if (up && window.windowPos > 0) --window.windowPos;
    if (!up && window.windowPos < kItemWindowRows - 1) ++window.windowPos;
    window.selected = static_cast<std::int16_t>(std::max<int>(next, window.windowPos));
  }
  ClampWindow(window, itemCount);
}

void PageItemWindow(ItemWindow& window, int itemCount) {
  if (window.pageSteps < 0) {
    // Each upward step keeps selected + pageSteps the same, so a jump to the top is decided on the
    // first call: from entry 3 with -5 steps it goes straight to 0, from entry 7 it walks to 2,
    // one entry a call.
    if (window.selected + window.pageSteps < 0) {
      window.selected = 0;
      window.windowPos = 0;
      window.pageSteps = 0;
    } else {
      --window.selected;
      ++window.pageSteps;
      if (window.selected <= 0) {
        window.windowPos = 0;
        window.pageSteps = 0;
      }
    }
  } else if (window.pageSteps > 0) {
    if (window.selected + 1 >= itemCount) {
      window.pageSteps = 0;
    } else {
      ++window.selected;
      --window.pageSteps;
    }
  }
  ClampWindow(window, itemCount);
}

}  // namespace kwal
