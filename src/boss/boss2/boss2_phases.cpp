// The second boss's phases: the entrance, the approach and its strike, the
// summon, the final form's fall, rise and leap, the defeat and the cameo.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/motion/motion_tables.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "boss/boss2/boss2_fight_state.h"
#include "boss/boss2/boss2_drill_link.h"
#include "boss/boss2/boss2_komono.h"
#include "boss/boss2/boss2_queue_tasks.h"
#include "boss/boss2/boss2_task.h"
#include "engine/direction_angles.h"
#include "engine/frame_scale.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "platform/log.h"
#include "stage/background/bg_state.h"
#include "stage/camera/camera_task.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// These two are compared with CameraDistance: the approach climbs only beyond 60 units and strikes
// at 60 or nearer, while the retreat after a strike lasts until 150, so the next approach begins
// outside strike reach.
constexpr std::int32_t kRoarSound = 2038953;
constexpr std::int32_t kRumbleSound = 2628521;
constexpr std::int32_t kSwingSound = 3611566;
constexpr std::int32_t kRecoverSound = 72878;
constexpr std::int32_t kStaggerSound = 2170025;
constexpr std::int32_t kRiseSound = 2887337;
constexpr std::int32_t kCameoSoundA = 3480489;
constexpr std::int32_t kCameoSoundB = 3677097;
constexpr int kWeaponSlot = 16;
constexpr int kFinalWordSlot = 0;
// The strike frames of the four strike motions: the swing sound, then the blow.
constexpr std::array<int, 4> kSwingFrames = {71, 46, 37, 50};
constexpr std::array<int, 4> kBlowFrames = {85, 53, 44, 60};
constexpr int kDustSlotA = 10;
constexpr int kDustSlotB = 16;
constexpr float kStrikeReach = 60.0f;
constexpr float kBackOffReach = 150.0f;
// How far the giant climbs a frame at a playback speed of 1: it runs the
// shaft's wall toward the camera, and backs off along it after a strike.
constexpr float kClimbPace = 0.3f;
// The background table of the defeated boss's shaft.
constexpr int kDefeatBackground = 15;

// Falls back to 1 when the unit is not positive, because the turn and climb steps divide by it.
float FrameFactor() { return MotionFrameUnit > 0.0f ? MotionFrameUnit : 1.0f; }
// The fallback of 60 keeps Boss2LeapLaunch, which divides by this value twice, from dividing by
// zero.
float Fps() { return FrameRate > 0 ? static_cast<float>(FrameRate) : 60.0f; }
// Gates the countdowns and the climbing: while it is false they stand still, though the rest of
// the phase method still runs.
bool Level0() { return IsTopStateBelow(1); }
bool OnDrillStage() { return GetStageNumber() == kBoss2DrillStage; }

int ListIndex(const char* name) {
  for (int i = 0; i < kWordListNameCount; ++i) {
    if (WordListName(i) == name) return i;
  }
  return -1;
}

// Whether the motion frame (a whole number) equals a frame written for 60 Hz.
bool OnFrame(float time, int frame) { return static_cast<int>(time) == AdjustFrame50Hz(frame); }

}  // namespace

