#pragma once
// The demo data's camera paths (CP.AFS): a rail through the demo stage's
// corridor and a path circling a point of it, both in bank 1, the menu
// figures' views, the flying lamp, and one still
// path (the start pose of the demo stage) for every other path id, so that
// each of the 28 bank files is complete.

#include <cstdint>
#include <vector>

#include "camera_path_writer.h"
#include "data_folder.h"
#include "engine/math_types.h"

namespace kwal::datagen {

inline constexpr std::int32_t kDemoCameraPathBank = 1;
inline constexpr std::int16_t kDemoRailPath = 1;
inline constexpr std::int16_t kDemoCirclePath = 2;
// The menu figures' boards (bank 27): close and wide views of a male and a
// female figure; and the flight of the lamp an NPC lets go (bank 23).
inline constexpr std::int16_t kDemoMaleCloseViewPath = 329;
inline constexpr std::int16_t kDemoMaleWideViewPath = 330;
inline constexpr std::int16_t kDemoFemaleCloseViewPath = 331;
inline constexpr std::int16_t kDemoFemaleWideViewPath = 332;
inline constexpr std::int16_t kDemoLampFlightPath = 321;
// The game over's flights round its characters (bank 12), 200 frames each.
inline constexpr std::int16_t kDemoGameOverFirstPath = 194;
inline constexpr std::int16_t kDemoGameOverLastPath = 197;
inline constexpr float kDemoGameOverFlightEndTime = 200.0f;
// The ranking's crane over the arena (bank 11), 600 frames from the start
// pose.
inline constexpr std::int16_t kDemoRankingFlightPath = 193;
inline constexpr float kDemoRankingFlightEndTime = 600.0f;
// The props stage's fixed views (stage 86): the door pair on path 48 (the
// path its doors' points name), the parked cars on path 32 (run past the
// point at 60 that removes them) and the year counter on path 40.
inline constexpr std::int16_t kDemoDoorViewPath = 48;
inline constexpr std::int16_t kDemoParkedCarViewPath = 32;
inline constexpr std::int16_t kDemoYearCounterViewPath = 40;
// The parked car with its doors open (stage 86's last stretch): path 18, the
// path whose time 120 removes the car.
inline constexpr std::int16_t kDemoCarViewPath = 18;
// The lift (stage 86's last stretch): path 48 turns from the door pair to
// the lift's cabin between its door points (up to 500) and its ride points
// (from 720); path 49, whose time 100 removes the lift, holds the cabin's view.
inline constexpr float kDemoDoorViewEndTime = 520.0f;
inline constexpr float kDemoLiftViewStartTime = 700.0f;
inline constexpr std::int16_t kDemoLiftViewPath = 49;
inline constexpr Vec3 kDemoLiftViewEye = {395.0f, 32.0f, 60.0f};
inline constexpr Vec3 kDemoLiftViewTarget = {440.0f, 8.0f, 0.0f};
// The endings' flights over the tower's roof (bank 7): ending n (2 to 5)
// rides path kDemoFirstEndingPath + n - 2, round the figures that stand at
// kDemoEndingSpot looking out over the parapet (towards -z); each flight
// lasts kDemoEndingFlightEndTime frames and then holds.
inline constexpr std::int32_t kDemoEndingPathBank = 7;
inline constexpr std::int16_t kDemoFirstEndingPath = 173;
inline constexpr float kDemoEndingFlightEndTime = 720.0f;
inline constexpr Vec3 kDemoEndingSpot = {0.0f, 0.0f, -425.0f};
// The bonus boxes' fixed view (path 150, in bank 6), over the place the
// boxes stand.
inline constexpr std::int16_t kDemoBonusBoxViewPath = 150;
// The tutorial's free practice (stage 70): a fixed view (path 5, in bank 1)
// from above and in front of the practice ground, over the three points its
// enemies come up at, away from path 3, which the
// practice enemies' records name as the path that makes them leave.
inline constexpr std::int16_t kDemoPracticeViewPath = 5;
// The walk up to the feelers (stage 80, event scene 2): path 4 steps
// forward from the start pose by kDemoFeelerApproachDepth over its time and
// then stands; a feeler waits for a point on it.
inline constexpr std::int16_t kDemoFeelerApproachPath = 4;
inline constexpr float kDemoFeelerApproachEndTime = 300.0f;
inline constexpr float kDemoFeelerApproachDepth = 30.0f;
// Path times run in frames at speed 1.
inline constexpr float kDemoRailEndTime = 1200.0f;
inline constexpr float kDemoCircleEndTime = 600.0f;
inline constexpr float kDemoLampFlightEndTime = 600.0f;

// The source of any path id (the still path for ids without one of their own).
const CameraPathSource& DemoCameraPathSource(std::int16_t path);

// The 28 bank files of CP.AFS, file f holding bank f + 1.
std::vector<std::vector<std::uint8_t>> BuildCameraPathFiles();

[[nodiscard]] bool WriteCameraPathArchive(const DataFolder& data);

}  // namespace kwal::datagen
