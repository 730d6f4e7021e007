/*
 * Steps one feeler through its states, with the turn-taking among all feelers kept in g_feelers.
 * PreCtrl takes in a waiting hit and then runs the current state, Ctrl steps the motion, and
 * PostCtrl advances the motion clock, clears the hit flags and registers for collision again. The
 * states read that clock and `ended` to learn when a motion is over. WaitTurn takes the turn by
 * raising attacking_count, Charging runs the shared timer down, and ReleaseTurn or TakeHit gives
 * the turn back.
 */
#include "enemy/feeler/en_feeler_task.h"

#include <algorithm>
#include <cstring>

#include "app/motion/motion_tables.h"
#include "app/sound/sound_effects.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/effects/blood_toward_camera.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/time_slow.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr float kSpeedScale = 1.0f;
constexpr int kFrameRate = 60;
constexpr float kCollisionRadius = 30.0f;
constexpr int kBlendFrames = 5;
constexpr std::size_t kFirstMotionOffset = 0;
constexpr std::size_t kWaitPathOffset = 2;
constexpr std::size_t kWaitTimeOffset = 4;
constexpr int kFixedChargeStage = 31;
constexpr int kFeelerItemCounter = 64;
constexpr std::int32_t kFirstOutSound = 0x141EA9;
constexpr std::int32_t kLastInSound = 0x151EA9;
constexpr std::int32_t kStrikeSound = 0x2A1EA9;
constexpr std::int32_t kHitSound = 0x2B1EA9;
constexpr int kRefreshedSlot = 10;

FeelerGlobals g_feelers;

// Reads a signed little-endian half: bytes 5C 03 give 860. A block too short for it gives 0, which
// as a first motion leads to motion row 0.
std::int16_t ParameterHalf(std::span<const std::uint8_t> block, std::size_t offset) {
  if (block.size() < offset + 2) return 0;
  return static_cast<std::int16_t>(block[offset] | (block[offset + 1] << 8));
}

float ParameterFloat(std::span<const std::uint8_t> block, std::size_t offset) {
  if (block.size() < offset + 4) return 0.0f;
  float value;
  // Copied bytewise because the offset into the record promises no alignment for a float.
  std::memcpy(&value, block.data() + offset, 4);
  return value;
}

// Stops at 0: below it, WaitTurn's test for a taken turn would let more than one feeler attack at
// a time.
void LowerAttackingCount() { g_feelers.attacking_count = std::max(0, g_feelers.attacking_count - 1); }

// Indexed by FeelerState, so the order here must follow the enum.
constexpr EnFeelerTask::StateFunction kStates[8] = {
    &EnFeelerTask::WaitCamera, &EnFeelerTask::Appearing,   &EnFeelerTask::WaitTurn, &EnFeelerTask::Charging,
    &EnFeelerTask::Striking,   &EnFeelerTask::HitReaction, &EnFeelerTask::Dying,    &EnFeelerTask::Removal,
};

}  // namespace

FeelerGlobals& GetFeelerGlobals() { return g_feelers; }
void ResetFeelerGlobals() { g_feelers = FeelerGlobals{}; }