// Fires cues on frames of the entrance motion, then, once the motion has ended, sets up the fight
// and hands over to the approach.
void Boss2Task::PhaseEntrance() {
  behaviour |= kBoss2Entering;
  const float t = Frame();
  const bool sixty = IsStageSixtyHz();
  const int first_dust = sixty ? 23 : 22;
  const int whole = static_cast<int>(t);
  // frame_count keeps the last whole frame handled, so a cue fires once even when several calls
  // fall within the same whole motion frame.
  if (whole != frame_count) {
    frame_count = whole;
    if (whole == first_dust || OnFrame(t, 201)) {
      Dust(kDustSlotA);
      Quake(15);
    }
    if (OnFrame(t, 40) || OnFrame(t, 199) || OnFrame(t, 266)) {
      Dust(kDustSlotB);
      Quake(15);
    }
    if (OnFrame(t, 196) || OnFrame(t, 266)) QueueSound(kRumbleSound, 0);
    if (OnFrame(t, 230)) PlaySe(kRoarSound);
  }
  if (!MotionEnded()) return;
  behaviour &= ~kBoss2Entering;
  // The rank is settled here, before the first approach; PhaseLeap later picks its speed row by
  // it.
  GetBoss2FightState().speed_rank = Boss2StageSpeedRank();
  // Angles are 16-bit with 65536 to the full turn, so 32768 is half a turn.
  angle_y = 32768;
  position = Vec3{0.0f, 50.0f, 0.0f};
  SetPhase(kBoss2Approach);
  StepTrack();
  CameraOffset();
  ClingToWall(false);
  CreateBossLifeMeter();
  platform::LogDebug("boss 2: the entrance ends; the fight begins");
}

// Step 0 runs once per approach; after it every call recolours the active word, turns, climbs and
// tests whether the strike may begin.
void Boss2Task::PhaseApproach() {
  Boss2FightState& fight = GetBoss2FightState();
  const float d = CameraDistance();
  if (phase_step == 0) {
    phase_step = 1;
    behaviour |= kBoss2Attacking;
    StartMotion(GetBoss2Form(form).approach_motion, 0.0f, approach_loop);
    // A column whose front has already moved to 1 or beyond is kept as it stands. A strike marks
    // the queue cleared, so the approach after it builds a new one.
    if (fight.queue_front < 1 || fight.queue_front == kBoss2QueueCleared) StartQueue();
  }
  const int front = fight.queue_front;
  // The boss's own box is the default: it stays chosen when the front has passed the three queue
  // boxes, or when the front queue box does not exist.
  int active = word_box_id;
  if (front >= 0 && front < kBoss2OwnBoxIndex) {
    if (ColliObjTask* box = Boss2QueueBox(front)) active = box->word_box_id;
  }
  SetWordBoxColourMode(active, static_cast<std::uint32_t>(Boss2ApproachColour(d)));

  // Turn toward the camera (forms 0 and 3) or away from it (1 and 2), never
  // side-on, and climb toward it.
  const Vec3 eye = GetCameraPos();
  const bool facing = (form % 5) == 0 || (form % 5) == 3;
  const float sign = facing ? 1.0f : -1.0f;
  const YawPitch heading = VecToYawPitch(sign * (eye.x - position.x), sign * (eye.y - position.y),
                                         sign * (eye.z - position.z));
  // The turn is at most 1024 units a call at a frame factor of 1, about 5.6 degrees, and
  // proportionally less at a higher factor.
  angle_x = TurnBoss2Toward(static_cast<std::uint16_t>(angle_x), static_cast<std::uint16_t>(heading.pitch),
                            static_cast<int>(1024.0f / FrameFactor()));
  if (Level0() && d > kStrikeReach) Climb(eye, channels[0].speed);
  if (Level0() && phase_counter > 0) --phase_counter;
  // All three must hold: the wait has run out, the camera is within reach, and the approach motion
  // has reached its end, so the strike motion does not cut into it.
  if (phase_counter <= 0 && d <= kStrikeReach && MotionEnded()) {
    fight.attacked = 1;
    // The nearer the boss already is, the longer it is held in place: at a distance of 45 this
    // gives 15, at exactly 60 it gives 0. PhaseStrike compares it with the motion frame.
    strike_hold_frame = kStrikeReach - d;
    SetPhase(kBoss2Strike);
  }
}

// Only the direction of the point matters, as the vector to it is normalised. At speed 1 and frame
// factor 1 the step is 0.3 units; speeds under 0.4 count as 0.4, giving at least 0.12. The step is
// not limited to the remaining distance, so callers decide when to stop. A zero distance has no
// direction and moves nothing.
void Boss2Task::Climb(const Vec3& toward, float speed) {
  const Vec3 to{toward.x - position.x, toward.y - position.y, toward.z - position.z};
  const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
  if (length <= 0.0f) return;
  const float step = kClimbPace * std::max(speed, 0.4f) / FrameFactor();
  position.x += to.x / length * step;
  position.y += to.y / length * step;
  position.z += to.z / length * step;
}

