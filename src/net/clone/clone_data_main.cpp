/*
 * Runs the main clone screen: the own clone in slot 0 and eight others in two lines of four.
 * `Exec` first asks the network job whether the server answers, then lets the cursor browse, and
 * opens one child menu at a time for the chosen slot. `OnDecide` only picks the next state; the
 * spawn follows in `Exec`, which later polls the child's result, closes it and returns to
 * browsing. The server's answer and the living task are kept in file-level variables, so static
 * callers can reach them without the task.
 */
#include "net/clone/clone_data_main.h"

#include "engine/task_system.h"
#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/pulse_values.h"
#include "modes/net/net_jobs.h"
#include "net/clone/clone_item_models.h"
#include "net/clone/clone_other_menu.h"
#include "net/clone/clone_own_menu.h"
#include "net/clone/clone_screen_parts.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_draw.h"
#include "net/net_mode_task.h"
#include "platform/log.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
// The turning model of the own clone's DNA item, under its frame.
constexpr float kOwnModelX = 50.0f;
constexpr float kOwnModelY = 225.0f;
constexpr float kOwnModelSize = 95.0f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr const char* kDigits = "0123456789/";
constexpr const char* kRankLetters = "SABCDE";
constexpr float kOwnX = 67.0f;
constexpr float kRowY[2] = {130.0f, 243.0f};
constexpr float kSlotX[4] = {207.0f, 316.0f, 419.0f, 525.0f};

bool g_network_on = false;
CloneDataMainTask* g_living = nullptr;


// Slots 1 to 4 fill the upper line and 5 to 8 the lower. Slot 6 gives index 5: 5 % 4 = 1 puts x at
// 316, and 5 / 4 = 1 puts y at 243.
void SlotPlace(std::uint8_t slot, float& x, float& y) {
  if (slot == 0) {
    x = kOwnX;
    y = kRowY[0];
    return;
  }
  x = kSlotX[(slot - 1) % 4];
  y = kRowY[(slot - 1) / 4];
}

}  // namespace

// The cursor's row runs along a line of slots and its column picks the line, so the two are
// swapped against the picture. Row 3 in column 1 is slot 7, the third of the lower line.
std::uint8_t CloneMainSlotAt(std::int32_t row, std::int32_t column) {
  if (row <= 0) return 0;
  return static_cast<std::uint8_t>(column == 0 ? row : row + 4);
}

bool IsCloneNetworkOn() { return g_network_on; }

CloneDataMainTask::CloneDataMainTask() : names_(0, 8) {
  SetUpCloneCursor(cursor, this, 2);
  // Row 0 is the own clone, rows 1 to 4 the other slots in two columns.
  cursor.rowCount = 5;
  for (const char* text : {kCloneMainGuide1, kCloneMainGuide2, kDigits, kRankLetters}) CacheCloneText(text);
  AcquireCharaIconSheet();
  active = 1;
  g_living = this;
}

CloneDataMainTask::~CloneDataMainTask() {
  for (const char* text : {kCloneMainGuide1, kCloneMainGuide2, kDigits, kRankLetters}) ReleaseCloneText(text);
  if (child != nullptr) Close(child);
  ReleaseCharaIconSheet();
  // Cleared only if it still points here, so a task constructed later keeps its entry.
  if (g_living == this) g_living = nullptr;
}

// Does nothing when no such task is alive.
void CloneDataMainTask::SetVisible(std::uint8_t flag) {
  if (g_living != nullptr) g_living->visible = flag;
}

void CloneDataMainTask::Exec() {
  switch (state) {
    case kCloneMainStart:
      // Reset at each start, so an earlier visit's answer does not count while the new check runs.
      g_network_on = false;
      if (IsNetworkOffline()) {
        state = kCloneMainBrowsing;
        break;
      }
      NetModeTask::StartRequest(kNetJobServerCheck, 0);
      NetModeTask::SetPanel(0);
      state = kCloneMainServerCheck;
      break;
    case kCloneMainServerCheck: {
      if (IsNetworkOffline()) {
        g_network_on = false;
        state = kCloneMainBrowsing;
        break;
      }
      const std::int32_t job = NetModeTask::GetState();
      // An idle job means there is no result to read, so the flag stays off and browsing starts
      // anyway. A finished job turns it on only with result code 0; in other states the check goes
      // on waiting.
      if (job == kNetJobIdle) {
        state = kCloneMainBrowsing;
      } else if (job == kNetJobFinished) {
        g_network_on = NetModeTask::GetResultCode() == 0;
        state = kCloneMainBrowsing;
      }
      if (state == kCloneMainBrowsing) platform::LogInfo("clone data: the server is %s", g_network_on ? "on" : "off");
      break;
    }
    case kCloneMainBrowsing:
      StepCursor();
      break;
    case kCloneMainOpenOwnMenu:
      child = SpawnTask<CloneDataOwnMenuTask>();
      // A failed spawn falls back to browsing, since the menu states do nothing without a child.
      state = child != nullptr ? kCloneMainOwnMenu : kCloneMainBrowsing;
      break;
    case kCloneMainOpenOtherMenu:
      child = SpawnTask<CloneDataOnotherMenuTask>(slot);
      state = child != nullptr ? kCloneMainOtherMenu : kCloneMainBrowsing;
      break;
    case kCloneMainOwnMenu:
    case kCloneMainOtherMenu:
      // A negative result means the menu is still open.
      if (child == nullptr || child->result < 0) break;
      if (state == kCloneMainOtherMenu) {
        // A download, move or delete may have changed the names.
        names_.Refresh();
      }
      Close(child);
      child = nullptr;
      state = kCloneMainBrowsing;
      break;
    default:
      break;
  }
  modelYaw_ = (modelYaw_ + kCloneModelTurnPerFrame) & 0xFFFF;
  Draw();
}

