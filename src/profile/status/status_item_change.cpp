/*
 * Runs the item change page as three steps: browsing the list, a yes/no question about the chosen
 * item, and the choice of a function key for a slot item. Ctrl runs the current step and then
 * draws; the cursor's callbacks OnDecide and OnCancel and the answer in StepQuestion switch
 * between the steps. Changes collect in list and equipment and reach the profile when browsing is
 * cancelled, which also sets the result the owner polls. The description lines in the font cache
 * follow the selection.
 */
#include "profile/status/status_item_change.h"

#include <cmath>
#include <cstring>

#include "app/menu/menu_cursor_context.h"
#include "engine/task_state.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/clone_slots.h"
#include "gamestate/item_table.h"
#include "gamestate/model_ids.h"
#include "gamestate/player_slot.h"
#include "platform/log.h"
#include "profile/profile_figure.h"
#include "profile/status/item_change_texts.h"
#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/preview_target.h"
#include "stage/display/hud_item_preview.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr float kDepth = kStatusPageDepth;
constexpr float kBoardDepth = 0.00009f;
constexpr int kRefusalSound = 6;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kLeftArrowKey = 203;
constexpr int kRightArrowKey = 205;
constexpr std::int16_t kPageRows = 5;

// The page's models are drawn by a camera of its own: 10 units up the z
// axis with a 45-degree field of view. They stand 80 units ahead of it,
// where a unit is 240 / tan(22.5 degrees) / 80 = 7.2 pixels: the rows' 6.9
// units are the list's 50-pixel rows, the slots' 6 units the 44 pixels
// between the function keys.
constexpr HudPreviewCamera kItemCamera{10.0f, 45.0f};
constexpr float kModelDistance = 80.0f;
// The page shows the preview where it was drawn, clipped to the list and
// the two equipment boxes, so that each model keeps its place beside its
// row, in the carried box and over its key.
constexpr float kPreviewLeft = 200.0f;
constexpr float kPreviewTop = 75.0f;
constexpr float kPreviewWidth = 435.0f;
constexpr float kPreviewHeight = 280.0f;

// An item's model at (x, y) in the page camera's view, `kModelDistance` ahead.
void DrawItemModel(std::int32_t item, float x, float y) {
  DrawHudItemModel({GetItemModelId(item), x, y, kItemCamera.eye_z - kModelDistance});
}

// data must be the StatusItemChangeClass pointer itself, as the constructor sets it; a pointer to
// a base class would not survive the cast from void*.
bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusItemChangeClass*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusItemChangeClass*>(data)->OnCancel();
}

// Turns a missing name into an empty string, since callers build a std::string from it or take its
// length.
const char* NameOf(std::uint16_t item) {
  const char* name = GetItemName(item);
  return name != nullptr ? name : "";
}

}  // namespace

StatusItemChangeClass::StatusItemChangeClass() {
  result = kStatusPageRunning;
  active = 0;
  subState() = kItemBrowse;
  const int slot = GetPlayerSlot();
  // A guest has no saved slot: the list stays empty, the equipment keeps its defaults, and
  // OnCancel writes nothing back.
  guest = IsSavedSlot(slot) ? 0 : 1;
  if (guest == 0) {
    const PlayerData& profile = GetPlayerData(slot);
    equipment = ReadEquipment(profile);
    list = BuildItemList(profile, equipment);
  }
  pageWords[2] = static_cast<std::int16_t>(list.size());
  // One cursor serves two steps: its column runs through the list, its row through the four slots.
  cursor.rowCount = kItemSlotCount;
  cursor.columnCount = itemCount();
  cursor.columnWrap = 0;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 1;
  cursor.decideSound = kItemDecideSound;
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;
  // names runs parallel to list, so Draw can use one index for both; neither may change in length
  // or order after this.
  for (const ItemListEntry& entry : list) {
    names.emplace_back(NameOf(entry.item));
    FontCacheString(0, names.back().c_str(), false);
  }
  // The guest's standard carried item is shown without a list to name it.
  heldName = NameOf(equipment.heldItem);
  FontCacheString(0, heldName.c_str(), false);
  CacheDescription(true);
  FontCacheString(0, kSlotBoxLine1, false);
  FontCacheString(0, kSlotBoxLine2, false);
  FontUpdateTexture(0);
  frameCount = 0;
  // Needs the equipment read above, because the figure is given the held item at once.
  CreateBoard();
  AddState(this, &StatusItemChangeClass::Ctrl, 0, "&StatusItemChangeClass::Ctrl", this);
}