// Runs through four steps: start the motion, swing and blow, back off until far enough, then
// refill the guard and return to the approach.
void Boss2Task::PhaseStrike() {
  Boss2FightState& fight = GetBoss2FightState();
  // Form 4 wraps to index 0 and shares the timings of form 0, which keeps the index inside the two
  // four-entry frame tables.
  const int strike = form % 4;
  switch (phase_step) {
    case 0:
      RemoveWordBox();
      StartMotion(GetBoss2Form(form).strike_motion, 0.0f, 1);
      held_position = position;
      // Both flags are once-only latches for step 1, so they must be cleared here or a second
      // strike would have neither swing sound nor damage.
      behaviour &= ~(kBoss2StrikeDealt | kBoss2OnceDone);
      PlaySe(kRoarSound);
      phase_step = 1;
      break;
    case 1: {
      const float t = Frame();
      // Looks two motion steps ahead, so the blow is dealt slightly early: at speed 1 a blow frame
      // of 53 triggers as soon as the motion passes frame 51.
      const float ahead = t + 2.0f * channels[0].speed;
      // Keeps the boss where the strike began until the motion catches up with the hold frame.
      // With a hold of 15 and speed 1, the position is restored while the frame is under 13.
      if (strike_hold_frame > ahead) position = held_position;
      if (t > static_cast<float>(kSwingFrames[static_cast<std::size_t>(strike)]) &&
          (behaviour & kBoss2OnceDone) == 0) {
        PlayPositional(kSwingSound);
        behaviour |= kBoss2OnceDone;
      }
      if ((behaviour & kBoss2StrikeDealt) == 0) {
        // Written on every call until the blow is dealt. With this value Boss2QueueBoxStays is
        // false for each index, so the queue boxes remove themselves.
        fight.queue_front = kBoss2QueueCleared;
        if (ahead > static_cast<float>(kBlowFrames[static_cast<std::size_t>(strike)])) {
          behaviour |= kBoss2StrikeDealt;
          behaviour &= ~kBoss2Attacking;
          platform::LogDebug("boss 2: the strike lands at frame %u", static_cast<unsigned>(GlobalFrameCount));
          DamagePlayers();
        }
      }
      if (!MotionEnded()) break;
      StartMotion(GetBoss2Form(form).recover_motion, 0.0f, 5);
      behaviour &= ~kBoss2Attacking;
      behaviour |= kBoss2BackingOff;
      PlayPositional(kRecoverSound);
      frame_count = 0;
      phase_step = 2;
      break;
    }
    case 2: {
      const float d = CameraDistance();
      // Forms whose strike index is 3 back off without steps or quakes.
      if (strike < 3 && frame_count % ScaleFrames50Hz(20) == 0) {
        QueueSound(kBoss2StepSound, NextRandom() % 5);
        Quake(12);
      }
      if (Level0()) {
        ++frame_count;
        // Back off along the shaft, away from the camera.
        const Vec3 eye = GetCameraPos();
        // This is the camera mirrored through the boss, so Climb toward it moves straight away
        // from the camera. With the boss at height 50 and the camera at 80, the mirrored height is
        // 20.
        const Vec3 away{2.0f * position.x - eye.x, 2.0f * position.y - eye.y, 2.0f * position.z - eye.z};
        Climb(away, 1.0f);
      }
      if (d < kBackOffReach) break;
      behaviour &= ~kBoss2BackingOff;
      phase_step = 3;
      break;
    }
    default:
      // The guard is refilled, so words typed before the strike do not count toward breaking it in
      // the next approach. The counter is written after SetPhase, so zero is what the approach
      // starts with and no wait delays its next strike.
      guard = guard_max = kBoss2GuardMax;
      SetPhase(kBoss2Approach);
      phase_counter = 0;
      break;
  }
}

