#pragma once
// The word quiz's arithmetic on answers and minions: the approach of a
// question's minion to its place, the recall stage's item value by the time
// left, remaining seconds counted to the nearest second, and which sides a
// timed-out question damages.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// One frame of a minion's approach toward smaller z: 8 units a frame while
// more than 20 beyond the target, then slowing (never below 0.01 a frame)
// with x on the target's. True once it stands exactly on the target.
bool StepBrainApproach(Vec3& position, const Vec3& target);

// A recalled item's value, raised by a tenth for every 300 frames of answer
// time left above 2400 (up to three tenths at 3300).
std::int32_t BrainRecallItemValue(std::int32_t value, std::int32_t gauge_frames);

// Remaining frames as whole seconds, a remainder of half a second or more
// counting as a whole one.
std::int32_t BrainRoundedSeconds(std::int32_t frames, int frames_per_second);

// The sides a timed-out question damages: the playing side alone in
// one-player play or with the single-side flag, else both. Bit n is side n.
unsigned BrainTimeoutDamageSides(bool two_players, bool single_side, int playing_side);

}  // namespace kwal
