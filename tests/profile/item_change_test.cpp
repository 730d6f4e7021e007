// The item change page: the list it builds, equipping, registering and
// removing, the five-row window with 3, 5 and 26 entries (paging never
// leaves the list nor shows rows past its end), and what leaving the page
// writes into the profile and its own clone.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "frontend/popup_fixture.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "profile/status/item_change_list.h"
#include "profile/status/status_item_change.h"
#include "support/game_record_scope.h"

namespace kwal {
namespace {

PlayerData MakeProfile() {
  PlayerData profile{};
  profile.profile_values[1] = 1;
  profile.profile_values[3] = 1;
  profile.profile_values[21] = 2;
  profile.profile_values[22] = 1;
  profile.carried_items[0] = 21;
  profile.backpack_item = 3;
  return profile;
}

TEST(ItemChangeListTest, CarriedItemsThenTheSlotItemsOwnedAndInUseMarked) {
  const PlayerData profile = MakeProfile();
  const ItemEquipment equipment = ReadEquipment(profile);
  const std::vector<ItemListEntry> list = BuildItemList(profile, equipment);
  ASSERT_EQ(list.size(), 26u);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(list[static_cast<std::size_t>(i)].item, i + 1);
    EXPECT_EQ(list[static_cast<std::size_t>(i)].category, 0);
  }
  const std::uint16_t slot_items[] = {21, 22, 29, 30, 32, 35};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(list[static_cast<std::size_t>(20 + i)].item, slot_items[i]);
    EXPECT_EQ(list[static_cast<std::size_t>(20 + i)].category, 1);
  }
  EXPECT_EQ(list[0].owned, 1);
  EXPECT_EQ(list[0].equipped, 0);
  EXPECT_EQ(list[2].equipped, 1) << "item 3 is held";
  EXPECT_EQ(list[1].owned, 0);
  EXPECT_EQ(list[20].equipped, 1) << "item 21 is in slot 1";
  EXPECT_EQ(list[21].equipped, 0);
}

TEST(ItemChangeListTest, EquipRegisterAndRemove) {
  const PlayerData profile = MakeProfile();
  ItemEquipment equipment = ReadEquipment(profile);
  std::vector<ItemListEntry> list = BuildItemList(profile, equipment);
  // Removing the carried item makes item 1 the held item, in use.
  RemoveCarried(list, equipment, 2);
  EXPECT_EQ(equipment.heldItem, 1);
  EXPECT_EQ(list[2].equipped, 0);
  EXPECT_EQ(list[0].equipped, 1);
  // Removing item 1 itself keeps item 1.
  RemoveCarried(list, equipment, 0);
  EXPECT_EQ(equipment.heldItem, 1);
  EXPECT_EQ(list[0].equipped, 1);
  // Equipping another takes the mark from the old one.
  EquipCarried(list, equipment, 2);
  EXPECT_EQ(equipment.heldItem, 3);
  EXPECT_EQ(list[0].equipped, 0);
  EXPECT_EQ(list[2].equipped, 1);
  // Registering into an occupied slot replaces its occupant.
  RegisterInSlot(list, equipment, 21, 0);
  EXPECT_EQ(equipment.slotItems[0], 22);
  EXPECT_EQ(list[20].equipped, 0);
  EXPECT_EQ(list[21].equipped, 1);
  RegisterInSlot(list, equipment, 20, 2);
  EXPECT_EQ(equipment.slotItems[2], 21);
  RemoveFromSlot(list, equipment, 21);
  EXPECT_EQ(equipment.slotItems[0], 0);
  EXPECT_EQ(list[21].equipped, 0);
}

TEST(ItemChangeListTest, TheWindowStaysOnTheListWithThreeFiveAndTwentySixEntries) {
  struct Case {
    int count;
    ItemWindow start;
    int paging;  // the steps of one held arrow key
    std::int16_t selected;
    std::int16_t windowPos;
  };
  const Case cases[] = {
      {3, {0, 0, 0}, 5, 2, 2},     // down through three: stops on the last
      {3, {2, 2, 0}, -5, 0, 0},    // up: to the first
      {5, {0, 0, 0}, 5, 4, 4},     // exactly one window
      {5, {4, 4, 0}, -5, 0, 0},    // and back
      {26, {0, 0, 0}, 5, 5, 0},    // five rows down, the cursor keeps its row
      {26, {23, 2, 0}, 5, 25, 4},  // the last rows: no row past the end
      {26, {10, 4, 0}, -5, 5, 4},  // up five, the cursor keeps its row
      {26, {3, 2, 0}, -5, 0, 0},   // up past the first: to the first
  };
  for (const Case& c : cases) {
    ItemWindow window = c.start;
    window.pageSteps = static_cast<std::int16_t>(c.paging);
    for (int frame = 0; frame < 8; ++frame) PageItemWindow(window, c.count);
    EXPECT_EQ(window.selected, c.selected) << c.count << " from " << c.start.selected;
    EXPECT_EQ(window.windowPos, c.windowPos) << c.count << " from " << c.start.selected;
    EXPECT_EQ(window.pageSteps, 0);
    EXPECT_LE(window.selected - window.windowPos + 4, std::max(c.count - 1, 4));
  }
  // Cursor moves: down with three entries never puts the window past them.
  ItemWindow window;
  MoveItemCursor(window, 3, 1, false);
  MoveItemCursor(window, 3, 2, false);
  EXPECT_EQ(window.selected, 2);
  EXPECT_EQ(window.windowPos, 2);
  MoveItemCursor(window, 3, 1, true);
  EXPECT_EQ(window.selected, 1);
  EXPECT_EQ(window.windowPos, 1);
}

class ItemChangePageTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    GetPlayerData(0) = MakeProfile();
    GetPlayerData(0).in_use = 1;
    SelectPlayerSlot(0);
    // SelectPlayerSlot may have set the held item; the test's equipment.
    GetPlayerData(0).backpack_item = 3;
  }
  // Made by the list's creation, as its owner makes it, so that its board
  // and question windows join the list.
  StatusItemChangeClass* Open() {
    KillTaskList(list_);
    static StatusItemChangeClass* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(
        list_, [](SYSTEM_TASK* head) { made = CreateTask<StatusItemChangeClass>(head, head->prev, head); });
    return made;
  }
  testing::GameRecordScope record_;
};

TEST_F(ItemChangePageTest, LeavingWritesTheFiveWordsIntoTheProfileAndTheOwnClone) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->board, nullptr);
  StatusPageFadeIn(page);
  Frames(3);
  EXPECT_EQ(page->itemCount(), 26);
  // Item 1 (owned): decide, yes.
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), kItemQuestion);
  Frames(2);
  ASSERT_NE(page->popup, nullptr);
  page->popup->result = 0;
  Frame();
  EXPECT_EQ(page->equipment.heldItem, 1);
  // Item 2 is not owned: decide is refused.
  Frame(menu_pad::kDown);
  EXPECT_EQ(page->cursor.decideSound, 6);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), kItemBrowse);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->result, 1);
  const PlayerData& profile = GetPlayerData(0);
  EXPECT_EQ(profile.backpack_item.get(), 1);
  EXPECT_EQ(profile.carried_items[0].get(), 21);
  const CloneRecord* clone = GetCurrentCloneRecord(0);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->bytes[kCloneEquipmentOffset], 21);
  EXPECT_EQ(clone->bytes[kCloneEquipmentOffset + 8], 1) << "the held item after the four slots";
}

TEST_F(ItemChangePageTest, ASlotItemIsRegisteredThroughTheSlotChoice) {
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  StatusPageFadeIn(page);
  Frames(3);
  // The held Right arrow pages five rows a press, the cursor keeping its row.
  constexpr int kRightArrow = 205;
  input_.keys_held.insert(kRightArrow);
  for (int i = 0; i < 40 && page->window.selected < 20; ++i) Frame();
  input_.keys_held.clear();
  Frames(6);
  ASSERT_EQ(page->window.selected, 20);
  EXPECT_EQ(page->window.windowPos, 0);
  EXPECT_EQ(page->cursor.column, 20);
  Frame(menu_pad::kDown);
  ASSERT_EQ(page->Selected()->item, 22);
  EXPECT_EQ(page->window.windowPos, 1);
  auto answer = [&](std::int16_t result) {
    for (int i = 0; i < 3 && page->popup == nullptr; ++i) Frame();
    ASSERT_NE(page->popup, nullptr);
    page->popup->result = result;
    Frame();
  };
  // Yes, then cancel in the slot choice: the question comes again; no.
  Frame(menu_pad::kDecide);
  answer(0);
  ASSERT_EQ(page->subState(), kItemSlotChoice);
  Frame(menu_pad::kRight);
  EXPECT_EQ(page->slotCursor, 1);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->subState(), kItemQuestion);
  answer(1);
  EXPECT_EQ(page->subState(), kItemBrowse);
  EXPECT_EQ(page->equipment.slotItems, (std::array<std::uint16_t, 4>{21, 0, 0, 0}));
  // Yes, the remembered slot 2, decide.
  Frame(menu_pad::kDecide);
  answer(0);
  ASSERT_EQ(page->subState(), kItemSlotChoice);
  EXPECT_EQ(page->cursor.row, 1);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), kItemBrowse);
  EXPECT_EQ(page->equipment.slotItems, (std::array<std::uint16_t, 4>{21, 22, 0, 0}));
  EXPECT_EQ(page->Selected()->equipped, 1);
  // Once registered, the same entry offers its removal.
  Frame(menu_pad::kDecide);
  answer(0);
  EXPECT_EQ(page->confirmAdds, 0);
  EXPECT_EQ(page->equipment.slotItems, (std::array<std::uint16_t, 4>{21, 0, 0, 0}));
  Frame(menu_pad::kCancel);
  EXPECT_EQ(GetPlayerData(0).carried_items[1].get(), 0);
  EXPECT_EQ(GetPlayerData(0).carried_items[0].get(), 21);
}

TEST_F(ItemChangePageTest, TheGuestGetsAnEmptyListAndWritesNothing) {
  SelectGuestDefaults();
  const PlayerData before = GetPlayerData(kGuestSlot);
  auto* page = Open();
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->board, nullptr);
  StatusPageFadeIn(page);
  Frames(3);
  EXPECT_EQ(page->itemCount(), 0);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(page->subState(), kItemBrowse);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(page->result, 1);
  EXPECT_EQ(std::memcmp(&before, &GetPlayerData(kGuestSlot), sizeof(PlayerData)), 0);
}

}  // namespace
}  // namespace kwal
