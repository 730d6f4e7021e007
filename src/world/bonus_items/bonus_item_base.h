#pragma once
// `CBonusItemBase`: what every pick-up a broken prop leaves shares. It is a
// small typing target with a word of word-list kind 2 that lives five
// seconds (a class may change that), blinks in its last 90 frames, and,
// once taken, shows the pick-up effect of the side that took it. Taking
// pays the class's reward, hands the item to the side's collection and
// counts for the statistics. `CMotionItemBase` is the same with a motion
// model in place of the static one.

#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "stage/side_record.h"
#include "typing/colli_obj_task.h"

namespace kwal {

inline constexpr int kBonusItemWordListKind = 2;
inline constexpr std::uint32_t kBonusItemBoxFlags = 0x1000;
// The boxes of the items that take several hits.
inline constexpr std::uint32_t kBonusItemRepeatBoxFlags = 0x200000;
inline constexpr std::int32_t kBonusItemBlinkFrames = 90;
inline constexpr std::int32_t kPickUpEffectFrames = 30;
inline constexpr std::int32_t kPickUpEffectModel = 216;
inline constexpr std::int32_t kPlayingSideState = 5;

// The bit of a target's first flag byte that marks it as a bonus item, for
// the word-box walks that pass over items.
inline constexpr std::uint8_t kBonusItemTargetFlag = 0x1;

class CBonusItemBase : public ColliObjTask, public virtual SystemTaskLevelCheck {
 public:
  // A static item of target radius `radius` at the prop's translation.
  CBonusItemBase(float radius, const Vec3& at);
  // The collision part of a motion item.
  CBonusItemBase(MotObjTask* motion_owner, float radius, const Vec3& at);
  ~CBonusItemBase() override;

  virtual void Ctrl() = 0;
  virtual void Put() = 0;
  virtual void PostCtrl();

  // The item is taken by `side`: its taken position and taker.
  void SetTaken(int side);
  // Records the taking by `side`: taken position, side, hit counter; the
  // taken-items count when `counted`. The classes then play their sound and
  // pay their reward.
  void MarkTaken(int side, bool counted);
  // Every side in play (state 5), side 0 first, takes the item; both may
  // in one step. Calls `take(side)` for each after MarkTaken.
  template <class Take>
  void TakeByEverySideInPlay(Take take);
  // Whether `side`'s shot or completed word hit the item this frame.
  bool HitBy(int side) const { return (ColliObjTask::flags & (1u << side)) != 0; }
  // Draws `model_id` at the position turned by the item's angles (yaw,
  // then pitch, then roll) and scale, with the extra yaw `turn`.
  void PutModelTurned(std::int32_t model_id, std::int32_t turn) const;
  // Whether the item is drawn this frame: blinking items flicker.
  bool BlinkVisible() const { return blinking == 0 || blink_phase == 0; }
  // The pick-up effect of the taker's side, once taken.
  void PutPickUpEffect() const;
  // The yaw from the item toward the camera.
  std::int32_t YawToCamera() const;

  std::int32_t age = 0;
  std::int32_t lifetime = 0;
  std::int32_t taken_frame = 0;
  std::int16_t model = 0;
  Vec3 taken_position{};
  float scale = 1.0f;
  std::uint8_t taken = 0;
  std::uint8_t taker_side = 0;
  std::uint8_t blinking = 0;
  std::uint8_t blink_counter = 0;
  std::uint8_t blink_phase = 0;
  std::int32_t spare_counter = 0;

 private:
  void Setup(float radius, const Vec3& at);
  void CtrlState();
  void PutState() { Put(); }
  void PostCtrlState() { PostCtrl(); }
  void StepBlink();
};

// The horizontal direction of `yaw` (0 along +z, 0x4000 along +x), of
// length `length`.
Vec3 YawDirection(std::int32_t yaw, float length);

class CMotionItemBase : public MotObjTask, public CBonusItemBase {
 public:
  CMotionItemBase(std::int16_t model_set, std::int32_t motion, float model_scale, const Vec3& at);
  void Put() override;
  void PostCtrl() override;
  // The motion restarts (with `sound`) when it has ended, else it steps on.
  void LoopMotion(std::int32_t sound);

  std::int32_t motion = 0;
};

template <class Take>
void CBonusItemBase::TakeByEverySideInPlay(Take take) {
  for (int side = 0; side < 2; ++side) {
    if (GetSidePlayState(side) != kPlayingSideState) continue;
    MarkTaken(side, side == 0);
    take(side);
  }
}

}  // namespace kwal
