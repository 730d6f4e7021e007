/*
 * Runs the bats and their controller, two roles of one class chosen by the placement record. A bat
 * circles, waits for its turn, flies at a point on the screen and hits a side there, or falls once
 * typed down; some kinds first drop in from above. Each frame `PreCtrl` takes the hits, runs the
 * current behaviour and moves the bat, `Ctrl` draws it and `PostCtrl` prepares the next hit test.
 * All share `g_swarm`: the controller runs its countdown down, and a bat that finds it at zero
 * starts and sets it again.
 */
#include "enemy/flock/bat_swarm.h"

#include <algorithm>
#include <cmath>

#include "app/models/model_banks.h"
#include "app/sound/sound_effects.h"
#include "enemy/body_copies.h"
#include "enemy/flock/creature_options.h"
#include "enemy/flock/flock_common.h"
#include "stage/effects/effect_hooks.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/record_services_host.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_script_state.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/time_slow.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kAttackSound = 1645486;
constexpr int kDeathSounds[2] = {1776558, 1711022};
constexpr int kDeathEffect = 5;
constexpr std::int32_t kBatAttackCode = 13;
// The bits of side 0 and side 1 together with `kKilledFlag`, so one mask clears a whole hit.
constexpr std::uint32_t kHitBits = 0x7;
constexpr std::uint32_t kKilledFlag = 0x4;
// View space looks along negative z, so a bat comes closer as its z rises towards this value.
constexpr float kScreenDepth = -1.5f;
constexpr float kDropHeight = 30.0f;

// (flight time, interval) in frames by the difficulty step.
constexpr std::uint8_t kTimings[17][2] = {
    {110, 80}, {110, 80}, {108, 79}, {106, 78}, {104, 77}, {102, 76}, {100, 75}, {98, 74}, {96, 73},
    {94, 72},  {92, 71},  {90, 70},  {88, 69},  {86, 68},  {84, 67},  {82, 66},  {80, 65},
};

// One set for every bat, whichever record placed it. A controller's first step resets it.
BatSwarmState g_swarm;

bool TimeAllows() { return TimeSlowGate() != 0; }

// ±random(0..n).
float Jitter(int n) {
  const int amount = RandomUpTo(n);
  return static_cast<float>(RandomSign() * amount);
}

}  // namespace

BatSwarmState& GetBatSwarmState() { return g_swarm; }

BatAttackTiming BatTiming(int difficulty_step, int sides_in_game, int playing_sides) {
  // Steps outside 0 to 16 use the nearest row. Step 20 reads {80, 65}, which becomes 60 and 55
  // frames when two sides are in the game and the number playing isn't 1.
  const auto& row = kTimings[std::clamp(difficulty_step, 0, 16)];
  BatAttackTiming timing{row[0], row[1]};
  if (sides_in_game == 2 && playing_sides != 1) {
    timing.flight -= 20;
    timing.interval -= 10;
  }
  return timing;
}

