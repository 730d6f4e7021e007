// The eleven states of a condor: enter and step functions indexed by the
// state number.
#include <cmath>

#include "app/motion/motion_tables.h"
#include "enemy/enemy_entries.h"
#include "enemy/flock/condor.h"
#include "enemy/flock/condor_tables.h"
#include "enemy/flock/creature_options.h"
#include "enemy/flock/flock_common.h"
#include "stage/effects/effect_hooks.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/random.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/time_slow.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

constexpr std::int32_t kDeathMotion = 845;
constexpr std::int32_t kFlapMotion = 846;
constexpr std::int32_t kTakeOffMotion = 847;
constexpr std::int32_t kRetreatMotion = 848;
constexpr std::int32_t kGlideMotion = 849;
constexpr std::int32_t kDiveMotion = 850;
constexpr std::int32_t kPerchMotion = 851;
constexpr std::int32_t kPerchCallMotion = 852;
constexpr std::int32_t kLandingSound = 855721;
constexpr std::int32_t kClawPullUp = 1365;
constexpr float kDiveStartDistance = 70.0f;
constexpr float kClawDistance = 10.0f;
constexpr float kAimDistance = 30.0f;
constexpr float kAimHeight = 15.0f;

Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Scale(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
float Length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float HorizontalLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }
Vec3 Normalise(const Vec3& v) {
  const float length = Length(v);
  // A zero vector stays zero instead of being divided by its length.
  return length > 0.0f ? Scale(v, 1.0f / length) : Vec3{0.0f, 0.0f, 0.0f};
}
Vec3 HorizontalDirection(const Vec3& v) {
  const float length = HorizontalLength(v);
  // Height is dropped, so headings compare in the ground plane; a point straight above or below
  // gives the zero vector.
  return length > 0.0f ? Vec3{v.x / length, 0.0f, v.z / length} : Vec3{0.0f, 0.0f, 0.0f};
}
// Rotates about Y by a 16-bit angle: 0x4000 turns +z into +x.
Vec3 TurnAboutY(const Vec3& v, std::int32_t angle) {
  const float s = KzSin(static_cast<Angle16>(angle));
  const float c = KzCos(static_cast<Angle16>(angle));
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
// The unit direction of a yaw and a pitch (the pitch is positive downward).
Vec3 DirectionOf(std::int32_t yaw, std::int32_t pitch) {
  const float cp = KzCos(static_cast<Angle16>(pitch));
  return {KzSin(static_cast<Angle16>(yaw)) * cp, -KzSin(static_cast<Angle16>(pitch)),
          KzCos(static_cast<Angle16>(yaw)) * cp};
}
// While this is false the steps return before moving, counting down or calling EndStep, so a held
// bird takes no hits either. The frames counter in PreCtrl still runs.
bool TimeAllows() { return TimeSlowGate() != 0; }

}  // namespace

// The order must follow CondorState, as PreCtrl and MainCtrl index both tables by its numbers. The
// two perch calls share their functions.
const TCondor::Handler TCondor::kEnter[kCondorStateCount] = {
    &TCondor::EnterNothing, &TCondor::EnterPerchCall, &TCondor::EnterPerchCall, &TCondor::EnterPerchWait,
    &TCondor::EnterTakeOff, &TCondor::EnterFlyOut,    &TCondor::EnterCircle,    &TCondor::EnterDive,
    &TCondor::EnterClaw,    &TCondor::EnterFlyOff,    &TCondor::EnterDeath,
};

const TCondor::Handler TCondor::kStep[kCondorStateCount] = {
    &TCondor::StepNothing, &TCondor::StepPerchCall, &TCondor::StepPerchCall, &TCondor::StepPerchWait,
    &TCondor::StepTakeOff, &TCondor::StepFlyOut,    &TCondor::StepCircle,    &TCondor::StepDive,
    &TCondor::StepClaw,    &TCondor::StepFlyOff,    &TCondor::StepDeath,
};

