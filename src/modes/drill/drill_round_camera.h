#pragma once
// The line-up drill (stage 22): the script reports each round; on odd rounds
// the targets stand on the far side and the camera moves over to them. While
// a word is typed the camera swings toward its target by the typed share of
// the word; otherwise it rests on the first target no one types yet.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

class DrillModeTask;
class SingleWordBoxClass;

// The camera's offset and the aim's offset from a target, by round parity.
struct DrillRoundView {
  Vec3 camera_offset;
  Vec3 aim_offset;
};
DrillRoundView DrillRoundViewOf(std::int32_t round);

// The share of the swing: typed / ((length + 1) x 1.05), at most 1.
float DrillSteerShare(int typed, int length);
// `from` moved toward `to` by the share `t`.
Vec3 DrillSteer(const Vec3& from, const Vec3& to, float t);

// Event hook 0 of stage 22: the script's round report, `rounds` more.
std::int32_t OnDrillRoundEvent(std::int32_t rounds, std::int32_t, std::int32_t);
// The correct-key hook of stage 22: the swing toward the typed target.
void DrillSteerToBox(SingleWordBoxClass* box);
// The frame: the marker over the shown targets and the resting aim.
void StepDrillRoundCamera(DrillModeTask& mode);

}  // namespace kwal
