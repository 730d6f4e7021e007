#pragma once
// The two tables of thrown things: the flying attacks by throw kind, and the
// throwables an enemy holds before it throws them.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

struct ThrowAttackRow {
  std::int32_t model;
  Vec3 offset;           // model origin relative to the collision centre
  std::int16_t spin[3];  // per-frame spin of each angle: random 0 .. this
  float radius;          // collision radius
  float aim;             // scale of the side's player vector in the aim point
  float speed;           // per frame at 60 Hz
  float arc;             // 0: a straight line
  float reach;           // horizontal distance at which it hurts the side
  std::int32_t damage;   // code handed to DamagePlayer
  std::int32_t reach_effect;
  std::int32_t spark;  // 1: a hit that does not break it sparks
  std::int32_t break_effect;
  std::int32_t second_effect;
  std::uint32_t break_sound;
};

inline constexpr int kThrowAttackKindCount = 12;
inline constexpr int kScalpelVolleyKind = 1;
// Kinds outside the table read kind 0.
const ThrowAttackRow& GetThrowAttackRow(int kind);

struct HeldThrowableRow {
  std::int16_t model;
  std::int16_t throw_motion;  // the owner's motion during which it is thrown
  float throw_frame;          // ... at this frame of it
  std::int16_t throw_kind;
  std::int16_t typed_effect;
  std::int16_t second_effect;
  std::int16_t drop_effect;  // when the owner dies or loses an arm
  Vec3 offset;
  std::uint16_t angles[3];
  float radius;
  std::uint32_t break_sound;
};

inline constexpr int kHeldThrowableRowCount = 7;
// Rows outside the table read row 0.
const HeldThrowableRow& GetHeldThrowableRow(int row);

}  // namespace kwal
