#pragma once
// What the second boss shares with its word queue, its axis collider and its
// minions: the queue's front and slide, the speed rank, the boss's height,
// flags and life as the others read them, and the minion counters. The boss
// resets it when it is built, so a fight never starts from another's leftovers.

#include <array>
#include <cstdint>

namespace kwal {

class Boss2WordboxTask;
class ColliObjTask;

// The height the boss leaves behind when it is gone.
inline constexpr float kBoss2Gone = 9999999.0f;

struct Boss2FightState {
  int queue_front = 0;        // 0..3, or kBoss2QueueCleared
  bool queue_advance = false;  // the column slides only while set
  int speed_rank = 0;
  float own_box_y = 602.0f;
  int attacked = 0;  // set when the boss reaches the players, cleared by a guard break
  std::uint32_t boss_flags = 0;
  bool summon = false;  // set when the summon lighting starts: the minions fall
  float life = 0.0f;
  float boss_y = kBoss2Gone;
  int carriers_alive = 0;
  int minions_alive = 0;
  // The live queue boxes by index.
  std::array<Boss2WordboxTask*, 3> queue_boxes{};
};

Boss2FightState& GetBoss2FightState();
// The keys of a target's word for side 0, for the log ("" without one).
const char* Boss2WordKeys(const ColliObjTask& target);
void ResetBoss2FightState();

// The stage's rank counter (its low byte, within the speed-rank table): the
// speed rank the fight starts with and takes again when the entrance ends.
int Boss2StageSpeedRank();

// The speed rank back to 0 once a player was hurt.
inline void ResetBoss2SpeedRank() { GetBoss2FightState().speed_rank = 0; }

// The second boss's stages: its drill stage runs only its minions.
inline constexpr int kBoss2DrillStage = 29;

}  // namespace kwal