StatusItemChangeClass::~StatusItemChangeClass() {
  for (const std::string& name : names) FontReleaseString(0, name.c_str());
  FontReleaseString(0, heldName.c_str());
  // Releases the lines of window.selected, which StepBrowse keeps in step with the ones last
  // cached.
  CacheDescription(false);
  FontReleaseString(0, kSlotBoxLine1);
  FontReleaseString(0, kSlotBoxLine2);
  if (popup != nullptr) {
    popup->Close();
    popup->StartDelete();
    popup = nullptr;
  }
  RemoveBoard();
  StatusPageClose(this);
}

const ItemListEntry* StatusItemChangeClass::Selected() const {
  // Null for an empty list, so a guest's page has no selection although window.selected is 0.
  if (window.selected < 0 || static_cast<std::size_t>(window.selected) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(window.selected)];
}

const char* StatusItemChangeClass::DescriptionLine(int line) const {
  const ItemListEntry* entry = Selected();
  if (entry == nullptr) return nullptr;
  // An item the profile does not own shows one fixed line in place of its description.
  if (entry->owned == 0) return line == 0 ? kNotOwnedLine : nullptr;
  const char* text = GetItemDescription(entry->item, line);
  // An empty line counts as none, which lets Draw place a single line in the middle.
  return text != nullptr && text[0] != '\0' ? text : nullptr;
}

void StatusItemChangeClass::CacheDescription(bool cache) {
  for (int line = 0; line < 2; ++line) {
    const char* text = DescriptionLine(line);
    if (text == nullptr) continue;
    if (cache) {
      FontCacheString(0, text, false);
    } else {
      FontReleaseString(0, text);
    }
  }
}

void StatusItemChangeClass::CreateBoard() {
  if (board != nullptr) return;
  board = CreateNpcMenuDispTask2(ProfileFigurePreset());
  // The page goes on without a figure; HoldOnBoard and RemoveBoard test for it as well.
  if (board == nullptr) return;
  board->SetScreenRect(40, 80, 162 - 40, 342 - 80, true);
  board->SetPos(0.0f, 0.0f, 0.0f);
  board->EnableMotion();
  board->SetVisible(true, false);
  board->EnableSpin();
  board->SetBoardDepth(kBoardDepth);
  HoldOnBoard(equipment.heldItem);
}

void StatusItemChangeClass::RemoveBoard() {
  if (board == nullptr) return;
  board->SetVisible(false, false);
  board->Kill();
  board = nullptr;
}

void StatusItemChangeClass::HoldOnBoard(std::uint16_t item) {
  if (board != nullptr) board->SetCharacter(static_cast<std::int16_t>(item));
}

bool StatusItemChangeClass::OnDecide() {
  if (subState() == kItemBrowse) {
    const ItemListEntry* entry = Selected();
    if (entry != nullptr && entry->owned != 0) subState() = kItemQuestion;
  } else if (subState() == kItemSlotChoice) {
    RegisterInSlot(list, equipment, static_cast<std::size_t>(window.selected), slotCursor);
    subState() = kItemBrowse;
    // The cursor's column may have moved during the slot choice; without this the next StepBrowse
    // would take the difference for a move in the list.
    cursor.column = window.selected;
    cursor.typingKeysOff = 1;
    cursor.typingKeysMove = 1;
  }
  return true;
}

