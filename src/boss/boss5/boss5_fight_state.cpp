/*
 * Holds the one fight record shared through a reference, keeps its rank in range on the rank
 * calls, and does wrap-around arithmetic on 16-bit angles.
 */
#include "boss/boss5/boss5_fight_state.h"

#include <algorithm>

namespace kwal {
namespace {

Boss5FightState g_fight;

// The signed shortest turn from `from` to `to`, -32768..32767.
std::int32_t AngleDelta(std::int32_t from, std::int32_t to) {
  // The cast to 16 signed bits folds the difference: from 0xFF00 to 0x0100 gives +0x200, not
  // -0xFE00. An exact half turn comes out as -32768.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((to - from) & 0xFFFF));
}

}  // namespace

Boss5FightState& GetBoss5FightState() { return g_fight; }

void ResetBoss5FightState() { g_fight = Boss5FightState{}; }

void SetBoss5Rank(int value) { g_fight.rank = static_cast<std::int8_t>(std::clamp(value, 0, kBoss5RankMax)); }

void AddBoss5Rank(int delta) { SetBoss5Rank(g_fight.rank + delta); }

std::int32_t TurnAngleToward(std::int32_t angle, std::int32_t target, std::int32_t step) {
  const std::int32_t delta = AngleDelta(angle, target);
  if (delta >= -step && delta <= step) return target & 0xFFFF;
  return (angle + (delta > 0 ? step : -step)) & 0xFFFF;
}

bool IsAngleNear(std::int32_t angle, std::int32_t centre, std::int32_t half_width) {
  const std::int32_t delta = AngleDelta(centre, angle);
  return delta >= -half_width && delta <= half_width;
}

}  // namespace kwal
