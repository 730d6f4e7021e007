#pragma once
// The demonstration's timeline: 25 steps, each started on its frame of the
// demonstration clock, which shows the explanatory pictures, freezes the
// play while a picture is up, points the typing at a word box by its depth
// and lets the game type by itself until a chosen typing event.

#include <array>
#include <cstdint>

namespace kwal {

enum class DemonstrationStepType : std::int32_t {
  kSprite = 0,         // a sprite (parameter) at (x, y, z)
  kPicture = 1,        // a picture of the demonstration sheet (parameter)
  kPauseFlag = 2,      // the demonstration's pause flag := (parameter == 0)
  kTargetByDepth = 3,  // the word box at rank `parameter`, farthest first
  kDropTarget = 4,
  kAutoType = 5,  // typing by itself until the event of the parameter
  kAuxFlag = 7,   // the play-state auxiliary flag := (parameter == 0)
};

// The events an auto-type step waits for.
inline constexpr std::int32_t kAutoTypeUntilWordCompleted = 1;
inline constexpr std::int32_t kAutoTypeUntilCorrectKey = 2;
inline constexpr std::int32_t kAutoTypeUntilMiss = 3;

struct DemonstrationStep {
  std::int32_t start_frame;
  std::int32_t duration;  // frames
  DemonstrationStepType type;
  std::int32_t parameter;
  float x;
  float y;
  float z;
};

inline constexpr int kDemonstrationStepCount = 25;
extern const std::array<DemonstrationStep, kDemonstrationStepCount> kDemonstrationTimeline;

// Frames of the demonstration clock, at 60 a second (ScaleFrames50Hz gives
// the 50 Hz values).
inline constexpr std::int32_t kDemonstrationFirstPictureFrame = 220;
inline constexpr std::int32_t kDemonstrationGaugeFrame = 2600;
inline constexpr std::int32_t kDemonstrationExtraLifeFrame = 2700;
inline constexpr std::int32_t kDemonstrationEndFrame = 3000;

// The number of steps that have started once the clock shows `frame`
// (steps that share a start frame start together).
int DemonstrationStepsStartedBy(std::int32_t frame);

}  // namespace kwal
