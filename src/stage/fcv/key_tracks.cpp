/*
 * Turns a flat block of floats into per-axis key tracks and evaluates them at a given time. The
 * setup functions read the key counts, then point each track set at the keys behind them without
 * copying, so the block has to stay in place as long as the sets are used. Evaluation seeks first,
 * which moves each axis's cursor and stores the time in the set, and then interpolates between the
 * cursor's key and the one after it.
 */
#include "stage/fcv/key_tracks.h"

#include <cmath>
#include <cstddef>

namespace kwal {
namespace {

// Keys are read in place through a cast, so FcvKey has to stay exactly five floats with no
// padding; the assertion stops the build otherwise.
constexpr std::size_t kFloatsPerKey = sizeof(FcvKey) / sizeof(float);
static_assert(sizeof(FcvKey) == 5 * sizeof(float));

float Axis(const FcvVec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

void SetAxis(FcvVec3* v, int axis, float value) {
  if (axis == 0) v->x = value;
  if (axis == 1) v->y = value;
  if (axis == 2) v->z = value;
}

bool HasTrack(const KeyTrackSet& set) {
  for (int axis = 0; axis < 3; ++axis) {
    if (set.keys[static_cast<std::size_t>(axis)] != nullptr) return true;
  }
  return false;
}

// Relies on SeekKeyTrackSet having placed the cursor for the set's time. Outside the keys the
// curve is held, not extended: with keys at frames 0, 10 and 20, time 25 leaves the cursor at 2
// and gives the last key's value.
float EvalAxis(const KeyTrackSet& set, int axis, float fallback) {
  const auto a = static_cast<std::size_t>(axis);
  const FcvKey* keys = set.keys[a];
  const int n = set.counts[a];
  if (keys == nullptr || n <= 0) return fallback;
  const int c = set.cursors[a];
  if (c + 1 >= n) return keys[n - 1].value;
  if (c == 0 && keys[0].frame >= set.time) return keys[0].value;
  return EvalHermiteSegment(keys[c], keys[c + 1], set.time);
}

// Reads `count` counts stored as floats, truncated; false on a count that is
// negative, not a number or too large for a track.
bool ReadCounts(std::span<const float> data, std::size_t count, std::int16_t* counts, std::size_t* keys) {
  if (data.size() < count) return false;
  *keys = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float value = data[i];
    // Written as a negated comparison so that a NaN fails too. The upper bound is the largest
    // int16, which keeps the cast below in range.
    if (!(value >= 0.0f) || value > 32767.0f) return false;
    counts[i] = static_cast<std::int16_t>(value);
    *keys += static_cast<std::size_t>(counts[i]);
  }
  // The size check at the top keeps this subtraction from wrapping. Nine counts that add up to 4
  // keys need 9 + 4 * 5 = 29 floats; extra floats at the end are accepted.
  return data.size() - count >= *keys * kFloatsPerKey;
}

// The keys start after the counts, five floats each, read in place.
const FcvKey* KeysAfter(std::span<const float> data, std::size_t counts) {
  return reinterpret_cast<const FcvKey*>(data.data() + counts);
}

}  // namespace

void InitKeyTrackSet(KeyTrackSet* set) { *set = KeyTrackSet{}; }

void SetupKeyTrackSet(KeyTrackSet* set, std::int16_t count_x, const FcvKey* keys, std::int16_t count_y,
                      std::int16_t count_z) {
  InitKeyTrackSet(set);
  const std::int16_t counts[3] = {count_x, count_y, count_z};
  const FcvKey* at = keys;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    if (counts[axis] > 0) {
      set->keys[axis] = at;
      set->counts[axis] = counts[axis];
      // Absent axes take no keys: counts 2, 0, 3 put x at key 0, leave y null and put z at key 2.
      at += counts[axis];
    }
  }
}

// Leaves each cursor on the last key at or before the time, or on key 0 when the time lies before
// it. With frames 0, 10, 20 and time 12, a cursor of 0 moves to 1 and stops, as 20 is still ahead.
// Walking from the old cursor in either direction keeps small time steps cheap.
void SeekKeyTrackSet(KeyTrackSet* set, float time) {
  const float t = time < 0.0f ? 0.0f : time;
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const FcvKey* keys = set->keys[axis];
    const int n = set->counts[axis];
    if (keys == nullptr || n <= 0) continue;
    int c = set->cursors[axis];
    if (c < 0 || c >= n) c = 0;
    if (c + 1 < n && keys[c + 1].frame <= t) {
      while (c + 1 < n && keys[c + 1].frame <= t) ++c;
    } else if (c > 0 && t < keys[c].frame) {
      while (c > 0 && keys[c].frame > t) --c;
    }
    set->cursors[axis] = static_cast<std::int16_t>(c);
  }
  set->time = t;
}

