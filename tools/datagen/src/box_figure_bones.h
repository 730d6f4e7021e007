#pragma once
// The bones of the box-figure's skeleton that the demo's hand-made motions
// move, and the height of its hips over the floor at rest.

namespace kwal::datagen {

enum BoxFigureBone : int {
  kRoot = 0,
  kChest = 1,
  kHead = 4,
  kLeftUpperArm = 7,
  kLeftForearm = 8,
  kRightUpperArm = 13,
  kRightForearm = 14,
  kLeftThigh = 19,
  kLeftShin = 20,
  kRightThigh = 24,
  kRightShin = 25,
};

inline constexpr float kHipHeight = 9.8f;

}  // namespace kwal::datagen
