/*
 * Turns the fight's numbers into decisions without keeping state or touching the stage. The caller
 * brings the random draw and the running stall record and gets the answers back by value, so the
 * same arguments give the same result. Life against its half and quarter marks steers which
 * pattern comes next.
 */
#include "boss/boss5/boss5_rules.h"

#include <algorithm>

namespace kwal {

float Boss5HitValue(int pattern, bool guard_open, bool weak_point, float distance) {
  float value = 0.25f;
  // Distance 300 or more adds nothing; 150 gives 0.25 + 150 * 0.0991667, about 15.1, and 1 or less
  // gives about 29.9.
  if (guard_open && weak_point) value = 0.25f + (300.0f - std::clamp(distance, 1.0f, 300.0f)) * 0.0991667f;
  if (pattern == kBoss5Barrage) value *= 0.75f;
  if (pattern == kBoss5Zoom) value *= 0.875f;
  return value;
}

float Boss5LifeCut(int pattern, float life_max) {
  switch (pattern) {
    case kBoss5Orbit:
    case kBoss5Ram:
    case kBoss5Summon:
      // With a maximum of 1600 a hit cuts 805 / 6, about 134.2, so six hits take 805, just over
      // half. The small extra does the same in the other formulas: three zoom hits take 402 and
      // four barrage hits 403, just over a quarter.
      return (life_max * 0.5f + 5.0f) / 6.0f;
    case kBoss5Zoom:
      return (life_max * 0.25f + 2.0f) / 3.0f;
    case kBoss5Barrage:
      return (life_max * 0.25f + 3.0f) * 0.25f;
    default:
      return 0.0f;
  }
}

Boss5NextPattern ChooseBoss5Pattern(int pattern, float life, float life_max, int random3) {
  Boss5NextPattern next;
  if (life >= life_max * 0.5f) {
    switch (pattern) {
      case kBoss5Defeat:
      case kBoss5Orbit:
      case kBoss5Ram:
      case kBoss5Summon:
        next.pattern = kBoss5Roulette;
        break;
      case kBoss5Zoom:
        next.pattern = kBoss5Zoom;
        next.reset_flight = true;
        break;
      case kBoss5Barrage:
        next.pattern = kBoss5Barrage;
        next.clear_look_lock = true;
        break;
      case kBoss5Roulette:
        // Relies on orbit, ram and summon being consecutive: a draw of 1 gives 3 + 1 = 4, the ram.
        next.pattern = kBoss5Orbit + std::clamp(random3, 0, 2);
        break;
      default:
        break;  // the finale (and the entrance) keep their pattern
    }
    return next;
  }
  // Tested before the quarter-life check, so an attack from the first half leads to the roulette
  // even at very low life.
  if (pattern == kBoss5Orbit || pattern == kBoss5Ram || pattern == kBoss5Summon) {
    next.pattern = kBoss5Roulette;
  } else if (life < life_max * 0.25f) {
    next.pattern = kBoss5Barrage;
    next.clear_look_lock = true;
  } else {
    next.pattern = pattern == kBoss5Roulette ? kBoss5Zoom : kBoss5Roulette;
    next.reset_flight = true;
  }
  return next;
}

Boss5Hurt Boss5HurtPlan(int player_count, bool single_side, int selector) {
  Boss5Hurt hurt;
  if (player_count == 1 || (player_count == 2 && single_side)) {
    if (selector == 0 || selector == 1) {
      hurt.rank_delta = -2;
      hurt.side[selector] = true;
    }
  } else if (player_count == 2) {
    hurt.rank_delta = -1;
    hurt.side[0] = hurt.side[1] = true;
  }
  return hurt;
}

Boss5LevelBounds Boss5WordLevels(int pattern, int difficulty) {
  static constexpr Boss5LevelBounds kOrbit[] = {{110, 120}, {120, 130}, {130, 140}, {140, 150}, {150, 160}};
  static constexpr Boss5LevelBounds kRam[] = {{120, 130}, {130, 140}, {140, 150}, {150, 160}, {170, 180}};
  const int d = std::clamp(difficulty, 0, 4);
  if (pattern == kBoss5Orbit) return kOrbit[d];
  if (pattern == kBoss5Ram) return kRam[d];
  return {};
}

int Boss5DebrisDivisor(int pattern, bool camera_on_entrance_path, float life) {
  if (pattern == kBoss5Finale || pattern == kBoss5Barrage) return 1;
  if (pattern == kBoss5Entrance && camera_on_entrance_path) return 1;
  return static_cast<int>(life) / 100;
}

Boss5Stall StepBoss5Stall(Boss5Stall stall, bool same_pattern, int frames_per_second) {
  if (!same_pattern) return stall;
  ++stall.frames;
  // At 60 frames a second the limit is 10800, so the flag rises on frame 10801; nothing here
  // lowers it or resets the count.
  if (stall.frames > frames_per_second * kBoss5StallSeconds) stall.raised = true;
  return stall;
}

}  // namespace kwal
