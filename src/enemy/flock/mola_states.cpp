/*
 * Drives a flock member through its behaviour states, from scripted walks to flocking, a leap at
 * the camera, the fall back and death. A state's constructor changes the member at once (target,
 * velocity, motion or out_of_flock), and its Step then moves it, returning 0 to go on and 1 once
 * it has asked for another state or removed the member. States hand over through the member's own
 * position, velocity, phase and target. The gait row at the current phase gives stride and sway.
 * Flocking is the hub: the walk to the centre, the wander, the drop and a refused attack all lead
 * back to it.
 */
#include "enemy/flock/mola_states.h"

#include <cmath>

#include "app/sound/sound_effects.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/flock/animal_flock.h"
#include "enemy/flock/creature_options.h"
#include "enemy/flock/flock_common.h"
#include "enemy/flock/mola.h"
#include "enemy/flock/mola_tables.h"
#include "stage/effects/effect_hooks.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/geometry.h"
#include "engine/random.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/collision/collision_mesh.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/time_slow.h"
#include "typing/play_sides.h"

namespace kwal {
namespace {

// The three ranges nest. A neighbour nearer than 5 separates, one from 5 to below 7 aligns, and
// one from 7 to below 8 counts for cohesion only.
constexpr float kNeighbourRange = 8.0f;
constexpr float kSeparationRange = 5.0f;
constexpr float kAlignmentRange = 7.0f;
// A quarter turn in 16-bit angles, so neighbours behind the member are ignored.
constexpr std::int32_t kNeighbourCone = 0x4000;
// About 2.8 degrees: 512 of the 65536 units in a full turn.
constexpr std::int32_t kHomeTurnTolerance = 0x200;
// Nearly standing still: a member turning back toward home swings round almost on the spot.
constexpr float kHomingStep = 0.002f;
constexpr float kWallClearance = 2.6f;
constexpr float kSideReach = 2.0f;
constexpr int kMoveTurnStep = 500;
constexpr int kFlockSoundPeriod = 60;
constexpr int kChirpSound = 2756265;
constexpr int kSqueakSound = 2690729;
constexpr int kLeapSound = 7081;
constexpr int kDeathSound = 138153;
constexpr int kBiteFrame = 11;
constexpr int kBiteEndFrame = 29;
constexpr int kLeapFrames = 13;
constexpr int kDeathRemoveFrame = 40;
constexpr int kDeathCycleFrames = 45;
constexpr std::int32_t kBiteAttackCode = 16;
// The part of the expected step that a member must make to stay in the flock.
constexpr float kProgressShare = 0.5f;

Vec4 Add(const Vec4& a, const Vec4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
// The difference of two positions has w 1 - 1 = 0, which makes it a direction whose four-component
// length is the plain distance.
Vec4 Sub(const Vec4& a, const Vec4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
Vec4 Scale(const Vec4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
float Dot(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
float Length(const Vec4& v) { return std::sqrt(Dot(v, v)); }
Vec4 Normalise(const Vec4& v) {
  Vec4 out;
  Vec4Normalize(&out, v);
  return out;
}
// The cross product a x b of the first three components.
Vec4 Cross(const Vec4& a, const Vec4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}
Vec4 Point(const Vec3& p) { return {p.x, p.y, p.z, 1.0f}; }
Vec3 Xyz(const Vec4& v) { return {v.x, v.y, v.z}; }

// The angle between two vectors over all four components, 0 to 0x8000.
std::int32_t AngleBetween(const Vec4& a, const Vec4& b) {
  // A zero vector has no direction and would divide by zero. It answers 0, so it passes as lying
  // straight ahead in the cone test and as already facing home.
  const float lengths = Length(a) * Length(b);
  if (lengths == 0.0f) return 0;
  return static_cast<std::int32_t>(KzAcos(Dot(a, b) / lengths));
}

// Dropping y keeps climbing or diving out of the walking direction. The length is not restored, so
// a steep velocity gives a short heading.
Vec4 Heading(const Vec4& velocity) { return {velocity.x, 0.0f, velocity.z, 0.0f}; }
// With down at -1, a heading of +z gives a side of +x. The result has unit length, which the side
// reach and the sway rely on.
Vec4 SideOf(const Vec4& heading, float down) { return Normalise(Cross(heading, {0.0f, down, 0.0f, 0.0f})); }

// Rotates a vector about Y by a 16-bit angle: 0x4000 turns +z into +x.
Vec4 TurnAboutY(const Vec4& v, std::int32_t angle) {
  const float s = KzSin(static_cast<Angle16>(angle));
  const float c = KzCos(static_cast<Angle16>(angle));
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c, v.w};
}

float FloorHeight() { return GetStagePlayGlobals().floor_height; }
// A state that asks this skips its whole step while the gate is 0, timers included. Stop, Move and
// Boids do not ask.
bool TimeAllows() { return TimeSlowGate() != 0; }

// The phase restarts at 0 and any excess is dropped, so it stays below the cycle length for the
// gait lookup.
void WrapPhase(CMola& member, float cycle) {
  if (member.phase() >= cycle) member.set_phase(0.0f);
}

// The stage below the member: a segment from 4 above to 4 below.
bool GroundBelow(const Vec4& at, float* height) {
  // On a miss the height is left untouched, so callers fall back to the floor height.
  Vec3 hit;
  if (rayTestStage({at.x, at.y + 4.0f, at.z}, {at.x, at.y - 4.0f, at.z}, &hit) == 0) return false;
  *height = hit.y;
  return true;
}

// The hit result is fetched without naming a ray, so it is read straight after its own test. The
// normal is written on a hit only, with w 0 so that adding it to a point keeps w.
bool StageHit(const Vec3& from, const Vec3& to, Vec3* point, Vec4* normal) {
  if (rayTestStage(from, to, point) == 0) return false;
  const MeshHitResult& result = GetMeshHitResult();
  *normal = Normalise({result.normal[0], result.normal[1], result.normal[2], 0.0f});
  return true;
}

// Sets the yaw only. FaceMovement also sets the pitch, for the states that fly along a curve.
void FaceHeading(CMola& member) { member.angle_y = MolaYawOf(member.flock_velocity); }

void FaceMovement(CMola& member, const Vec4& movement) {
  const YawPitch angles = VecToYawPitch(movement.x, movement.y, movement.z);
  member.angle_x = angles.pitch;
  member.angle_y = angles.yaw;
}

// Walls: the step just made, then the line between the two side points. A
// step into a wall is put back in front of it; any contact steers the member
// a little toward home.
void PushOffWalls(CMola& member, const Vec4& side) {
  // Needs the previous position to still hold the place before this step, and a side of unit
  // length: the two points then lie 2 units to either side.
  const Vec4 left = Add(member.flock_position, Scale(side, kSideReach));
  const Vec4 right = Sub(member.flock_position, Scale(side, kSideReach));
  Vec3 point;
  Vec4 normal;
  bool hit = false;
  if (StageHit(Xyz(member.flock_previous_position), Xyz(member.flock_position), &point, &normal)) {
    const float w = member.flock_position.w;
    // The member ends up 2.6 out from the hit point along the normal, whatever the length of its
    // step.
    member.flock_position = Add(Point(point), Scale(normal, kWallClearance));
    member.flock_position.w = w;
    hit = true;
  } else {
    // The line is tried in both directions, so a wall that answers a ray from one side only is
    // still found. The second test runs only if the first misses, so point and normal belong to
    // the hit.
    hit =
        StageHit(Xyz(left), Xyz(right), &point, &normal) || StageHit(Xyz(right), Xyz(left), &point, &normal);
  }
  if (!hit) return;
  // Home is taken from the point of contact, not from the member.
  const Vec4 home = Sub(member.flock->GetHome(), Point(point));
  // One contact blends in 5 percent of the home direction, so the member turns gradually over
  // repeated contacts. The new velocity has unit length.
  member.flock_velocity =
      Normalise(Add(Scale(Normalise(home), 0.05f), Scale(Normalise(member.flock_velocity), 0.95f)));
}

// The flock's chirps, one every 61 frames.
void StepSound(int* timer) {
  if ((*timer)++ != kFlockSoundPeriod) return;
  PlaySe(NextRandomFloat() > 0.5f ? kChirpSound : kSqueakSound);
  *timer = 0;
}

// The walk toward a point of GoToTarget and GoCenter.
void WalkToward(CMola& member) {
  // Keeps the member 1 above the ground found below it, or 1 above the floor height when the ray
  // finds none.
  float ground = 0.0f;
  member.flock_position.y =
      GroundBelow(member.flock_position, &ground) ? ground + 1.0f : FloorHeight() + 1.0f;
  // The phase moves first, so that the length computed here and the direction chosen inside
  // MolaMovingStep come from the same gait row.
  AdvanceMolaPhase(member, 1.0f);
  MolaMovingStep(member, member.speed_factor * MolaGaitAt(member.phase()).step * CMola::DifficultySpeed());
  FaceHeading(member);
  // The aim is renewed from the new position and takes effect on the next step, which corrects the
  // drift from the sway.
  member.flock_velocity = Normalise(Sub(member.target, member.flock_position));
}

// ----- The command states ----------------------------------------------------

class CMolaStateStop : public IAnimalState {
 public:
  // For this command the argument is a camera path id and the point's x a position on that path.
  // The side is fixed on entry, so the member sways along one line.
  CMolaStateStop(CMola& member, const FlockCommand& command)
      : IAnimalState(member),
        path_(command.argument),
        path_position_(command.point.x),
        side_(SideOf(Heading(member.flock_velocity), -1.0f)) {
    member.out_of_flock = 1;
  }
  int Step() override {
    if (CameraReachedMark()) {
      member_.NextCommand();
      return 1;
    }
    const MolaGaitRow& row = MolaGaitAt(member_.phase());
    // No forward part is added: the member shifts sideways with its gait while it waits for the
    // camera.
    member_.flock_position = Add(member_.flock_position, Scale(side_, row.sway * row.step));
    member_.set_phase(member_.phase() + 1.0f);
    WrapPhase(member_, kMolaCycleFrames);
    return 0;
  }

 private:
  // The current camera runs on the path and has just come to the mark: at
  // most one frame's advance past it.
  bool CameraReachedMark() const {
    // The window is one frame wide. With the mark at 100 and an advance of 0.5 a frame, a path
    // time of 100.3 counts and 100.8 does not. A camera already beyond the window on entry does
    // not release the member.
    const CameraTask* camera = GetCameraTask();
    if (camera == nullptr) return false;
    const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
    if (slot.path_id != path_) return false;
    const float past = slot.path_time - path_position_;
    return past >= -0.01f && past <= slot.speed / kGlobalSpeedScale;
  }
  std::int32_t path_;
  float path_position_;
  Vec4 side_;
};

class CMolaStateMove : public IAnimalState {
 public:
  CMolaStateMove(CMola& member, const FlockCommand& command)
      : IAnimalState(member), frames_(command.argument) {
    member.out_of_flock = 1;
  }
  int Step() override {
    // The counter is compared before it grows: with an argument of 3 the member acts on three
    // steps and changes command on the fourth. Steps spent turning count too.
    if (counter_++ == frames_) {
      member_.NextCommand();
      return 1;
    }
    // The heading lies in the velocity's x and z, as the turns and the probes
    // below take it.
    const Vec4 heading = Heading(member_.flock_velocity);
    const Vec4 side = SideOf(heading, -1.0f);
    // While turning, the member stays where it is and does not probe for walls.
    if (turn_mode_ != 0) {
      member_.flock_velocity =
          TurnAboutY(member_.flock_velocity, turn_mode_ == 1 ? -kMoveTurnStep : kMoveTurnStep);
      // The turn ends once the remainder is below 0, so it can pass the normal by up to one step.
      // A remainder of 1000 goes to 500, 0 and -500: three turns, 1500 units.
      remaining_turn_ -= kMoveTurnStep;
      if (remaining_turn_ < 0) turn_mode_ = 0;
    } else {
      const MolaGaitRow& row = MolaGaitAt(member_.phase());
      // Normalising leaves only the direction to the forward and sway mix. The distance covered is
      // the row's step.
      const Vec4 direction = Normalise(Add(Scale(heading, row.forward), Scale(side, row.sway)));
      member_.flock_position = Add(member_.flock_position, Scale(direction, row.step));
      LookAhead(side);
    }
    float ground = 0.0f;
    member_.flock_position.y = GroundBelow(member_.flock_position, &ground) ? ground : FloorHeight() + 3.5f;
    FaceHeading(member_);
    member_.set_phase(member_.phase() + 1.0f);
    WrapPhase(member_, kMolaCycleFrames);
    return 0;
  }

 private:
  // A wall ahead or beside: the member turns until it faces along the wall's
  // normal, to the side the normal lies on.
  void LookAhead(const Vec4& side) {
    // The probe reaches 2.6 ahead, the distance at which a hit places the member, so it stops
    // before touching the wall.
    const Vec4 ahead =
        Add(member_.flock_position, Scale(Normalise(Heading(member_.flock_velocity)), kWallClearance));
    Vec3 point;
    Vec4 normal;
    bool hit = StageHit(Xyz(member_.flock_position), Xyz(ahead), &point, &normal);
    if (hit) {
      const float w = member_.flock_position.w;
      member_.flock_position = Add(Point(point), Scale(normal, kWallClearance));
      member_.flock_position.w = w;
    } else {
      const Vec4 left = Add(member_.flock_position, Scale(side, kSideReach));
      const Vec4 right = Sub(member_.flock_position, Scale(side, kSideReach));
      hit = StageHit(Xyz(left), Xyz(right), &point, &normal) ||
            StageHit(Xyz(right), Xyz(left), &point, &normal);
    }
    if (!hit) return;
    const Vec4 heading = Heading(member_.flock_velocity);
    // A positive y means the normal lies on the side that a positive turn leads to: heading +z
    // with normal +x gives 1, mode 2, and +z turns toward +x. A head-on wall gives 0 and takes
    // mode 1.
    turn_mode_ = Cross(heading, normal).y > 0.0f ? 2 : 1;
    // Both vectors are flattened because the turn is about Y only. A head-on wall gives 0x8000,
    // which takes 66 turns of 500.
    remaining_turn_ = AngleBetween(heading, Heading(normal));
  }
  int frames_;
  int counter_ = 0;
  int turn_mode_ = 0;
  std::int32_t remaining_turn_ = 0;
};

class CMolaStateGoToTarget : public IAnimalState {
 public:
  CMolaStateGoToTarget(CMola& member, const FlockCommand& command) : IAnimalState(member) {
    member.target = Point(command.point);
    // The first heading runs from home to the target rather than from the member. WalkToward aims
    // from the member's own position after the first step.
    member.flock_velocity =
        Scale(Normalise(Sub(member.target, member.flock->GetHome())), Length(member.flock_velocity));
    member.out_of_flock = 1;
  }
  int Step() override {
    if (!TimeAllows()) return 0;
    // The distance includes height, and WalkToward holds the member 1 above the ground, so a
    // target must lie near that height to be reached.
    if (Length(Sub(member_.target, member_.flock_position)) > 1.2f) {
      WalkToward(member_);
      return 0;
    }
    member_.NextCommand();
    return 1;
  }
};

class CMolaStateCurve : public IAnimalState {
 public:
  // The curve starts along the current heading and ends pointing from the command's point toward
  // home, so the member arrives already facing the flock.
  CMolaStateCurve(CMola& member, const FlockCommand& command)
      : IAnimalState(member),
        p0_(member.flock_position),
        p1_{command.point.x, command.point.y, command.point.z, 0.0f},
        t0_(Normalise(member.flock_velocity)),
        t1_(Normalise(Sub(member.flock->GetHome(), p1_))) {
    member.set_phase(0.0f);
    member.out_of_flock = 1;
  }
  int Step() override {
    if (!TimeAllows()) return 0;
    // Evaluated before t grows, so the first step gives the starting point. At 0.02 a step the
    // flight lasts about 50 steps.
    Vec4Hermite(p0_, p1_, t0_, t1_, t_, &member_.flock_position);
    t_ += 0.02f;
    AdvanceMolaPhase(member_, 1.0f);
    if (t_ >= 1.0f) {
      // A curve ends the command script: it leads to GoCenter and not to the next command.
      member_.SetState(kMolaGoCenter);
      return 1;
    }
    member_.flock_velocity = Sub(member_.flock_position, member_.flock_previous_position);
    FaceMovement(member_, member_.flock_velocity);
    return 0;
  }

 private:
  // The order of declaration matters: t1_ is computed from p1_ and must be initialised after it.
  Vec4 p0_, p1_, t0_, t1_;
  float t_ = 0.0f;
};

// ----- The states the members enter by themselves ----------------------------

class CMolaStateGoCenter : public IAnimalState {
 public:
  // Home is read once, on entry. Later movement of home does not change the target.
  explicit CMolaStateGoCenter(CMola& member) : IAnimalState(member) {
    const Vec4 home = member.flock->GetHome();
    member.target = {home.x, home.y, home.z, 1.0f};
    member.flock_velocity =
        Scale(Normalise(Sub(member.target, member.flock_position)), Length(member.flock_velocity));
    member.out_of_flock = 1;
  }
  int Step() override {
    if (!TimeAllows()) return 0;
    // The reach grows with the stride, so a long step cannot carry the member back and forth over
    // the target.
    const float reach = MolaGaitAt(member_.phase()).step + 2.0f;
    if (Length(Sub(member_.target, member_.flock_position)) > reach) {
      WalkToward(member_);
      return 0;
    }
    member_.SetState(kMolaBoids);
    return 1;
  }
};

class CMolaStateGoSomewhere : public IAnimalState {
 public:
  explicit CMolaStateGoSomewhere(CMola& member) : IAnimalState(member) {
    member.out_of_flock = 1;
    // Nudges each component by up to 0.1 either way, which breaks the heading that got the member
    // stuck.
    member.flock_velocity.x += NextRandomFloat() * 0.2f - 0.1f;
    member.flock_velocity.y += NextRandomFloat() * 0.2f - 0.1f;
    member.flock_velocity.z += NextRandomFloat() * 0.2f - 0.1f;
    // The factor, 1 to 1.5, speeds up both the phase and the stride, so the legs keep pace with
    // the ground covered.
    multiplier_ = NextRandomFloat() * 0.5f + 1.0f;
    countdown_ = 10 + static_cast<int>(NextRandomFloat() * 10.0f);
    sound_timer_ = static_cast<int>(NextRandomFloat() * 60.0f);
  }
  int Step() override {
    if (!TimeAllows()) return 0;
    AdvanceMolaPhase(member_, multiplier_);
    const float length =
        multiplier_ * member_.speed_factor * MolaGaitAt(member_.phase()).step * CMola::DifficultySpeed();
    const Vec4 side = MolaMovingStep(member_, length);
    FaceHeading(member_);
    PushOffWalls(member_, side);
    // Tested after the movement and before the decrement, so a countdown of 10 gives 11 moving
    // steps.
    if (countdown_ == 0) {
      member_.SetState(kMolaBoids);
      return 1;
    }
    --countdown_;
    StepSound(&sound_timer_);
    return 0;
  }

 private:
  float multiplier_ = 1.0f;
  int countdown_ = 0;
  int sound_timer_ = 0;
};

class CMolaStatePreAttack : public IAnimalState {
 public:
  explicit CMolaStatePreAttack(CMola& member) : IAnimalState(member) {
    const Vec4 area = member.flock->GetAttackArea();
    // The area's w is its half width, not a homogeneous coordinate. With w 10 a random value of
    // 0.75 puts the target 5 beyond the centre on that axis.
    const float half = area.w;
    const float x = area.x + NextRandomFloat() * 2.0f * half - half;
    const float y = area.y + NextRandomFloat() * 2.0f * half - half;
    const float z = area.z + NextRandomFloat() * 2.0f * half - half;
    member.target = {x, y, z, 1.0f};
    member.flock_velocity =
        Scale(Normalise(Sub(member.target, member.flock_position)), Length(member.flock_velocity));
    member.out_of_flock = 1;
  }
  int Step() override {
    if (!TimeAllows()) return 0;
    const float dx = member_.target.x - member_.flock_position.x;
    const float dz = member_.target.z - member_.flock_position.z;
    // Only the horizontal distance counts, since the walk does not steer in height.
    if (std::sqrt(dx * dx + dz * dz) < member_.flock->GetAttackArea().w) {
      // Permission is asked on arrival, not on setting out. A refused member turns toward home and
      // rejoins the flock.
      if (member_.flock->CanStartAttack()) {
        member_.SetState(kMolaAttack);
      } else {
        member_.flock_velocity =
            Scale(Normalise(Sub(member_.flock->GetHome(), member_.flock_position)), 1.2f);
        member_.SetState(kMolaBoids);
      }
      return 1;
    }
    if (member_.flock_position.y < FloorHeight() + 1.0f) member_.flock_position.y = FloorHeight() + 1.0f;
    AdvanceMolaPhase(member_, 1.0f);
    MolaMovingStep(member_,
                   member_.speed_factor * MolaGaitAt(member_.phase()).step * CMola::DifficultySpeed());
    member_.position = Xyz(member_.flock_position);
    FaceHeading(member_);
    return 0;
  }
};

// The leap at the camera along a Hermite curve that ends 12 units in front
// of it, then the bite.
class CMolaStateAttack : public IAnimalState {
 public:
  explicit CMolaStateAttack(CMola& member) : IAnimalState(member) {
    // Random offsets spread the end points, so that attackers do not all arrive at the same spot
    // in front of the camera.
    lateral_ = NextRandomFloat() * 1.2f - 0.6f;
    height_ = NextRandomFloat() * 0.6f - 0.3f;
    const Vec4 camera = Point(GetCameraPos());
    member.flock_velocity = Scale(Normalise(Sub(camera, member.flock_position)), 0.2f);
    // Sets the motion directly, because the leap starts from frame 0 and does not carry the old
    // phase on.
    member.set_motion(kMolaLeapMotion);
    member.set_phase(0.0f);
    p0_ = member.flock_position;
    // A random roll of up to 45 degrees either way. CMolaStateBoids clears it when the member
    // rejoins.
    member.angle_z = static_cast<int>(NextRandomFloat() * 16384.0f) - 8192;
    member.out_of_flock = 1;
    member.flock->BeginAttack();
    PlaySe(kLeapSound);
  }
  // Pairs with BeginAttack in the constructor, so the attack is given back however the state ends,
  // death included. The flock must still exist at that point.
  ~CMolaStateAttack() override { member_.flock->EndAttack(); }
  int Step() override {
    if (!TimeAllows()) return 0;
    if (!biting_) {
      Launch();
      return 0;
    }
    // The bite counts in whole frames from 0, so the phase is exactly 11 once. A step scaled by
    // speed could jump over that frame and the bite would be lost.
    member_.set_phase(member_.phase() + 1.0f);
    if (member_.phase() == kBiteFrame && member_.CanBite() == 0 &&
        DamagePlayer(1, member_.attacked_side, kBiteAttackCode) != 0) {
      platform::LogDebug("flock member %d bites side %d", member_.id, member_.attacked_side);
    }
    if (member_.phase() >= kBiteEndFrame) {
      member_.SetState(kMolaDrop);
      return 1;
    }
    return 0;
  }

 private:
  void Launch() {
    AddCameraLookPoint(Xyz(member_.flock_position), 1000.0f, false);
    // The leap motion holds at frame 13 until the curve is finished.
    if (member_.phase() < kLeapFrames) member_.set_phase(member_.phase() + 1.0f);
    const float sideways = lateral_ + 1.2f * GetSideKickback(member_.attacked_side);
    // Recomputed on each step, so the end of the curve follows the camera and the player's
    // kickback while the member is in the air.
    const Vec4 p1 = Point(TransformPoint(GetCameraToWorldMatrix(), {sideways, height_, -12.0f}));
    const Vec4 t1 = Scale(Normalise(Sub(Point(GetCameraPos()), p1)), 6.0f);
    // The upward start tangent makes the leap rise before it comes in.
    const Vec4 t0 = {0.0f, 10.0f, 0.0f, 0.0f};
    if (t_ < 1.0f) {
      // The rate falls by 0.0004 a step, so the approach slows down. With both speed factors at 1,
      // t is about 0.966 after 21 steps and 1.008 after 22; the bite begins on the next step.
      t_ += CMola::DifficultySpeed() * rate_ * member_.speed_factor;
      rate_ -= 0.0004f;
      Vec4Hermite(p0_, p1, t0, t1, t_, &member_.flock_position);
    } else {
      // Taking the previous position from just before the curve's end gives a movement along the
      // arrival direction. The bite steps do not turn the member again, so it keeps this facing.
      Vec4Hermite(p0_, p1, t0, t1, 0.98f, &member_.flock_previous_position);
      Vec4Hermite(p0_, p1, t0, t1, 1.0f, &member_.flock_position);
      member_.set_motion(kMolaBiteMotion);
      member_.set_phase(0.0f);
      biting_ = true;
    }
    member_.flock_velocity = Sub(member_.flock_position, member_.flock_previous_position);
    FaceMovement(member_, member_.flock_velocity);
  }
  float t_ = 0.0f;
  float rate_ = 0.05f;
  float lateral_ = 0.0f;
  float height_ = 0.0f;
  Vec4 p0_{};
  bool biting_ = false;
};

class CMolaStateDrop : public IAnimalState {
 public:
  explicit CMolaStateDrop(CMola& member) : IAnimalState(member) {
    // Starting from rest makes the fall straight down. Gravity then adds to the velocity on each
    // step.
    member.flock_velocity = {0.0f, 0.0f, 0.0f, 0.0f};
    member.out_of_flock = 1;
  }
  int Step() override {
    if (!TimeAllows()) return 0;
    member_.flock_velocity.y -= kGravityPerFrame;
    member_.flock_position = Add(member_.flock_position, member_.flock_velocity);
    member_.position = Xyz(member_.flock_position);
    if (member_.flock_position.y < FloorHeight() + 1.0f) {
      member_.flock_position.y = FloorHeight() + 1.0f;
      // Leaves the member on the ground and headed home, ready for flocking, which restores the
      // run motion and levels its angles.
      member_.flock_velocity = Scale(Normalise(Sub(member_.flock->GetHome(), member_.flock_position)), 1.2f);
      member_.SetState(kMolaBoids);
      return 1;
    }
    return 0;
  }
};

class CMolaStateDead : public IAnimalState {
 public:
  explicit CMolaStateDead(CMola& member) : IAnimalState(member) {
    member.set_motion(kMolaDeathMotion);
    member.set_phase(0.0f);
    const int display = DeathDisplaySetting();
    // The slots may be absent, so they are checked before slot 1 is written.
    if ((display == 0 || display == 1) && member.bone_slots) {
      member.bone_slots[1].part_variant = 1;
      member.SelectSlotPart(-1, 1);
    }
    member.out_of_flock = 1;
    PlaySe(kDeathSound);
  }
  int Step() override {
    if (!TimeAllows()) return 0;
    int pitch = 0, yaw = 0, roll = 0;
    GetCameraAngles(&pitch, &yaw, &roll);
    if (counter_ == 0)
      Effects().CreateFcvEffect(1, Xyz(member_.flock_position), EffectAngles{pitch, yaw, roll}, 1.0f, 0);
    if (counter_ == kDeathRemoveFrame) {
      Effects().CreateFcvEffect(8, Xyz(member_.flock_position), EffectAngles{pitch, yaw, roll}, 0.5f, 0);
      // The member leaves the flock here, so the step returns at once and must not touch it
      // afterwards.
      member_.flock->RemoveMember(&member_);
      return 1;
    }
    // The fall gains speed on each step until the member is no more than 1 above the floor.
    if (member_.flock_position.y > FloorHeight() + 1.0f) {
      fall_speed_ -= kGravityPerFrame;
      member_.flock_position.y += fall_speed_;
    }
    member_.set_phase(member_.phase() + 1.0f);
    WrapPhase(member_, kDeathCycleFrames);
    ++counter_;
    return 0;
  }

 private:
  int counter_ = 0;
  float fall_speed_ = 0.0f;
};

}  // namespace

// ----- Shared steps ------------------------------------------------------------

void AdvanceMolaPhase(CMola& member, float multiplier) {
  // Uses the same speed product as the stride lengths, so animation and distance stay matched at
  // any difficulty. A speed factor of 1.5 with the others at 1 advances 1.5 frames.
  member.set_phase(member.phase() + CMola::DifficultySpeed() * member.speed_factor * multiplier);
  WrapPhase(member, kMolaCycleFrames);
}

Vec4 MolaMovingStep(CMola& member, float length) {
  // Differences to a target count w in their length, so w must be 1 here. The end point of a Curve
  // has w 0 and can leave another value behind.
  member.flock_position.w = 1.0f;
  const Vec4 heading = Heading(member.flock_velocity);
  const Vec4 side = SideOf(heading, -1.0f);
  const MolaGaitRow& row = MolaGaitAt(member.phase());
  // The heading is not normalised, so a shorter horizontal velocity gives the sway more weight.
  // The returned side is what PushOffWalls takes.
  const Vec4 direction = Normalise(Add(Scale(heading, row.forward), Scale(side, row.sway)));
  member.flock_position = Add(member.flock_position, Scale(direction, length));
  return side;
}

// Must be asked at the phase the step was made with. An expected step of 0.4 gives a threshold of
// 0.2.
float MolaProgressThreshold(const CMola& member) {
  return kProgressShare * MolaGaitAt(member.phase()).step * member.speed_factor * CMola::DifficultySpeed();
}

// ----- Boids -------------------------------------------------------------------

CMolaStateBoids::CMolaStateBoids(CMola& member)
    : IAnimalState(member), neighbours_(member.flock->CreateIterator()) {
  // ChangeMotion keeps the phase, so a member already running does not skip in its stride.
  member.ChangeMotion(kMolaRunMotion);
  member.angle_x = 0;
  member.angle_z = 0;
  // The other states here set this to 1, so only flocking members are seen as neighbours.
  member.out_of_flock = 0;
  // A random start keeps members from chirping in unison: a timer at 30 sounds on the 31st step.
  sound_timer_ = static_cast<int>(NextRandomFloat() * 60.0f);
}

CMolaStateBoids::~CMolaStateBoids() = default;

int CMolaStateBoids::Step() {
  CMola& m = member_;
  if (m.CheckAttackStart()) {
    m.SetState(kMolaPreAttack);
    return 1;
  }
  // Separation from the last close neighbour, alignment with the middling
  // ones, cohesion toward all within reach ahead.
  int count = 0;
  Vec4 sum{}, separation{}, alignment{};
  for (CAnimal* other = neighbours_->First(); other != nullptr; other = neighbours_->Next()) {
    if (other->IsSameObject(&m) || other->IsOutOfFlock()) continue;
    const Vec4 offset = Sub(other->GetPosition(), m.flock_position);
    const float distance = Length(offset);
    // A neighbour at exactly the same place has a zero offset, which gives angle 0 and passes the
    // cone test.
    if (distance >= kNeighbourRange || AngleBetween(m.flock_velocity, offset) > kNeighbourCone) continue;
    ++count;
    sum = Add(sum, other->GetPosition());
    if (distance < kSeparationRange) {
      separation = Normalise(Sub(m.flock_position, other->GetPosition()));
    } else if (distance < kAlignmentRange) {
      alignment = Add(alignment, Normalise(other->GetVelocity()));
    }
  }
  const Vec4 to_home = Sub(m.flock->GetHome(), m.flock_position);
  // Both conditions are needed: once a member outside the radius faces home, it flocks again and
  // covers the distance at full stride.
  const bool homing = m.flock->GetHomeRadius() < Length(to_home) &&
                      AngleBetween(m.flock_velocity, to_home) > kHomeTurnTolerance;
  if (homing) {
    m.flock_velocity =
        Normalise(Add(Scale(Normalise(to_home), 0.1f), Scale(Normalise(m.flock_velocity), 0.9f)));
  } else {
    // Separation outweighs the rest. With one neighbour 4 units straight ahead, and alignment left
    // aside, the push back is 0.4 against 0.2 for the heading and 0.1 for cohesion, so the member
    // turns away.
    Vec4 steer = Add(Add(Scale(Normalise(separation), 0.4f), Scale(Normalise(alignment), 0.2f)),
                     Scale(Normalise(m.flock_velocity), 0.2f));
    if (count > 0) {
      // Dividing by the count also brings the summed w back to 1, so the difference to the member
      // is a pure direction.
      const Vec4 centre = Scale(sum, 1.0f / static_cast<float>(count));
      steer = Add(steer, Scale(Normalise(Sub(centre, m.flock_position)), 0.1f));
    }
    m.flock_velocity = Normalise(steer);
  }
  m.flock_position.y = FloorHeight() + 1.0f;
  AdvanceMolaPhase(m, 1.0f);
  const float length =
      homing ? kHomingStep : m.speed_factor * MolaGaitAt(m.phase()).step * CMola::DifficultySpeed();
  const Vec4 side = MolaMovingStep(m, length);
  FaceHeading(m);
  PushOffWalls(m, side);
  // A member held back (by a wall, by its neighbours' push) wanders off
  // alone for a while; with both sides playing the flock keeps together.
  if (GetSideGlobals().play_style != kBothSidesPlay && !homing) {
    // Measured after the wall push, so a member put back in front of a wall shows little progress.
    const float moved = Length(Sub(m.flock_position, m.flock_previous_position));
    if (moved < MolaProgressThreshold(m)) {
      m.SetState(kMolaGoSomewhere);
      return 1;
    }
  }
  m.flock_previous_position = m.flock_position;
  StepSound(&sound_timer_);
  return 0;
}

// ----- The state table ------------------------------------------------------------

std::unique_ptr<IAnimalState> MakeMolaState(int number, CMola& member, const FlockCommand* command) {
  // Building a state already enters it: the constructor changes the member and may play a sound,
  // so create one only to use it. The result is null for an unknown number, and for the four
  // script states that need a command when none is given.
  switch (number) {
    case kMolaStop:
      return command != nullptr ? std::make_unique<CMolaStateStop>(member, *command) : nullptr;
    case kMolaMove:
      return command != nullptr ? std::make_unique<CMolaStateMove>(member, *command) : nullptr;
    case kMolaBoids:
      return std::make_unique<CMolaStateBoids>(member);
    case kMolaGoToTarget:
      return command != nullptr ? std::make_unique<CMolaStateGoToTarget>(member, *command) : nullptr;
    case kMolaCurve:
      return command != nullptr ? std::make_unique<CMolaStateCurve>(member, *command) : nullptr;
    case kMolaGoCenter:
      return std::make_unique<CMolaStateGoCenter>(member);
    case kMolaGoSomewhere:
      return std::make_unique<CMolaStateGoSomewhere>(member);
    case kMolaPreAttack:
      return std::make_unique<CMolaStatePreAttack>(member);
    case kMolaAttack:
      return std::make_unique<CMolaStateAttack>(member);
    case kMolaDrop:
      return std::make_unique<CMolaStateDrop>(member);
    case kMolaDead:
      return std::make_unique<CMolaStateDead>(member);
    default:
      return nullptr;
  }
}

}  // namespace kwal
