#pragma once
// The odd-one-out drill (stage 28): each round a few targets of one kind
// come, all in the same look but one; the drill fills their spawn records,
// times the round with the countdown gauge, and a typed target passes only
// when no other live target shares its look.

#include <cstdint>

namespace kwal {

class DrillModeTask;
class EnemyTask;

inline constexpr int kDrillOddSlots = 5;

struct DrillOddSlot {
  std::int32_t sub_type = 0;
  std::int32_t look = 0;
  bool odd = false;
};

struct DrillOddRound {
  DrillOddSlot slots[kDrillOddSlots];
  std::int32_t targets = 0;
  std::int32_t next_slot = 0;
  bool active = false;
  // Set by the script when a round counts as cleared on its timeout.
  std::int8_t cleared = 0;
};

// `DrillNewOddRound`: the slots of round `DrillRound` mod 8 with its looks
// drawn from `draw` (0..32767 each call); one more round in the total.
void DrillNewOddRound(DrillModeTask& mode, std::int32_t (*draw)());
// A kind-7 spawn record takes the next slot's sub-type and look; the last
// target of the round starts the gauge.
void DrillOddFillRecord(DrillModeTask& mode, std::uint8_t* record);
// A target's word was completed by `side`.
void DrillOddWordTyped(DrillModeTask& mode, int side, const EnemyTask* typed);
// The round's frame: the gauge, and the round's end when it ran out.
void StepDrillOddRound(DrillModeTask& mode);

// Whether another live enemy than `typed` has its model set and look.
bool DrillHasTwin(const EnemyTask& typed);

}  // namespace kwal