EnTmpBatTask::EnTmpBatTask(std::span<const std::uint8_t> record) : ColliObjTask(kBatCollisionRadius) {
  if (!Init(record)) platform::LogError("KZ_ERROR: a bat's placement record is shorter than its head");
  if (IsController()) {
    // The controller is no target: it takes no word, so that no box waits
    // where nothing can be typed down.
    const StagePosition& stage = GetStagePosition();
    remembered_scene_ = stage.event_scene;
    remembered_variant_ = stage.variant;
    AddState(this, &EnTmpBatTask::AllCtrl, 4, "&EnTmpBatTask::AllCtrl", this);
    return;
  }
  AttachWordBox(kBatWordListKind);
  if (word_box_id >= 0) {
    ShowWordBox(word_box_id, true);
    ClearWordBoxFlags(word_box_id, 1);
  }
  // Taken back by `HitTheScreen` or by the first step of `DeathFall`, not by the destructor. The
  // controller has returned before this and is not counted.
  AddLiveTargets(1);
  // A random first frame keeps the bats from beating their wings together.
  model = static_cast<std::int16_t>(kBatFirstModel + RandomUpTo(17));
  ColliObjTask::flags = 0;
  if (sub_type == 2 || sub_type == 3) {
    position.y += kDropHeight;
    position.x += Jitter(4);
    position.z += Jitter(8);
  } else {
    position.x += Jitter(4);
    position.y += Jitter(4);
    position.z += Jitter(4);
  }
  velocity = acceleration = {0.0f, 0.0f, 0.0f};
  // The scattered start point becomes the centre of the circle, so bats placed at one spot get
  // different paths. The two radii are drawn apart, which makes most paths ellipses.
  circle_x = position.x;
  circle_z = position.z;
  radius_x = 4.0f + static_cast<float>(RandomUpTo(3));
  radius_z = 3.0f + static_cast<float>(RandomUpTo(3));
  circle_height = position.y;
  angle = static_cast<std::int32_t>(static_cast<float>((NextRandom() & 7) * 4096) / kGlobalSpeedScale);
  // 896 to 992 units of a 65536-unit turn per frame, so a lap takes about 66 to 73 frames at speed
  // scale 1.
  angle_step = static_cast<std::int32_t>(static_cast<float>((28 + RandomUpTo(3)) * 32) / kGlobalSpeedScale);
  turn_direction = RandomUpTo(1);
  if (sub_type == 2 || sub_type == 3) {
    // While this flag is set `PreCtrl` ignores hits, and the word stays hidden until `DropIn`
    // ends.
    bat_flags |= kBatDroppingIn;
    SetBehaviour(kBatDropIn, 0);
    if (word_box_id >= 0) ShowWordBox(word_box_id, false);
  } else {
    SetBehaviour(kBatCircling, 0);
  }
  (this->*behaviour)();
  // The behaviour has just run its step 0, so a circling bat already has the previous position
  // that `CircleStep` needs in the first frame.
  AddState(this, &EnTmpBatTask::PreCtrl, 1, "&EnTmpBatTask::PreCtrl", this);
  AddState(this, &EnTmpBatTask::Ctrl, 0x10004, "&EnTmpBatTask::Ctrl", this);
  AddState(this, &EnTmpBatTask::PostCtrl, 0x20001, "&EnTmpBatTask::PostCtrl", this);
}

EnTmpBatTask::~EnTmpBatTask() = default;

void EnTmpBatTask::SetBehaviour(BatBehaviour number, std::uint8_t step) {
  // Indexed by the behaviour's number, so the order here must follow `BatBehaviour`. A change made
  // inside a behaviour takes effect in the next frame, one made by the hit test in `PreCtrl` in
  // the same frame.
  static constexpr void (EnTmpBatTask::*kBehaviours[4])() = {&EnTmpBatTask::Circle, &EnTmpBatTask::AttackRun,
                                                             &EnTmpBatTask::DeathFall, &EnTmpBatTask::DropIn};
  behaviour = kBehaviours[number];
  behaviour_number = number;
  behaviour_step = step;
}

void EnTmpBatTask::AllCtrl() {
  const StagePosition& stage = GetStagePosition();
  if (stage.event_scene != remembered_scene_ && stage.variant != remembered_variant_) {
    KillSelf();
    return;
  }
  // Done on the first step: the shared counts start afresh and the first attack waits one second.
  if (!controller_started_) {
    g_swarm.attack_countdown = kFramesPerSecond;
    g_swarm.attackers = 0;
    controller_started_ = true;
  }
  // The countdown stands still while the game state or the time gate forbids it. It stops at zero
  // and stays there until a bat uses it.
  if (GetRecordServicesHost().IsTopStateBelow(1) && TimeAllows() && g_swarm.attack_countdown > 0)
    --g_swarm.attack_countdown;
}