bool StatusItemChangeClass::OnCancel() {
  if (subState() == kItemBrowse) {
    if (guest == 0) {
      // The edits are stored here and nowhere else on this page. Without a clone record
      // WriteEquipment changes the profile alone.
      WriteEquipment(GetPlayerData(GetPlayerSlot()), GetCurrentCloneRecord(0), equipment);
      platform::LogInfo("item change: held item %d, slots %d %d %d %d", equipment.heldItem,
                        equipment.slotItems[0], equipment.slotItems[1], equipment.slotItems[2],
                        equipment.slotItems[3]);
    }
    RemoveBoard();
    // Ends the owner's wait; the owner then fades the page out and closes it.
    result = 1;
  } else if (subState() == kItemSlotChoice) {
    // The popup was already closed on the way here, so StepQuestion asks again with a new one.
    subState() = kItemQuestion;
    cursor.typingKeysOff = 1;
    cursor.typingKeysMove = 1;
  }
  return true;
}

void StatusItemChangeClass::Ctrl() {
  // Tested before active, since a closed page must still get to its end after the fade-out has set
  // active to 0.
  if (StepClosing()) return;
  if (active == 0) return;
  switch (subState()) {
    case kItemBrowse:
      // cursorFrozen holds back browsing only; the question and the slot choice go on, and the
      // page is still drawn.
      if (cursorFrozen == 0) StepBrowse();
      break;
    case kItemQuestion:
      StepQuestion();
      break;
    case kItemSlotChoice:
      // OnDecide can run inside this call and then registers to the slotCursor of the last frame,
      // the one on screen.
      cursor.Update();
      slotCursor = static_cast<std::int16_t>(cursor.row);
      break;
    default:
      subState() = kItemBrowse;
      break;
  }
  Draw();
  ++frameCount;
}

void StatusItemChangeClass::StepBrowse() {
  const std::int16_t before = window.selected;
  // While steps remain, neither the keys nor the cursor are read.
  if (window.pageSteps != 0) {
    PageItemWindow(window, itemCount());
  } else {
    const MenuCursorContext& context = GetMenuCursorContext();
    if (context.get_key_held && (context.get_key_held(0, kLeftArrowKey) & 0x80) != 0) {
      // The steps start on the next frame, one entry each; a key still held when they run out
      // starts five more.
      window.pageSteps = -kPageRows;
    } else if (context.get_key_held && (context.get_key_held(0, kRightArrowKey) & 0x80) != 0) {
      window.pageSteps = kPageRows;
    } else {
      cursor.Update();
      // Update may have run OnDecide. A move in the same frame is then dropped, so the question is
      // about the entry that was decided on.
      if (subState() == kItemBrowse && cursor.column != window.selected) {
        MoveItemCursor(window, itemCount(), cursor.column, cursor.lastMove == kMenuMoveUp);
      }
    }
  }
  // Paging and clamping move the selection without the cursor, so its column is brought in line
  // before the next comparison.
  cursor.column = window.selected;
  pageWords[0] = window.selected;
  if (window.selected != before) {
    // The old entry's lines are released before the selection moves on.
    const std::int16_t now = window.selected;
    window.selected = before;
    CacheDescription(false);
    window.selected = now;
    CacheDescription(true);
    FontUpdateTexture(0);
  }
  const ItemListEntry* entry = Selected();
  cursor.decideSound = entry != nullptr && entry->owned != 0 ? kItemDecideSound : kRefusalSound;
}