void CloneDataMainTask::StepCursor() {
  cursor.Update();
  // The own clone has a single place, so column 1 is folded back to 0 there. Moving on from row 0
  // therefore starts in the upper line.
  if (cursor.row == 0 && cursor.column == 1) cursor.column = 0;
  slot = CloneMainSlotAt(cursor.row, cursor.column);
}

// Decisions outside browsing are swallowed. An own clone that is not ready does nothing, and the
// panel is switched only when a menu is about to open. `slot` is stored for the other menu, which
// receives it when spawned.
bool CloneDataMainTask::OnDecide() {
  if (state != kCloneMainBrowsing) return true;
  const std::uint8_t chosen = CloneMainSlotAt(cursor.row, cursor.column);
  if (chosen == 0) {
    if (!IsCloneReady(0)) return true;
    state = kCloneMainOpenOwnMenu;
  } else {
    slot = chosen;
    state = kCloneMainOpenOtherMenu;
  }
  NetModeTask::SetPanel(1);
  return true;
}

// `Exec` has no step for the closed state, so the task idles with result 0 until its owner closes
// it.
bool CloneDataMainTask::OnCancel() {
  state = kCloneMainClosed;
  result = 0;
  return true;
}

void CloneDataMainTask::Draw() const {
  // The range test relies on the enumerators' order: browsing, the opening states and the open
  // menus must lie between these two, or the screen would vanish behind its menu.
  if (visible != 1 || state < kCloneMainBrowsing || state > kCloneMainOtherMenu) return;
  DrawMenuMesG(64.0f, 366.0f, 512.0f, 72.0f, kDepth, 1.0f);
  FontDrawStringCentered(kWhite, 320, 378, kDepth, 20, 20, kCloneMainGuide1);
  FontDrawStringCentered(kWhite, 320, 402, kDepth, 20, 20, kCloneMainGuide2);
  const bool onOwn = cursor.row == 0;
  if (onOwn) {
    DrawMenuMesY(30.0f, 116.0f, 130.0f, 240.0f, kDepth, 1.0f);
    DrawMenuMesB(175.0f, 116.0f, 440.0f, 240.0f, kDepth, 1.0f);
  } else {
    DrawMenuMesB(30.0f, 116.0f, 130.0f, 240.0f, kDepth, 1.0f);
    DrawMenuMesY(175.0f, 116.0f, 440.0f, 240.0f, kDepth, 1.0f);
  }
  const std::uint8_t selected = GetSelectedCloneIndex();
  for (std::uint8_t index = 0; index <= 8; ++index) {
    float x = 0.0f;
    float y = 0.0f;
    SlotPlace(index, x, y);
    CloneSlotLook look;
    look.selected = selected == index;
    const CloneRecord& clone = *GetCurrentCloneRecord(index);
    // Until the own clone is ready, slot 0 is drawn from a blank record instead of its stored one,
    // and its model below is held back by the same test.
    if (index == 0 && !IsCloneReady(0)) {
      DrawCloneSlot(CloneRecord{}, x, y, look);
    } else {
      DrawCloneSlot(clone, x, y, look);
    }
  }
  const auto dna = clone_layout::Load<std::uint16_t>(*GetCurrentCloneRecord(0), clone_layout::kDna);
  if (IsCloneReady(0) && dna != 0) {
    const CloneItemModelBox model{dna, kOwnModelX, kOwnModelY, kOwnModelSize, kOwnModelSize, modelYaw_};
    DrawCloneItemModels({&model, 1}, kDepth);
  }
  float x = 0.0f;
  float y = 0.0f;
  // The cursor's frame goes through the same slot mapping as the pictures, so the two stay aligned
  // when the layout constants change.
  SlotPlace(CloneMainSlotAt(cursor.row, cursor.column), x, y);
  DrawCloneSlotCursor(x, y, GetBlinkLevel());
}

}  // namespace kwal
