/*
 * Runs the second boss as a task with three states. PreCtrl settles the word box, turns hits into
 * damage and then runs either the stagger or the current phase function; Ctrl draws and publishes
 * life, height and flags to the shared fight state; PostCtrl advances the motion clocks, the
 * camera track and the delayed sounds. The rule functions decide what a word does, and the methods
 * here apply the answer. Phases change through SetPhase, while the behaviour bits carry conditions
 * such as a pending stagger or a leap from one state to the next.
 */
#include "boss/boss2/boss2_task.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/shadows/shadow_manager.h"
#include "app/sound/sound_effects.h"
#include "boss/boss2/boss2_fight_state.h"
#include "boss/boss2/boss2_komono.h"
#include "boss/boss2/boss2_queue_tasks.h"
#include "boss/positioned_sound.h"
#include "engine/direction_angles.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/play_kind.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/pad/pad_vibration.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_placement.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

// Does not own the boss: the constructor sets it and the destructor clears it.
Boss2Task* g_current_boss2 = nullptr;

constexpr int kQueueWordSlot = 1;
constexpr int kQueueWordKind = 1;
// Covers the boss flag as well, so StartQueue must clear with this mask first and set kBossBoxFlag
// afterwards.
constexpr std::uint32_t kBoxKindFlags = 0xF00;
constexpr std::uint32_t kBossBoxFlag = 0x200;
constexpr int kHeadSlot = 4;
constexpr int kReferenceSlot = 17;
constexpr std::int32_t kHeadEffect = 34;

// Sound keys.
constexpr std::int32_t kHurtSound = 4265;
constexpr std::int32_t kHitSound = 1907881;
constexpr std::int32_t kHitVoiceA = 3873710;
constexpr std::int32_t kHitVoiceB = 3808174;
constexpr std::int32_t kStaggerSound = 2170025;
constexpr std::int32_t kFormChangeSound = 2887342;

// The own box waits below the screen until the queue in front of it moves
// up: the approach keeps the word-box placement from pulling it into view.
constexpr float kOwnBoxStartY = 602.0f;

bool Level0() { return IsTopStateBelow(1); }

// Gives -1 when no list has the name.
int ListIndex(const char* name) {
  for (int i = 0; i < kWordListNameCount; ++i) {
    if (WordListName(i) == name) return i;
  }
  return -1;
}

// Filled by phase constant, so the order of the assignments does not matter. The eight entries
// match the range 0 to 7 that SetPhase clamps to.
struct PhaseTable {
  std::array<Boss2Task::PhaseFunction, 8> entries{};
  PhaseTable() {
    entries[kBoss2Entrance] = &Boss2Task::PhaseEntrance;
    entries[kBoss2Strike] = &Boss2Task::PhaseStrike;
    entries[kBoss2Defeat] = &Boss2Task::PhaseDefeat;
    entries[kBoss2Approach] = &Boss2Task::PhaseApproach;
    entries[kBoss2Leap] = &Boss2Task::PhaseLeap;
    entries[kBoss2FallAndRise] = &Boss2Task::PhaseFallAndRise;
    entries[kBoss2Summon] = &Boss2Task::PhaseSummon;
    entries[kBoss2Cameo] = &Boss2Task::PhaseCameo;
  }
};
const PhaseTable kPhases;

}  // namespace

Boss2Task* GetCurrentBoss2() { return g_current_boss2; }