void EnTmpBatTask::PreCtrl() {
  if ((bat_flags & (kBatDead | kBatDroppingIn)) == 0 && (ColliObjTask::flags & kKilledFlag) != 0) {
    const std::uint32_t hit = ColliObjTask::flags;
    for (int index = 0; index < 2; ++index) {
      const int side = ShootingSide(index);
      // The hit flags hold one bit per side, so 0x5 is a kill by side 0. A side number other than
      // 0 or 1 is passed over before it is used as a shift.
      if ((side != 0 && side != 1) || (hit & (1u << side)) == 0) continue;
      // Each side that hit takes one off, so two sides can take two in one frame. The side that
      // brings it to zero is the killer, and the loop ends there.
      if (--hits_left > 0) continue;
      bat_flags |= kBatDead;
      killer_side = static_cast<std::uint8_t>(side);
      SetBehaviour(kBatDeathFall, 0);
      break;
    }
  }
  (this->*behaviour)();
  // The time gate stops only this movement. The behaviours still run, and circling sets the
  // position itself, so it is not held. Velocity changes before position, so an acceleration set
  // by the behaviour acts in this frame.
  if (TimeAllows()) {
    velocity = {velocity.x + acceleration.x, velocity.y + acceleration.y, velocity.z + acceleration.z};
    position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
  }
}

void EnTmpBatTask::Ctrl() {
  KzPushIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(static_cast<Angle16>(angle_y));
  KzRotateX(static_cast<Angle16>(angle_x));
  DrawModelAlpha(model, alpha, kShadowBlendWord);
  KzPopMatrix();
}

void EnTmpBatTask::PostCtrl() {
  // The wing frames repeat from the first to `last_model`; a dead bat keeps the model chosen in
  // `DeathFall`.
  if ((bat_flags & kBatDead) == 0 && ++model > last_model) model = kBatFirstModel;
  if ((bat_flags & kBatNoLook) == 0) {
    AddCameraLookPoint(position, (bat_flags & kBatAttacking) != 0 ? 100.0f : 1.0f, false);
  }
  // Cleared after `PreCtrl` has read them and before the bat is registered again, so one hit isn't
  // counted in two frames.
  ColliObjTask::flags &= ~kHitBits;
  view_position = CameraViewPoint(position);
  registerCollisionObject(this);
}

// ----- Circling -----------------------------------------------------------------

void EnTmpBatTask::CircleStep() {
  angle += turn_direction == 1 ? -angle_step : angle_step;
  position.x = KzSin(static_cast<Angle16>(angle)) * radius_x + circle_x;
  position.z = KzCos(static_cast<Angle16>(angle)) * radius_z + circle_z;
  // The heading comes from the way moved since the last frame, so it fits either direction and any
  // radii. The height is left alone.
  angle_y = VecToYawPitch(position.x - previous_x, 0.0f, position.z - previous_z).yaw;
  previous_x = position.x;
  previous_z = position.z;
}

void EnTmpBatTask::Circle() {
  if (behaviour_step == 0) {
    previous_x = position.x;
    previous_z = position.z;
    angle_y = 0;
    behaviour_step = 1;
    return;
  }
  CircleStep();
  // A free attacker place is taken at once, but the bat doesn't fly yet: it goes on in a circle
  // half as wide until the countdown lets it start.
  if (g_swarm.attackers < kMaxBatAttackers) {
    ++g_swarm.attackers;
    SetBehaviour(kBatAttackRun, 0);
    radius_x *= 0.5f;
    radius_z *= 0.5f;
  }
}

// ----- The attack run ---------------------------------------------------------------

