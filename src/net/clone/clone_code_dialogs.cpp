/*
 * Runs four modal dialogs as small state machines stepped by `Exec`, each drawing itself over a
 * dimmed screen. The own code dialog spawns the menu, and the menu spawns either a message or the
 * change question. A parent polls its child's `result`, where a negative value means still open,
 * reads the answer and then closes the child. The cursor callbacks only set fields and `subState`;
 * spawning and closing happen in `Exec` or in the destructors.
 */
#include "net/clone/clone_code_dialogs.h"

#include "app/menu/menu_cursor_context.h"
#include "engine/task_system.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/text_entry/kwal_edit_window.h"
#include "gamestate/clone_slots.h"
#include "gamestate/pulse_values.h"
#include "net/clone/clone_screen_parts.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_draw.h"
#include "net/clone_record_fields.h"
#include "platform/clipboard/clipboard.h"
#include "platform/log.h"
#include "profile/dialogs/message_dialogs.h"
#include "render2d/font_module.h"
#include "render2d/menu_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr int kDecideSound = 2;

constexpr const char* kWarningLines[] = {kCodeChangeWarning1, kCodeChangeWarning2, kCodeChangeWarning3,
                                         kCodeChangeWarning4};
constexpr const char* kMenuEntries[] = {kCodeMenuClose, kCodeMenuCopy, kCodeMenuChange};

void DrawCentred(const char* text, int y, std::uint32_t argb = kWhite, int centre = 320) {
  FontDrawStringCentered(argb, centre, y, kDepth, 16, 16, text);
}

void PlaySound(int id) {
  const MenuCursorContext& context = GetMenuCursorContext();
  if (context.play_sound_id) context.play_sound_id(id);
}

// Takes the pointer by reference and clears it, so neither a later `Exec` nor the destructor can
// touch or close the same dialog again. A null child is accepted.
template <class Dialog>
void CloseChild(Dialog*& child) {
  if (child == nullptr) return;
  PersonalCloneModeTask::Close(child);
  child = nullptr;
}

}  // namespace

// An invalid code is refused before the clipboard is touched, so its former content stays.
bool CopyCloneCodeToClipboard(const std::string& code) {
  if (!IsValidCloneCode(code)) return false;
  return platform::WriteClipboardText(code);
}

// ----- the code entry

inputCloneCodeTask::inputCloneCodeTask() = default;

// The window is still set only when the dialog is closed before an answer; `Exec` clears the
// pointer once it has started the deletion itself.
inputCloneCodeTask::~inputCloneCodeTask() {
  if (window != nullptr) window->StartDelete();
}

// State 0 tries the spawn again on each call until a window exists. State 1 waits for the answer,
// and state 2 has no step, so the dialog just keeps drawing until its owner closes it.
void inputCloneCodeTask::Exec() {
  if (subState == 0) {
    window = SpawnTask<YnNoWindowClass>();
    if (window != nullptr) {
      window->SetDepth(kDepth);
      window->SetPos(232.0f, 208.0f);
      window->Open();
      subState = 1;
    }
  } else if (subState == 1 && window != nullptr) {
    // The box can be null, so this setup is repeated on each pass. The window's own decide sound
    // is switched off because the sound is played below, and only for an answer that is not a
    // cancel.
    if (window->box != nullptr) {
      window->cursor.decideSound = -1;
      window->box->EnableClipboard();
    }
    const std::int16_t answer = window->GetResult();
    if (answer >= 0) {
      value = -1;
      if (answer == kTextWindowCancel) {
        result = 1;
      } else {
        PlaySound(kDecideSound);
        // The text has to be taken before the window is deleted.
        code = window->GetText();
        result = 0;
      }
      window->StartDelete();
      window = nullptr;
      subState = 2;
    }
  }
  DrawDimOverlay();
  DrawMenuMesY(256.0f, 208.0f, 128.0f, 64.0f, kDepth, 1.0f);
}

// ----- the change question

inputOwnCloneCodeUpdateTask::inputOwnCloneCodeUpdateTask() {
  SetUpCloneCursor(cursor, this, 2);
  cursor.columnWrap = 0;  // Down on the lower answer stays there, as the picture shows
  CacheCloneTexts(kWarningLines, true);
  CacheCloneText(kCodeChangeQuestion);
}

inputOwnCloneCodeUpdateTask::~inputOwnCloneCodeUpdateTask() {
  CacheCloneTexts(kWarningLines, false);
  ReleaseCloneText(kCodeChangeQuestion);
}

void inputOwnCloneCodeUpdateTask::Exec() {
  if (subState == 0) {
    subState = 1;
  } else if (subState == 1) {
    cursor.Update();
  }
  DrawDimOverlay();
  DrawMenuMesY(48.0f, 102.0f, 544.0f, 276.0f, kDepth, 1.0f);
  for (int i = 0; i < 4; ++i) DrawCentred(kWarningLines[i], 134 + 28 * i);
  DrawCentred(kCodeChangeQuestion, 259);
  DrawMenuYesNoChoices(278.0f, 309.0f, 32.0f, cursor.column, 1.0f, kDepth);
}

// Column 0 is yes, the other column no. State 4 has no step in `Exec`, so the cursor stops while
// the picture stays up for the owner.
bool inputOwnCloneCodeUpdateTask::OnDecide() {
  if (cursor.column == 0) {
    result = 0;
    value = 0;
  } else {
    result = 1;
    value = -1;
  }
  subState = 4;
  return true;
}

