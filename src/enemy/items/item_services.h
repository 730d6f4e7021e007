#pragma once
// What the enemy items and thrown objects share: their view-space position,
// the sides' hit counters, hit sparks, the word box of a flying target, and
// the break effects (a falling piece or a dynamic effect, with an FCV effect
// beside it).

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

class ColliObjTask;
struct MvObjTask;

// The frame-rate factor the per-frame speeds are divided by (60 Hz: 1).
inline constexpr float kItemFrameFactor = 1.0f;
inline constexpr std::int32_t kItemHitSound = 0x380EA9;

// `UpdateViewPosition`: the camera's world-to-view transform of the position.
void UpdateViewPosition(MvObjTask& object);
// `CountSideHits`: one hit for each side whose hit bit the flags hold.
void CountSideHits(std::uint32_t hit_flags);
// A random value in [low, high) from the game's random numbers.
float RandomBetween(float low, float high);
// Scene light `index` becomes an enabled point light at `at` with the
// diffuse colour, no ambient, the range and attenuation (1, 0, 0), and is
// sent to the device.
void ShowPointLight(int index, const Vec3& at, const Vec3& colour, float range);
// `ShowHitSparkAt`, `ShowHitSpark` (a random yaw).
void ShowHitSparkAt(const Vec3& position, std::int32_t yaw);
void ShowHitSpark(const Vec3& position);
// The word-list kind of a thrown target: 6 for the kana-key layout, else 3.
int ThrownWordListKind();
// The break effect `effect` (0 none, 1 to 18 a falling piece of that model
// from `from`, 19 on dynamic effect effect - 19) and then FCV effect
// `second` (0 none), at rate 0.5 and scale 0.8 for model 3528.
void PlayBreakEffect(std::int32_t effect, std::int32_t second, const Matrix4& from, const Vec3& position,
                     std::int32_t yaw, std::int32_t model);

}  // namespace kwal
