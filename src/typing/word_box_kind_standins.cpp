// STAND-IN: see word_box_kinds.h. The kinds' own classes do not exist yet.
#include "engine/standin_trace.h"
#include "typing/word_box_kinds.h"

namespace kwal {

bool DashWordBoxClass::IsDone() const { return false; }

std::unique_ptr<SingleWordBoxClass> MakeWordBoxOfType(int type) {
  auto box = std::make_unique<SingleWordBoxClass>();
  if (type >= kBoxZoom && type <= kBoxStaffRoll) {
    NoteStandInCall("MakeWordBoxOfType");
    box->type = type;
  }
  return box;
}

}  // namespace kwal
