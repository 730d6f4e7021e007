/*
 * Lets the player pick a target among eight slots, confirms it and moves the clone there. Exec
 * steps from choosing to asking, to the answer, to the closing message and to the end; a refusal
 * in the question goes back to choosing. The cursor is updated only while choosing, so the target
 * that was asked about is still the one that gets moved. Task indices run from 0 to 7, but the
 * slot functions count from 1, hence the + 1 at each call.
 */
#include "net/clone/clone_slot_change.h"

#include <string>

#include "engine/task_system.h"
#include "gamestate/clone_slots.h"
#include "gamestate/pulse_values.h"
#include "net/clone/clone_screen_parts.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_draw.h"
#include "platform/log.h"
#include "profile/dialogs/message_dialogs.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr std::int32_t kRefusalSound = 6;
constexpr std::int32_t kDecideSound = 2;

enum Step : std::int32_t { kChoose = 0, kAsk = 1, kAnswer = 2, kMoved = 3, kOver = 4 };


// Four frames to a line: index 5 lies at x 77 + 120.5 + 20 = 217.5 and y 112 + 130 + 16 = 258.
float SlotX(int index) { return 77.0f + 120.5f * static_cast<float>(index % 4) + 20.0f; }
float SlotY(int index) { return 112.0f + 130.0f * static_cast<float>(index / 4) + 16.0f; }

}  // namespace

bool MoveCloneToSlot(int from, int to) {
  // Equal slots must be refused here: the copy would change nothing and the clear after it would
  // wipe the clone.
  if (from < 1 || from > 8 || to < 1 || to > 8 || from == to) return false;
  CloneRecord* source = GetCurrentCloneRecord(from);
  CloneRecord* target = GetCurrentCloneRecord(to);
  if (source == nullptr || target == nullptr) return false;
  *target = *source;
  ClearCloneRecord(from);
  // A selection already on the target needs no change; it stays there and then names the moved
  // clone.
  if (GetSelectedCloneIndex() == from) SetSelectedCloneIndex(to);
  return true;
}

CloneDataSlotTask::CloneDataSlotTask(std::int32_t from) : fromIndex(from), names_(1, 8) {
  SetUpCloneCursor(cursor, this, 2);
  cursor.rowCount = 4;
  // The cursor's row runs across the screen and its column down, the inverse of TargetIndex: from
  // 5 gives row 1 and column 1, and 1 + 4 * 1 is 5 again.
  cursor.row = from % 4;
  cursor.column = from / 4;
  AcquireCharaIconSheet();
  CacheCloneText(kSlotMoveQuestion);
  CacheCloneText(kSlotOverwriteQuestion);
  CacheCloneText(kCloneSlotChanged);
}

CloneDataSlotTask::~CloneDataSlotTask() {
  ReleaseCharaIconSheet();
  ReleaseCloneText(kSlotMoveQuestion);
  ReleaseCloneText(kSlotOverwriteQuestion);
  ReleaseCloneText(kCloneSlotChanged);
  // A window is still set here if the task ends while it is open; Exec nulls each pointer as it
  // closes the window, so none is closed twice.
  if (confirmWindow != nullptr) Close(confirmWindow);
  if (messageWindow != nullptr) Close(messageWindow);
}

void CloneDataSlotTask::Exec() {
  switch (subState) {
    case kChoose:
      // Set before Update, which may run the decide, so that picking the clone's own slot sounds
      // as a refusal.
      cursor.decideSound = TargetIndex() == fromIndex ? kRefusalSound : kDecideSound;
      cursor.Update();
      break;
    case kAsk: {
      const int target = TargetIndex();
      if (target == fromIndex) {
        subState = kChoose;
        break;
      }
      confirmWindow = SpawnTask<inputYesNoTask>(IsCloneSlotEmpty(target + 1) ? kSlotMoveQuestion
                                                                               : kSlotOverwriteQuestion);
      // If no window could be made, the step stays at asking and the next Exec tries again.
      if (confirmWindow != nullptr) subState = kAnswer;
      break;
    }
    case kAnswer:
      // A negative result means the question is still open; 0 is consent and other values return
      // to choosing.
      if (confirmWindow == nullptr || confirmWindow->result < 0) break;
      if (confirmWindow->result != 0) {
        Close(confirmWindow);
        confirmWindow = nullptr;
        subState = kChoose;
        break;
      }
      Close(confirmWindow);
      confirmWindow = nullptr;
      MoveCloneToSlot(fromIndex + 1, TargetIndex() + 1);
      // The cached names must follow the slots, as the move may have overwritten a clone whose
      // name was cached.
      names_.Refresh();
      platform::LogInfo("clone slots: clone %d moved to slot %d", fromIndex + 1, TargetIndex() + 1);
      // Comes after the move and the log line, which both need the old index.
      fromIndex = TargetIndex();
      messageWindow = SpawnTask<inputOkTask>(kCloneSlotChanged);
      subState = kMoved;
      break;
    case kMoved:
      if (!CloseWhenAnswered(messageWindow)) break;
      result = 0;
      subState = kOver;
      break;
    default:
      break;
  }
  Draw();
}

bool CloneDataSlotTask::OnDecide() {
  subState = kAsk;
  return true;
}

// Reached through the cursor while choosing, so no question is open and no clone has been moved.
bool CloneDataSlotTask::OnCancel() {
  result = 1;
  subState = kOver;
  return true;
}

void CloneDataSlotTask::Draw() const {
  DrawMenuMesY(79.0f, 112.0f, 482.0f, 248.0f, kCloneSlotDepth, 1.0f);
  const std::uint8_t selected = GetSelectedCloneIndex();
  for (int index = 0; index < 8; ++index) {
    CloneSlotLook look;
    look.selected = selected == index + 1;
    DrawCloneSlot(*GetCurrentCloneRecord(index + 1), SlotX(index), SlotY(index), look);
  }
  DrawCloneSlotCursor(SlotX(TargetIndex()), SlotY(TargetIndex()), GetBlinkLevel());
}

}  // namespace kwal
