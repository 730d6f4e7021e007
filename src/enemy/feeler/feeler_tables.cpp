/*
 * Turns a feeler's first motion into its motion row, and the dynamic difficulty into hits, speed
 * and charge time, with the difficulty clamped to the 17 table entries.
 */
#include "enemy/feeler/feeler_tables.h"

#include <algorithm>

namespace kwal {
namespace {

constexpr FeelerMotionRow kRows[6] = {
    {0, 855, 856, 856, 853, 857, 854, 80, 60},       {0, 860, 861, 861, 858, 862, 859, 80, 80},
    {0, 865, 866, 866, 863, 867, 864, 80, 90},       {870, 870, 871, 871, 868, 872, 869, 60, 95},
    {875, 875, 876, 876, 873, 877, 874, 70, 90},     {880, 880, 881, 881, 878, 882, 879, 80, 70},
};

constexpr int kHitsBothSides[17] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
constexpr int kHitsOneSide[17] = {1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
constexpr float kSpeedFactors[17] = {0.84f, 0.86f, 0.88f, 0.90f, 0.92f, 0.94f, 0.96f, 0.98f, 1.00f,
                                     1.02f, 1.04f, 1.06f, 1.08f, 1.10f, 1.12f, 1.14f, 1.16f};
constexpr int kFrameRate = 60;
constexpr int kFixedChargeStage = 31;

int ClampDifficulty(int d) { return std::clamp(d, 0, 16); }

}  // namespace

// Matches on the appearance motion and leaves row 0 out of the search, as it is the fallback.
// Motion 875 finds row 4, whose non-zero wait makes the feeler wait for the camera.
const FeelerMotionRow& FeelerMotionRowFor(int first_motion) {
  for (int row = 1; row < 6; ++row) {
    if (kRows[row].appearance == first_motion) return kRows[row];
  }
  return kRows[0];
}

int FeelerHitsNeeded(int d, int play_style) {
  return play_style == 2 ? kHitsBothSides[ClampDifficulty(d)] : kHitsOneSide[ClampDifficulty(d)];
}

float FeelerSpeedFactor(int d) { return kSpeedFactors[ClampDifficulty(d)]; }

// Faster feelers charge for less time, cut to whole frames: 180 / 0.84 gives 214 at difficulty 0,
// and 180 / 1.16 gives 155 at 16. Stage 31 takes 300 at any difficulty.
int FeelerChargeFrames(int stage, int d) {
  if (stage == kFixedChargeStage) return 5 * kFrameRate;
  return static_cast<int>(3.0f * kFrameRate / FeelerSpeedFactor(d));
}

}  // namespace kwal