FcvVec3 EvalKeyTrackSet(const KeyTrackSet& set, float fallback) {
  FcvVec3 out;
  for (int axis = 0; axis < 3; ++axis) SetAxis(&out, axis, EvalAxis(set, axis, fallback));
  return out;
}

FcvVec3 EvalVecTrack(KeyTrackSet* set, float time) {
  SeekKeyTrackSet(set, time);
  return EvalKeyTrackSet(*set, 0.0f);
}

FcvVec3 EvalVecTrackScale(KeyTrackSet* set, float time) {
  SeekKeyTrackSet(set, time);
  return EvalKeyTrackSet(*set, 1.0f);
}

// Maps time linearly onto the keys' parameter range, then blends values and tangents there. Key
// frames are truncated to whole frames but t is not. With frames 0 and 10, parameters 0 and 1,
// values 0 and 8 and flat tangents, t = 5 gives d = 0.5, both value weights 0.5, and the result 4.
float EvalHermiteSegment(const FcvKey& k, const FcvKey& next, float t) {
  const float f0 = std::trunc(k.frame);
  const float f1 = std::trunc(next.frame);
  const float length = next.parameter - k.parameter;
  // Both quantities are divisors below.
  if (f1 == f0 || length == 0.0f) return k.value;
  const float s = k.parameter + (t - f0) / (f1 - f0) * length;
  const float d = s - k.parameter;
  const float d2 = d * d;
  const float d3 = d2 * d;
  const float l2 = length * length;
  const float l3 = l2 * length;
  return (2.0f * d3 / l3 - 3.0f * d2 / l2 + 1.0f) * k.value + (3.0f * d2 / l2 - 2.0f * d3 / l3) * next.value +
         (d3 / l2 - 2.0f * d2 / length + d) * k.out_tangent + (d3 / l2 - d2 / length) * next.in_tangent;
}

// The three sets are emptied before the counts are read, so a rejected block leaves no old tracks
// behind. Colour and fade are not touched; they come from SetupFcvColourTracks.
bool SetupFcvTracks(std::span<const float> data, FcvTracks* tracks) {
  InitKeyTrackSet(&tracks->position);
  InitKeyTrackSet(&tracks->rotation);
  InitKeyTrackSet(&tracks->scale);
  std::int16_t counts[9] = {};
  std::size_t keys = 0;
  if (!ReadCounts(data, 9, counts, &keys)) return false;
  const FcvKey* at = KeysAfter(data, 9);
  SetupKeyTrackSet(&tracks->position, counts[0], at, counts[1], counts[2]);
  // Skips all three axes of the set just made, since the keys lie set after set, x, y, z within
  // each.
  at += counts[0] + counts[1] + counts[2];
  SetupKeyTrackSet(&tracks->rotation, counts[3], at, counts[4], counts[5]);
  at += counts[3] + counts[4] + counts[5];
  SetupKeyTrackSet(&tracks->scale, counts[6], at, counts[7], counts[8]);
  return true;
}

bool SetupFcvColourTracks(std::span<const float> data, FcvTracks* tracks) {
  InitKeyTrackSet(&tracks->colour);
  InitKeyTrackSet(&tracks->fade);
  std::int16_t counts[6] = {};
  std::size_t keys = 0;
  if (!ReadCounts(data, 6, counts, &keys)) return false;
  const FcvKey* at = KeysAfter(data, 6);
  SetupKeyTrackSet(&tracks->colour, counts[0], at, counts[1], counts[2]);
  at += counts[0] + counts[1] + counts[2];
  SetupKeyTrackSet(&tracks->fade, counts[3], at, counts[4], counts[5]);
  return true;
}

// An output whose set has no track keeps whatever the caller put there, so defaults can be filled
// in beforehand. Fade is the exception: it is written without a track check, and an empty set
// gives fade 1, y 0 and z 0.
void EvalFcvTracks(FcvTracks* tracks, float time, const FcvTrackOutputs& out) {
  if (out.position != nullptr && HasTrack(tracks->position)) *out.position = EvalVecTrack(&tracks->position, time);
  if (out.rotation != nullptr && HasTrack(tracks->rotation)) *out.rotation = EvalVecTrack(&tracks->rotation, time);
  if (out.scale != nullptr && HasTrack(tracks->scale)) *out.scale = EvalVecTrackScale(&tracks->scale, time);
  if (out.colour != nullptr && HasTrack(tracks->colour)) *out.colour = EvalVecTrack(&tracks->colour, time);
  if (out.fade != nullptr || out.fade_y != nullptr || out.fade_z != nullptr) {
    const FcvVec3 fade = EvalVecTrack(&tracks->fade, time);
    if (out.fade != nullptr) *out.fade = 1.0f - Axis(fade, 0);
    if (out.fade_y != nullptr) *out.fade_y = fade.y;
    if (out.fade_z != nullptr) *out.fade_z = fade.z;
  }
}

}  // namespace kwal
