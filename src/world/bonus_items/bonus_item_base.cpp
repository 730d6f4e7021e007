/*
 * Runs the life of a pick-up item from its appearance to its removal. Setup registers three
 * states: control runs the class's own Ctrl and then advances the blink and the age, post-control
 * offers the item for collision and ends it when its time is up, and the last draws it. Hits
 * travel through the collision flags, which Ctrl reads with HitBy and PostCtrl clears. Once
 * `taken` is set the item leaves collision but lives on until its lifetime ends, so the pick-up
 * effect can play.
 */
#include "world/bonus_items/bonus_item_base.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "gamestate/play_event_counts.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr float kPickUpEffectScale = 2.0f;
constexpr std::uint32_t kHitBits = kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits;

constexpr float kAngleToRadians = 6.28318530718f / 65536.0f;

}  // namespace

// A negative length gives the opposite direction, which the magician's hops to the left rely on.
Vec3 YawDirection(std::int32_t yaw, float length) {
  const float radians = static_cast<float>(yaw) * kAngleToRadians;
  return {std::sin(radians) * length, 0.0f, std::cos(radians) * length};
}

CBonusItemBase::CBonusItemBase(float radius, const Vec3& at) : ColliObjTask(radius) { Setup(radius, at); }

CBonusItemBase::CBonusItemBase(MotObjTask* motion_owner, float radius, const Vec3& at)
    : ColliObjTask(motion_owner, radius) {
  Setup(radius, at);
}

CBonusItemBase::~CBonusItemBase() = default;

// Runs before the body of a derived constructor, which may therefore adjust the lifetime, position
// or box flags set here. The position has to be stored before YawToCamera, which reads it.
void CBonusItemBase::Setup(float radius, const Vec3& at) {
  this->radius = radius;
  target_flags[0] |= kBonusItemTargetFlag;
  AttachWordBox(kBonusItemWordListKind);
  if (word_box_id >= 0) {
    EnableWordBox(word_box_id, true);
    ShowWordBox(word_box_id, true);
    SetWordBoxFlags(word_box_id, kBonusItemBoxFlags);
  }
  lifetime = 5 * FrameRate;
  position = at;
  angle_x = 0;
  angle_y = YawToCamera();
  angle_z = 0;
  CountBonusItemAppeared();
  AddState(this, &CBonusItemBase::CtrlState, 1, "&CBonusItemBase::Ctrl", this);
  AddState(this, &CBonusItemBase::PutState, 0x10004, "&CBonusItemBase::Put", this);
  AddState(this, &CBonusItemBase::PostCtrlState, 0x20001, "&CBonusItemBase::PostCtrl", this);
}

std::int32_t CBonusItemBase::YawToCamera() const {
  const Vec3 camera = GetCameraPos();
  return VecToYawPitch(camera.x - position.x, 0.0f, camera.z - position.z).yaw;
}

void CBonusItemBase::CtrlState() {
  Ctrl();
  if (taken != 0) ++taken_frame;
  StepBlink();
  ++age;
}

void CBonusItemBase::StepBlink() {
  // The equality holds once, as age grows by one a step. The counter restarts at 0, so the phase
  // flips at once to 1: the item is hidden for three frames, then shown for three, and so on.
  // Before this the phase flips too, but BlinkVisible ignores it.
  if (lifetime - age == kBonusItemBlinkFrames) {
    blinking = 1;
    blink_counter = 0;
    blink_phase = 0;
  }
  if (blink_counter % 3 == 0) blink_phase ^= 1;
  ++blink_counter;
}

void CBonusItemBase::PostCtrl() {
  if (taken == 0) {
    view_position = CameraViewPoint(position);
    registerCollisionObject(this);
    ColliObjTask::flags &= ~kHitBits;
  }
  if (age > lifetime) KillSelf();
}

// When both sides take the item in one step, the second call overwrites the taker, so the effect
// shown is that of side 1.
void CBonusItemBase::SetTaken(int side) {
  taken_position = position;
  taken = 1;
  taker_side = static_cast<std::uint8_t>(side);
  platform::LogDebug("bonus item of model %d taken by side %d", model, side);
}

void CBonusItemBase::MarkTaken(int side, bool counted) {
  SetTaken(side);
  ++GetSideRecord(side).hits_this_frame;
  if (counted) CountBonusItemTaken();
}

void CBonusItemBase::PutModelTurned(std::int32_t model_id, std::int32_t turn) const {
  KzPushIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(static_cast<Angle16>(angle_y + turn));
  KzRotateX(static_cast<Angle16>(angle_x));
  KzRotateZ(static_cast<Angle16>(angle_z));
  KzScale(scale, scale, scale);
  DrawModel(model_id);
  KzPopMatrix();
}

void CBonusItemBase::PutPickUpEffect() const {
  if (taken == 0 || taken_frame >= kPickUpEffectFrames) return;
  const Vec3 camera = GetCameraPos();
  const std::int32_t facing =
      VecToYawPitch(camera.x - taken_position.x, 0.0f, camera.z - taken_position.z).yaw;
  KzPushIdentity();
  KzTranslate(taken_position.x, taken_position.y, taken_position.z);
  KzRotateY(static_cast<Angle16>(facing));
  KzScale(kPickUpEffectScale, kPickUpEffectScale, kPickUpEffectScale);
  // Each side has its own run of 30 models, one per frame: side 1 at frame 12 draws 216 + 30 + 12
  // = 258. The frame check above keeps side 0 from running into side 1's models.
  DrawModel(kPickUpEffectModel + kPickUpEffectFrames * taker_side + taken_frame);
  KzPopMatrix();
}

CMotionItemBase::CMotionItemBase(std::int16_t model_set, std::int32_t item_motion, float model_scale,
                                 const Vec3& at)
    : CBonusItemBase(this, 2.0f * model_scale, at), motion(item_motion) {
  scale = model_scale;
  model = model_set;  // names the item in the log; the motion model draws it
  model_set_index = model_set;
  channels[0].motion = item_motion;
  static_cast<void>(SetupModel(model_scale));
}

void CMotionItemBase::LoopMotion(std::int32_t sound) {
  if (ended != 0) {
    MotionStart(motion, this);
    if (sound != 0) PlaySe(sound);
  } else {
    channels[0].time += 1.0f / MotionFrameUnit;
  }
}

void CMotionItemBase::Put() {
  if (taken != 0) {
    PutPickUpEffect();
    return;
  }
  // Hidden blink frames skip StepMotion, while LoopMotion, called from Ctrl, still moves the
  // motion time on.
  if (!BlinkVisible()) return;
  StepMotion();
}

void CMotionItemBase::PostCtrl() { CBonusItemBase::PostCtrl(); }

}  // namespace kwal