// The order matters: the fight state is reset before anything is written to it, the model is set
// up before MarkWeakBone needs its bones, and the first phase function runs before the states are
// registered. A short record is only logged, and construction goes on.
Boss2Task::Boss2Task(std::span<const std::uint8_t> record) : ColliObjTask(this, 10.0f) {
  ResetBoss2FightState();
  Boss2FightState& fight = GetBoss2FightState();
  if (!Init(record)) platform::LogError("KZ_ERROR: the boss's placement record is shorter than its head");
  model_set_index = static_cast<std::int16_t>(sub_type);
  g_current_boss2 = this;
  UnlockStageAchievements();

  // The record's angle carries the spawn variant here, so it is saved before being zeroed as a
  // real heading. Variant 2 is the cameo, and variant 1 sets up the model with full root motion.
  const int variant = angle_y;
  channels[0].motion = variant == 2 ? kBoss2CameoMotion : kBoss2EntranceMotion;
  if (variant == 1) MotObjTask::flags |= kMotRootMotionXYZ;
  SetupModel(1.0f);
  // The boss moves itself: the motions' root travel would carry it off its
  // course along the shaft.
  MotObjTask::flags &= ~(kMotRootMotionXZ | kMotRootMotionXYZ);

  // The destructor takes both counts back; alive_counted_ tells it whether the active enemy is
  // still counted.
  AddLiveTargets(1);
  AddActiveEnemies(1);
  alive_counted_ = true;
  GetBossLife().visible = 1;
  life = life_max = Boss2LifeMax(GetUserData().difficulty);
  fight.life = life;
  guard = guard_max = kBoss2GuardMax;
  approach_loop = 1;
  fight.speed_rank = Boss2StageSpeedRank();
  velocity = acceleration = Vec3{};
  MarkWeakBone();

  angle_y = 0;
  // The drill stage goes straight to the summon, whatever the variant.
  if (GetStageNumber() == kBoss2DrillStage) {
    SetPhase(kBoss2Summon);
  } else if (variant == 2) {
    channels[0].motion = kBoss2CameoMotion;
    SetPhase(kBoss2Cameo);
  } else {
    SetPhase(kBoss2Entrance);
  }
  (this->*phase_function)();

  AddState(this, &Boss2Task::PreCtrl, 0x1, "&Boss2Task::PreCtrl", this);
  AddState(this, &Boss2Task::Ctrl, 0x10004, "&Boss2Task::Ctrl", this);
  AddState(this, &Boss2Task::PostCtrl, 0x20001, "&Boss2Task::PostCtrl", this);
  shadows_.Create(*this, kBoss2ShadowKinds);
  RegisterShadowPutter(this);
  // The cameo publishes no height and gets no collision helper.
  if (phase != kBoss2Cameo) {
    fight.boss_y = position.y;
    CreateBoss2Colli();
  }
  fight.attacked = 0;
  fight.queue_front = 0;
  KeepOnScreenSwitch = 0;
  platform::LogDebug("boss 2: spawned in phase %d, life %.0f, speed rank %d", phase, life, fight.speed_rank);
}

Boss2Task::~Boss2Task() {
  StopPadVibrationAll();
  GetStagePlayGlobals().damage_enabled = 0;
  Boss2FightState& fight = GetBoss2FightState();
  fight.boss_y = kBoss2Gone;
  // A cleared queue makes the remaining queue boxes end.
  fight.queue_front = kBoss2QueueCleared;
  // If another boss has registered since, its pointer must survive this one's end.
  if (g_current_boss2 == this) g_current_boss2 = nullptr;
  AddLiveTargets(-1);
  if (alive_counted_) AddActiveEnemies(-1);
  shadows_.Remove();
  UnregisterShadowPutter(this);
  SwitchOffBoss2Lights();
  RemoveWordBox();
  Unregister();
}

// Swaps the phase function and restarts its steps, but does not run it. PreCtrl does that, except
// where a caller invokes it directly, as the constructor and the defeat do.
void Boss2Task::SetPhase(int next) {
  const int n = std::clamp(next, 0, 7);
  platform::LogDebug("boss 2: phase %d -> %d (form %d, life %.0f, guard %.0f)", phase, n, form, life, guard);
  phase = n;
  phase_function = kPhases.entries[static_cast<std::size_t>(n)];
  phase_step = 0;
}

// ----- The states -----------------------------------------------------------