// Runs once: it clears the motion, publishes the boss as gone, empties the life meter and replaces
// the task's state.
void Boss2Task::PhaseDefeat() {
  SetCurrentCameraModeByte(1);
  PlaySe(kStaggerSound);
  position = velocity = acceleration = Vec3{};
  SetBGCurrentArea(kDefeatBackground);
  // Boss2ColliTask reads this value and ends itself, so the axis collider does not outlive the
  // boss.
  GetBoss2FightState().boss_y = kBoss2Gone;
  GetBossLife().total = 0.0f;
  GetBossLife().visible = 0;
  platform::LogDebug("boss 2: the defeat; it leaves the shaft");
  SetStateByName(this, &KillSelfThunk, "&Boss2Task::PreCtrl");
}

// Winds up with the word hidden, launches and opens the word at frame 67, deals the blow after
// frame 111, then lands. The landing leads to the defeat or back to PhaseFallAndRise, so fall and
// leap alternate until the boss is beaten.
void Boss2Task::PhaseLeap() {
  const Boss2SpeedRow& row = GetBoss2SpeedRow(GetBoss2FightState().speed_rank);
  switch (phase_step) {
    case 0:
      SetCurrentCameraModeByte(4);
      behaviour &= ~(kBoss2StrikeDealt | kBoss2StaggerPending | kBoss2Staggering);
      ShowWordBox(word_box_id, false);
      hit_cooldown = 0;
      StartMotion(kBoss2LeapMotion, 0.0f, 5);
      guard = guard_max = static_cast<float>(row.leap_guard);
      phase_step = 1;
      break;
    case 1: {
      if (Frame() < static_cast<float>(AdjustFrame50Hz(67))) break;
      ShowWordBox(word_box_id, true);
      EnableWordBox(word_box_id, true);
      behaviour &= ~(kBoss2LeapDealt | kBoss2RiseEnded);
      behaviour |= kBoss2Attacking;
      leap_frames = ScaleFrames50Hz(row.leap_frames);
      // The target is 20 units in front of the camera and 10 below it, taken once at launch; later
      // camera movement does not bend the flight.
      const Vec3 ahead = CameraAhead(20.0f);
      const float from[3] = {position.x, position.y, position.z};
      const float to[3] = {ahead.x, ahead.y - 10.0f, ahead.z};
      // Velocity and gravity are per frame, chosen so that the arc meets the target after
      // leap_frames steps.
      const Boss2Launch launch = Boss2LeapLaunch(from, to, leap_frames, Fps());
      velocity = Vec3{launch.velocity[0], launch.velocity[1], launch.velocity[2]};
      acceleration = Vec3{0.0f, -launch.gravity, 0.0f};
      // This latch serves twice in the leap: for the second swing sound after frame 101, and,
      // cleared again on touchdown, for the landing thump.
      behaviour &= ~kBoss2OnceDone;
      behaviour |= kBoss2Leaping;
      PlayPositional(kSwingSound);
      PlaySe(kRoarSound);
      platform::LogDebug("boss 2: the leap, %d frames, opens its word at frame %u", leap_frames,
                         static_cast<unsigned>(GlobalFrameCount));
      phase_step = 2;
      break;
    }
    case 2: {
      const float t = Frame();
      if (t < static_cast<float>(AdjustFrame50Hz(75))) {
        Dust(kDustSlotB);
        if ((static_cast<int>(t) & 1) == 0) QueueSound(kBoss2StepSound, 0);
      }
      // The view looks down -z, so this holds while the boss is more than 20 units in front of the
      // camera. Once it is nearer, leap_point keeps the last weapon position.
      if (CameraViewPoint(position).z < -20.0f) leap_point = SlotPosition(kWeaponSlot);
      if (t > static_cast<float>(AdjustFrame50Hz(101)) && (behaviour & kBoss2OnceDone) == 0) {
        PlayPositional(kSwingSound);
        behaviour |= kBoss2OnceDone;
      }
      // Typing time ends here: the word goes before the players are hurt, and the latch keeps the
      // damage to one blow per leap.
      if (t > static_cast<float>(AdjustFrame50Hz(111)) && (behaviour & kBoss2LeapDealt) == 0) {
        RemoveWordBox();
        behaviour |= kBoss2StrikeDealt | kBoss2LeapDealt;
        behaviour &= ~kBoss2Attacking;
        platform::LogDebug("boss 2: the leap lands on the players");
        DamagePlayers();
      }
      if (Level0() && leap_frames > 0) --leap_frames;
      if (leap_frames > 0) break;
      landing_timer = ScaleFrames50Hz(15);
      behaviour &= ~(kBoss2Attacking | kBoss2FinalLanding);
      behaviour |= kBoss2BackingOff;
      if ((behaviour & kBoss2RiseEnded) == 0) PlayPositional(kRecoverSound);
      behaviour &= ~kBoss2OnceDone;
      phase_step = 3;
      break;
    }
    default: {
      if (MotionEnded()) behaviour |= kBoss2HoldClocks;
      // The timer starts at 15 frames, so the thump comes once fewer than 5 are left, and the
      // latch limits it to one.
      if (landing_timer < ScaleFrames50Hz(5) && (behaviour & kBoss2OnceDone) == 0) {
        behaviour |= kBoss2OnceDone;
        QueueSound(kBoss2StepSound, 0);
        QueueSound(kRumbleSound, 5);
        // Defeat is acted on only at this point, so a boss beaten in mid-air still finishes its
        // flight. The new phase runs at once, and the return keeps the landing code below from
        // replacing it with PhaseFallAndRise.
        if ((behaviour & kBoss2Defeated) != 0) {
          SetPhase(kBoss2Defeat);
          (this->*phase_function)();
          return;
        }
      }
      if (Level0() && landing_timer > 0) --landing_timer;
      if (landing_timer > 0) break;
      velocity = acceleration = Vec3{};
      // The vector from the boss to the origin, so it lands facing the world's centre.
      const YawPitch toward = VecToYawPitch(-position.x, -position.y, -position.z);
      angle_y = toward.yaw;
      angle_z = toward.pitch;
      behaviour &= ~(kBoss2HoldClocks | kBoss2BackingOff | kBoss2Leaping);
      SetPhase(kBoss2FallAndRise);
      // Set after SetPhase, as the wait for a repeated fall; step 2 of PhaseFallAndRise counts it
      // down.
      phase_counter = ScaleFrames50Hz(240);
      break;
    }
  }
}