EnFeelerTask::EnFeelerTask(std::span<const std::uint8_t> record) : ColliObjTask(this, kCollisionRadius) {
  if (!Init(record)) platform::LogError("KZ_ERROR: a feeler's placement record is shorter than its head");
  model_set_index = sub_type;
  radius = kCollisionRadius;
  // Must come before this feeler counts itself in below, or the count would not be 0 here. It
  // drops any turn or timer left over from earlier feelers.
  if (GetActiveEnemyCount() == 0) ResetFeelerGlobals();
  AddLiveTargets(1);
  AddActiveEnemies(1);
  const int first_motion = ParameterHalf(parameters, kFirstMotionOffset);
  channels[0].motion = first_motion;
  channels[0].time = 0.0f;
  SetupModel(1.0f);
  ended = 0;
  motion_row = &FeelerMotionRowFor(first_motion);
  wait_path = ParameterHalf(parameters, kWaitPathOffset);
  wait_time = ParameterFloat(parameters, kWaitTimeOffset);
  // Fixed at creation; a later change of difficulty or play style leaves this feeler's hits as
  // they are.
  hits_left = FeelerHitsNeeded(GetDynamicDifficulty(), GetSideGlobals().play_style);
  ColliObjTask::flags |= kColliEmbedded;
  state = 0;
  feeler_flags = 0;
  const bool fixed_charge_stage = GetStageNumber() == kFixedChargeStage;
  AttachWordBox(fixed_charge_stage ? 2 : 0);
  if (fixed_charge_stage) ++GetEventItemFlags()[kFeelerItemCounter];
  if (word_box_id != -1) ShowWordBox(word_box_id, true);
  if (hits_left > 1) {
    // Each completed word closes the box and brings the next.
    ClearWordBoxFlags(word_box_id, kBoxHitKindMask);
    SetWordBoxFlags(word_box_id, kHitKindNewWord);
  }
  // The chosen state runs once right below, so a feeler that must wait has kFeelerWaiting set
  // before PostCtrl can move its clock. If the camera is already in place, it goes over to
  // appearing at once.
  if (motion_row->wait != 0) {
    feeler_flags |= kFeelerStartsWaiting;
    EnterState(kFeelerWaitCamera);
  } else {
    EnterState(kFeelerAppearing);
    CountActive(+1);
  }
  (this->*state_function)();
  AddState(this, &EnFeelerTask::PreCtrl, 1, "&EnFeelerTask::PreCtrl", this);
  AddState(this, &EnFeelerTask::Ctrl, 0x10004, "&EnFeelerTask::Ctrl", this);
  AddState(this, &EnFeelerTask::PostCtrl, 0x20001, "&EnFeelerTask::PostCtrl", this);
}

EnFeelerTask::~EnFeelerTask() {
  RemoveWordBox();
  Unregister();
}

// Only switches state; the new state's function runs at the next call through state_function. The
// number is not checked and must be 0 to 7.
void EnFeelerTask::EnterState(int number) {
  state = number;
  state_function = kStates[number];
  platform::LogDebug("EnFeelerTask %d: state %d", slot, number);
}

// The flag makes repeated calls harmless to the count: a feeler is counted in once and out once.
// Sounds mark the edges only: with two feelers rising, the first (0 to 1) plays the out sound, the
// second is silent, and the in sound comes when the last one leaves (1 to 0).
void EnFeelerTask::CountActive(int delta) {
  if (delta > 0 && (feeler_flags & kFeelerCountedActive) == 0) {
    if (g_feelers.active_count == 0) PlaySe(kFirstOutSound);
    feeler_flags |= kFeelerCountedActive;
    ++g_feelers.active_count;
  } else if (delta < 0 && (feeler_flags & kFeelerCountedActive) != 0) {
    if (--g_feelers.active_count == 0) PlaySe(kLastInSound);
    feeler_flags &= ~kFeelerCountedActive;
  }
}

void EnFeelerTask::BlendInto(int motion, float start, bool unless_playing) {
  if (unless_playing && channels[0].motion == motion) return;
  StartMotion(motion, start, kBlendFrames);
}

void EnFeelerTask::StartMotion(int motion, float start, int blend) {
  if (actor != nullptr) {
    ApplyMotion(motion, start, blend);
    return;
  }
  // Without a model the clock is all there is of the motion.
  channels[0].motion = motion;
  channels[0].time = start;
  // Left set, the end of the previous motion would pass for the end of this one in the next state
  // that tests it.
  ended = 0;
}

