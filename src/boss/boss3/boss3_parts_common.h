#pragma once
// What the third boss's parts share: their state priorities, the hurt a part
// deals to the side it aims at, the blood of a hit, and the gates their
// clocks step under.

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

class Boss3Task;

inline constexpr std::int32_t kBoss3PartCtrlPriority = 1;
inline constexpr std::int32_t kBoss3PartDispPriority = 0x10004;
inline constexpr std::int32_t kBoss3PartPostCtrlPriority = 0x20001;

// The per-frame step divisor.
float Boss3FrameFactor();
int Boss3FramesPerSecond();
// Both time-slow gates let objects step.
bool Boss3GatesOpen();
bool Boss3FirstGateOpen();
bool Boss3BothSides();

// Hurts the side a part aims at (the play-side selector 2: `target_side`;
// 0 or 1: that side; otherwise nobody); a hurt player lowers the boss's
// level and marks the attack. True when someone was hurt.
bool Boss3HurtPlayer(Boss3Task& boss, int penalty_class, int target_side, int attack_code);

// `Boss3PartBlood`: blood at the point of the sphere that faces the camera;
// near the camera the small kind.
void Boss3PartBlood(const Vec3& centre, float radius, int size);

// Notes in the log that a part's word box can be typed, with its keys.
class ColliObjTask;
void Boss3LogWordBox(const char* part, int index, const ColliObjTask& target);

// A part's motion passed its end in its last draw; judged from the motion's
// length when the body could not be loaded, so that a missing body cannot
// stall the fight.
class MotObjTask;
bool Boss3MotionEnded(const MotObjTask& part);
// Steps a part's motion clock under both time-slow gates.
void Boss3AdvanceMotion(MotObjTask& part);

// Clears the hit mark (bit 2 of the first flag word) of bone slots first to
// last; nothing without slots.
inline constexpr std::uint32_t kBoss3SlotHitMark = 0x4;
void Boss3ClearSlotHitMarks(MotObjTask& part, int first, int last);

// The boss is gone or leaving: its parts leave with it.
bool Boss3PartsLeave(const Boss3Task& boss);

}  // namespace kwal
