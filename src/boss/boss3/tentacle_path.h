#pragma once
// `TentaclePathClass`: a jointed chain grown along a track of the camera-path
// bank, one segment every 4 units of path time, up to 100 segments. The
// tentacles and roots of the third boss, the tongue of its flower heads and
// the stand-alone tentacle of the stage scenery are drawn with it.

#include <array>
#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

inline constexpr int kTentacleSegmentCapacity = 100;
inline constexpr float kTentacleSegmentStep = 4.0f;

// Draw kinds.
inline constexpr int kChainTentacle = 1;
inline constexpr int kChainRoot = 2;
inline constexpr int kChainTongue = 4;

inline constexpr std::int32_t kTentacleSegmentModel = 3903;
inline constexpr std::int32_t kRootSegmentModel = 3888;
inline constexpr std::int32_t kTongueSegmentModel = 3905;

struct TentacleSegment {
  Vec3 position{};
  std::int32_t angle_x = 0, angle_y = 0, angle_z = 0;
  float length = 0.0f;  // 0 hides the segment
};

struct TentaclePose {
  Vec3 position{};
  std::int32_t angle_x = 0, angle_y = 0, angle_z = 0;
};

// Where a chain's pose along its track comes from; tests give their own.
using TentacleTrackEval = bool (*)(std::int32_t path, float time, float* position, std::int32_t* angles);
void SetTentacleTrackEval(TentacleTrackEval eval);
using TentacleTrackLength = float (*)(std::int32_t path);
void SetTentacleTrackLength(TentacleTrackLength length);

class TentaclePathClass {
 public:
  void SetKind(int kind);
  void SetPath(int path);
  // Rebuilds the segments for path time `t`; the yaw offset turns the track
  // about the base; segments from trunc(fixed_from / 4) on keep the track's
  // own angles.
  void Grow(float t, std::int32_t yaw_offset, float fixed_from);
  const TentacleSegment& Tip() const;
  // Draws each visible segment; the tongue draws only the first
  // trunc(limit / 4) segments (all when that is 0).
  void Draw(int phase, float limit = 0.0f) const;

  std::int16_t draw_kind = kChainTentacle;
  std::int16_t path_id = 0;
  float path_length = 0.0f;
  float grown = 0.0f;
  std::int32_t segment_count = 1;
  TentaclePose base;
  std::array<TentacleSegment, kTentacleSegmentCapacity> segments{};

 private:
  void DrawSegments(int phase, float limit) const;
};

// The largest path time a chain can show.
inline constexpr float kTentacleMaxTime = kTentacleSegmentStep * (kTentacleSegmentCapacity - 2);

}  // namespace kwal