void Boss2Task::PreCtrl() {
  Boss2FightState& fight = GetBoss2FightState();
  switch (phase) {
    case kBoss2Strike:
      if ((behaviour & kBoss2Defeated) == 0) {
        EnableWordBox(word_box_id, true);
        ShowWordBox(word_box_id, true);
      }
      break;
    case kBoss2Approach:
    case kBoss2FallAndRise:
      KeepOnScreenSwitch = phase == kBoss2Approach ? 1 : 0;
      // The queue moves only in the approach, with no stagger pending and none of the 0x18900 bits
      // set. PlaceOwnBox reads this right after, so it must be set first.
      fight.queue_advance =
          (behaviour & 0x18900) == 0 && (behaviour & kBoss2StaggerPending) == 0 && phase == kBoss2Approach;
      PlaceOwnBox();
      break;
    // The leap leaves the box as the phase before it or the phase function set it.
    case kBoss2Leap:
      break;
    case kBoss2Summon:
      ShowWordBox(word_box_id, false);
      EnableWordBox(word_box_id, false);
      break;
    default:
      EnableWordBox(word_box_id, false);
      break;
  }
  ShakePads();
  if ((behaviour & kBoss2Entering) == 0) CameraOffset();
  // Hits come before the dispatch below, so a word that breaks the guard starts the stagger in the
  // same frame.
  HandleHits();
  // The reaction plays on channel 1 and is over once that channel stops.
  if ((behaviour & kBoss2HitReaction) != 0 && channel1_active == 0) behaviour &= ~kBoss2HitReaction;
  if ((behaviour & kBoss2StaggerPending) != 0) {
    Stagger();
  } else if (phase_function != nullptr) {
    (this->*phase_function)();
  }
  // The defeat takes no part in the footsteps or the velocity step.
  if (phase_function == &Boss2Task::PhaseDefeat) return;
  Footsteps();
  if (Level0()) {
    // Velocity changes before position, in units per frame: from rest with an acceleration of -1,
    // the body drops 1 and then 2, so 3 after two frames.
    velocity.x += acceleration.x;
    velocity.y += acceleration.y;
    velocity.z += acceleration.z;
    position.x += velocity.x;
    position.y += velocity.y;
    position.z += velocity.z;
  }
}

void Boss2Task::Ctrl() {
  Boss2FightState& fight = GetBoss2FightState();
  fight.life = life;
  if ((behaviour & kBoss2Entering) == 0) {
    DrawShaft();
    BossLife& meter = GetBossLife();
    meter.total = life_max > 0.0f ? life / life_max : 0.0f;
    meter.parts[0] = guard_max > 0.0f ? guard / guard_max : 0.0f;
    bool on_screen = false;
    // The bit set here is what HandleHits later passes to the word rule, so the boss counts as off
    // screen while it is leaving or falling, whatever the camera sees.
    if (life > 0.0f && (behaviour & (0x900 | kBoss2StaggerPending | kBoss2RiseEnded)) == 0 &&
        phase != kBoss2FallAndRise) {
      const Vec3 view = CameraViewPoint(position);
      // Points in front of the camera have a negative z; the small margin also keeps the division
      // away from zero.
      if (view.z < -0.01f) {
        const float focal = GetCameraFocalLength();
        const float sx = focal * view.x / -view.z;
        const float sy = focal * view.y / -view.z;
        // Half of a 640 by 480 screen, tested for the body's position alone. With a focal length
        // of 500, a point at x 100 and z -200 lands at 250, which is inside.
        on_screen = std::fabs(sx) <= 320.0f && std::fabs(sy) <= 240.0f;
      }
    }
    behaviour = on_screen ? (behaviour | kBoss2OnScreen) : (behaviour & ~kBoss2OnScreen);
  }
  DriveLights();
  StepMotion();
  if (phase == kBoss2Summon && phase_step > 2) {
    Matrix4 m = kIdentityMatrix;
    const Vec3 eye = GetCameraPos();
    m.m[3][0] = eye.x;
    m.m[3][1] = eye.y;
    m.m[3][2] = eye.z;
    DrawModelAt(52, m);
  }
  // Once the height is marked as gone, it is not published again.
  if (fight.boss_y != kBoss2Gone) fight.boss_y = position.y;
  fight.boss_flags = behaviour;
}