// ----- Motion ------------------------------------------------------------------------

// The motion is over once its clock reaches its last key.
bool TCondor::MotionEnded() const {
  // For a length of 30 a clock of 29 is not yet over, but 29.5 is.
  return static_cast<float>(GetMotionInfo(channels[0].motion).length) < 1.0f + channels[0].time;
}

void TCondor::Advance() {
  if (MotionEnded()) return;
  const auto length = static_cast<float>(GetMotionInfo(channels[0].motion).length);
  // The clock stops at the length, so a speed of 2 cannot run past the last key.
  channels[0].time = std::fmin(channels[0].time + motion_speed, length);
}

void TCondor::AdvanceAndLoop() {
  if (MotionEnded()) {
    // The frame that finds the motion over only rewinds it; stepping resumes in the next one.
    channels[0].time = 0.0f;
    return;
  }
  Advance();
}

void TCondor::StartMotion(std::int32_t motion, float speed) {
  MotionStart(motion, this);
  motion_speed = speed;
}

void TCondor::BlendMotion(std::int32_t motion, std::int32_t blend, float speed) {
  // Blends into the new motion from its start, where StartMotion goes through MotionStart. Both
  // set motion_speed, which Advance adds to the clock.
  ApplyMotion(motion, 0.0f, blend);
  motion_speed = speed;
}

void TCondor::PeriodicCries() {
  // The index shifts the beat so the birds do not cry together: bird 1 cries here at frames 20,
  // 100 and 180.
  if (frames % 80 == index * 20) PlayCry(6);
  if (frames % 120 == index * 40) PlayCry(RandomUpTo(2));
}

// A point 50 to 70 units beside the meeting point, on the side the bird
// turns to, seen from the camera.
void TCondor::FlightPointBeside() {
  const Vec3 from_camera = Sub(target, GetCameraPos());
  const std::int32_t yaw = VecToYawPitch(from_camera.x, from_camera.y, from_camera.z).yaw;
  const float rise = NextRandomFloat() * 20.0f - 10.0f;
  const float distance = NextRandomFloat() * 20.0f + 50.0f;
  // With the target straight along +z from the camera the yaw is 0, and a turn_side of 1 turns the
  // offset to -x; a turn_side of -1 gives +x.
  const Vec3 beside = TurnAboutY({0.0f, 0.0f, -distance}, yaw + turn_side * 0x4000);
  flight_point = Add(Add(target, {0.0f, rise, 0.0f}), beside);
}

void TCondor::LoseBiteOnTheDrillStage() {
  // One typed word on the drill stage costs 3 hit points, which is more than 1, so a bird hit
  // since its dive began can no longer hurt the player.
  if (GetStageNumber() == kCondorDrillStage && hit_points_at_dive - hit_points > 1) bite_allowed = 0;
}

// Every living state's step ends here: a typed word sends the bird to its
// death.
void TCondor::EndStep() {
  // Steps call this last, so death overrides whatever state they have just requested. On the drill
  // stage CheckHit may likewise have replaced it with flying off.
  if (CheckHit()) requested_state = kCondorDeath;
}

// ----- 1, 2, 3: perched ----------------------------------------------------------

void TCondor::EnterPerchCall() {
  // requested_state tells the two calls apart, because current_state still holds the old state
  // during entry. The speed is drawn between 0.7 and 1.3.
  StartMotion(requested_state == kCondorPerchCall ? kPerchMotion : kPerchCallMotion,
              NextRandomFloat() * 0.6f + 0.7f);
  PlayCry(RandomUpTo(2));
  look_weight = 1.0f;
}

void TCondor::StepPerchCall() {
  if (!TimeAllows()) return;
  Advance();
  if (MotionEnded()) requested_state = kCondorPerchWait;
  EndStep();
}

void TCondor::EnterPerchWait() {
  StartMotion(kPerchMotion, 1.0f);
  timer = RandomUpTo(59);
  PlayCry(RandomUpTo(2));
  look_weight = 1.0f;
}