// Takes the translation row of the first bone's world matrix, so the point follows the animation;
// without a model the task's own position stands in.
Vec3 EnFeelerTask::ModelPosition() const {
  if (actor == nullptr || bone_slots == nullptr) return position;
  const Matrix4& m = bone_slots[0].world_matrix;
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void EnFeelerTask::WaitCamera() {
  const CameraTask* camera = GetCameraTask();
  if (camera != nullptr) {
    const CameraSlot& slot = camera->slots[camera->current_slot];
    // Both must hold: the camera is on the wanted path and has reached the time. On another path
    // the feeler keeps waiting, however late the time.
    if (slot.path_id == wait_path && slot.path_time >= wait_time) {
      feeler_flags &= ~(kFeelerWaiting | kFeelerStartsWaiting);
      SetMotionSpeed(1.0f / kSpeedScale);
      EnterState(kFeelerAppearing);
      CountActive(+1);
      return;
    }
  }
  // Stops the clock in PostCtrl, so the rising motion stays at its start until the camera arrives.
  feeler_flags |= kFeelerWaiting;
}

void EnFeelerTask::Appearing() {
  if (hits_left <= 0) {
    EnterState(kFeelerHitReaction);
    CountActive(-1);
  } else if (ended != 0) {
    // The rising has played to its end, so the loop starts without a blend. The next branch leaves
    // the rising early and blends instead: row 0, for example, goes over once the clock is past
    // frame 60.
    EnterState(kFeelerWaitTurn);
    StartMotion(motion_row->loop, 0.0f, 0);
    CountActive(-1);
  } else if (motion_row->loop_frame != 0 && channels[0].time > motion_row->loop_frame) {
    EnterState(kFeelerWaitTurn);
    BlendInto(motion_row->loop, 0.0f, true);
    CountActive(-1);
  }
}

void EnFeelerTask::WaitTurn() {
  // Raising attacking_count below closes this gate at once, so of several feelers waiting in the
  // same frame the first one stepped gets the turn.
  if (g_feelers.attacking_count >= 1) return;
  if (g_feelers.attack_timer >= 1) {
    SetWordBoxColourMode(word_box_id,
                         g_feelers.attack_timer < kFrameRate * 3 / 2 ? kColourBlue : kColourGreen);
    return;
  }
  g_feelers.attack_timer = FeelerChargeFrames(GetStageNumber(), GetDynamicDifficulty());
  ++g_feelers.attacking_count;
  feeler_flags |= kFeelerCharging;
  EnterState(kFeelerCharge);
  SetWordBoxColourMode(word_box_id, kColourYellow);
  // In each motion row the charge motion equals the loop motion, so a feeler already looping
  // carries on without a restart.
  BlendInto(motion_row->charge, 0.0f, true);
}

// The caller must hold the turn, since the count is lowered without asking. The speed goes back to
// normal because Charging has set it to the difficulty's factor; the word box colour is left to
// the caller.
void EnFeelerTask::ReleaseTurn() {
  feeler_flags &= ~kFeelerCharging;
  LowerAttackingCount();
  EnterState(kFeelerWaitTurn);
  SetMotionSpeed(1.0f / kSpeedScale);
  BlendInto(motion_row->loop, 0.0f, true);
}

void EnFeelerTask::Charging() {
  if (g_feelers.attack_timer >= 1) {
    // The colour is chosen before the countdown. A charge of 180 frames is yellow while the timer
    // reads 180 to 60 and red from 59 to 1; the step that brings it to 0 goes straight on to the
    // strike.
    SetWordBoxColourMode(word_box_id, g_feelers.attack_timer >= kFrameRate ? kColourYellow : kColourRed);
    --g_feelers.attack_timer;
  }
  if (g_feelers.attack_timer >= 1) return;
  const int style = GetSideGlobals().play_style;
  // Play styles 0 and 1 name the side themselves, 2 draws one at random, and any other value gives
  // -1, which hands the turn back without a strike.
  struck_side = style == 0 ? 0 : style == 1 ? 1 : style == 2 ? static_cast<int>(NextRandom() % 2) : -1;
  // The same factor shortens the charge and quickens the strike: at difficulty 16 it is 1.16, for
  // a charge of 155 frames instead of 180.
  SetMotionSpeed(FeelerSpeedFactor(GetDynamicDifficulty()) / kSpeedScale);
  if (struck_side == -1) {
    ReleaseTurn();
    return;
  }
  // Stays set until the blow lands or a hit breaks it off. Meanwhile it also raises the camera
  // weight and decides the grade of a kill.
  feeler_flags |= kFeelerStrikePending;
  EnterState(kFeelerStrike);
  SetWordBoxColourMode(word_box_id, kColourRedFlashing);
  BlendInto(motion_row->strike, 0.0f, false);
  PlaySe(kStrikeSound);
}

void EnFeelerTask::Striking() {
  if (ended != 0) {
    ReleaseTurn();
    SetWordBoxColourMode(word_box_id, kColourGreen);
    return;
  }
  // The clock may step over frame 37 without equalling it, hence the >=; clearing the flag
  // afterwards keeps the later frames from dealing the damage again.
  if ((feeler_flags & kFeelerStrikePending) != 0 && channels[0].time >= kFeelerStrikeFrame) {
    // The play style is read afresh as the blow lands. With one side playing, the damage goes to
    // that side as of now; the drawn struck_side counts only for style 2.
    const int style = GetSideGlobals().play_style;
    if (style == 2) {
      DamagePlayer(1, struck_side, 17);
    } else if (style == 0 || style == 1) {
      DamagePlayer(1, style, 17);
    }
    platform::LogDebug("EnFeelerTask %d: the strike lands on side %d", slot, struck_side);
    feeler_flags &= ~kFeelerStrikePending;
  }
}

void EnFeelerTask::HitReaction() {
  if (ended == 0) {
    // A feeler with no hits left rushes through its reaction at four times the speed; one that
    // survives plays it normally.
    SetMotionSpeed((hits_left > 0 ? 1.0f : 4.0f) / kSpeedScale);
    return;
  }
  SetMotionSpeed(1.0f / kSpeedScale);
  if (hits_left > 0) {
    EnterState(kFeelerWaitTurn);
    BlendInto(motion_row->loop, 0.0f, true);
    return;
  }
  // Short-lived: Dying sets the speed back to normal as long as its motion has not ended.
  SetMotionSpeed(4.0f / kSpeedScale);
  EnterState(kFeelerDying);
  BlendInto(motion_row->death, static_cast<float>(motion_row->death_start_frame), false);
  // A feeler finished while still rising is counted already, and the flag keeps this from counting
  // it twice.
  CountActive(+1);
}

void EnFeelerTask::Dying() {
  if (ended != 0) {
    EnterState(kFeelerRemoval);
    CountActive(-1);
    return;
  }
  SetMotionSpeed(1.0f / kSpeedScale);
}

void EnFeelerTask::Removal() {
  // Takes back the two counts made in the constructor, now that the death motion is over.
  AddLiveTargets(-1);
  AddActiveEnemies(-1);
  KillSelf();
}

void EnFeelerTask::TakeHit() {
  const WordBoxMgrClass* manager = GetWordBoxMgr();
  const std::array<int, 2> order = manager != nullptr ? manager->serve_order : std::array<int, 2>{0, 1};
  for (const int side : order) {
    if (side != 0 && side != 1) continue;
    if ((ColliObjTask::flags & (1u << side)) == 0) continue;
    ++GetSideRecord(side).hits_this_frame;
    // hit_state is used up by the first side in the serve order. If both sides hit in the same
    // step, only that side's hit takes off a word; the other still gets its hits_this_frame.
    const int word = hit_state != 0 ? 1 : 0;
    hit_state = 0;
    if (hits_left <= 0) continue;
    const Vec3 at = ModelPosition();
    hits_left -= word;
    // The last word must not bring another after it.
    if (hits_left == 1) ClearWordBoxFlags(word_box_id, kHitKindNewWord);
    int effect = 1;
    if (hits_left <= 0) {
      RemoveWordBox();
      // Finished before its strike landed it counts as killed in its attack.
      const int grade = (feeler_flags & kFeelerStrikePending) != 0 ? 0 : 3;
      // A kill before the strike lands adds 3 * 60 = 180, any other 2 * 60 = 120.
      AddPlayTime((grade == 0 ? 3 : 2) * kFrameRate);
      IncSideStageCounter(side, grade);
      platform::LogDebug("EnFeelerTask %d: typed down by side %d, grade %d", slot, side, grade);
      hits_left = 0;
      effect = 2;
    }
    CreateBloodFallTowardCamera(at, model_scale, effect);
  }
  // Waiting for the camera, rising, striking or reacting, it shrugs off a
  // hit that does not finish it.
  if (state != kFeelerWaitTurn && state != kFeelerCharge && hits_left >= 1) return;
  // Must follow the grading above, which still reads the pending strike. Clearing it also cancels
  // the damage of a strike broken off here.
  feeler_flags &= ~(kFeelerCharging | kFeelerStrikePending);
  if (hits_left <= 0) {
    feeler_flags |= kFeelerDefeated;
    if (bone_slots != nullptr) SelectSlotPart(bone_slots[kRefreshedSlot].part_variant, kRefreshedSlot);
  }
  if (state == kFeelerCharge || state == kFeelerStrike) {
    LowerAttackingCount();
    // WaitTurn holds every feeler back while the timer is above 0, and of the states only Charging
    // runs it down. At 0, the next feeler can start its charge at once.
    g_feelers.attack_timer = 0;
  }
  // Typed down before the camera came for it, its clock must run again:
  // stopped, the reaction would never end and the script would wait for
  // this target for good.
  if (state == kFeelerWaitCamera) feeler_flags &= ~(kFeelerWaiting | kFeelerStartsWaiting);
  // Restarts the reaction even if it is playing, as when the finishing hit falls into an earlier
  // one.
  BlendInto(motion_row->hit, 0.0f, false);
  EnterState(kFeelerHitReaction);
}

void EnFeelerTask::PreCtrl() {
  // The hit comes before the state, so the reaction has its first step in the same frame. Once
  // defeated, a feeler takes no more hits.
  if ((feeler_flags & kFeelerDefeated) == 0 && (ColliObjTask::flags & kColliHitWaits) != 0) {
    TakeHit();
    PlaySe(kHitSound);
  }
  (this->*state_function)();
}

void EnFeelerTask::Ctrl() {
  if (state == kFeelerRemoval) return;
  StepMotion();
}

void EnFeelerTask::PostCtrl() {
  // The clock also stands still in any frame in which either slow-time gate answers 0.
  if ((feeler_flags & kFeelerWaiting) == 0 && TimeSlowGate() != 0 && TimeSlowGate2() != 0) {
    channels[0].time += channels[0].speed / kSpeedScale / MotionFrameUnit;
  }
  // A strike still to land weighs 100, a charge 10, and everything else 1, including a strike
  // whose blow has already landed.
  const float weight = (feeler_flags & kFeelerStrikePending) != 0 ? 100.0f
                       : state == kFeelerCharge                   ? 10.0f
                                                                  : 1.0f;
  AddCameraLookPoint(ModelPosition(), weight, false);
  // PreCtrl has used these by now; left set, one hit would be taken again on every step.
  ColliObjTask::flags &= ~(kColliHitBySide0 | kColliHitBySide1 | kColliHitWaits);
  view_position = CameraViewPoint(position);
  if ((feeler_flags & kFeelerDefeated) == 0) registerCollisionObject(this);
}

EnFeelerTask* CreateEnFeelerTask(std::span<const std::uint8_t> record) {
  return SpawnTask<EnFeelerTask>(record);
}

void SpawnEnFeeler(std::span<const std::uint8_t> record) { CreateEnFeelerTask(record); }

}  // namespace kwal