void StatusItemChangeClass::StepQuestion() {
  const ItemListEntry* entry = Selected();
  if (entry == nullptr) {
    subState() = kItemBrowse;
    return;
  }
  // The first frame builds the popup and leaves; later frames skip this block and wait for its
  // answer.
  if (popup == nullptr) {
    const char* lines[2] = {nullptr, kConfirmLine};
    if (entry->category == 0) {
      // Kept from the question to the answer: 1 puts the item in use, 0 takes it out.
      confirmAdds = entry->equipped == 0 ? 1 : 0;
      lines[0] = confirmAdds != 0 ? NameOf(entry->item) : kRemoveCarriedLine;
      if (confirmAdds != 0) lines[1] = kEquipQuestion;
    } else if (entry->category == 1) {
      confirmAdds = entry->equipped == 0 ? 1 : 0;
      lines[0] = confirmAdds != 0 ? NameOf(entry->item) : kRemoveSlotLine;
      if (confirmAdds != 0) lines[1] = kRegisterQuestion;
    } else {
      subState() = kItemBrowse;
      return;
    }
    popup = SpawnTask<YnStrWindowClass>(lines, std::int16_t{2}, std::uint8_t{1});
    if (popup == nullptr) {
      subState() = kItemBrowse;
      return;
    }
    popup->SetPos(160.0f, 244.0f);
    popup->SetDepth(kDepth);
    popup->Open();
    return;
  }
  const std::int16_t answer = popup->GetResult();
  // Negative means no answer yet; after that 0 is yes, and anything else leaves the equipment as
  // it is.
  if (answer < 0) return;
  popup->Close();
  popup->StartDelete();
  popup = nullptr;
  subState() = kItemBrowse;
  if (answer != 0) return;
  const auto index = static_cast<std::size_t>(window.selected);
  if (confirmAdds != 0 && entry->category == 1) {
    cursor.typingKeysOff = 0;
    cursor.typingKeysMove = 1;
    cursor.row = slotCursor;
    subState() = kItemSlotChoice;
  } else if (confirmAdds != 0) {
    EquipCarried(list, equipment, index);
    // The figure shows heldItem only, so the slot branches leave it alone.
    HoldOnBoard(equipment.heldItem);
  } else if (entry->category == 1) {
    RemoveFromSlot(list, equipment, index);
  } else {
    RemoveCarried(list, equipment, index);
    HoldOnBoard(equipment.heldItem);
  }
}