void TCondor::StepPerchWait() {
  if (!TimeAllows()) return;
  // The timer is tested before it is lowered, so a draw of 0 leaves on the first step. Waiting and
  // calling alternate until the group requests take-off.
  if (timer-- <= 0) requested_state = (NextRandom() & 1) != 0 ? kCondorPerchCall : kCondorPerchCall2;
  EndStep();
}

// ----- 4, 5: take-off and the flight out ----------------------------------------

void TCondor::EnterTakeOff() {
  BlendMotion(kTakeOffMotion, 10, 2.0f);
  // Starts the count from which CheckHit works out the time bonus.
  run_counting = 1;
  look_weight = 0.5f;
}

void TCondor::StepTakeOff() {
  if (!TimeAllows()) return;
  PeriodicCries();
  Advance();
  if (MotionEnded()) requested_state = kCondorFlyOut;
  EndStep();
}

void TCondor::EnterFlyOut() {
  // Even and odd birds fly out to opposite sides, and circling keeps the side chosen here.
  turn_side = index % 2 == 0 ? 1 : -1;
  FlightPointBeside();
  const Vec3 way = Sub(flight_point, position);
  angle_y = saved_angles[1] = VecToYawPitch(way.x, way.y, way.z).yaw;
  run_length = 90 + RandomUpTo(39);
  timer = run_length;
  velocity = {0.0f, 0.0f, 0.0f};
  const auto l2 = static_cast<float>(run_length * run_length);
  // Solves way = a * l * l / 2 for a start from rest. For 60 units in 100 frames a is 0.012; as
  // the speed is raised before each move, 100 steps cover 0.012 * 5050 = 60.6 units.
  acceleration = Scale(way, 2.0f / l2);
  BlendMotion(kFlapMotion, 10, 1.0f);
}

void TCondor::StepFlyOut() {
  if (!TimeAllows()) return;
  velocity = Add(velocity, acceleration);
  position = Add(position, velocity);
  AdvanceAndLoop();
  PeriodicCries();
  if (timer-- <= 0) {
    requested_state = kCondorCircle;
    // The circling time before the dive, set here because a bird returning from StepFlyOff gets a
    // different one. Bird 0 waits at least 60 steps and bird 2 at least 180, which spreads the
    // dives.
    run_timer = 60 * (index + 1) + RandomUpTo(59);
  }
  EndStep();
}

// ----- 6: circling ---------------------------------------------------------------

void TCondor::EnterCircle() {
  orbit_radius = NextRandomFloat() * 20.0f + 50.0f;
  // The centre lies one radius ahead toward the target, so the bird is already on the circle and
  // does not jump at the first step.
  orbit_centre = Add(position, Scale(HorizontalDirection(Sub(target, position)), orbit_radius));
  angle_step = static_cast<std::int32_t>(-turn_side * (256 + RandomUpTo(127)) / kGlobalSpeedScale);
  timer = 100 + RandomUpTo(49);
  BlendMotion(kFlapMotion, 15, 1.0f);
  saved_angles[0] = angle_x;
  saved_angles[1] = angle_y;
  saved_angles[2] = angle_z;
  // Next to no weight, so circling birds barely draw the camera.
  look_weight = 0.0001f;
  sub_state = 1;
  bite_allowed = 0;
}

