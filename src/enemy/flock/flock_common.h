#pragma once
// What the flocks and swarms share: the game's fixed frame rate and speed
// scale as the creatures' arithmetic writes them, gravity, the difficulty
// step, the sides that hit a target this frame, random draws and reading
// their spawn records out of the event file.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/math_types.h"

namespace kwal {

class ColliObjTask;

// Per-frame amounts are written against these: 60 frames a second and the
// game-wide speed factor, which nothing in this build changes from 1.
inline constexpr float kCreatureFrameRate = 60.0f;
inline constexpr float kGlobalSpeedScale = 1.0f;
inline constexpr float kGravity = 98.0665f;
// One frame's fall under gravity, in units per frame per frame.
inline constexpr float kGravityPerFrame = kGravity / kCreatureFrameRate / kCreatureFrameRate;
inline constexpr int kFramesPerSecond = 60;

// The dynamic difficulty as the creatures' tables are indexed: 0 to 16.
int CreatureDifficultyStep();

// Calls `hit` for each side of the shooting order (the side list the hit
// judgement keeps) whose bit is set in the target's collision flags.
template <class Function>
void ForEachHittingSide(const ColliObjTask& target, Function hit);
// The sides in the shooting order; -1 ends it.
int ShootingSide(int index);
std::uint32_t TargetFlags(const ColliObjTask& target);

// `random(0..n)`: 0 to n inclusive.
int RandomUpTo(int n);
// A random sign: +1 or -1.
int RandomSign();

// The event file's bytes as the spawners are handed them. A record's
// offsets to further records count from the start of the whole event file,
// so the readers check every one against it.
std::span<const std::uint8_t> SpawnImage();

// Little-endian reads inside a record; nullopt past its end.
std::optional<std::int32_t> RecordInt(std::span<const std::uint8_t> record, std::size_t offset);
std::optional<float> RecordFloat(std::span<const std::uint8_t> record, std::size_t offset);
std::optional<std::int16_t> RecordHalf(std::span<const std::uint8_t> record, std::size_t offset);

// A point transformed by a row-vector matrix.
Vec3 TransformPoint(const Matrix4& m, const Vec3& p);

template <class Function>
void ForEachHittingSide(const ColliObjTask& target, Function hit) {
  const std::uint32_t flags = TargetFlags(target);
  for (int index = 0; index < 2; ++index) {
    const int side = ShootingSide(index);
    if (side != 0 && side != 1) continue;
    if ((flags & (1u << side)) != 0) hit(side);
  }
}

}  // namespace kwal