void Boss2Task::PostCtrl() {
  // Holding the clocks freezes both motion channels, while the look point, the track and the
  // collision below still update.
  if ((behaviour & kBoss2HoldClocks) == 0) {
    PlaybackSpeeds();
    AdvanceMotionClock(*this, 0);
    AdvanceMotionClock(*this, 1);
  }
  // The later tests win: a leap looks at its own point, a stagger or retreat at the body, and
  // otherwise the camera follows the weak bone.
  Vec3 look = SlotPosition(GetBoss2Form(form).weak_slot);
  if ((behaviour & (kBoss2StaggerPending | kBoss2BackingOff)) != 0) look = position;
  if ((behaviour & kBoss2Leaping) != 0) look = leap_point;
  if ((behaviour & kBoss2Entering) == 0) {
    if ((behaviour & kBoss2NoLookPoint) == 0) AddCameraLookPoint(look, 1.0f, true);
    StepTrack();
  }
  // Footsteps uses the depth of this point to size the quake.
  reference_point_ = CameraViewPoint(SlotPosition(kReferenceSlot));
  const Vec3 head = SlotPosition(kHeadSlot);
  view_aim_point = CameraViewPoint(head);
  view_position = CameraViewPoint(Vec3{head.x, head.y + 8.0f, head.z});
  registerCollisionObject(this);
  if (Level0()) {
    for (const std::int32_t key : sounds_.Tick()) {
      if (key == kBoss2StepSound) {
        PlayPositional(kBoss2StepSoundPositional);
      } else {
        PlaySe(key);
      }
    }
  }
}

void Boss2Task::PutShadow() {
  const std::int32_t kind = GetPlayKind();
  // The shadow is drawn in play kinds 0 and 7 only.
  if (kind != 0 && kind != 7) return;
  shadows_.Put(*this);
}

void Boss2Task::PlaybackSpeeds() {
  const std::int32_t motion = channels[0].motion;
  const Boss2SpeedRow& row = GetBoss2SpeedRow(GetBoss2FightState().speed_rank);
  float speed = channels[0].speed;
  if (motion >= 743 && motion <= 746) {
    // The motion number indexes the row directly, so motion 745 takes entry 2.
    speed = row.strike_speed[motion - 743];
  } else if (motion == kBoss2LeapMotion && (behaviour & kBoss2Leaping) != 0) {
    // Spreads 49 frames of motion over the rank's flight time: 98 leap frames would give a speed
    // of 0.5.
    speed = 49.0f / static_cast<float>(row.leap_frames);
  } else if (motion >= 763 && motion <= 766) {
    static constexpr float kAttacked[] = {0.85f, 0.41f, 0.45f, 0.66f};
    static constexpr float kCalm[] = {0.79f, 0.45f, 0.46f, 0.8f};
    speed = GetBoss2FightState().attacked != 0 ? kAttacked[motion - 763] : kCalm[motion - 763];
  }
  // Both channels share one speed, so a hit reaction on channel 1 keeps pace with the body.
  channels[0].speed = channels[1].speed = speed;
}

// ----- Hits and the stagger ---------------------------------------------------