void TCondor::StepCircle() {
  if (!TimeAllows()) return;
  position_before = previous_position;
  const Vec3 out = Sub(position, orbit_centre);
  const std::int32_t around = VecToYawPitch(out.x, out.y, out.z).yaw;
  const float c = KzCos(static_cast<Angle16>(angle_step));
  const float s = KzSin(static_cast<Angle16>(angle_step));
  const Vec3 arm = {c * orbit_radius * -turn_side, 0.0f, s * orbit_radius * -turn_side};
  // The bird's bearing from the centre moves on by the negative of angle_step: at bearing 0 with a
  // step of -256 it comes to 256. Building the point from orbit_radius each time keeps the circle
  // from drifting in or out.
  const Vec3 next = Add(orbit_centre, TurnAboutY(arm, around + turn_side * 0x4000));
  // Must come before the move, since TurnToward measures from position; afterwards the bird would
  // already stand on the point.
  TurnToward(512, next, saved_angles);
  position = {next.x, position.y, next.z};
  angle_x = saved_angles[0];
  angle_y = saved_angles[1];
  // A fixed bank of about 17 degrees, whose sign follows the turning side.
  angle_z = turn_side * -3072;
  if (frames % 150 == index * 50) PlayCry(RandomUpTo(2));
  // Flapping, then gliding for a while, then flapping again.
  if (sub_state == 1 && MotionEnded()) {
    StartMotion(kGlideMotion, 1.0f);
    sub_state = 0;
    timer = 40 + RandomUpTo(19);
  } else if (sub_state == 1) {
    // While sub_state is 1 the flap motion runs to its end; sub_state 0 then glides until the
    // timer is out. No new flap starts once run_timer is used up.
    Advance();
  } else if (sub_state == 0 && run_timer > 0) {
    if (timer-- < 1) {
      StartMotion(kFlapMotion, 1.0f);
      PlayCry(7);
      ++sub_state;
    }
  }
  // It dives once its time is up and it heads toward the camera.
  if (run_timer-- < 1) {
    const Vec3 moved = HorizontalDirection(Sub(position, previous_position));
    const Vec3 to_camera = HorizontalDirection(Sub(GetCameraPos(), position));
    // Both parts of the unit directions must agree within 0.1, roughly 6 to 8 degrees. A bird
    // whose time is up keeps circling until its path points at the camera.
    if (std::fabs(moved.x - to_camera.x) < 0.1f && std::fabs(moved.z - to_camera.z) < 0.1f) {
      requested_state = kCondorDive;
    }
  }
  EndStep();
}

// ----- 7, 8: the dive and the claw -----------------------------------------------

void TCondor::EnterDive() {
  const Vec3 moved = Sub(position, previous_position);
  const YawPitch angles = VecToYawPitch(moved.x, moved.y, moved.z);
  angle_x = angles.pitch;
  angle_y = angles.yaw;
  angle_z = 0;
  // The mark LoseBiteOnTheDrillStage compares against. The bite is allowed anew for each dive,
  // since circling and an earlier claw clear it.
  hit_points_at_dive = hit_points;
  bite_allowed = 1;
  flight_speed = 1.0f / kGlobalSpeedScale;
  BlendMotion(kFlapMotion, 10, 2.0f);
  // Circling may leave 1 here, which would skip the climb at the start of the dive.
  sub_state = 0;
  look_weight = 1.0f;
}

