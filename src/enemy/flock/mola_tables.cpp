/*
 * Holds the constant numbers of a flock member's run cycle and hands them out by row. Each lookup
 * clamps its index, so a row or difficulty step past either end gives the nearest end row instead
 * of reading outside the table.
 */
#include "enemy/flock/mola_tables.h"

#include <algorithm>

namespace kwal {
namespace {

// clang-format off
constexpr MolaGaitRow kGait[kMolaCycleFrames] = {
    {0.1691f, 0.0918f, 0.192411f},   {0.221f, 0.1468f, 0.265313f},    {0.2515f, 0.1192f, 0.278318f},
    {0.2586f, 0.133f, 0.290797f},    {0.2236f, 0.1655f, 0.278186f},   {0.1197f, 0.2091f, 0.240938f},
    {0.0547f, 0.2516f, 0.257477f},   {0.0423f, 0.2788f, 0.281991f},   {0.0134f, 0.2784f, 0.278722f},
    {-0.0479f, 0.2599f, 0.264277f},  {-0.0671f, 0.2599f, 0.268422f},  {-0.095f, 0.2659f, 0.282361f},
    {-0.1256f, 0.2583f, 0.287218f},  {-0.153f, 0.2307f, 0.276824f},   {-0.172f, 0.1815f, 0.250052f},
    {-0.1723f, 0.1253f, 0.213043f},  {-0.1272f, 0.102f, 0.163046f},   {-0.087f, 0.0879f, 0.123675f},
    {-0.0787f, 0.0768f, 0.109963f},  {-0.0719f, 0.0692f, 0.099791f},  {-0.0659f, 0.0648f, 0.092422f},
    {-0.0601f, 0.0634f, 0.087359f},  {-0.0531f, 0.064f, 0.08316f},    {-0.0501f, 0.0627f, 0.080258f},
    {-0.0692f, 0.0539f, 0.087715f},  {-0.0882f, 0.0626f, 0.108157f},  {-0.1028f, 0.0991f, 0.142789f},
    {-0.1118f, 0.1332f, 0.173901f},  {-0.1141f, 0.1607f, 0.197087f},  {-0.1097f, 0.1783f, 0.209344f},
    {-0.0978f, 0.1827f, 0.20723f},   {-0.0673f, 0.1713f, 0.184046f},  {-0.0282f, 0.1466f, 0.149288f},
    {0.0083f, 0.1292f, 0.129466f},   {0.0266f, 0.1193f, 0.122229f},   {0.0425f, 0.1092f, 0.117179f},
    {0.057f, 0.0987f, 0.113977f},    {0.0701f, 0.088f, 0.112508f},    {0.0817f, 0.0772f, 0.112404f},
    {0.0917f, 0.0665f, 0.113275f},   {0.1004f, 0.0561f, 0.11501f},    {0.1077f, 0.046f, 0.117112f},
    {0.1138f, 0.0367f, 0.119571f},   {0.1188f, 0.0281f, 0.122078f},
};

// Table A: one side plays; table B: both sides play.
constexpr float kSpeedOneSide[kMolaDifficultySteps] = {
    0.8f, 0.85f, 0.85f, 0.9f, 0.9f, 0.95f, 0.95f, 1.0f, 1.0f, 1.0f, 1.05f, 1.05f, 1.1f, 1.1f, 1.15f, 1.15f, 1.2f};
// Each entry lies 0.1 above its neighbour in the one-side table, so a change to one table alone
// breaks that spacing.
constexpr float kSpeedBothSides[kMolaDifficultySteps] = {
    0.9f, 0.95f, 0.95f, 1.0f, 1.0f, 1.05f, 1.05f, 1.1f, 1.1f, 1.1f, 1.15f, 1.15f, 1.2f, 1.2f, 1.25f, 1.25f, 1.3f};
// clang-format on

}  // namespace

// In row 0 the step is the length of the other two values taken together: sqrt(0.1691² + 0.0918²)
// = 0.1924.
const MolaGaitRow& MolaGait(int row) { return kGait[std::clamp(row, 0, kMolaCycleFrames - 1)]; }

// The cast drops the fraction, so phase 12.9 reads row 12. A phase of 44.0 is held at row 43 and
// does not wrap to row 0; the wrapping is left to whoever advances the phase.
const MolaGaitRow& MolaGaitAt(float phase) { return MolaGait(static_cast<int>(phase)); }

// Step 20 reads row 16, which is 1.2 for one side and 1.3 for both.
float MolaDifficultySpeed(int step, bool both_sides) {
  const int row = std::clamp(step, 0, kMolaDifficultySteps - 1);
  return both_sides ? kSpeedBothSides[row] : kSpeedOneSide[row];
}

}  // namespace kwal
