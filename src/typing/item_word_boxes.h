#pragma once
// The word boxes that the box-hitting items strike: a box is hit for a side
// as a completed word would hit it (its owning target, and for a multi-word
// box every target of its group, take the side's hit), and a single box
// that is shown goes out of sight, dropping the side's target. Each does
// nothing without a word-box manager.

namespace kwal {

class SingleWordBoxClass;

// `ApplyItemToWordBox`.
void ApplyItemToWordBox(int side, SingleWordBoxClass* box);
// `ApplyItemToAllBoxes`: every registered box.
void ApplyItemToAllBoxes(int side);
// `ApplyItemToFrontBox`: of the shown boxes with an owner, the one whose
// owner is nearest the camera (largest view depth).
void ApplyItemToFrontBox(int side);
// `ApplyItemToTargetBox`: the box the side is typing, else the front box.
void ApplyItemToTargetBox(int side);

}  // namespace kwal
