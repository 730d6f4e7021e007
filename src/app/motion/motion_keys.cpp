/*
 * Turns a motion and a time into one pose key. The time is folded into the motion's length, the
 * fold picks a neighbouring pair of keys and a weight, and the pair is blended bone by bone, by
 * angle steps or, for a short list of motions, along the sphere. When the weight is 0 the caller
 * gets a pointer straight into the motion data instead of a blended copy. The spherical path
 * borrows the engine's matrix stack, so its pushes and pops must stay paired.
 */
#include "app/motion/motion_keys.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/motion/motion_banks.h"
#include "app/motion/motion_tables.h"
#include "engine/direction_angles.h"
#include "engine/frame_scale.h"
#include "engine/matrix_rows.h"
#include "engine/matrix_stack.h"
#include "engine/quaternion.h"
#include "render3d/image_bytes.h"

namespace kwal {

namespace {

// Motions whose keys blend along the sphere.
constexpr int32_t kSlerpMotions[] = {85, 220, 221, 222, 225, 227, 228, 1098, 1126, 1136};

bool IsSlerpMotion(int32_t motion) {
  for (int32_t m : kSlerpMotions) {
    if (m == motion) return true;
  }
  return false;
}

// Reduces modulo a full turn of 65536 units and then reads the result as signed, so a difference
// of two angles becomes the short way round: 40000 turns into -25536.
int32_t Angle16Of(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value)); }

// The root position fills the first 12 bytes and each bone takes 6, so bone 2 starts at byte 24.
void PutAngles(uint8_t* key, int32_t bone, const AngleTriple& angles) {
  uint8_t* at = key + 12 + 6 * static_cast<size_t>(bone);
  WriteLe16(at, static_cast<uint16_t>(angles.x));
  WriteLe16(at + 2, static_cast<uint16_t>(angles.y));
  WriteLe16(at + 4, static_cast<uint16_t>(angles.z));
}

// Builds the matrix on the engine's matrix stack; the pop leaves the caller's top matrix as it
// was.
Matrix4 RotationOf(const AngleTriple& a) {
  KzPushMatrix(nullptr);
  LoadRotationZYX(static_cast<Angle16>(a.x), static_cast<Angle16>(a.y), static_cast<Angle16>(a.z));
  Matrix4 m;
  KzStoreMatrix(&m);
  KzPopMatrix();
  return m;
}

// For a pure rotation the transpose is the inverse. Row and column 3 stay those of the identity,
// so any translation is dropped.
Matrix4 Transposed(const Matrix4& m) {
  Matrix4 t = kIdentityMatrix;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) t.m[r][c] = m.m[c][r];
  }
  return t;
}

// At 12 + 6 bytes per bone, 1024 bytes hold a key of up to 168 bones.
std::array<uint8_t, 1024>& KeyAtBuffer() {
  static std::array<uint8_t, 1024> buffer;
  return buffer;
}

}  // namespace

Vec3 KeyRootPosition(const uint8_t* key) {
  return {ReadLeFloat(key), ReadLeFloat(key + 4), ReadLeFloat(key + 8)};
}

AngleTriple KeyAngles(const uint8_t* key, int32_t bone, int32_t motion_bones) {
  if (bone < 0 || bone >= motion_bones) return {0, 0, 0};
  const uint8_t* at = key + 12 + 6 * static_cast<size_t>(bone);
  return {static_cast<int16_t>(ReadLe16(at)), static_cast<int16_t>(ReadLe16(at + 2)),
          static_cast<int16_t>(ReadLe16(at + 4))};
}

float MotionWrapTime(float time, int32_t length, int32_t* key_index) {
  if (length == 0) {
    *key_index = 0;
    return 0.0f;
  }
  const auto l = static_cast<float>(length);
  float wrapped = time - l * std::trunc(time / l);
  // A motion that has just run its full length thus shows its last key rather than jumping to its
  // first: with length 40, time 80 gives 40, while time 0 stays 0.
  if (wrapped == 0.0f && time != 0.0f) wrapped = l;
  *key_index = static_cast<int32_t>(wrapped / 2.0f);
  return wrapped;
}

// Keys lie two frames apart, but an odd length ends with a one-frame step. Length 5 has keys at
// frames 0, 2, 4 and 5: time 5 selects key 3, and time 4.5 has key index 2, which is not below 5 /
// 2, so its weight is 4.5 - 4 = 0.5. `key_index` must be the one MotionWrapTime gave for the same
// time.
KeyChoice ChooseKeys(float wrapped, int32_t length, int32_t key_index) {
  if (wrapped == static_cast<float>(length)) return {length % 2 != 0 ? key_index + 1 : key_index, 0.0f};
  const float f = key_index < length / 2 ? wrapped / 2.0f - static_cast<float>(key_index)
                                         : wrapped - 2.0f * static_cast<float>(key_index);
  if (f == 1.0f) return {key_index + 1, 0.0f};
  return {key_index, f};
}