void Boss2Task::HandleHits() {
  behaviour &= ~kBoss2HitThisFrame;
  if (hit_cooldown > 0) --hit_cooldown;
  std::uint32_t& flags = ColliObjTask::flags;
  // The hits are taken and cleared before the test below, so words that land during a stagger or
  // the cooldown are lost rather than saved up.
  const HitSides hits = TakeHitSides(flags, GetActiveSides());
  ClearHitBits(flags);
  if ((behaviour & (kBoss2Staggering | kBoss2Defeated)) != 0 || hit_cooldown != 0 || hits.count == 0) return;
  // Each side gets its own credit and blood, but the word rule runs once after the loop: two sides
  // hitting in one frame count as a single word against the guard.
  for (int i = 0; i < hits.count; ++i) {
    ++GetSideRecord(hits.sides[static_cast<std::size_t>(i)]).hits_this_frame;
    const Vec3 at = SlotPosition(GetBoss2Form(form).weak_slot);
    CreateBloodFall(at, CameraViewPoint(position).z < -50.0f ? 2 : 1);
    behaviour |= kBoss2HitReaction | kBoss2HitThisFrame;
  }
  Boss2GuardState state{life, life_max, guard, form};
  const Boss2WordResult result =
      ApplyBoss2Word(state, phase, (behaviour & kBoss2OnScreen) != 0, (behaviour & kBoss2BackingOff) != 0,
                     (behaviour & kBoss2StaggerPending) != 0);
  life = state.life;
  guard = state.guard;
  if (result.queue_cleared) GetBoss2FightState().queue_front = kBoss2QueueCleared;
  if (result.guard_broken) GetBoss2FightState().attacked = 0;
  platform::LogDebug("boss 2: a word in phase %d: guard %.0f, life %.0f%s", phase, guard, life,
                     result.guard_broken ? " (the guard breaks)" : "");
  MotionChangeBlend(1, 50, this, 4, GetBoss2Form(form).hit_motion);
  PlaySe(kHitSound);
  PlayPositional(kHitVoiceA);
  PlayPositional(kHitVoiceB);
  if (result.defeated) {
    EnableWordBox(word_box_id, false);
    ShowWordBox(word_box_id, false);
    behaviour &= ~kBoss2StaggerPending;
    behaviour |= kBoss2Staggering | kBoss2Defeated;
    // The minions and shots still about hurt nobody once the giant falls.
    GetStagePlayGlobals().damage_enabled = 0;
    platform::LogDebug("boss 2: defeated in form %d", form);
    // A kill at this step of the leap does not switch phase; it sets the bits and lets the leap
    // carry on.
    if (phase == kBoss2Leap && phase_step == 2) {
      behaviour |= kBoss2LeapDealt | kBoss2RiseEnded;
    } else {
      SetPhase(kBoss2Defeat);
      (this->*phase_function)();
    }
    // Leaves here so that a defeat takes precedence over a stagger.
    return;
  }
  if (result.stagger) {
    GetBoss2FightState().speed_rank = 0;
    // Ten seconds' worth of frames.
    AddPlayTime(10 * FrameRate);
    // The pending bit makes PreCtrl run Stagger in place of the phase function until the last step
    // clears it.
    behaviour |= kBoss2LeapDealt | kBoss2StaggerPending;
    stagger_step = 0;
    platform::LogDebug("boss 2: the guard of form %d breaks; it staggers", form);
  }
}

// Runs in three steps: the knock back, the form change with its hold, and the move to the next
// form. The phase function stands still meanwhile.
void Boss2Task::Stagger() {
  const Boss2FormRow& row = GetBoss2Form(form);
  switch (stagger_step) {
    case 0:
      StartMotion(row.knock_back_motion, 0.0f, 1);
      PlaySe(kStaggerSound);
      behaviour &= ~kBoss2OnceDone;
      velocity = acceleration = Vec3{};
      stagger_step = 1;
      break;
    case 1:
      // The frame test stays true once passed, so the once bit limits the effect to a single go.
      // Each step clears the bit for the next.
      if (PastFrame(15.0f) && (behaviour & kBoss2OnceDone) == 0) {
        HeadEffect(1.0f);
        behaviour |= kBoss2OnceDone;
      }
      if (!MotionEnded()) break;
      stagger_hold = ScaleFrames50Hz(90);
      StartMotion(row.form_change_motion, 0.0f, 1);
      behaviour &= ~kBoss2OnceDone;
      // From here HandleHits ignores words; during the knock back they still reach the rule, with
      // the pending flag set.
      behaviour |= kBoss2Staggering;
      stagger_step = 2;
      break;
    default: {
      if (PastFrame(15.0f) && (behaviour & kBoss2OnceDone) == 0) {
        PlayPositional(kFormChangeSound);
        HeadEffect(3.0f);
        behaviour |= kBoss2OnceDone;
      }
      // The hold counts down only at the lowest game state level, so it waits while another state
      // lies on top.
      if (Level0() && stagger_hold > 0) --stagger_hold;
      if (stagger_hold > 0) break;
      // Takes the old form and returns the new one. The form must be stored before MarkWeakBone,
      // which shrinks the previous bone and enlarges the new one.
      const Boss2AfterStagger after = Boss2StaggerEnd(form);
      form = after.form;
      MarkWeakBone();
      if (after.summoning) behaviour |= kBoss2Summoning;
      SetPhase(after.phase);
      behaviour &= ~(kBoss2StaggerPending | kBoss2Staggering);
      // Gives the boss a short time in which new hits are dropped, right after the bits that
      // blocked them are cleared.
      hit_cooldown = ScaleFrames50Hz(60);
      approach_loop = 1;
      if (after.guard_refilled) guard = guard_max = kBoss2GuardMax;
      break;
    }
  }
}