void EnTmpBatTask::AttackRun() {
  const SideGlobals& sides = GetSideGlobals();
  if (behaviour_step == 0) {
    bat_flags |= kBatAttacking;
    CircleStep();
    // The first bat to find the countdown at zero sets it to the interval, so the others keep
    // circling and the attacks start one at a time. This bat goes on to step 1 in the same frame.
    if (g_swarm.attack_countdown > 0) return;
    g_swarm.attack_countdown = static_cast<std::int16_t>(
        BatTiming(CreatureDifficultyStep(), sides.sides_in_game, sides.playing_side_count).interval);
    behaviour_step = 1;
  }
  if (behaviour_step == 1) {
    float sx = static_cast<float>(RandomUpTo(239));
    float sy = static_cast<float>(RandomUpTo(119));
    if ((NextRandom() & 1) != 0) sx = -sx;
    if ((NextRandom() & 1) != 0) sy = -sy;
    const float f = GetCameraFocalLength();
    // Undoes the projection x * f / z: for `sx` = 100 the point projects back to 100. The target
    // lies up to 239 across and 119 up or down from the middle of the screen, at the screen's
    // depth.
    const Vec3 on_screen = {sx * -1.5f / f, sy * -1.5f / f, kScreenDepth};
    // Fixed in the world at the start, so the bat doesn't follow a camera that moves during the
    // flight.
    attack_target = TransformPoint(GetCameraToWorldMatrix(), on_screen);
    flight_time =
        static_cast<float>(
            BatTiming(CreatureDifficultyStep(), sides.sides_in_game, sides.playing_side_count).flight) *
        kGlobalSpeedScale;
    // The straight way divided by the number of frames, such as 110 at step 0 with speed scale 1.
    velocity = {(attack_target.x - position.x) / flight_time, (attack_target.y - position.y) / flight_time,
                (attack_target.z - position.z) / flight_time};
    acceleration = {0.0f, 0.0f, 0.0f};
    angle_y = VecToYawPitch(velocity.x, velocity.y, velocity.z).yaw;
    behaviour_step = 2;
  }
  if (behaviour_step == 2) {
    if (sides.playing_side_count > 0 && (bat_flags & kBatAttackSounded) == 0) {
      PlaySe(kAttackSound);
      bat_flags |= kBatAttackSounded;
    }
    // The flight ends by depth, not by time, so a camera moving towards the bat or away from it
    // makes the flight shorter or longer.
    if (CameraViewPoint(position).z < kScreenDepth) return;
    behaviour_step = 3;
  }
  HitTheScreen();
}

// The bat reaches the screen: it hits the side in front of it and is gone.
void EnTmpBatTask::HitTheScreen() {
  const SideGlobals& sides = GetSideGlobals();
  int side = -1;
  // With one side playing, `play_style` 0 or 1 is itself the side that is hit; with another value
  // nobody is.
  if (sides.sides_in_game == 1 || (sides.sides_in_game == 2 && sides.playing_side_count == 1)) {
    if (sides.play_style == 0 || sides.play_style == 1) side = sides.play_style;
  } else if (sides.sides_in_game == 2) {
    const Vec3 view = CameraViewPoint(position);
    // The same projection as at the start of the flight. A negative result means side 1, otherwise
    // side 0; a depth of zero counts as the middle, which gives side 0.
    const float screen_x = view.z != 0.0f ? view.x * GetCameraFocalLength() / view.z : 0.0f;
    side = screen_x < 0.0f ? 1 : 0;
  }
  if (side >= 0 && DamagePlayer(1, side, kBatAttackCode) != 0) {
    platform::LogDebug("a bat hits side %d", side);
  }
  if (g_swarm.attackers > 0) --g_swarm.attackers;
  bat_flags &= ~kBatAttacking;
  AddLiveTargets(-1);
  KillSelf();
}

// ----- The drop-in ---------------------------------------------------------------------

void EnTmpBatTask::DropIn() {
  if (behaviour_step == 0) {
    bat_flags |= kBatDroppingIn;
    // Drop-ins use the same countdown as attacks but set it to only 5 to 14 frames, so a group
    // falls in quick succession.
    if (g_swarm.attack_countdown > 0) return;
    g_swarm.attack_countdown = static_cast<std::int16_t>(5 + RandomUpTo(9));
    velocity.x = velocity.z = 0.0f;
    if (sub_type == 2 || sub_type == 3)
      velocity.y = -static_cast<float>(35 + RandomUpTo(9)) / kCreatureFrameRate;
    angle_y = VecToYawPitch(velocity.x, velocity.y, velocity.z).yaw;
    timer = kCreatureFrameRate;
    behaviour_step = 1;
    return;
  }
  // Held together with the movement in `PreCtrl`, so a pause in time doesn't shorten the fall.
  if (TimeAllows()) timer -= 1.0f;
  if (timer > 0.0f) return;
  PlaySe(kAttackSound);
  if (word_box_id >= 0) ShowWordBox(word_box_id, true);
  bat_flags &= ~kBatDroppingIn;
  // Straight to its screen point: a dropped-in bat takes no attacker place.
  SetBehaviour(kBatAttackRun, 1);
}