bool inputOwnCloneCodeUpdateTask::OnCancel() {
  result = 1;
  value = -1;
  subState = 4;
  return true;
}

// ----- the code menu

inputOwnCloneCodeMenuTask::inputOwnCloneCodeMenuTask() {
  SetUpCloneCursor(cursor, this, 3);
  CacheCloneTexts(kMenuEntries, true);
}

inputOwnCloneCodeMenuTask::~inputOwnCloneCodeMenuTask() {
  CacheCloneTexts(kMenuEntries, false);
  CloseChild(question);
  CloseChild(message);
}

// State 1 browses, 2 carries out the choice, 3 waits for the copy message, 4 opens the change
// question and 5 waits for its answer. State 6 is the end, with `result` set for the owner.
void inputOwnCloneCodeMenuTask::Exec() {
  switch (subState) {
    case 0:
      subState = 1;
      break;
    case 1:
      cursor.Update();
      break;
    case 2:
      Choose();
      break;
    case 3:
      if (message != nullptr && message->result >= 0) {
        CloseChild(message);
        subState = 1;
      }
      break;
    case 4:
      question = SpawnTask<inputOwnCloneCodeUpdateTask>();
      if (question != nullptr) subState = 5;
      break;
    case 5:
      if (question != nullptr && question->result >= 0) {
        // The answer is copied first, since closing the question clears the pointer.
        const std::int16_t answer = question->result;
        CloseChild(question);
        // Yes ends the menu with result 0 and the `value` 2 that `Choose` set. No returns to
        // browsing with `result` untouched, so the owner keeps waiting.
        if (answer == 0) {
          result = 0;
          subState = 6;
        } else {
          subState = 1;
        }
      }
      break;
    default:
      break;
  }
  DrawDimOverlay();
  DrawMenuMesY(195.0f, 246.0f, 270.0f, 128.0f, kDepth, 1.0f);
  for (int i = 0; i < 3; ++i) DrawCentred(kMenuEntries[i], 273 + 28 * i, i == cursor.column ? kRed : kWhite, 330);
}

// `value` records the latest choice. Copying leaves `result` alone, so the menu stays open after
// it, and a later choice or cancel overwrites the 1.
void inputOwnCloneCodeMenuTask::Choose() {
  switch (cursor.column) {
    case 0:
      value = 0;
      result = 0;
      subState = 6;
      return;
    case 1: {
      const CloneRecord* own = GetCurrentCloneRecord(0);
      copied = own != nullptr && CopyCloneCodeToClipboard(CloneCodeText(*own));
      platform::LogInfo("clone code menu: the code %s the clipboard", copied ? "is on" : "did not reach");
      value = 1;
      message = SpawnTask<inputOkTask>(copied ? kCodeCopied : kCodeCopyFailed);
      // If the message could not be spawned, browsing resumes at once; state 3 would otherwise
      // wait for a message that does not exist.
      subState = message != nullptr ? 3 : 1;
      return;
    }
    default:
      value = 2;
      subState = 4;
      return;
  }
}

bool inputOwnCloneCodeMenuTask::OnDecide() {
  subState = 2;
  return true;
}

bool inputOwnCloneCodeMenuTask::OnCancel() {
  value = 0;
  result = 1;
  subState = 6;
  return true;
}

// ----- the own code

inputOwnCloneCodeTask::inputOwnCloneCodeTask() {
  SetUpCloneCursor(cursor, this, 0);
  const CloneRecord* own = GetCurrentCloneRecord(0);
  // Without an own record `code` stays empty, and the dialog still opens.
  if (own != nullptr) code = CloneCodeText(*own);
  CacheCloneText(kOwnCodeDone);
  CacheCloneText(kOwnCodeCaption);
  CacheCloneText(code);
}

inputOwnCloneCodeTask::~inputOwnCloneCodeTask() {
  ReleaseCloneText(kOwnCodeDone);
  ReleaseCloneText(kOwnCodeCaption);
  ReleaseCloneText(code);
  CloseChild(menu);
}

void inputOwnCloneCodeTask::Exec() {
  switch (subState) {
    case 0:
      subState = 1;
      break;
    case 1:
      cursor.Update();
      break;
    case 2:
      menu = SpawnTask<inputOwnCloneCodeMenuTask>();
      if (menu != nullptr) subState = 3;
      break;
    case 3:
      if (menu != nullptr && menu->result >= 0) {
        // Only a confirmed change, menu result 0 with value 2, gives result 0 here. Closing
        // (result 0, value 0) and cancelling (result 1) both become result 1 with value 1.
        if (menu->result != 0 || menu->value == 0) {
          value = 1;
          result = 1;
        } else {
          value = 0;
          result = 0;
        }
        CloseChild(menu);
        subState = 4;
      }
      break;
    default:
      break;
  }
  DrawDimOverlay();
  DrawMenuMesY(99.0f, 138.0f, 442.0f, 204.0f, kDepth, 1.0f);
  DrawMenuMesG(154.0f, 278.0f, 334.0f, 48.0f, kDepth, 1.0f);
  DrawCentred(kOwnCodeDone, 198);
  DrawCentred(kOwnCodeCaption, 244);
  DrawCentred(code.c_str(), 294);
}

bool inputOwnCloneCodeTask::OnDecide() {
  subState = 2;
  return true;
}

// The -1 tells a cancel in this dialog from a close through the menu, which gives 1 with the same
// result.
bool inputOwnCloneCodeTask::OnCancel() {
  value = -1;
  result = 1;
  subState = 4;
  return true;
}

}  // namespace kwal
