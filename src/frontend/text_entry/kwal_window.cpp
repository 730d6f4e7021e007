#include "frontend/text_entry/kwal_window.h"

#include "engine/task_state.h"
#include "render2d/menu_sheet.h"

namespace kwal {

KwalWindow::KwalWindow() {
  AcquireMenuSheet();
  AddState(this, &KwalWindow::CtrlOpen, 0, "&KwalWindow::CtrlOpen", this);
}

KwalWindow::~KwalWindow() { ReleaseMenuSheet(); }

// Called between the window's turns, so the state replaced is the one that
// ran last: the derived window's own, which runs after the empty one. A
// window closed before its first turn has no such state and simply dies on
// that turn.
void KwalWindow::Close() {
  frame_count = 0;
  if (task_node.current_state != nullptr) {
    SetState(this, &KillSelfThunk);
  } else {
    Kill();
  }
}

}  // namespace kwal
