#pragma once
// The fifth boss's rules as plain functions of their inputs: what a hit is
// worth, how much life each pattern's hit cuts, which pattern follows which,
// whom an attack hurts, and the word levels of the attack patterns.

#include <cstdint>

namespace kwal {

// The patterns.
inline constexpr int kBoss5Entrance = 0;
inline constexpr int kBoss5Defeat = 1;
inline constexpr int kBoss5Finale = 2;
inline constexpr int kBoss5Orbit = 3;
inline constexpr int kBoss5Ram = 4;
inline constexpr int kBoss5Summon = 5;
inline constexpr int kBoss5Zoom = 6;
inline constexpr int kBoss5Barrage = 7;
inline constexpr int kBoss5Roulette = 8;
inline constexpr int kBoss5PatternCount = 9;

inline constexpr float kBoss5Life = 1600.0f;
inline constexpr float kBoss5Guard = 150.0f;
inline constexpr int kBoss5StallSeconds = 180;

// The guard value of one side's hit: 0.25, more on the weak point while the
// guard is open (the nearer the camera, the more), less in patterns 6 and 7.
// `distance` is the camera's distance to the boss, clamped to 1..300.
float Boss5HitValue(int pattern, bool guard_open, bool weak_point, float distance);

// The life one hit cuts in a pattern: a fixed share of the maximum in the
// attack patterns 3 to 7, nothing in the others.
float Boss5LifeCut(int pattern, float life_max);

// What the scheduler does after `pattern` at `life` of `life_max`.
struct Boss5NextPattern {
  int pattern = -1;  // -1: the pattern stays
  bool reset_flight = false;
  bool clear_look_lock = false;
};
// `random3` is a draw 0..2 for the choice among the attacks 3, 4 and 5.
Boss5NextPattern ChooseBoss5Pattern(int pattern, float life, float life_max, int random3);

// Whom an attack hurts and how the rank moves.
struct Boss5Hurt {
  int rank_delta = 0;
  bool side[2] = {false, false};
};
// `HurtPlayers` of the boss's own attacks: player count, the stage's
// single-side switch and the play-side selector (-1 none, 0 or 1, 2 both).
Boss5Hurt Boss5HurtPlan(int player_count, bool single_side, int selector);

// The bounds of the random word level of the orbit (3) and ram (4) attacks
// at a difficulty 0..4; {0, 0} for the other patterns.
struct Boss5LevelBounds {
  int low = 0;
  int high = 0;
};
Boss5LevelBounds Boss5WordLevels(int pattern, int difficulty);

// The divisor n of the falling debris (one piece with chance 1/n a frame);
// 0: nothing falls.
int Boss5DebrisDivisor(int pattern, bool camera_on_entrance_path, float life);

// The stall counter: frames spent in the same pattern; the flag rises once
// they pass three minutes.
struct Boss5Stall {
  std::int32_t frames = 0;
  bool raised = false;
};
Boss5Stall StepBoss5Stall(Boss5Stall stall, bool same_pattern, int frames_per_second);

}  // namespace kwal