// The first fall, flagged by the summon of the last form, goes through step 1; every later one
// goes through step 2. Both meet in the default step, which prepares the final word and starts the
// leap.
void Boss2Task::PhaseFallAndRise() {
  switch (phase_step) {
    case 0:
      if ((behaviour & kBoss2FirstFall) != 0) {
        timer = ScaleFrames50Hz(210);
        StartMotion(kBoss2FallMotion, 0.0f, 10);
        hit_cooldown = 0;
        behaviour &= ~(kBoss2StaggerPending | kBoss2Staggering);
        behaviour |= kBoss2FinalLanding;
        phase_step = 1;
      } else {
        timer = 0;
        StartMotion(kBoss2FallMotion, 0.0f, 1);
        phase_step = 2;
      }
      break;
    case 1:
      angle_x = 0;
      // With the timer running from 210, this happens at 180 and at 90. Zero is not seen here,
      // because reaching it moves on to the last step in the same call.
      if (timer % ScaleFrames50Hz(90) == 0) {
        PlaySe(kRiseSound);
        HeadEffect(3.0f);
      }
      if (Level0() && timer > 0) --timer;
      if (timer > 0) break;
      behaviour &= ~kBoss2OnceDone;
      timer = ScaleFrames50Hz(6);
      phase_step = 3;
      break;
    case 2:
      if (Level0() && timer > 0) {
        --timer;
        if (timer == 0) Dust(kDustSlotB);
      }
      // Counting down from 240, the quakes come at 240, 230 and so on to 190, six in all; the
      // remaining 180 frames are quiet.
      if (phase_counter > ScaleFrames50Hz(180) && phase_counter % ScaleFrames50Hz(10) == 0) Quake(40);
      if (Level0() && phase_counter > 0) --phase_counter;
      if (phase_counter > 0) break;
      phase_step = 3;
      break;
    default: {
      if (!MotionEnded()) break;
      behaviour &= ~kBoss2FirstFall;
      behaviour |= kBoss2RiseEnded;
      RemoveWordBox();
      // The list for the current difficulty has to be loaded before the new box is attached, and
      // the old box is removed first so that a new one can take its place.
      LoadWordListFile(kFinalWordSlot, ListIndex(Boss2FinalWordFile(GetUserData().difficulty)));
      if (AttachWordBox(0) >= 0) {
        // Clearing 0xF00 first replaces those bits as a group; 0x300 is then set in them. A failed
        // attach leaves the flags untouched.
        ClearWordBoxFlags(word_box_id, 0xF00);
        SetWordBoxFlags(word_box_id, 0x200300);
      }
      // Hidden and disabled until PhaseLeap opens it at frame 67.
      ShowWordBox(word_box_id, false);
      EnableWordBox(word_box_id, false);
      platform::LogDebug("boss 2: the final word \"%s\" waits for the leap", Boss2WordKeys(*this));
      SetPhase(kBoss2Leap);
      break;
    }
  }
}