// ----- The word queue -----------------------------------------------------------

void Boss2Task::StartQueue() {
  Boss2FightState& fight = GetBoss2FightState();
  // The list has to be loaded before its words are counted for the group below.
  LoadWordListFile(kQueueWordSlot, ListIndex("boss_02_01"));
  RemoveWordBox();
  const std::optional<int> base =
      Boss2WordGroupBase(GetWordListCount(kQueueWordSlot), static_cast<std::uint32_t>(NextRandom()));
  if (!base) {
    // Without a group of four the queue cannot run: the boss's own box
    // takes any word, so that its guard can still be broken.
    platform::LogWarning("boss 2: the queue list holds no group of four words; the queue is skipped");
    AttachWordBox(kQueueWordKind);
    // Puts the front on the boss's own box at once, so it can be typed without any queue boxes
    // before it.
    fight.queue_front = kBoss2OwnBoxIndex;
  } else {
    // The boss takes the last word of the group: with base 8 the queue boxes get 8, 9 and 10, and
    // its own box gets 11.
    SetWordPickIndex(*base + 3);
    AttachWordBox(kQueueWordKind);
    fight.queue_front = 0;
  }
  ClearWordBoxFlags(word_box_id, kBoxKindFlags);
  SetWordBoxFlags(word_box_id, kBossBoxFlag);
  RaiseBoss2WordPopups(word_box_id);
  fight.own_box_y = kOwnBoxStartY;
  PlaceWordBox(word_box_id, 320.0f, kOwnBoxStartY, 0.0f);
  if (base) {
    for (int i = 0; i < 3; ++i) {
      SetWordPickIndex(*base + i);
      CreateBoss2Wordbox(i);
    }
    platform::LogDebug("boss 2: a queue of words %d to %d starts; its own box shows \"%s\" at frame %u",
                       *base, *base + 3, Boss2WordKeys(*this), static_cast<unsigned>(GlobalFrameCount));
  }
  // Drops the fixed index the last pick left behind, so that it does not stay set after the queue
  // is built.
  SetWordPickIndex(-1);
}

void Boss2Task::PlaceOwnBox() {
  Boss2FightState& fight = GetBoss2FightState();
  const int front = fight.queue_front;
  const bool own = front == kBoss2OwnBoxIndex;
  // The own box accepts typing only once the three words before it are done.
  EnableWordBox(word_box_id, own);
  // Front 0 and a cleared queue leave the height alone. From 602, the slide to 517 at front 1
  // takes nine frames, the last one cut short at the target.
  if (front >= 1 && front <= 3 && fight.queue_advance) {
    fight.own_box_y = Boss2SlideToward(fight.own_box_y, Boss2OwnBoxTarget(front));
  }
  ShowWordBox(word_box_id, fight.queue_advance);
  PlaceWordBox(word_box_id, 320.0f, fight.own_box_y, 0.0f);
}

// ----- Damage, effects, sounds ------------------------------------------------------

