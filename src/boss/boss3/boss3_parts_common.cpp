/*
 * Answers the questions the boss's parts share each frame: how far a clock steps, whether it may
 * step, whether a motion has ended and whether the part should leave. It also turns a strike into
 * damage for one side and places the blood of a hit. It keeps no state of its own and reads the
 * frame rate, gates and side data afresh on each call.
 */
#include "boss/boss3/boss3_parts_common.h"

#include <algorithm>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "app/objects/mot_obj_task.h"
#include "app/scenes/game_globals.h"
#include "boss/boss3/boss3_task.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/time_slow.h"
#include "typing/colli_obj_task.h"
#include "typing/typing_judge.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {

// A unit of zero or less falls back to 1, so callers can divide by the result.
float Boss3FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }
int Boss3FramesPerSecond() { return FrameRate > 0 ? FrameRate : 60; }

bool Boss3MotionEnded(const MotObjTask& part) {
  if (part.actor != nullptr) return part.ended != 0;
  const MotionChannel& c = part.channels[0];
  // Without an actor the clock is tested one step ahead: length 30, time 29.5 and a step of 1 give
  // 30 < 30.5, which counts as ended.
  return static_cast<float>(GetMotionInfo(c.motion).length) < c.speed / Boss3FrameFactor() + c.time;
}

void Boss3AdvanceMotion(MotObjTask& part) {
  if (Boss3GatesOpen()) part.channels[0].time += part.channels[0].speed / Boss3FrameFactor();
}
void Boss3ClearSlotHitMarks(MotObjTask& part, int first, int last) {
  if (part.bone_slots == nullptr) return;
  for (int slot = std::max(first, 0); slot <= last && slot < kMotBoneSlotCount; ++slot)
    part.bone_slots[static_cast<std::size_t>(slot)].words[0] &= ~kBoss3SlotHitMark;
}

bool Boss3GatesOpen() { return TimeSlowGate() != 0 && TimeSlowGate2() != 0; }
bool Boss3FirstGateOpen() { return TimeSlowGate() != 0; }
bool Boss3BothSides() { return GetSideGlobals().play_style == kBothSidesPlay; }

bool Boss3HurtPlayer(Boss3Task& boss, int penalty_class, int target_side, int attack_code) {
  const int selector = GetSideGlobals().play_style;
  // Stays -1 for an unknown selector, which the range test below turns into nobody hurt; a bad
  // target_side fails there too.
  int side = -1;
  if (selector == kBothSidesPlay) {
    side = target_side;
  } else if (selector == 0 || selector == 1) {
    side = selector;
  }
  if (side != 0 && side != 1) return false;
  if (DamagePlayer(penalty_class, side, attack_code) == 0) return false;
  platform::LogDebug("boss 3: side %d is hurt (attack code %d), %d lives left", side, attack_code,
                     GetSideRecord(side).lives);
  // Reached only after damage landed, so a refused hit leaves the boss's level alone.
  boss.ChangeLevel(-2);
  boss.player_hit = 1;
  return true;
}

void Boss3PartBlood(const Vec3& centre, float radius, int size) {
  const Vec3 camera = GetCameraPos();
  Vec3 d{camera.x - centre.x, camera.y - centre.y, camera.z - centre.z};
  const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // With the camera exactly at the centre there is no direction to divide out, so the blood stays
  // here.
  Vec3 point = centre;
  if (distance > 0.0f) {
    point = {centre.x + d.x / distance * radius, centre.y + d.y / distance * radius,
             centre.z + d.z / distance * radius};
  }
  const float near = distance - radius;
  CreateBloodFall(point, near < 40.0f ? 0 : size);
}

void Boss3LogWordBox(const char* part, int index, const ColliObjTask& target) {
  const TypingJudge* judge = target.judges.For(0);
  platform::LogDebug("boss 3: %s %d box opens at frame %u for \"%s\"", part, index,
                     static_cast<unsigned>(GlobalFrameCount),
                     judge != nullptr ? GetJudgeDisplay(*judge).keys.data() : "");
}

bool Boss3PartsLeave(const Boss3Task& boss) {
  return boss.dead != 0 || boss.phase == kBoss3Leaving || boss.phase == kBoss3Defeat ||
         boss.phase == kBoss3Stopped;
}

}  // namespace kwal