void TCondor::StepDive() {
  if (!TimeAllows()) return;
  const Vec3 camera = GetCameraPos();
  std::int32_t angles[3] = {angle_x, angle_y, angle_z};
  if (sub_state == 0) {
    // A pitch limit of 0 leaves the pitch alone: during the short climb only the yaw turns to the
    // camera.
    TurnToward(0, camera, angles);
    angle_y = angles[1];
    position.y += 0.1f;
    position.x += KzSin(static_cast<Angle16>(angle_y)) * flight_speed;
    position.z += KzCos(static_cast<Angle16>(angle_y)) * flight_speed;
    Advance();
    if (MotionEnded()) {
      const bool both_sides = GetSideGlobals().play_style == kBothSidesPlay;
      // The speed grows with the distance: from 250 units at a factor of 1 it is 2 units a frame,
      // so the full way to the camera would take 125 frames from anywhere.
      flight_speed = HorizontalLength(Sub(camera, position)) / 125.0f *
                     CondorDiveFactor(GetStageNumber(), CreatureDifficultyStep(), both_sides);
      StartMotion(kDiveMotion, motion_speed);
      PlayCry(8);
      PlayCry(RandomUpTo(2));
      sub_state = 1;
    }
  } else {
    LoseBiteOnTheDrillStage();
    Advance();
    const Vec3 toward_bird = HorizontalDirection(Sub(position, camera));
    // It aims at a point 30 units in front of the camera on the bird's own side, at a fixed
    // height, and not at the camera itself.
    const Vec3 aim = {camera.x + toward_bird.x * kAimDistance, kAimHeight,
                      camera.z + toward_bird.z * kAimDistance};
    TurnToward(512, aim, angles);
    angle_x = angles[0];
    angle_y = angles[1];
    const Vec3 heading = DirectionOf(angle_y, angle_x);
    // The drop is doubled while the level speed is not cut by the pitch, so the path is steeper
    // than the nose: at 22.5 degrees down it falls about 0.77 of flight_speed a frame.
    position.y += 2.0f * flight_speed * heading.y;
    position.x += KzSin(static_cast<Angle16>(angle_y)) * flight_speed;
    position.z += KzCos(static_cast<Angle16>(angle_y)) * flight_speed;
    if (Length(Sub(camera, position)) < kDiveStartDistance) requested_state = kCondorClaw;
  }
  EndStep();
}

void TCondor::EnterClaw() {
  angle_step = kClawPullUp;
  look_weight = 1.0f;
  // flight_speed is not set here; the claw goes on with the speed of the dive.
  timer = 12;
  sub_state = 0;
}

void TCondor::StepClaw() {
  if (!TimeAllows()) return;
  const Vec3 camera = GetCameraPos();
  if (sub_state == 0) {
    Advance();
    std::int32_t angles[3] = {angle_x, angle_y, angle_z};
    TurnToward(512, camera, angles);
    angle_x = angles[0];
    angle_y = angles[1];
    position = Add(position, Scale(DirectionOf(angle_y, angle_x), flight_speed));
    // Pitch is positive downward, so this lifts the nose. It lasts 13 steps, for timer 12 down to
    // 0, and outweighs the turn back to the camera, which is at most 512 a step.
    if (timer-- >= 0) angle_x -= kClawPullUp;
    LoseBiteOnTheDrillStage();
    if (Length(Sub(camera, position)) < kClawDistance) {
      // Without a bite, or with no side to choose, nobody is hurt, but the bird still goes into
      // its retreat.
      const int side = bite_allowed != 0 ? ChooseTargetSideNear(CameraViewPoint(position)) : -1;
      if (side >= 0) {
        if (DamagePlayer(1, side, (NextRandom() & 1) == 0 ? 0xE002 : 0x2003) != 0) {
          platform::LogDebug("condor %d claws side %d", index, side);
        }
        PlayCry(RandomUpTo(2));
      }
      sub_state = 2;
      run_timer = run_length = 10;
      // One bite per dive: only EnterDive allows the next.
      bite_allowed = 0;
      // Gives 51 retreat steps, as the test comes before the count goes down.
      timer = 50;
      StartMotion(kRetreatMotion, 1.0f);
    }
  } else if (sub_state == 1) {
    if (--run_timer == 0) sub_state = 2;
  } else {
    Advance();
    // The angles are no longer changed, so it leaves in a straight line at half speed. A sub_state
    // other than 0 also makes UpdateWordBox hide the word and release its target.
    position = Add(position, Scale(DirectionOf(angle_y, angle_x), flight_speed * 0.5f));
    look_flag = 0;
    if (timer-- < 1) {
      position_before = previous_position;
      requested_state = kCondorFlyOff;
    }
  }
  EndStep();
}

// ----- 9: flying off -----------------------------------------------------------------

