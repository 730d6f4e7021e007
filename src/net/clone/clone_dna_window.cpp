/*
 * Runs a two-step picker: a scrolling list of items, then a yes/no question about the one under
 * the cursor. Exec is called repeatedly and acts on `subState`; the cursors it updates call back
 * into the On... methods, which change `subState` for the next call. The first active call builds
 * the list and already draws it, while input is read from the second call on. `result` becomes 1
 * for a confirmed item and for a cancelled list alike, so the owner tells them apart by
 * `chosenItem`, which is -1 after a cancel.
 */
#include "net/clone/clone_dna_window.h"

#include <algorithm>

#include "gamestate/item_table.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "net/clone/clone_item_models.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_draw.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/system_mask.h"

namespace kwal {
namespace {

// The list loop runs from the first to the plain item inclusive, so the plain one has to stay the
// highest number to be reached and to end the list.
constexpr std::uint16_t kFirstDnaItem = 42;
constexpr std::uint16_t kPlainDnaItem = 50;
constexpr float kDepth = 0.0001f;
// Each row's item model, at the row's left.
constexpr float kRowModelX = 200.0f;
constexpr float kRowModelWidth = 80.0f;
constexpr float kRowModelHeight = 55.0f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kHighlight = 0xC0C0C0C0;
// The clone screen's guide box under the window, and the description's foot.
constexpr float kGuideBoxX = 64.0f;
constexpr float kGuideBoxTop = 366.0f;
constexpr float kGuideBoxWidth = 512.0f;
constexpr float kDescriptionBottom = 383.0f + 64.0f;

// `kDone` has no case of its own in Exec: the cursors stop, but the window is still drawn until
// its owner closes it.
enum Step : std::int32_t { kBuild = 0, kList = 1, kConfirm = 4, kDone = 5 };

// The cursor takes plain function pointers, so these four forwarders cast `data` back to the
// window. The cast holds because the constructor stores `this` of exactly this class.
bool ListDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<CloneDataItemClass*>(data)->OnListDecide();
}
bool ListCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<CloneDataItemClass*>(data)->OnListCancel();
}
bool ConfirmDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<CloneDataItemClass*>(data)->OnConfirmDecide();
}
bool ConfirmCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<CloneDataItemClass*>(data)->OnConfirmCancel();
}

// The mark of an item's kind on the personal sheet's item attributes.
int KindMark(std::uint16_t item) {
  // Kinds other than 1 and 4 share mark 1.
  switch (GetItemKind(item)) {
    case 1:
      return 0;
    case 4:
      return 3;
    default:
      return 1;
  }
}

}  // namespace

std::vector<DnaListEntry> BuildDnaItemList(int slot) {
  std::vector<DnaListEntry> list;
  for (std::uint16_t item = kFirstDnaItem; item <= kPlainDnaItem; ++item) {
    if (item == kPlainDnaItem) {
      list.push_back({item, 1});
      continue;
    }
    // A null value pointer counts as owning none, so the item is left out like one with count 0.
    const LeU16* owned = GetProfileValue(slot, item);
    const std::uint16_t count = owned != nullptr ? owned->get() : 0;
    if (count > 0) list.push_back({item, count});
  }
  return list;
}

// With nine items and top 0, moving to cursor 5 gives top 1. A jump to cursor 8 would need more
// than one step, so the last-item rule sets 9 - 5 = 4. With three items that rule gives 3 - 5 =
// -2, which the final clamp turns into 0.
std::int16_t FollowDnaListTop(std::int16_t top, std::int32_t cursor, std::int32_t count) {
  std::int32_t next = top;
  if (cursor < next) next = cursor;
  if (cursor >= next + kDnaWindowRows) ++next;
  if (count > 0 && cursor == count - 1) next = count - kDnaWindowRows;
  return static_cast<std::int16_t>(std::max(next, 0));
}

CloneDataItemClass::CloneDataItemClass() {
  AcquirePersonalSheet();
  listCursor.Init();
  listCursor.decide = &ListDecide;
  listCursor.decideData = this;
  listCursor.cancel = &ListCancel;
  listCursor.cancelData = this;
  confirmCursor.Init();
  // The answers lie one below the other and are counted by `column`: 0 is yes, 1 is no.
  confirmCursor.columnCount = 2;
  confirmCursor.columnWrap = 0;  // Down on the lower answer stays there, as the picture shows
  confirmCursor.decide = &ConfirmDecide;
  confirmCursor.decideData = this;
  confirmCursor.cancel = &ConfirmCancel;
  confirmCursor.cancelData = this;
  active = 1;
}

// Releases exactly the texts BuildList cached; if the window closes before its first Exec,
// `cached_` is empty and nothing is released.
CloneDataItemClass::~CloneDataItemClass() {
  for (const std::string& text : cached_) ReleaseCloneText(text);
  ReleasePersonalSheet();
}

