#pragma once
// The tables of a flock member's gait: per frame of its 44-frame run cycle
// the side sway, the forward share and the step length; and the speed that
// the dynamic difficulty gives its cycle, one table while one side plays and
// one while both do.

namespace kwal {

inline constexpr int kMolaCycleFrames = 44;
inline constexpr int kMolaDifficultySteps = 17;

struct MolaGaitRow {
  float sway;     // s: along the side vector
  float forward;  // f: along the heading
  float step;     // b: the step length
};

// Row r of the run cycle; r is held to 0..43.
const MolaGaitRow& MolaGait(int row);
// The row of a motion phase (its integer part).
const MolaGaitRow& MolaGaitAt(float phase);
// The difficulty speed for a difficulty step (0..16) and whether both sides play.
float MolaDifficultySpeed(int step, bool both_sides);

}  // namespace kwal
