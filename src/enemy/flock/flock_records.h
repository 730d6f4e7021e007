#pragma once
// The spawn records of the flocks and swarms, read out of the event file and
// checked before anything is made: every offset to a further record, every
// member and command count must lie inside the loaded event file. A record
// that fails a check spawns nothing and says why.
//
// Kind 9, the boids flock (offsets from the record's start):
//   +0 kind, +4/+8/+12 home point, +16 home radius, +20/+24/+28 attack area
//   centre, +32 its half-size, +36 member count n, +40 + 4i the event-file
//   offset of member record i.
// Member record: +4 spawn frame, +8 start position, +20 start velocity,
//   +32 command count c, +36 + 28k command k (+0 type, +4 camera path or
//   frame count, +16/+20/+24 a point).
// Kind 10, the condor group: +4/+8/+12 meeting point, +16 bird count n,
//   +20 + 4i the event-file offset of bird record i.
// Bird record: +0 first state, +4 start position, +16 pitch, +18 yaw.
// Kind 8, the aphid nest: +1 aphid count (signed), +8 nest, +20 swarm
//   radius, +24 attack distance.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/math_types.h"

namespace kwal {

inline constexpr int kFlockCommandBytes = 28;
inline constexpr int kMaxCondorBirds = 5;
inline constexpr int kCondorStateCount = 11;

struct FlockCommand {
  std::int32_t type = 0;
  std::int32_t argument = 0;  // Stop: camera path id; Move: frame count
  Vec3 point{};               // Stop: the path position in x; GoToTarget, Curve: the point
};

struct FlockMemberRecord {
  std::int32_t spawn_frame = 0;
  Vec3 start_position{};
  Vec3 start_velocity{};
  std::vector<FlockCommand> commands;
};

struct FlockRecord {
  Vec3 home{};
  float home_radius = 0.0f;
  Vec3 attack_centre{};
  float attack_half_size = 0.0f;
  std::vector<FlockMemberRecord> members;
};

struct CondorBirdRecord {
  std::uint8_t first_state = 0;
  Vec3 start_position{};
  std::int16_t pitch = 0;
  std::int16_t yaw = 0;
};

struct CondorRecord {
  Vec3 meeting_point{};
  std::vector<CondorBirdRecord> birds;  // at most kMaxCondorBirds
};

struct AphidNestRecord {
  int count = 1;
  Vec3 nest{};
  float radius = 0.0f;
  float attack_distance = 0.0f;
};

// `image` is the whole event file the record's offsets count from.
std::optional<FlockRecord> ReadFlockRecord(std::span<const std::uint8_t> record,
                                           std::span<const std::uint8_t> image);
// A bird count above five is held to five, with a diagnostic.
std::optional<CondorRecord> ReadCondorRecord(std::span<const std::uint8_t> record,
                                             std::span<const std::uint8_t> image);
// An aphid count below 1 is raised to 1, with a diagnostic.
std::optional<AphidNestRecord> ReadAphidNestRecord(std::span<const std::uint8_t> record);

}  // namespace kwal
