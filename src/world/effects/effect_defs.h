#pragma once
// The effect definition table: the small, short-lived effects (hit flashes,
// muzzle flashes, debris cards) that `effectTask` shows for a few frames,
// each a single model.

#include <cstdint>

namespace kwal {

// Flags of a definition.
inline constexpr std::uint16_t kEffectFlipBook = 0x1;     // model id + age (frames) modulo the life
inline constexpr std::uint16_t kEffectFacesCamera = 0x2;  // the rotation is the camera's
inline constexpr std::uint16_t kEffectInCameraSpace =
    0x4;                                                 // drawn at once in camera space, not by the master
inline constexpr std::uint16_t kEffectRandomRoll = 0x8;  // a random turn about Z chosen at creation

struct EffectDef {
  std::uint16_t flags;
  std::uint16_t life;    // frames
  std::uint16_t model;   // model id (the first of a flip-book)
  std::uint16_t weight;  // multiplies the distance in the master's sort; 0: always drawn
};

inline constexpr int kEffectKindCount = 10;

// The row of a kind; null outside 0 to 9.
const EffectDef* GetEffectDef(std::int32_t kind);

}  // namespace kwal
