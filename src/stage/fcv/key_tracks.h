#pragma once
// Key tracks of the FCV effect data: per axis a list of keys in ascending
// frame order, interpolated with cubic Hermite curves. A track set holds the
// x, y and z tracks of one vector (any may be absent) with a cursor per
// track, so that evaluating at times that move forward frame by frame costs
// nothing to find the segment.

#include <array>
#include <cstdint>
#include <span>

namespace kwal {

struct FcvKey {
  float frame = 0.0f;
  float parameter = 0.0f;
  float in_tangent = 0.0f;
  float out_tangent = 0.0f;
  float value = 0.0f;
};

struct KeyTrackSet {
  std::array<const FcvKey*, 3> keys{};  // null: the axis has no track
  std::array<std::int16_t, 3> counts{};
  std::array<std::int16_t, 3> cursors{};
  float time = 0.0f;
};

struct FcvVec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

void InitKeyTrackSet(KeyTrackSet* set);
// The x track starts at `keys`, y after count_x keys, z after those of y; a
// count of 0 leaves its track absent.
void SetupKeyTrackSet(KeyTrackSet* set, std::int16_t count_x, const FcvKey* keys, std::int16_t count_y,
                      std::int16_t count_z);
// Moves each track's cursor to the segment holding `time` (negative: 0).
void SeekKeyTrackSet(KeyTrackSet* set, float time);
// Each axis at the set's time; an absent track gives `fallback`.
FcvVec3 EvalKeyTrackSet(const KeyTrackSet& set, float fallback);
// Seek and evaluate, absent axes 0 (position, rotation, colour) or 1 (scale).
FcvVec3 EvalVecTrack(KeyTrackSet* set, float time);
FcvVec3 EvalVecTrackScale(KeyTrackSet* set, float time);

// The Hermite value between keys `k` and `next` at time t (t inside the
// segment). A segment of no length (both keys on one whole frame, or equal
// parameters) answers k's value.
float EvalHermiteSegment(const FcvKey& k, const FcvKey& next, float t);

// The tracks of an FCV data block: position, rotation and scale from nine
// key counts; colour and fade from a colour block's six.
struct FcvTracks {
  KeyTrackSet position;
  KeyTrackSet rotation;
  KeyTrackSet scale;
  KeyTrackSet colour;
  KeyTrackSet fade;
};

// False (the sets left empty) when the block is shorter than its counts
// say, or a count is negative or too large.
bool SetupFcvTracks(std::span<const float> data, FcvTracks* tracks);
bool SetupFcvColourTracks(std::span<const float> data, FcvTracks* tracks);

// Each output asked for (non-null) whose set has a track is evaluated; the
// fade gives 1 - x, y and z.
struct FcvTrackOutputs {
  FcvVec3* position = nullptr;
  FcvVec3* rotation = nullptr;
  FcvVec3* scale = nullptr;
  FcvVec3* colour = nullptr;
  float* fade = nullptr;
  float* fade_y = nullptr;
  float* fade_z = nullptr;
};
void EvalFcvTracks(FcvTracks* tracks, float time, const FcvTrackOutputs& out);

}  // namespace kwal
