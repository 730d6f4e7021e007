#pragma once
// The word-box kinds the manager creates besides the plain box. The multi-word
// box carries its group (the words and the targets that share it); the dash
// box reports when its run is done. Their own updates and drawing, and the
// zoom, quiz, sequential and staff-roll boxes, are STAND-INS for now
// (word_box_kind_standins.cpp): they run as plain boxes of their type.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "typing/single_word_box.h"
#include "typing/word_box_mode_hooks.h"

namespace kwal {

// Reactions of the multi-word box: its time bar and its trail.
inline constexpr int kReactTimeBar = 7;
inline constexpr int kReactTrail = 8;

class MultiWordBoxClass : public SingleWordBoxClass {
 public:
  static constexpr int kColourHistory = 10;

  MultiWordBoxClass() { type = kBoxMulti; }

  // Kinds 7 (the time bar over the group's time limit) and 8 (the trail)
  // replace the side's running one; the rest are the plain box's.
  void React(int kind, int side) override;

  // The group record copied from the manager: the group's size, its time
  // limit in frames, the words left for the targets after the box's own, and
  // the group's other targets (the owner is not among them).
  int group_count = 0;
  int time_limit = 0;
  std::vector<WordEntry> entries;
  std::vector<ColliObjTask*> members;
  // The box's colours of the last ten frames, oldest first; the trail draws
  // its frames in them.
  std::array<std::uint32_t, kColourHistory> colour_history{};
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