// ----- The death fall --------------------------------------------------------------------

float EnTmpBatTask::GroundHeight() const {
  // Tests a vertical line from 1000 units below the bat to 1000 above; when it meets nothing, the
  // stage's floor height is used.
  const Vec3 above = {position.x, position.y + 1000.0f, position.z};
  const Vec3 below = {position.x, position.y - 1000.0f, position.z};
  if (rayTestObjects(below, above, this) != 0) return GetMeshQueryResult().point.y;
  return GetStagePlayGlobals().floor_height;
}

void EnTmpBatTask::DeathFall() {
  if (behaviour_step == 0) {
    PlaySe(kDeathSounds[RandomUpTo(1)]);
    if (killer_side == 0 || killer_side == 1) ++GetSideRecord(killer_side).hits_this_frame;
    platform::LogDebug("bat typed down by side %d", killer_side);
    AddPlayTime(kFramesPerSecond);
    if ((bat_flags & kBatAttacking) != 0) {
      if (g_swarm.attackers > 0) --g_swarm.attackers;
      bat_flags &= ~kBatAttacking;
    }
    bat_flags |= kBatDead;
    // Setting 0 and settings 1 to 7 choose a dead model; with any other value the bat falls with
    // the wing frame it had.
    const int look = BatDeathSetting();
    if (look == 0) {
      model = kBatDeadModel;
    } else if (look >= 1 && look <= 7) {
      model = kBatDeadModelAlt;
    }
    velocity = acceleration = {0.0f, 0.0f, 0.0f};
    AddLiveTargets(-1);
    // A small toss upwards before gravity takes over.
    velocity.y = 0.5f / kGlobalSpeedScale;
    acceleration.y = -kGravityPerFrame;
    timer = 45.0f;
    // At most 1022 * 5 = 5110 units, about 28 degrees, per frame at speed scale 1, in either
    // direction.
    yaw_spin = static_cast<std::int32_t>(static_cast<float>(RandomUpTo(1022) * (RandomUpTo(4) + 1)) /
                                         kGlobalSpeedScale) *
               RandomSign();
    pitch_spin = static_cast<std::int32_t>(static_cast<float>(RandomUpTo(1022) * (RandomUpTo(4) + 1)) /
                                           kGlobalSpeedScale) *
                 RandomSign();
    Effects().CreateEffectAt(kDeathEffect, position, 1.0f);
    behaviour_step = 1;
    return;
  }
  if (behaviour_step == 1) {
    angle_y += yaw_spin;
    angle_x += pitch_spin;
    timer -= 1.0f;
    // After 45 frames of falling the bat stops drawing the camera's look, even if it hasn't
    // landed.
    if (timer < 0.0f) {
      bat_flags |= kBatNoLook;
      timer = 0.0f;
    }
    const float ground = GroundHeight();
    // Tests where the next move would end, because `PreCtrl` moves the bat after this. Setting
    // speed and acceleration to zero keeps it on the ground, and the timer now counts the 90
    // frames it lies there.
    if (ground >= position.y + velocity.y) {
      position.y = ground;
      velocity.y = acceleration.y = 0.0f;
      timer = 90.0f;
      behaviour_step = 2;
    }
    return;
  }
  // A 120th per frame, so the 90 frames take off 0.75 at speed scale 1; the bat is removed by the
  // timer, not by reaching zero.
  alpha = std::max(0.0f, alpha - 0.008333334f / kGlobalSpeedScale);
  timer -= 1.0f;
  if (timer <= 0.0f) KillSelf();
}

void CreateEnTmpBatTask(std::span<const std::uint8_t> record) {
  // Checked before a task is made, so a record that is too short costs no place in the task heap.
  if (record.size() < kPlacementRecordHeaderSize) {
    platform::LogError("KZ_ERROR: a bat's placement record is shorter than its head; nothing spawned");
    return;
  }
  if (SpawnTask<EnTmpBatTask>(record) == nullptr)
    platform::LogWarning("the task heap is full: a bat was not made");
}

}  // namespace kwal
