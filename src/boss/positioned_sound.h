#pragma once
// Sounds with a place in the stage: a positioned effect starts panned toward
// the side it comes from and quieter the farther it is from the camera. The
// sound service takes the place as the descriptor that follows the handle
// cell; here the place becomes the pan and volume of the handle effect as it
// starts.

#include <cstdint>

#include "app/sound/sound_effects.h"
#include "engine/math_types.h"

namespace kwal {

// Pan (-10000 left .. 10000 right) and volume (hundredths of a decibel, 0
// loudest .. -10000 silent) of a sound at `source` heard from `eye`, whose
// right-hand direction is `right`.
struct PositionedSound {
  std::int32_t pan = 0;
  std::int32_t volume = 0;
};
inline constexpr float kPositionedSoundNear = 100.0f;
PositionedSound PositionSound(const Vec3& eye, const Vec3& right, const Vec3& source);

// `PlaySeWithHandle` of `key` placed at the world point `at`, heard from the
// current camera. The handle goes to `handle` when it is given.
void PlaySeAt(std::int32_t key, const Vec3& at, SeHandle* handle = nullptr);

}  // namespace kwal
