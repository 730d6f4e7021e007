#pragma once
// The record the fifth boss shares with its minions and word boxes for the
// whole fight: the boss publishes its position, angles and flags into it each
// frame, and the minions and boxes talk back to the boss only through it.

#include <array>
#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

class Boss5Task;
class SystemTask2;

inline constexpr int kBoss5RankMax = 16;
inline constexpr int kBoss5GenreBoxCount = 6;
inline constexpr int kBoss5FinishBoxCount = 4;
inline constexpr int kBoss5FinishSets = 4;

// Bits of the forwarded hits.
inline constexpr std::uint32_t kForwardedSide0 = 0x1;
inline constexpr std::uint32_t kForwardedSide1 = 0x2;
inline constexpr std::uint32_t kForwardedPending = 0x4;
inline constexpr std::uint32_t kForwardedBrokeGuard = 0x100;

struct Boss5FightState {
  Boss5Task* boss = nullptr;
  std::int8_t mood = 0;
  std::int8_t rank = 0;
  std::int32_t stall_frames = 0;
  std::uint8_t stall = 0;
  std::uint8_t look_lock = 0;
  std::uint8_t window = 0;
  std::uint8_t hit_this_frame = 0;
  std::uint32_t forwarded_hits = 0;
  std::uint8_t hit_due = 0;
  std::uint8_t minion_struck = 0;
  std::uint8_t zoom_minion_struck = 0;
  std::int8_t live_minions = 0;
  std::int8_t minions_launched = 0;
  std::int8_t waves_cleared = 0;
  std::uint8_t beam_active = 0;
  std::array<float, 4> recoil{};
  std::int32_t* charge_sound = nullptr;
  std::array<std::int32_t, 3> spin_speeds{0, 0x400, 0x100};
  std::array<std::int32_t, 3> spin_angles{};
  Matrix4 body_matrix{};
  Vec3 smoothed_position{};
  Vec3 position{};
  Vec3 previous_position{};
  std::array<std::int32_t, 3> angles{};
  std::uint32_t flags = 0;
  float life_seen = 0.0f;
  float life_last_panel = 0.0f;
  std::int8_t flight_segment = 0;
  float flight_time = 0.0f;
  std::uint8_t flight_looped = 0;
  std::int32_t roulette_base = 0;
  std::uint8_t roulette_half = 0;
  std::uint8_t genre_chosen = 0;
  std::int32_t chosen_genre = 0;
  // The word boxes of the roulette and of the finishing sets.
  std::array<SystemTask2*, kBoss5GenreBoxCount> genre_boxes{};
  std::array<SystemTask2*, kBoss5FinishBoxCount> finish_boxes{};
  std::int8_t live_finish_boxes = 0;
  std::int32_t finish_base_index = 0;
  std::uint8_t set_typed = 0;
  std::int8_t sets_done = 0;
};

Boss5FightState& GetBoss5FightState();
// Back to the state a new fight starts from.
void ResetBoss5FightState();

// `SetBoss5Rank`: the rank clamped to 0..16.
void SetBoss5Rank(int value);
// The rank moved by `delta`, clamped.
void AddBoss5Rank(int delta);

// `TurnAngleToward`: a 16-bit angle moved toward `target` by at most `step`
// along the shorter way; the target itself once it is within `step`.
std::int32_t TurnAngleToward(std::int32_t angle, std::int32_t target, std::int32_t step);
// `IsAngleNear`: the angle lies within centre ± half width on the circle.
bool IsAngleNear(std::int32_t angle, std::int32_t centre, std::int32_t half_width);

}  // namespace kwal
