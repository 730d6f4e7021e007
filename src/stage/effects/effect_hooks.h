#pragma once
// The effects that stage play and the enemies start: the effect system lives
// in the stage world, above them, and installs these hooks at start-up.
// Until it has, every call does nothing (a test that needs no effects runs
// without it).

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

// Three rotations in 16-bit angle units (65536 to a turn).
struct EffectAngles {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;
};

// Put flags of an FCV effect task: bit 0 in camera space; bits 1 to 2, a
// value v from 1 to 3, take a ticket of channel v - 1.
inline constexpr std::int32_t kFcvPutInCameraSpace = 0x1;

struct EffectHooks {
  // `CreateFcvEffect`: an FCV effect task at a point, time step 1.
  void (*CreateFcvEffect)(std::int32_t effect, const Vec3& position, const EffectAngles& rotation,
                          float scale, std::int32_t put_flags) = nullptr;
  // `CreateFcvEffect15`: FCV effect 15 with a scale per axis.
  void (*CreateFcvEffect15)(const Vec3& position, const EffectAngles& rotation, const Vec3& scale,
                            std::int32_t put_flags) = nullptr;
  // `CreateFcvEffectRate`: an FCV effect played at `time_step` per frame.
  void (*CreateFcvEffectRate)(std::int32_t effect, float time_step, const Vec3& position,
                              const EffectAngles& rotation, float scale) = nullptr;
  // `CreateHitSpark`: FCV effect 15 with put flags 6 at a playback rate.
  void (*CreateHitSpark)(float rate, const Vec3& position, const EffectAngles& rotation,
                         const Vec3& scale) = nullptr;
  // `CreateFcvFlagEffect`: the camera-space effect that lives while `*flag`
  // is not 0 (the flag must outlive the effect).
  void (*CreateFcvFlagEffect)(const std::int32_t* flag, const Vec3& position, const EffectAngles& rotation,
                              float scale) = nullptr;
  // `CreateBloodFall`: falling blood of kind 0 to 2.
  void (*CreateBloodFall)(const Vec3& position, std::int32_t kind) = nullptr;
  // `CreateEffectAt`: a table effect of a kind at a point, unrotated.
  void (*CreateEffectAt)(std::int32_t kind, const Vec3& position, float scale) = nullptr;
  // `CreateObjFallRot`: a falling piece of debris kind `kind` from `from`
  // down to the floor height.
  void (*CreateObjFallRot)(std::int32_t kind, const Matrix4& from, float floor_y) = nullptr;
  // `CreateSawFallRot`: the chainsaw falling from `from` down to the floor.
  void (*CreateSawFallRot)(float floor_y, const Matrix4& from) = nullptr;
  // `CreateDynEffect`: an animated model played once at a point, turned
  // about Y.
  void (*CreateDynamicEffect)(std::int32_t animation, const Vec3& position, std::int32_t yaw,
                              float scale) = nullptr;
  // `StartSharedEffectSe`, `StopSharedEffectSe`: counted users of looping
  // effect sound 0 or 1.
  void (*StartSharedEffectSe)(std::int32_t sound) = nullptr;
  void (*StopSharedEffectSe)(std::int32_t sound) = nullptr;
};

// A member left null does nothing.
void InstallEffectHooks(const EffectHooks& hooks);
// The hooks, every member callable.
const EffectHooks& Effects();

}  // namespace kwal