// Starts the motion, releases the wave, shakes the shaft for 120 frames, waits until no counted
// minion is left, then winds down for 90 frames and picks the next phase.
void Boss2Task::PhaseSummon() {
  Boss2FightState& fight = GetBoss2FightState();
  switch (phase_step) {
    case 0:
      behaviour |= kBoss2Summoning | kBoss2Staggering;
      StartMotion(kBoss2SummonMotion, 0.0f, 10);
      timer = ScaleFrames50Hz(120);
      CreateBoss2Komono(kBoss2DebrisDropSpawner, Vec3{static_cast<float>(1 + NextRandom() % 2), 0.0f, 0.0f});
      phase_step = 1;
      break;
    case 1: {
      if (Frame() < 2.0f) break;
      PlaySe(kRoarSound);
      // The counts are zeroed before the spawner is created, so leftovers from an earlier wave
      // cannot hold up the wait in step 4.
      fight.carriers_alive = 0;
      fight.minions_alive = 0;
      fight.summon = false;
      const Boss2Wave wave = Boss2SummonWave(OnDrillStage(), Boss2DrillRunning(), Boss2DrillWaveTotal());
      CreateBoss2Komono(kBoss2MinionSpawner, Vec3{static_cast<float>(wave.count),
                                                  static_cast<float>(wave.carriers),
                                                  static_cast<float>(wave.interval)});
      CreateBoss2Komono(kBoss2DebrisSpawner, Vec3{15.0f, 0.0f, 0.0f});
      platform::LogDebug("boss 2: the summon of %d minions, %d with words", wave.count, wave.carriers);
      phase_step = 2;
      break;
    }
    case 2:
      // From 120 down, this fires at each multiple of 10 until 10, twelve times.
      if (timer % ScaleFrames50Hz(10) == 0) {
        Quake(40);
        QueueSound(kRumbleSound, NextRandom() % 5);
      }
      if (OnDrillStage() && Boss2DrillRunning()) Boss2DrillSummonNotice(timer > 30);
      if (Level0() && timer > 0) --timer;
      if (timer > 0) break;
      if (OnDrillStage() && Boss2DrillRunning()) Boss2DrillSummonNotice(false);
      behaviour |= kBoss2NoLookPoint;
      phase_step = 3;
      break;
    case 3:
      behaviour |= kBoss2SummonLight | kBoss2SummonLightCamera;
      fight.summon = true;
      frame_count = 0;
      phase_step = 4;
      break;
    case 4:
      if (Level0()) ++frame_count;
      if (frame_count % ScaleFrames50Hz(20) == 0) Quake(6);
      // The count is first tested here, after the 120 frames of step 2. Tested right after the
      // spawner was made, it could still be the zero written in step 1 and end the wave at once.
      if (fight.minions_alive > 0) break;
      SetNormalWordMode();
      behaviour &= ~(kBoss2SummonLightCamera | kBoss2NoLookPoint);
      timer = ScaleFrames50Hz(90);
      phase_step = 5;
      break;
    default:
      if (timer % ScaleFrames50Hz(20) == 0) QueueSound(kRumbleSound, NextRandom() % 5);
      if (Level0() && timer > 0) --timer;
      if (timer > 0) break;
      behaviour &= ~(kBoss2SummonLight | kBoss2Summoning | kBoss2Staggering);
      fight.summon = false;
      // The drill stage summons again without end, form 4 goes on to its first fall, and other
      // forms get a full guard back before approaching, since the guard was broken to bring on the
      // summon.
      if (OnDrillStage()) {
        SetPhase(kBoss2Summon);
      } else if (form % 5 == 4) {
        behaviour |= kBoss2FirstFall;
        SetPhase(kBoss2FallAndRise);
      } else {
        guard = guard_max = kBoss2GuardMax;
        approach_loop = 10;
        SetPhase(kBoss2Approach);
      }
      break;
  }
}

