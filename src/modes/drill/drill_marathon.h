#pragma once
// Stage 34, the marathon: the six running lanes the drill fills with
// targets, the word band whose boxes run toward the deadline on the left,
// and the distance plates along the top. The rules that need no game are
// plain functions here, so that they can be checked on their own.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math_types.h"

namespace kwal {

class DrillModeTask;

inline constexpr int kMarathonLaneCount = 6;
inline constexpr int kMarathonFirstLaneItem = 202;
inline constexpr int kMarathonLanesPerRequest = 5;
inline constexpr int kMarathonTemplateCount = 16;
inline constexpr std::size_t kMarathonRecordBytes = 256;
inline constexpr float kMarathonDeadlineX = 70.0f;
inline constexpr float kMarathonBandEntryX = 640.0f;
inline constexpr float kMarathonPixelsPerKey = 16.0f;
inline constexpr float kMarathonCatchUp = 20.0f;
inline constexpr float kMarathonRowFullX = 522.0f;
// The row's pace before the first plate raises it.
inline constexpr float kMarathonBaseScroll = 1.0f;
inline constexpr float kMarathonPlateSpacing = 216.0f;
inline constexpr float kMarathonFirstPlateX = -23.0f;

// Where a lane's runner starts and where it runs to (with the distance at
// which it counts as arrived).
struct DrillLanePoints {
  Vec3 start;
  Vec3 end;
  float near;
};
DrillLanePoints DrillLanePointsFor(int lane);
// How many runners a frame asks for with `present` enemies on the stage.
int DrillLaneRequest(int plate, int present);
// A free lane from `start` on (wrapping), or -1 when all are busy.
int DrillFreeLane(std::span<const std::int8_t> busy, int start);

// One box of the word band.
struct DrillRowBox {
  int id = -1;
  float x = 0.0f;
  float width = 0.0f;
  bool typed = false;
  bool recycled = false;
};
// One frame of the band: every box moves left by the scroll; a box still
// right of the end of the box before it closes the gap at up to 20 pixels a
// frame while the row ends left of x = 522; a box that is not being typed
// and reaches the left edge goes back to the right edge. True when the box
// being typed has reached the deadline.
bool DrillStepBoxRow(std::vector<DrillRowBox>& row, float scroll);

// The x of distance plate `slot` (0 to 3) `frames` after the last plate
// change: the plates slide in over the first second.
float DrillPlateX(int slot, std::int32_t frames, int fps);

// What the controller keeps for the marathon's running parts.
struct DrillMarathonRun {
  std::int32_t frame = 0;
  std::int32_t plate_frames = 0;
  std::array<std::uint16_t, kMarathonLaneCount> lane_serial{};
  std::vector<std::array<std::uint8_t, kMarathonRecordBytes>> templates;
  // Runners read their placement record while they live: a ring of records
  // long enough that no live runner's record is written again.
  std::array<std::array<std::uint8_t, kMarathonRecordBytes>, 32> records{};
  int next_record = 0;
  std::vector<DrillRowBox> row;
};

// The spawn-record hook's part: keeps the stage's first sixteen enemy
// placement records as the runners' models.
void DrillKeepRunnerTemplate(DrillMarathonRun& run, const std::uint8_t* record);
// Once, when the run starts: the backdrop of the first plate.
void StartDrillMarathon(DrillModeTask& mode);
// After a plate was passed: the new backdrop slides in, the plates too.
void DrillMarathonPlatePassed(DrillModeTask& mode);
// The frame's lanes, band, plates and the deadline.
void StepDrillMarathon(DrillModeTask& mode);

}  // namespace kwal
