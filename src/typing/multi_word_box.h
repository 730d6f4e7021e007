#pragma once
// `MultiWordBoxClass` (box type 2): one word box shared by a group of
// targets; typing its word once defeats the whole group. The manager builds
// it when the group's last target attaches its word (word_box_multi.cpp). It
// stands at the screen's centre line at the height of the group's centre,
// runs a countdown (a time bar and a colour running from blue to red) and
// pulses with a trail of frames in its recent colours; when its time runs
// out it goes to the fly-in state, where the manager splits it into a box
// per target.

#include <array>
#include <cstdint>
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

  MultiWordBoxClass();

  // As the plain box's, whatever the word's flags say.
  void DrawFrame(std::uint32_t new_colour) override;
  // Nothing while the group has no other target, or while its centre is
  // behind the camera.
  void Ctrl() override;
  // Kinds 7 (the time bar over the group's time limit) and 8 (the trail)
  // replace the side's running one; the rest are the plain box's
  // (word_box_multi.cpp).
  void React(int kind, int side) override;

  // The group record copied from the manager: the group's size, its time
  // limit in frames, the words left for the targets after the box's own, and
  // the group's other targets (the owner is not among them).
  int group_count = 0;
  int time_limit = 0;
  std::vector<WordEntry> entries;
  std::vector<ColliObjTask*> members;
  // The timeline colours of the last ten frames, oldest first; the trail
  // draws its frames in them.
  std::array<std::uint32_t, kColourHistory> colour_history;

 private:
  void StepColourTimeline();
};

// The countdown colour at `frames` of `time_limit`: blue for the first fifth,
// then blue to green, green to yellow, green to red, and red after four
// fifths.
std::uint32_t MultiWordTimelineColour(int frames, int time_limit);

}  // namespace kwal