void CloneDataItemClass::BuildList() {
  items = BuildDnaItemList(GetPlayerSlot());
  // `cached_` keeps its own copies, so the destructor can release the same strings whatever the
  // item table returns by then.
  for (const DnaListEntry& entry : items) {
    cached_.emplace_back(GetItemName(entry.item));
    cached_.emplace_back(GetItemDescription(entry.item, 0));
    cached_.emplace_back(GetItemDescription(entry.item, 1));
  }
  cached_.emplace_back(kDnaQuestion);
  for (const std::string& text : cached_) CacheCloneText(text);
  // The count is at least 1 because the plain item is always listed, so the cursor has a row to
  // stand on.
  listCursor.columnCount = static_cast<std::int32_t>(items.size());
}

void CloneDataItemClass::Exec() {
  if (active == 0) return;
  switch (subState) {
    case kBuild:
      BuildList();
      subState = kList;
      break;
    case kList:
      listCursor.Update();
      // Follows the cursor right after its update, so Draw in the same call already shows the row
      // it moved to.
      top = FollowDnaListTop(top, listCursor.column, static_cast<std::int32_t>(items.size()));
      break;
    case kConfirm:
      confirmCursor.Update();
      break;
    default:
      break;
  }
  if (subState != kBuild) Draw();
}

bool CloneDataItemClass::OnListDecide() {
  // The question starts on yes each time, whatever was answered before.
  confirmCursor.column = 0;
  subState = kConfirm;
  return true;
}

bool CloneDataItemClass::OnListCancel() {
  chosenItem = -1;
  result = 1;
  subState = kDone;
  return true;
}

bool CloneDataItemClass::OnConfirmDecide() {
  // The lower answer acts like cancel and returns to the list; `listCursor` is not updated during
  // the question, so the same item is still selected.
  if (confirmCursor.column != 0) return OnConfirmCancel();
  const auto at = static_cast<std::size_t>(listCursor.column);
  chosenItem = at < items.size() ? items[at].item : -1;
  result = 1;
  subState = kDone;
  return true;
}

bool CloneDataItemClass::OnConfirmCancel() {
  subState = kList;
  return true;
}

void CloneDataItemClass::Draw() const {
  DrawDimOverlay();
  // The description's frame reaches up over the whole of the clone screen's
  // guide box (from y 366), whose first line would otherwise show cut in
  // half above it; the list's frame, drawn after it, keeps its foot on top.
  DrawMenuMesY(kGuideBoxX, kGuideBoxTop, kGuideBoxWidth, kDescriptionBottom - kGuideBoxTop, kDepth, 1.0f);
  DrawMenuMesY(210.0f, 80.0f, 230.0f, 290.0f, kDepth, 1.0f);
  const auto count = static_cast<std::int32_t>(items.size());
  // The models are gathered while the rows are drawn and then drawn in one call; the row loop's
  // limit keeps them within the array.
  CloneItemModelBox models[kDnaWindowRows];
  std::size_t modelCount = 0;
  for (std::int32_t row = 0; row < kDnaWindowRows && top + row < count; ++row) {
    const DnaListEntry& entry = items[static_cast<std::size_t>(top + row)];
    // Rows are 56 high, so the fifth starts at 88 + 4 * 56 = 312 and ends at 368, just inside the
    // frame's foot at 370.
    const float y = 88.0f + 56.0f * static_cast<float>(row);
    models[modelCount++] = {entry.item, kRowModelX, y, kRowModelWidth, kRowModelHeight, 0};
    if (top + row == listCursor.column) DrawSystemMaskRect(kHighlight, 218.0f, y, kDepth, 215.0f, 56.0f);
    FontDrawStringCentered(kWhite, 336, static_cast<int>(y) + 2, kDepth, 16, 16, GetItemName(entry.item));
    DrawPersonalItemAttribute(KindMark(entry.item), 324.0f, y + 25.0f, kDepth);
  }
  DrawCloneItemModels({models, modelCount}, kDepth);
  if (top > 0) DrawMenuCursorArrow(1, 314.0f, 58.0f, 1.0f, kDepth, 0);
  // With nine items and top 4, 4 + 5 is not below 9, so the lower arrow disappears at the end of
  // the list.
  if (top + kDnaWindowRows < count) DrawMenuCursorArrow(3, 314.0f, 360.0f, 1.0f, kDepth, 0);
  const auto at = static_cast<std::size_t>(listCursor.column);
  if (at < items.size()) {
    const char* first = GetItemDescription(items[at].item, 0);
    const char* second = GetItemDescription(items[at].item, 1);
    // A lone description line is centred between the two heights used for a pair.
    if (second[0] == 0) {
      FontDrawStringCentered(kWhite, 320, 405, kDepth, 20, 20, first);
    } else {
      FontDrawStringCentered(kWhite, 320, 394, kDepth, 20, 20, first);
      FontDrawStringCentered(kWhite, 320, 415, kDepth, 20, 20, second);
    }
    // Placed inside the bounds check because the question names the selected item.
    if (subState == kConfirm) {
      DrawMenuMesY(420.0f, 148.0f, 200.0f, 128.0f, kDepth, 1.0f);
      FontDrawStringCentered(kWhite, 520, 165, kDepth, 16, 16, GetItemName(items[at].item));
      FontDrawStringSized(kWhite, 456, 185, kDepth, 16, 16, kDnaQuestion);
      DrawMenuYesNoChoices(476.0f, 212.0f, 25.0f, confirmCursor.column, 1.0f, kDepth);
    }
  }
}

}  // namespace kwal
