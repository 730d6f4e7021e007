/*
 * Holds the demonstration's script as one table ordered by start frame, and counts how many of its
 * steps a given clock value has reached. Both the scene's step starter and the count below stop at
 * the first later row, so a new row has to go in at its place in time.
 */
#include "modes/scenes/demonstration_timeline.h"

namespace kwal {
namespace {

using T = DemonstrationStepType;
constexpr float kDepth = 0.0001f;

}  // namespace

// Duration matters only to the sprite and picture rows. The flag rows read inverted, so the pause
// flag, set to 1 on entry, falls to 0 at frame 220, returns to 1 at 950 and falls again at 1240. A
// target row stands before the auto-type row of its frame; rank 1 is the second farthest box.
const std::array<DemonstrationStep, kDemonstrationStepCount> kDemonstrationTimeline = {{
    // clang-format off
    // start  duration  type               parameter  x       y
    {   0,      0,  T::kAuxFlag,        0,     0.0f,   0.0f, kDepth},
    {  30,    180,  T::kSprite,       211,   160.0f, 200.0f, kDepth},
    {  30,    180,  T::kSprite,       197,   176.0f, 216.0f, kDepth},
    { 220,      0,  T::kPauseFlag,      1,     0.0f,   0.0f, kDepth},
    { 250,    200,  T::kPicture,        0,    60.0f, 105.0f, kDepth},
    { 450,      0,  T::kTargetByDepth,  1,     0.0f,   0.0f, kDepth},
    { 450,      0,  T::kAutoType,       1,     0.0f,   0.0f, kDepth},
    { 550,    200,  T::kPicture,        1,   110.0f, 105.0f, kDepth},
    { 950,      0,  T::kPauseFlag,      0,     0.0f,   0.0f, kDepth},
    { 950,    200,  T::kAuxFlag,        1,     0.0f,   0.0f, kDepth},
    { 950,    200,  T::kPicture,        2,    30.0f, 280.0f, kDepth},
    {1240,      0,  T::kPauseFlag,      1,     0.0f,   0.0f, kDepth},
    {1240,    200,  T::kPicture,        3,    30.0f,  85.0f, kDepth},
    {1440,      0,  T::kTargetByDepth,  1,     0.0f,   0.0f, kDepth},
    {1440,      0,  T::kAutoType,       2,     0.0f,   0.0f, kDepth},
    {1500,    200,  T::kPicture,        4,   190.0f,  45.0f, kDepth},
    {1700,      0,  T::kDropTarget,     0,     0.0f,   0.0f, kDepth},
    {1750,    200,  T::kPicture,        5,   230.0f,  85.0f, kDepth},
    {1950,      0,  T::kTargetByDepth,  1,     0.0f,   0.0f, kDepth},
    {1950,      0,  T::kAutoType,       1,     0.0f,   0.0f, kDepth},
    {2000,    200,  T::kPicture,        6,    20.0f,  95.0f, kDepth},
    {2220,      0,  T::kTargetByDepth,  0,     0.0f,   0.0f, kDepth},
    {2220,      0,  T::kAutoType,       1,     0.0f,   0.0f, kDepth},
    {2300,    200,  T::kPicture,        7,    20.0f,  95.0f, kDepth},
    {2600,    200,  T::kPicture,        8,    35.0f, 260.0f, kDepth},
    // clang-format on
}};

// Frame 29 gives 1, frame 30 gives 3 because two sprites share it, and a negative frame gives 0.
int DemonstrationStepsStartedBy(std::int32_t frame) {
  int started = 0;
  while (started < kDemonstrationStepCount && frame >= kDemonstrationTimeline[started].start_frame) ++started;
  return started;
}

}  // namespace kwal