const uint8_t* MotionSelectKey(int32_t motion, float wrapped, int32_t key_index, uint8_t* buffer) {
  const MotionInfo info = GetMotionInfo(motion);
  const KeyChoice choice = ChooseKeys(wrapped, info.length, key_index);
  const uint8_t* first = MotionKeyPtr(motion, choice.first);
  // Leaves `buffer` untouched, so callers must use the returned pointer. It also keeps the last
  // key from asking for one beyond the end.
  if (choice.f == 0.0f) return first;
  const uint8_t* second = MotionKeyPtr(motion, choice.first + 1);
  MotionInterpolateKeys(motion, first, second, choice.f, info.bone_count, buffer);
  return buffer;
}

AngleTriple LerpAngleTriple(const AngleTriple& a, const AngleTriple& b, float f) {
  auto distance = [&](const AngleTriple& t) {
    return std::abs(Angle16Of(a.x - t.x)) + std::abs(Angle16Of(a.y - t.y)) + std::abs(Angle16Of(a.z - t.z));
  };
  // In a Z-Y-X rotation, turning x and z by half a turn (0x8000) and mirroring y about it gives
  // the same orientation, so either triple reaches the target pose.
  const AngleTriple other = {Angle16Of(b.x + 0x8000), Angle16Of(0x8000 - b.y), Angle16Of(b.z + 0x8000)};
  const AngleTriple& t = distance(other) < distance(b) ? other : b;
  auto step = [&](int32_t from, int32_t to) {
    // Both the difference and the sum wrap: from 28672 to -28672 the step is +8192, and half of it
    // lands on 32768, stored as -32768.
    return Angle16Of(from + static_cast<int32_t>(f * static_cast<float>(Angle16Of(to - from))));
  };
  return {step(a.x, t.x), step(a.y, t.y), step(a.z, t.z)};
}

AngleTriple SlerpAngles(const AngleTriple& a, const AngleTriple& b, float f) {
  const Matrix4 from = RotationOf(a);
  Matrix4 relative;
  // The turn that leads from `a` to `b`, seen in the frame of `a`; scaling its angle by `f` and
  // applying it after `from` gives `a` at 0 and `b` at 1.
  matrix_rows::Multiply(Transposed(from), RotationOf(b), &relative);
  Quaternion q;
  QuaternionFromMatrix(&q, relative);
  // A turn under about 0.16 degrees counts as none, which avoids dividing by a nearly zero axis
  // length. The sign of w does not matter, since q and -q are the same rotation.
  if (std::fabs(q.w) > 0.9999989867f) return a;
  // Rounding can push w slightly past 1, where acos would give NaN.
  const float half = std::acos(std::fmax(-1.0f, std::fmin(1.0f, q.w)));
  const float axis_length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  if (axis_length == 0.0f) return a;
  const Vec3 axis = {q.x / axis_length, q.y / axis_length, q.z / axis_length};
  const float angle = 2.0f * half * f;
  KzPushMatrix(&kIdentityMatrix);
  KzRotateAxisSinCos(std::sin(angle), std::cos(angle), axis);
  Matrix4 partial;
  KzStoreMatrix(&partial);
  Matrix4 result;
  matrix_rows::Multiply(from, partial, &result);
  KzLoadMatrixFrom(result);
  // Reads the angles from the top of the matrix stack, so it has to come before the pop.
  const EulerAngles angles = MatrixToAnglesZYX();
  KzPopMatrix();
  return {Angle16Of(angles.x), Angle16Of(angles.y), Angle16Of(angles.z)};
}

void MotionInterpolateKeys(int32_t motion, const uint8_t* key0, const uint8_t* key1, float f, int32_t bones,
                           uint8_t* out) {
  const Vec3 p0 = KeyRootPosition(key0);
  const Vec3 p1 = KeyRootPosition(key1);
  WriteLeFloat(out, (1 - f) * p0.x + f * p1.x);
  WriteLeFloat(out + 4, (1 - f) * p0.y + f * p1.y);
  WriteLeFloat(out + 8, (1 - f) * p0.z + f * p1.z);
  const bool slerp = IsSlerpMotion(motion);
  for (int32_t bone = 0; bone < bones; ++bone) {
    const AngleTriple a = KeyAngles(key0, bone, bones);
    const AngleTriple b = KeyAngles(key1, bone, bones);
    // Both triples are read before this bone is written, so `out` may be the same buffer as `key0`
    // or `key1`.
    PutAngles(out, bone, slerp ? SlerpAngles(a, b, f) : LerpAngleTriple(a, b, f));
  }
}

// One frame gives 2 in either mode, as it bypasses the scaling.
int32_t MotionBlendLength(int32_t frames) { return (frames == 1 ? 1 : ScaleFrames50Hz(frames)) + 1; }

const uint8_t* MotionKeyAt(int32_t motion, float time) {
  const MotionInfo info = GetMotionInfo(motion);
  int32_t key_index = 0;
  const float wrapped = MotionWrapTime(time, info.length, &key_index);
  return MotionSelectKey(motion, wrapped, key_index, KeyAtBuffer().data());
}

}  // namespace kwal
