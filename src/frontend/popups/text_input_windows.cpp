/*
 * Shared steps of the text-box pop-ups: boxes are made as child tasks of the window and given up
 * through the caller's own pointer, and the submit cursor hands the window to its callbacks as
 * their data.
 */
#include "frontend/popups/text_input_windows.h"

#include "app/input/text_input.h"
#include "engine/task_state.h"
#include "frontend/text_entry/kwal_edit_window.h"

namespace kwal {

KwalEditWindow* TextInputWindowBase::CreateBox(std::int32_t max_length, float box_x, float box_y, float width,
                                               float height) {
  SYSTEM_TASK* node = &task_node;
  KwalEditWindow* box = CreateTask<KwalEditWindow>(node->list, node, node, max_length);
  if (box == nullptr) return nullptr;
  box->SetPos(box_x, box_y);
  box->SetSize(width, height);
  return box;
}

void TextInputWindowBase::RemoveBox(KwalEditWindow*& box) {
  if (box == nullptr) return;
  // Focus goes before the box closes, and clearing the caller's pointer makes a second call return
  // at once.
  box->SetFocus(0);
  box->Close();
  box = nullptr;
}

void TextInputWindowBase::SetUpSubmitCursor(MenuCursorCallback decide, MenuCursorCallback cancel) {
  cursor.Init();
  cursor.rowCount = 1;
  cursor.columnCount = 0;
  cursor.yesNoKeys = 0;
  cursor.decide = decide;
  cursor.decideData = this;
  cursor.cancel = cancel;
  cursor.cancelData = this;
}

void TextInputWindowBase::KeepInputMethodOff() {
  if (GetImeMode() != kInputModeOff) static_cast<void>(SetImeMode(kInputModeOff));
}

}  // namespace kwal
