#pragma once
// Motion keys and their arithmetic: folding a channel's time into the
// motion, choosing or interpolating the key for a time, and blending angle
// triples. A key is the root position (three floats) followed by one triple
// of signed 16-bit angles per bone, bone 0 (the root) first.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct AngleTriple {
  int32_t x, y, z;  // 16-bit angle units, sign-extended
};

Vec3 KeyRootPosition(const uint8_t* key);
// The angles of `bone`; 0 for a bone the motion does not have.
AngleTriple KeyAngles(const uint8_t* key, int32_t bone, int32_t motion_bones);

// `MotionWrapTime`: the time folded into 0 .. length (a non-zero time that
// is a multiple of the length folds to the length, not to 0); the key index
// is trunc(wrapped / 2). A length of 0 gives 0 and key 0.
float MotionWrapTime(float time, int32_t length, int32_t* key_index);

// `MotionSelectKey`: the key of `motion` at wrapped time `wrapped`: a key of
// the motion data, or two keys interpolated into `buffer` (room for one key).
const uint8_t* MotionSelectKey(int32_t motion, float wrapped, int32_t key_index, uint8_t* buffer);

// Which two keys and what weight a wrapped time selects (exposed for tests):
// f 0 selects `first` alone.
struct KeyChoice {
  int32_t first;
  float f;
};
KeyChoice ChooseKeys(float wrapped, int32_t length, int32_t key_index);

// `MotionInterpolateKeys` into `out` (a key of `bones` bones).
void MotionInterpolateKeys(int32_t motion, const uint8_t* key0, const uint8_t* key1, float f, int32_t bones,
                           uint8_t* out);
// Short-way interpolation of a triple (the other Euler solution of the target
// is used when it is nearer).
AngleTriple LerpAngleTriple(const AngleTriple& a, const AngleTriple& b, float f);
// `SlerpAngles`: spherical interpolation of the Z-Y-X rotations.
AngleTriple SlerpAngles(const AngleTriple& a, const AngleTriple& b, float f);

// The blend length of a blend over `frames` frames: the frames (scaled to
// 50 Hz in 50 Hz mode, except a single frame) plus one.
int32_t MotionBlendLength(int32_t frames);

// `MotionKeyAt`: the key of a motion at a time (interpolated into a module
// buffer that the next call overwrites).
const uint8_t* MotionKeyAt(int32_t motion, float time);

}  // namespace kwal
