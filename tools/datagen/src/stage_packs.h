#pragma once
// The demo data's pack archives: COLLI.AFS with the demo stage's corridor
// (floor and walls) as collision mesh 0, its low hall as mesh 1 and the
// free-practice stage's ground as mesh 2, DYN.AFS
// with the key data of every animated model, as its row of the game's table
// asks (demo_animations.h), so that every bank the stages ask for loads, and
// FCV.AFS with the key tracks of the demo effects (effect_tracks.h), empty
// tracks for every other block.

#include <cstdint>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

// The demo stage's mesh: collision id 0 (bank 0). The corridor runs down -z
// from the entrance at z = 40 to z = -480, 120 units wide, with walls 80 high.
inline constexpr std::int32_t kDemoStageMeshId = 0;
inline constexpr float kCorridorHalfWidth = 60.0f;
inline constexpr float kCorridorStart = 40.0f;
inline constexpr float kCorridorEnd = -480.0f;
inline constexpr float kCorridorWallHeight = 80.0f;
inline constexpr std::int32_t kFloorAttribute = 1;
inline constexpr std::int32_t kWallAttribute = 2;

std::vector<std::uint8_t> DemoStageMesh();
// A low hall inside the corridor (collision id 1, bank 0, listed with the
// corridor, whose walls it keeps): a roof kDemoHallHeight over the floor
// from z = kDemoHallNear to kDemoHallFar, kDemoHallHalfWidth either side of
// the middle, for the kinds that hang from a ceiling. It has no wall of its
// own: one across the corridor would stand between the players and what is
// placed beyond it.
inline constexpr std::int32_t kDemoHallMeshId = 1;
inline constexpr float kDemoHallHeight = 30.0f;
inline constexpr float kDemoHallHalfWidth = 30.0f;
inline constexpr float kDemoHallNear = -95.0f;
inline constexpr float kDemoHallFar = -150.0f;
std::vector<std::uint8_t> DemoHallMesh();
// The ground of the free-practice stage (collision id 2, bank 0): two flat
// steps where the tutorial mode brings its enemies up, far to the corridor's
// right, kPracticeStepHalfWidth to either side of x = kPracticeGroundX: a low
// one in front at kPracticeFrontHeight from z = 40 to -40 and a high one
// behind at kPracticeBackHeight from z = -60 to -300, deep enough for the
// enemies that wander back from their point at z = -100.
inline constexpr std::int32_t kDemoPracticeGroundMeshId = 2;
inline constexpr float kPracticeGroundX = 415.0f;
inline constexpr float kPracticeStepHalfWidth = 45.0f;
inline constexpr float kPracticeFrontHeight = 120.0f;
inline constexpr float kPracticeFrontNear = 40.0f;
inline constexpr float kPracticeFrontFar = -40.0f;
inline constexpr float kPracticeBackHeight = 200.0f;
inline constexpr float kPracticeBackNear = -60.0f;
inline constexpr float kPracticeBackFar = -300.0f;
std::vector<std::uint8_t> DemoPracticeGroundMesh();
// A mesh with no groups (every other collision id).
std::vector<std::uint8_t> EmptyCollisionMesh();
// The mesh of collision id `item`, as COLLI.AFS holds it.
std::vector<std::uint8_t> DemoCollisionMesh(std::int16_t item);

[[nodiscard]] bool WriteStagePacks(const DataFolder& data);

}  // namespace kwal::datagen
