#pragma once
// What the breakable props share: the shot test that credits the side,
// the collision object placed in camera space, the screen test of their
// word boxes, and their break effects.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

class ColliObjTask;

// The word-list kind of a prop's word.
inline constexpr int kPropWordListKind = 4;
// A word box that follows its prop.
inline constexpr std::uint32_t kPropWordBoxFlags = 0x1000;
inline constexpr std::int32_t kCardboardSound = 7278249;  // "media\danboru.aif"
inline constexpr std::int32_t kTankCrashSound = 7474857;  // "media\tank_crash.aif"
inline constexpr std::int32_t kBulletSound = 3149481;     // "media\bullet_snd1.aif"
// An effect the table leaves out.
inline constexpr std::int32_t kNoPropEffect = -2;

// `IsColliObjShot`: the hit flag is set and one of the two serving sides
// has its bit in the flag word; that side (the first one) gets a hit.
bool IsColliObjShot(ColliObjTask& object);

// The collision object at `centre`: its world and camera-space positions,
// then registered for this frame's shots unless `register_it` is false.
void PlaceInCameraSpace(ColliObjTask& object, const Vec3& centre, bool register_it = true);

// Whether a camera-space point is on the 640-wide screen (both axes are
// scaled by the width).
bool IsOnPropScreen(const Vec3& view);

// The word box of a prop: attached once its point is on screen (`hidden`
// leaves the new box hidden for a frame), then shown while on screen and
// the script shows words. `placed` is the prop's box byte.
void StepPropWordBox(ColliObjTask& object, const Vec3& view, std::uint8_t* placed, bool hidden);

// The play kind that picks the second drop and the second bonus-box set.
bool IsSecondDropPlay();

// `SpawnPropBreakEffect` of single-prop kinds 0 to 7 (other kinds do nothing).
void SpawnPropBreakEffect(std::int32_t prop_kind, const Matrix4& matrix);
// `SpawnBoxFragments`: eight fragments thrown with the box's velocity.
void SpawnBoxFragments(const Vec4& centre, const Vec4& velocity, std::int32_t angle_x, std::int32_t angle_y,
                       std::int32_t angle_z);

}  // namespace kwal