void TCondor::EnterFlyOff() {
  // Chosen before FlightPointBeside, which uses it, and kept for the circle that follows.
  turn_side = static_cast<std::int8_t>(RandomSign());
  FlightPointBeside();
  run_length = 60 + RandomUpTo(19);
  timer = run_length;
  const Vec3 way = Sub(flight_point, position);
  velocity = Scale(Normalise(way), 2.0f);
  const auto l = static_cast<float>(run_length);
  // Solves way = v * l + a * l * l / 2 for a. With 300 units in 60 frames the start speed of 2
  // covers 120, leaving a = 2 * 180 / 3600 = 0.1. A way shorter than 2 * l gives a braking
  // acceleration.
  acceleration = Scale(Sub(way, Scale(velocity, l)), 2.0f / (l * l));
  BlendMotion(kFlapMotion, 10, 1.0f);
  look_weight = 0.0001f;
}

void TCondor::StepFlyOff() {
  if (!TimeAllows()) return;
  velocity = Add(velocity, acceleration);
  position = Add(position, velocity);
  // The nose follows the velocity, so the bird turns with its curved path.
  const YawPitch angles = VecToYawPitch(velocity.x, velocity.y, velocity.z);
  angle_x = angles.pitch;
  angle_y = angles.yaw;
  angle_z = 0;
  AdvanceAndLoop();
  if (timer-- <= 0) {
    // Back to circling with a fresh wait, so a bird that is not killed goes on to dive again.
    requested_state = kCondorCircle;
    run_timer = run_length = 60 + RandomUpTo(59);
  }
  look_flag = 0;
  EndStep();
}

// ----- 10: death ---------------------------------------------------------------------

void TCondor::EnterDeath() {
  // Thrown away from the camera.
  const Vec3 away = HorizontalDirection(Sub(position, GetCameraPos()));
  velocity = Scale(away, 3.0f / kGlobalSpeedScale);
  if (DeathDisplaySetting() == 0) {
    broken_look = 2;
    SelectSlotPart(2, 1);
    SelectSlotPart(1, 12);
    SelectSlotPart(1, 5);
    SelectSlotPart(1, 8);
  }
  BlendMotion(kDeathMotion, 5, 1.0f);
  angle_x = 0;
  angle_z = 0;
  // Read once where the bird died; the fall uses this height even while the body slides on.
  ground_height = GroundHeightAt(position);
  timer = run_timer = 0;
  // The claw or the circle may leave another value, and 1 would mean already landed: with
  // run_timer at 0 the bird would vanish at once.
  sub_state = 0;
  frames_since_death = 0;
  PlayCry(3);
  look_weight = 0.1f;
}

void TCondor::StepDeath() {
  if (!TimeAllows()) return;
  // No EndStep in this state, so a dead bird takes no more hits. After landing it lies for 61
  // steps and then goes.
  if (sub_state == 1) {
    if (run_timer-- <= 0) KillSelf();
    return;
  }
  position.x += velocity.x;
  position.z += velocity.z;
  // The drop grows by one kGravityPerFrame a step, starting from 0: after four steps the body has
  // fallen 0 + 1 + 2 + 3 = 6 times that value. velocity.y itself stays 0.
  position.y += velocity.y - kGravityPerFrame * static_cast<float>(frames_since_death++);
  // Losing a tenth each step, the slide adds up to at most ten times the first step, 30 /
  // kGlobalSpeedScale units.
  velocity.x *= 0.9f;
  velocity.z *= 0.9f;
  Advance();
  if (position.y < ground_height + 2.0f) {
    const Vec3 splash = {position.x, ground_height + 0.1f, position.z};
    Effects().CreateFcvEffect(8, splash, EffectAngles{angle_x, angle_y, angle_z}, 0.8f, 0);
    Effects().CreateFcvEffect(7, splash, EffectAngles{angle_x, angle_y, angle_z}, 0.8f, 0);
    PlaySeIfInFront(view_position, kLandingSound);
    sub_state = 1;
    // Stops StepMotion in Put, so the body no longer steps its motion on the ground.
    motion_steps = 0;
    run_timer = 60;
  }
}

}  // namespace kwal
