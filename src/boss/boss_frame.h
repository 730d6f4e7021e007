#pragma once
// What every boss shares: the three per-frame states and the levels they stop
// at, the motion clocks that only move while both time-slow gates are open,
// the motion-frame numbers of the 50 Hz mode, the 19 bones that cast the
// boss's shadow, the sides a typed word arrived from, and the life-meter
// ratios.

#include <array>
#include <cstdint>

#include "app/objects/mot_obj_task.h"

namespace kwal {

class CShadowObject;

// State priorities: the order group above, the game-state level the state
// stops at in the low 16 bits. The logic stops at any menu or pause (level
// 1); the drawing goes on up to level 3.
inline constexpr std::int32_t kBossPreCtrlPriority = 0x10001;
inline constexpr std::int32_t kBossCtrlPriority = 0x20004;
inline constexpr std::int32_t kBossAccessoryPriority = 0x20004;
inline constexpr std::int32_t kBossPostCtrlPriority = 0x30001;

// `AdvanceMotionClock`, `RewindMotionClock`: motion channel `clock` (0 the
// current motion, 1 the blend) moves by its playback speed over the
// frame-rate factor, only on frames both time-slow gates let objects step.
void AdvanceMotionClock(MotObjTask& object, int clock);
void RewindMotionClock(MotObjTask& object, int clock);

// `AdjustFrame50Hz`: a motion-frame number written for 60 frames a second,
// for the current rate: unchanged while the stage's 60 Hz flag is set,
// otherwise one less for the numbers whose remainder by 6 is 5.
std::int32_t AdjustFrame50Hz(std::int32_t frame);
std::int32_t AdjustFrame50Hz(std::int32_t frame, bool sixty_hz);

// The shadow-casting bones, the same for every boss, and the shadow kinds of
// the two full bosses in the same order.
inline constexpr int kBossShadowCount = 19;
inline constexpr std::array<int, kBossShadowCount> kBossShadowBones = {4,  3,  5,  11, 1,  2,  7,  13, 8, 14,
                                                                       10, 16, 17, 19, 20, 22, 24, 25, 27};
inline constexpr std::array<int, kBossShadowCount> kBoss1ShadowKinds = {
    47, 49, 119, 127, 57, 58, 51, 60, 53, 62, 56, 65, 48, 54, 55, 50, 63, 64, 59};
inline constexpr std::array<int, kBossShadowCount> kBoss2ShadowKinds = {
    66, 68, 137, 145, 76, 77, 71, 80, 73, 82, 75, 84, 67, 74, 70, 69, 83, 79, 78};

// The 19 shadow objects of a boss, one per shadow bone.
class BossShadows {
 public:
  BossShadows() = default;
  BossShadows(const BossShadows&) = delete;
  BossShadows& operator=(const BossShadows&) = delete;
  ~BossShadows() { Remove(); }

  void Create(MotObjTask& body, const std::array<int, kBossShadowCount>& kinds);
  // Each object that exists is removed.
  void Remove();
  // Each bone's volumes under its world matrix, while the body is bound.
  void Put(const MotObjTask& body) const;
  int Count() const;

 private:
  std::array<CShadowObject*, kBossShadowCount> objects_{};
};

// The active-sides list: two entries, each a side 0 or 1 or -1 for none, in
// the order the word-box manager served the players this frame.
using ActiveSides = std::array<int, 2>;
ActiveSides GetActiveSides();

// The sides a completed word marked in a collision flag word, one entry per
// active side whose bit is set (so two sides in one frame are two hits);
// nothing unless the hit bit (bit 2) is set. -1 fills the rest.
struct HitSides {
  std::array<int, 2> sides{-1, -1};
  int count = 0;
};
HitSides TakeHitSides(std::uint32_t flags, const ActiveSides& active);
// Bits 0 to 2 cleared: the hit is consumed.
void ClearHitBits(std::uint32_t& flags);

// A life-meter ratio. A route that is only walked has no segment life at all
// (maximum 0), which reads as an empty bar rather than a division by zero.
float MeterRatio(std::int32_t value, std::int32_t maximum);

// The stage's 60 Hz flag (set when a stage starts).
bool IsStageSixtyHz();

}  // namespace kwal
