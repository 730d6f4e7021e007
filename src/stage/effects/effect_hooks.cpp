/*
 * Keeps the single table of effect functions that stage code calls through Effects(). Complete
 * fills the gaps in a table with functions that do nothing, both at start and on each install, so
 * callers can use these hooks before real effects are installed.
 */
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

void NoFcvEffect(std::int32_t, const Vec3&, const EffectAngles&, float, std::int32_t) {}
void NoFcvEffect15(const Vec3&, const EffectAngles&, const Vec3&, std::int32_t) {}
void NoFcvEffectRate(std::int32_t, float, const Vec3&, const EffectAngles&, float) {}
void NoHitSpark(float, const Vec3&, const EffectAngles&, const Vec3&) {}
void NoFlagEffect(const std::int32_t*, const Vec3&, const EffectAngles&, float) {}
void NoBloodFall(const Vec3&, std::int32_t) {}
void NoEffect(std::int32_t, const Vec3&, float) {}
void NoSound(std::int32_t) {}
void NoFallingPiece(std::int32_t, const Matrix4&, float) {}
void NoFallingSaw(float, const Matrix4&) {}
void NoDynamicEffect(std::int32_t, const Vec3&, std::int32_t, float) {}

// Works on a copy, so the caller's table stays unchanged. A new hook needs its own line here, or
// it stays null when not given.
EffectHooks Complete(const EffectHooks& given) {
  EffectHooks hooks = given;
  if (hooks.CreateFcvEffect == nullptr) hooks.CreateFcvEffect = &NoFcvEffect;
  if (hooks.CreateFcvEffect15 == nullptr) hooks.CreateFcvEffect15 = &NoFcvEffect15;
  if (hooks.CreateFcvEffectRate == nullptr) hooks.CreateFcvEffectRate = &NoFcvEffectRate;
  if (hooks.CreateHitSpark == nullptr) hooks.CreateHitSpark = &NoHitSpark;
  if (hooks.CreateFcvFlagEffect == nullptr) hooks.CreateFcvFlagEffect = &NoFlagEffect;
  if (hooks.CreateBloodFall == nullptr) hooks.CreateBloodFall = &NoBloodFall;
  if (hooks.CreateEffectAt == nullptr) hooks.CreateEffectAt = &NoEffect;
  if (hooks.CreateObjFallRot == nullptr) hooks.CreateObjFallRot = &NoFallingPiece;
  if (hooks.CreateSawFallRot == nullptr) hooks.CreateSawFallRot = &NoFallingSaw;
  if (hooks.CreateDynamicEffect == nullptr) hooks.CreateDynamicEffect = &NoDynamicEffect;
  if (hooks.StartSharedEffectSe == nullptr) hooks.StartSharedEffectSe = &NoSound;
  if (hooks.StopSharedEffectSe == nullptr) hooks.StopSharedEffectSe = &NoSound;
  return hooks;
}

EffectHooks g_hooks = Complete({});

}  // namespace

// Replaces the whole table: a hook left null now does nothing, even if an earlier install had set
// it.
void InstallEffectHooks(const EffectHooks& hooks) { g_hooks = Complete(hooks); }

// The reference stays valid across installs and shows the newest table.
const EffectHooks& Effects() { return g_hooks; }

}  // namespace kwal
