#pragma once
// The condors' tables: hit points and dive speed by the dynamic difficulty,
// by whether both sides play and by whether the stage is stage 0; and their
// cries, one set for stages 4 and 30 and one for the others.

#include <cstdint>

namespace kwal {

inline constexpr int kCondorDrillStage = 30;
inline constexpr int kCondorDrillHitPoints = 18;
inline constexpr int kCondorCryCount = 9;

// Hit points of a new bird; 18 on the drill stage.
int CondorHitPoints(int stage, int difficulty_step, bool both_sides);
// The factor of the dive's flight speed.
float CondorDiveFactor(int stage, int difficulty_step, bool both_sides);
// Cry k (0 to 8) of the stage's set: 0..2 calls, 3 death, 4 and 5 hit, 6 the
// call while waiting to start, 7 the swoop, 8 the dive.
std::int32_t CondorCry(int stage, int k);

}  // namespace kwal
