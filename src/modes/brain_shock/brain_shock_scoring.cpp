/*
 * Small stateless calculations for the quiz, in whole numbers except for the minion's movement,
 * which the caller repeats once a frame until it reports arrival.
 */
#include "modes/brain_shock/brain_shock_scoring.h"

#include <algorithm>

namespace kwal {
namespace {

constexpr float kFarBeyond = 20.0f;
constexpr float kFarSpeed = 8.0f;
constexpr float kSlowest = 0.01f;

}  // namespace

bool StepBrainApproach(Vec3& position, const Vec3& target) {
  if (position.z <= target.z) {
    position = target;
    return true;
  }
  const float gap = position.z - target.z;
  if (gap > kFarBeyond) {
    position.z -= kFarSpeed;
  } else {
    // The step shrinks with the gap (8 at 20 units, 4 at 10), so without the minimum the target
    // would only be approached and never reached.
    position.z -= std::max(kSlowest, gap / kFarBeyond * kFarSpeed);
    position.x = target.x;
  }
  if (position.z <= target.z) {
    position = target;
    return true;
  }
  return false;
}

std::int32_t BrainRecallItemValue(std::int32_t value, std::int32_t gauge_frames) {
  // Tenths rather than 1.3, 1.2, 1.1 so that the truncation cannot lose a
  // point to rounding.
  int tenths = 10;
  if (gauge_frames >= 3300) {
    tenths = 13;
  } else if (gauge_frames >= 3000) {
    tenths = 12;
  } else if (gauge_frames >= 2700) {
    tenths = 11;
  }
  // The product is widened to 64 bits so a large value cannot overflow before the division; 15 at
  // 13 tenths gives 19.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * tenths / 10);
}

std::int32_t BrainRoundedSeconds(std::int32_t frames, int frames_per_second) {
  if (frames <= 0 || frames_per_second <= 0) return 0;
  const std::int32_t whole = frames / frames_per_second;
  const std::int32_t rest = frames % frames_per_second;
  // Doubling the remainder avoids halving an odd frame rate: at 60, 89 frames count as 1 second
  // and 90 as 2.
  return whole + (2 * rest >= frames_per_second ? 1 : 0);
}

unsigned BrainTimeoutDamageSides(bool two_players, bool single_side, int playing_side) {
  if (!two_players || single_side) return playing_side == 1 ? 2u : 1u;
  return 3u;
}

}  // namespace kwal
