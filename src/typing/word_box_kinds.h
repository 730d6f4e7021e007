#pragma once
// The word-box kinds the manager creates besides the plain box. The multi-word
// box carries its group (the words and the targets that share it); the dash
// box reports when its run is done. Their own updates and drawing, and the
// zoom, quiz, sequential and staff-roll boxes, are STAND-INS for now
// (word_box_kind_standins.cpp): they run as plain boxes of their type.

#include <memory>
#include <vector>

#include "typing/single_word_box.h"
#include "typing/word_box_mode_hooks.h"

namespace kwal {

class MultiWordBoxClass : public SingleWordBoxClass {
 public:
  MultiWordBoxClass() { type = kBoxMulti; }

  // The group record copied from the manager: the group's size, its time
  // limit in frames, the words left for the targets after the box's own, and
  // the group's other targets (the owner is not among them).
  int group_count = 0;
  int time_limit = 0;
  std::vector<WordEntry> entries;
  std::vector<ColliObjTask*> members;
};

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
