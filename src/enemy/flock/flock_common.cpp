/*
 * Gives the creatures their shared helpers: thin wrappers over the engine's difficulty, shooting
 * order, random numbers and event image, plus bounds-checked record reads and a point transform.
 * RecordFloat builds on RecordInt, so both share one bounds check and byte order.
 */
#include "enemy/flock/flock_common.h"

#include <algorithm>
#include <cstring>

#include "typing/colli_obj_task.h"
#include "engine/random.h"
#include "gamestate/dynamic_difficulty.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/event/event_interpreter.h"

namespace kwal {
namespace {

// The dynamic difficulty moves in hundreds; each hundred is one row of the
// creatures' tables.
constexpr int kDifficultyPerStep = 100;

}  // namespace

// A difficulty of 250 gives step 2; 1700 and above stay at 16.
int CreatureDifficultyStep() { return std::clamp(GetDynamicDifficulty() / kDifficultyPerStep, 0, 16); }

int ShootingSide(int index) { return GetShooter(index); }

std::uint32_t TargetFlags(const ColliObjTask& target) { return target.flags; }

// An n of 0 or less returns before drawing, so it leaves the random sequence where it was.
int RandomUpTo(int n) { return n <= 0 ? 0 : NextRandom() % (n + 1); }

int RandomSign() { return (NextRandom() & 1) != 0 ? -1 : 1; }

std::span<const std::uint8_t> SpawnImage() { return GetEventImage(); }

std::optional<std::int32_t> RecordInt(std::span<const std::uint8_t> record, std::size_t offset) {
  // Subtracting only after the first test keeps a huge offset from wrapping round.
  if (offset > record.size() || record.size() - offset < 4) return std::nullopt;
  std::uint32_t value = 0;
  // Starts at the highest byte: 01 02 00 00 gives 0x0201, or 513.
  for (int i = 3; i >= 0; --i) value = value << 8 | record[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(value);
}

std::optional<float> RecordFloat(std::span<const std::uint8_t> record, std::size_t offset) {
  const std::optional<std::int32_t> word = RecordInt(record, offset);
  if (!word) return std::nullopt;
  float value;
  std::memcpy(&value, &*word, sizeof value);
  return value;
}

std::optional<std::int16_t> RecordHalf(std::span<const std::uint8_t> record, std::size_t offset) {
  if (offset > record.size() || record.size() - offset < 2) return std::nullopt;
  // The cast restores the sign: FF FF reads as -1.
  return static_cast<std::int16_t>(record[offset] | record[offset + 1] << 8);
}

Vec3 TransformPoint(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

}  // namespace kwal
