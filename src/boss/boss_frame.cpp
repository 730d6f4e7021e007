/*
 * Small helpers for stepping and drawing a boss: they move motion clocks behind the time-slow
 * gates, convert frame numbers, hold one shadow object per listed bone, and turn collision bits
 * into hit sides. Only BossShadows keeps state, filled by Create and then drawn through Put. For
 * hits, GetActiveSides supplies the order that TakeHitSides reports in, and ClearHitBits consumes
 * them afterwards.
 */
#include "boss/boss_frame.h"

#include "app/motion/motion_tables.h"
#include "app/shadows/shadow_registry.h"
#include "render3d/render_core_transforms.h"
#include "stage/stage_play_globals.h"
#include "stage/time_slow.h"
#include "typing/colli_obj_task.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

bool ObjectsMayStep() { return TimeSlowGate() != 0 && TimeSlowGate2() != 0; }

MotionChannel* Clock(MotObjTask& object, int clock) {
  // Other channel numbers give null, which makes the advance and rewind calls do nothing.
  if (clock < 0 || clock > 1) return nullptr;
  return &object.channels[clock];
}

}  // namespace

void AdvanceMotionClock(MotObjTask& object, int clock) {
  MotionChannel* channel = Clock(object, clock);
  if (channel == nullptr || !ObjectsMayStep()) return;
  channel->time += channel->speed / MotionFrameUnit;
}

void RewindMotionClock(MotObjTask& object, int clock) {
  MotionChannel* channel = Clock(object, clock);
  if (channel == nullptr || !ObjectsMayStep()) return;
  channel->time -= channel->speed / MotionFrameUnit;
}

std::int32_t AdjustFrame50Hz(std::int32_t frame, bool sixty_hz) {
  if (sixty_hz) return frame;
  // At 50 Hz frame 11 has remainder 5 and becomes 10, so 10 and 11 coincide.
  return frame % 6 == 5 ? frame - 1 : frame;
}

std::int32_t AdjustFrame50Hz(std::int32_t frame) { return AdjustFrame50Hz(frame, IsStageSixtyHz()); }

bool IsStageSixtyHz() { return GetStagePlayGlobals().sixty_hz_flag != 0; }

void BossShadows::Create(MotObjTask& body, const std::array<int, kBossShadowCount>& kinds) {
  // Old objects go first, so a second call does not lose them. The body's bone slots must exist by
  // now, because their addresses are handed over.
  Remove();
  for (int i = 0; i < kBossShadowCount; ++i) {
    const int bone = kBossShadowBones[static_cast<std::size_t>(i)];
    objects_[static_cast<std::size_t>(i)] =
        AddShadowObject(kinds[static_cast<std::size_t>(i)], &body.bone_slots[bone]);
  }
}

void BossShadows::Remove() {
  for (CShadowObject*& object : objects_) {
    if (object != nullptr) RemoveShadowObject(object);
    object = nullptr;
  }
}

void BossShadows::Put(const MotObjTask& body) const {
  if ((body.flags & kMotModelBound) == 0 || !body.bone_slots) return;
  for (int i = 0; i < kBossShadowCount; ++i) {
    CShadowObject* object = objects_[static_cast<std::size_t>(i)];
    if (object == nullptr) continue;
    KzSetWorldMatrix(body.bone_slots[kBossShadowBones[static_cast<std::size_t>(i)]].world_matrix);
    object->Draw();
  }
}

int BossShadows::Count() const {
  int count = 0;
  for (const CShadowObject* object : objects_) count += object != nullptr ? 1 : 0;
  return count;
}

ActiveSides GetActiveSides() {
  const WordBoxMgrClass* manager = GetWordBoxMgr();
  return manager != nullptr ? manager->serve_order : ActiveSides{0, 1};
}

// With active {1, 0} and all three hit bits set the result is {1, 0} and a count of 2. The flags
// are a copy, so the caller's stay set until ClearHitBits.
HitSides TakeHitSides(std::uint32_t flags, const ActiveSides& active) {
  HitSides hits;
  if ((flags & kColliHitWaits) == 0) return hits;
  for (const int side : active) {
    if (side != 0 && side != 1) continue;
    if ((flags & (1u << side)) == 0) continue;
    hits.sides[static_cast<std::size_t>(hits.count++)] = side;
  }
  return hits;
}

void ClearHitBits(std::uint32_t& flags) { flags &= ~(kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits); }

float MeterRatio(std::int32_t value, std::int32_t maximum) {
  if (maximum <= 0) return 0.0f;
  // Not clamped: 150 of 100 reads as 1.5.
  return static_cast<float>(value) / static_cast<float>(maximum);
}

}  // namespace kwal