// Plays a fixed series of cues keyed to the motion's whole frames and then ends the task, without
// touching the fight state.
void Boss2Task::PhaseCameo() {
  behaviour |= kBoss2Entering;
  const float t = Frame();
  const int whole = static_cast<int>(t);
  const bool sixty = IsStageSixtyHz();
  if (whole != frame_count) {
    frame_count = whole;
    if (whole == 90) platform::LogDebug("boss 2: the cameo stamps: dust and quakes");
    if (whole >= 90 && whole <= 140) {
      Dust(kDustSlotB);
      if ((whole & 1) == 0) {
        QueueSound(kBoss2StepSound, 0);
        Quake(8);
      }
    }
    if (whole == 130) PlaySe(kRoarSound);
    if (whole == 169) {
      PlaySe(kCameoSoundA);
      platform::LogDebug("boss 2: the cameo roars");
    }
    const int every = sixty ? 5 : 4;
    // At sixty hertz the quakes fall on 170, 175, 180 and 185; otherwise on 172, 176, 180, 184 and
    // 188.
    if (whole >= 170 && whole <= 188 && whole % every == 0) Quake(18);
    if (whole == 306) {
      PlaySe(kCameoSoundB);
      platform::LogDebug("boss 2: the cameo roars again");
    }
    if (whole >= 307 && whole <= 325 && whole % every == 0) Quake(10);
    if (whole == 340) {
      PlaySe(kRiseSound);
      HeadEffect(3.0f);
      platform::LogDebug("boss 2: the cameo's head effect");
    }
  }
  if (!MotionEnded()) return;
  behaviour |= kBoss2Entering | kBoss2HoldClocks;
  RewindMotionClock(*this, 0);
  behaviour &= ~kBoss2Entering;
  // Replacing the state leaves the ending to the task's next run, so the rest of this call still
  // has a valid object.
  SetStateByName(this, &KillSelfThunk, "&Boss2Task::PreCtrl");
  platform::LogDebug("boss 2: the cameo ends; it leaves");
}

Vec3 Boss2Task::CameraAhead(float distance) const {
  const Matrix4& to_world = GetCameraToWorldMatrix();
  const Vec3 eye = GetCameraPos();
  // The view looks down -z.
  return {eye.x - to_world.m[2][0] * distance, eye.y - to_world.m[2][1] * distance,
          eye.z - to_world.m[2][2] * distance};
}

}  // namespace kwal