void Boss2Task::DamagePlayers() {
  const int damage = Boss2StrikeDamage(form);
  const int style = GetSideGlobals().play_style;
  bool hurt = false;
  for (int side = 0; side < kPlaySideCount; ++side) {
    // Skips a side that is not playing.
    if (style != kBothSidesPlay && style != side) continue;
    if (DamagePlayer(2, side, damage) != 0) {
      hurt = true;
      platform::LogDebug("boss 2: the strike hurts side %d", side);
    }
  }
  // The sound and the rank reset come once per strike, even when both sides are hurt, and not at
  // all when nobody is.
  if (hurt) {
    PlaySe(kHurtSound);
    ResetBoss2SpeedRank();
  }
}

void Boss2Task::ShakePads() {
  const int level = GetStagePlayGlobals().quake_level;
  if (level <= 0) {
    StopPadVibrationAll();
    return;
  }
  // A quake level of 5 shakes the pads at 0.5 in the entrance and the cameo, and at 0.1 elsewhere.
  const float scale = (phase == kBoss2Entrance || phase == kBoss2Cameo) ? 0.1f : 0.02f;
  StartPadVibrationAll(static_cast<float>(level) * scale);
}

void Boss2Task::Footsteps() {
  const std::optional<Boss2Footstep> step =
      footsteps_.Step(channels[0].motion, static_cast<int>(channels[0].time));
  if (!step) return;
  Dust(step->slot);
  // The random delay of up to four frames keeps the steps from sounding mechanical in time with
  // the motion.
  QueueSound(step->key, NextRandom() % 5);
  if (step->key == kBoss2StepSound) Quake(Boss2StepQuake(std::fabs(reference_point_.z)));
}

void Boss2Task::Dust(int slot) { CreateBoss2Komono(kBoss2DustFlash, SlotPosition(slot)); }

// Replaces the current level rather than adding to it; ShakePads reads it on a later frame.
void Boss2Task::Quake(int level) { GetStagePlayGlobals().quake_level = level; }

// A full queue drops the sound without a report, as the result of Add is not looked at.
void Boss2Task::QueueSound(std::int32_t key, int delay) { sounds_.Add(key, delay); }

void Boss2Task::PlayPositional(std::int32_t key) { PlaySeAt(key, position); }

void Boss2Task::HeadEffect(float scale) {
  CreateFcvEffect(kHeadEffect, SlotPosition(kHeadSlot), EffectAngles{0, angle_y, 0}, scale, 0);
}

// ----- Motion helpers ----------------------------------------------------------------

void Boss2Task::OnMotionStep() { ClingToWall(true); }

// Does nothing without bones, so a boss whose model is not set up keeps its motion.
void Boss2Task::StartMotion(std::int32_t motion, float start, std::int32_t blend) {
  if (!bone_slots) return;
  ApplyMotion(motion, start, blend);
}

// Turns true about two steps early, so the next motion can start before the clock passes the end:
// with length 60 and speed 1 it holds once the time is above 58.
bool Boss2Task::MotionEnded() const {
  const MotionChannel& c = channels[0];
  return static_cast<float>(GetMotionInfo(c.motion).length) < c.time + 2.0f * c.speed;
}

bool Boss2Task::PastFrame(float frame) const { return channels[0].time > frame; }

// Reads the bone's world translation from the last matrix row. Without a model, or with a slot out
// of range, the body's own position stands in, so callers get a usable point.
Vec3 Boss2Task::SlotPosition(int slot) const {
  if (!bone_slots || slot < 0 || slot >= kMotBoneSlotCount || actor == nullptr) return position;
  const Matrix4& m = bone_slots[slot].world_matrix;
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

float Boss2Task::CameraDistance() const {
  const Vec3 eye = GetCameraPos();
  const float dx = eye.x - position.x;
  const float dy = eye.y - position.y;
  const float dz = eye.z - position.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// ----- Spawning ----------------------------------------------------------------------

void CreateBoss2Task(std::span<const std::uint8_t> record) {
  // Without a current task there is nothing to spawn under, so the request is dropped.
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<Boss2Task>(record);
}

}  // namespace kwal