void StatusItemChangeClass::Draw() {
  ++pulseCounter;
  // 1024 / 65536 is a 64th of a turn per call, so pulse swings between 0 and 1 with a period of 64
  // calls: 1 at counter 16, 0 at 48.
  const float pulse =
      (std::sin(static_cast<float>(pulseCounter) * 1024.0f * 6.2831853f / 65536.0f) + 1.0f) / 2.0f;
  DrawPersonalTitle(2, 149.0f, 36.0f, kDepth);
  DrawKeyInfoBar(0, 1.0f, 0.0f, 449.0f);
  DrawMenuPlayerBoard(38.0f, 72.0f, 272.0f, kDepth);
  DrawMenuMesBoxW(204.0f, 80.0f, 232.0f, 272.0f, kDepth, 1.0f, true);
  const int first = window.selected - window.windowPos;
  for (int i = 0; i < kItemWindowRows; ++i) {
    const int index = first + i;
    if (index < 0 || index >= itemCount()) break;
    const ItemListEntry& entry = list[static_cast<std::size_t>(index)];
    const int y = 90 + 50 * i;
    if (entry.owned != 0) {
      const std::string& name = names[static_cast<std::size_t>(index)];
      // The length is in bytes, so a name of more than ten two-byte characters gets the narrow
      // width.
      const int width = name.size() > 20 ? 12 : 16;
      FontDrawStringSized(kWhite, 266, y, kDepth, width, 16, name.c_str());
    }
    DrawPersonalItemAttribute(entry.category == 0 ? 0 : 1, 322.0f, static_cast<float>(y + 20), kDepth);
    if (entry.equipped != 0) DrawPersonalItemAttributeMark(256.0f, static_cast<float>(y + 24), kDepth);
  }
  if (itemCount() > 0) {
    const auto alpha = static_cast<std::uint32_t>(pulse * 127.5f);
    DrawPersonalWhiteCursor(206.0f, 86.0f + 50.0f * static_cast<float>(window.windowPos), 228.0f, 44.0f,
                            kDepth, (alpha << 24) | 0x00FFFFFFu);
  }
  DrawMenuMesBoxB(446.0f, 98.0f, 186.0f, 90.0f, kDepth, 1.0f);
  DrawPersonalEquipmentLabel(0, 500.0f, 110.0f, kDepth);
  if (equipment.heldItem != 0) {
    const char* held = NameOf(equipment.heldItem);
    // Centres the name on x 560 at 8 pixels a byte: 10 bytes start at 560 - 40 = 520.
    FontDrawStringSized(kWhite, 560 - 4 * static_cast<int>(std::strlen(held)), 147, kDepth, 16, 16, held);
  }
  DrawMenuMesBoxB(446.0f, 236.0f, 186.0f, 106.0f, kDepth, 1.0f);
  DrawPersonalEquipmentLabel(1, 500.0f, 242.0f, kDepth);
  DrawPersonalEquipmentFunction(460.0f, 266.0f, kDepth);
  for (int i = 0; i < kItemSlotCount; ++i) {
    // A filled slot shows its item's model instead, drawn by DrawModels.
    if (equipment.slotItems[static_cast<std::size_t>(i)] == 0) {
      DrawGameFunctionKey(i, 454.0f + 44.0f * static_cast<float>(i), 282.0f, kDepth, true);
    }
  }
  DrawMenuMesB(64.0f, 358.0f, 512.0f, 80.0f, kDepth, 1.0f);
  const char* line0 = DescriptionLine(0);
  const char* line1 = DescriptionLine(1);
  if (line0 != nullptr && line1 != nullptr) {
    FontDrawStringCentered(kWhite, 320, 374, kDepth, 20, 20, line0);
    FontDrawStringCentered(kWhite, 320, 398, kDepth, 20, 20, line1);
  } else if (line0 != nullptr) {
    FontDrawStringCentered(kWhite, 320, 388, kDepth, 20, 20, line0);
  }
  if (subState() == kItemBrowse) {
    // windowPos below selected means that the first row is not entry 0, so there are entries above
    // it.
    if (window.windowPos < window.selected) DrawMenuCursorArrow(1, 294.0f, 62.0f, pulse, kDepth, 0x8005);
    if (first + kItemWindowRows < itemCount()) DrawMenuCursorArrow(3, 296.0f, 328.0f, pulse, kDepth, 0x8005);
  } else if (subState() == kItemSlotChoice) {
    DrawMenuMesBoxW(380.0f, 186.0f, 240.0f, 64.0f, kDepth, 1.0f, false);
    FontDrawStringCentered(kWhite, 500, 196, kDepth, 16, 16, kSlotBoxLine1);
    FontDrawStringCentered(kWhite, 500, 220, kDepth, 16, 16, kSlotBoxLine2);
    DrawPersonalItemCursor(449.0f + 44.0f * static_cast<float>(slotCursor), 260.0f, kDepth);
  }
  DrawModels();
}

// The listed, held and registered items as 3D models in the preview image.
void StatusItemChangeClass::DrawModels() {
  {
    // The preview lives in this block so that it has ended before its image is drawn below.
    const HudItemPreview preview(1.0f, kItemCamera);
    if (!preview.IsOpen()) return;
    const int first = window.selected - window.windowPos;
    for (int i = 0; i < kItemWindowRows; ++i) {
      const int index = first + i;
      if (index < 0 || index >= itemCount()) break;
      const ItemListEntry& entry = list[static_cast<std::size_t>(index)];
      if (entry.owned == 0) continue;
      // At about 7.2 pixels a unit from the centre (320, 240), the first row's model stands near x
      // 237, y 114, and each further row 50 pixels lower.
      DrawItemModel(entry.item, -11.5f, 17.5f - 6.9f * static_cast<float>(i));
    }
    if (equipment.heldItem != 0) DrawItemModel(equipment.heldItem, 21.0f, 11.0f);
    for (int i = 0; i < kItemSlotCount; ++i) {
      const std::uint16_t item = equipment.slotItems[static_cast<std::size_t>(i)];
      if (item != 0) DrawItemModel(item, 21.0f + 6.0f * static_cast<float>(i), -9.0f);
    }
  }
  DrawPreviewImageInPlace(kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight, kDepth, 0);
}

}  // namespace kwal
