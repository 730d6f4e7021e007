#pragma once
// The word-box kinds the manager creates besides the plain box: the
// multi-word box (multi_word_box.h) and the dash box, which reports when its
// run is done. The dash box's own update and drawing, and the zoom, quiz,
// sequential and staff-roll boxes, are STAND-INS for now
// (word_box_kind_standins.cpp): they run as plain boxes of their type.

#include <memory>
#include <vector>

#include "typing/multi_word_box.h"
#include "typing/single_word_box.h"
#include "typing/word_box_mode_hooks.h"

namespace kwal {

class DashWordBoxClass : public SingleWordBoxClass {
 public:
  DashWordBoxClass() { type = kBoxDash; }

  // `DashWordBoxClass::IsDone`: the dash run is finished.
  bool IsDone() const;
};

// A box of type 4 to 9 (zoom, the three quiz boxes, sequential, staff roll);
// a plain box for any other type.
std::unique_ptr<SingleWordBoxClass> MakeWordBoxOfType(int type);

}  // namespace kwal
