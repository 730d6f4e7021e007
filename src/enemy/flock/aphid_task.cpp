/*
 * Runs one aphid as a state machine: `Ctrl` measures the ground below, calls the step of the
 * current state, then updates the word box, the remaining life and the collision entry. An attack
 * goes from crawl to run, jump, cling and drop, then back to crawl. The slot taken in `Crawl` is
 * held until `Cling` gives it back or the destructor does. The steps read speed, nest and
 * neighbours from the master, so `Ctrl` checks that pointer before it calls them. A kill replaces
 * `Ctrl` with `Dying`, while `Disp` goes on drawing.
 */
#include "enemy/flock/aphid_task.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/sound_effects.h"
#include "enemy/body_copies.h"
#include "enemy/enemy_entries.h"
#include "enemy/flock/aphid_swarm.h"
#include "enemy/flock/flock_common.h"
#include "stage/effects/effect_hooks.h"
#include "engine/angle_math.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kJumpSound = 2301609;
constexpr int kDeathSound = 2170537;
constexpr int kDeathEffect = 9;
constexpr std::int32_t kBiteAttackCode = 15;
// Compared with the sum of two distances, not with one radius; see `KeepApart`.
constexpr float kKeepApartReach = 6.0f;
constexpr float kJumpHeight = 20.0f;
constexpr float kJumpRate = 0.025f;
constexpr float kDyingFrames = 8.0f;
constexpr std::uint32_t kKilledFlag = 0x4;
constexpr int kDemoPlayScene = 7;
constexpr std::int32_t kShadowModel = 307;

float HorizontalDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// The horizontal part of a vector scaled to a length (nothing for a zero one).
Vec3 ScaledFlat(const Vec3& v, float length) {
  const float size = std::sqrt(v.x * v.x + v.z * v.z);
  if (size == 0.0f) return {0.0f, 0.0f, 0.0f};
  return {v.x * length / size, 0.0f, v.z * length / size};
}

// A 16-bit angle blended toward another the short way round.
std::int32_t BlendAngle(std::int32_t from, std::int32_t to, float t) {
  // The cast to 16 bits wraps the difference into half a turn either way. From 0xF000 to 0x1000 it
  // is +0x2000, so a blend of 0.5 gives 0x10000. The result may leave the 16-bit range; `Disp`
  // casts it back.
  const auto difference = static_cast<std::int16_t>(static_cast<std::uint16_t>(to - from));
  return from + static_cast<std::int32_t>(static_cast<float>(difference) * t);
}

}  // namespace

AphidTask::AphidTask(const Vec3& at, int aphid_number, AphidMasterTask* owner)
    : ColliObjTask(kAphidCollisionRadius), master(owner), number(static_cast<std::int16_t>(aphid_number)) {
  AddState(this, &AphidTask::Ctrl, 1, "&AphidTask::Ctrl", this);
  AddState(this, &AphidTask::Disp, 0x10004, "&AphidTask::Disp", this);
  position = at;
  angle_x = angle_z = 0;
  angle_y = (NextRandom() & 0xFF) * 256;
  const float speed = master->GetSpeed();
  velocity = {KzSin(static_cast<Angle16>(angle_y)) * speed, 0.0f,
              KzCos(static_cast<Angle16>(angle_y)) * speed};
  // A random start frame keeps the swarm from moving in step. It also spreads the slot requests,
  // since `Crawl` asks only when `flap` is 0.
  flap = static_cast<std::int16_t>(RandomUpTo(kAphidFlapFrames - 1));
  NewWanderTarget();
  // The two counts end at different times: the live target lasts until the destructor, the active
  // enemy only until the aphid dies or starts to leave.
  AddLiveTargets(1);
  AddActiveEnemies(1);
  // Counted in frames at the creature rate; `Ctrl` takes off 1 / `kGlobalSpeedScale` per call, so
  // the time stays 30 seconds at another speed scale.
  life = 30.0f * kCreatureFrameRate;
  ground_height = position.y;
  AttachWordBox(kAphidWordListKind);
  if (word_box_id >= 0) ShowWordBox(word_box_id, true);
}

AphidTask::~AphidTask() {
  // `Die` and the change to leaving have already taken this aphid off the active count; a second
  // subtraction would make the count too low.
  if (state != kAphidDying && state != kAphidLeaving) AddActiveEnemies(-1);
  // An aphid killed on its way to the screen still holds its slot through the dying frames, and it
  // is freed here. `Cling` sets the number to -1 after its own release, so no slot is freed twice.
  if (master != nullptr && attack_slot >= 0) master->FreeAttackSlot(attack_slot);
  AddLiveTargets(-1);
  if (master != nullptr) master->RemoveAphid(number);
}

// Picks a point up to half the nest radius from the centre and a wait of 30 to 90 frames. The
// point is kept until the next landing, not renewed while crawling.
void AphidTask::NewWanderTarget() {
  const auto angle = static_cast<Angle16>(NextRandom() * 256);
  const float distance = NextRandomFloat() * (master != nullptr ? master->GetRadius() : 0.0f) * 0.5f;
  wander_offset = {KzSin(angle) * distance, 0.0f, KzCos(angle) * distance};
  wander_timer = NextRandomFloat() * 60.0f + 30.0f;
}

// Keeps the direction, drops the vertical part and restores the swarm's speed after a push or a
// steer has changed the length. A zero velocity stays zero.
void AphidTask::ScaleToSpeed() { velocity = ScaledFlat(velocity, master->GetSpeed()); }

// Looks at the aphid's own place and a point 3 units ahead. A neighbour counts when its distances
// to both add up to less than 6, which is an ellipse stretched along the path, so those in front
// matter sooner than those beside or behind.
bool AphidTask::KeepApart() {
  const float speed = master->GetSpeed();
  const Vec3 ahead = {position.x + velocity.x * 3.0f / speed, position.y,
                      position.z + velocity.z * 3.0f / speed};
  Vec3 push{};
  bool pushed = false;
  for (const AphidTask* other : master->aphids()) {
    if (other == nullptr || other == this) continue;
    const float d1 = HorizontalDistance(position, other->position);
    const float d2 = HorizontalDistance(other->position, ahead);
    // At zero distance there is no direction to push in, so such a neighbour is skipped.
    if (d1 == 0.0f || d1 + d2 == 0.0f || d1 + d2 >= kKeepApartReach) continue;
    // The push grows as the sum shrinks: distances of 2 and 2.5 give a push of 1.5. With the point
    // 3 units ahead the sum can't fall below 3, so one neighbour pushes by 3 at most.
    const Vec3 away = ScaledFlat({position.x - other->position.x, 0.0f, position.z - other->position.z},
                                 kKeepApartReach - (d1 + d2));
    push = {push.x + away.x, 0.0f, push.z + away.z};
    pushed = true;
  }
  if (!pushed) return false;
  // Turns the largest single push, 3, into a fifth of the swarm's speed, so one neighbour bends
  // the path without reversing it.
  const float share = speed * 0.2f / 3.0f;
  velocity = {velocity.x + push.x * share, 0.0f, velocity.z + push.z * share};
  ScaleToSpeed();
  return true;
}

void AphidTask::AvoidObstacles() {
  if (sphereTestObjects({position.x, position.y + 0.75f, position.z}, 0.75f, this) == 0) return;
  const MeshQueryResult& contact = GetMeshQueryResult();
  // Only the horizontal part of the contact normal is used, so a surface facing straight up gives
  // no push. The position moves out at once, and the velocity turns the same way so that the next
  // step doesn't lead straight back in.
  const Vec3 out = ScaledFlat(contact.normal, contact.depth);
  position.x += out.x;
  position.z += out.z;
  velocity = {velocity.x + out.x, 0.0f, velocity.z + out.z};
  ScaleToSpeed();
}

// Crawling (1) and leaving (7): around the nest, apart from the others; now
// and then an attack slot sends it running at the camera.
void AphidTask::Crawl() {
  const bool pushed = KeepApart();
  AvoidObstacles();
  const Vec3 nest = master->GetNest();
  const float radius = master->GetRadius();
  const float distance = HorizontalDistance(position, nest);
  if (!pushed && distance > 0.8f * radius) {
    const Vec3 target = {nest.x + wander_offset.x, nest.y, nest.z + wander_offset.z};
    // The pull home starts at 80% of the radius and grows linearly. With a radius of 10 it is
    // about 0.05 of the speed at distance 9, 0.5 at 10 and 1 at 12, because the factor rises from
    // 0.1 to 0.5 at the edge.
    const float share =
        (distance - 0.8f * radius) / (0.19999999f * radius) * (distance < radius ? 0.1f : 0.5f);
    const Vec3 steer =
        ScaledFlat({target.x - position.x, 0.0f, target.z - position.z}, master->GetSpeed() * share);
    velocity = {velocity.x + steer.x, 0.0f, velocity.z + steer.z};
    ScaleToSpeed();
  }
  angle_y = VecToYawPitch(velocity.x, 0.0f, velocity.z).yaw;
  position = {position.x + velocity.x, position.y, position.z + velocity.z};
  position.y = ground_height + 0.5f;
  // A leaving aphid never asks for a slot. Outside the radius the wait doesn't run down either, so
  // an aphid must be back at the nest before it can attack.
  if (state != kAphidCrawl || distance > radius) return;
  // `flap` is 0 once in 30 calls. When no slot is given the timer stays at or below zero, so the
  // aphid asks again one flap cycle later.
  if (flap == 0 && wander_timer <= 0.0f) {
    Vec3 point;
    const int slot = master->TakeAttackSlot(position, &point);
    if (slot >= 0) {
      attack_slot = static_cast<std::int16_t>(slot);
      slot_point = point;
      state = kAphidRun;
    }
  } else {
    wander_timer -= 1.0f / kGlobalSpeedScale;
  }
}

// The slot is kept in view space and converted at each call, so a jumping or clinging aphid
// follows the camera as it moves.
Vec3 AphidTask::SlotInWorld() const { return TransformPoint(GetCameraToWorldMatrix(), slot_point); }

void AphidTask::Run() {
  const bool pushed = KeepApart();
  AvoidObstacles();
  const Vec3 camera = GetCameraPos();
  if (!pushed) {
    const Vec3 toward = ScaledFlat({camera.x - position.x, 0.0f, camera.z - position.z}, 0.2f);
    velocity = {velocity.x + toward.x, 0.0f, velocity.z + toward.z};
    ScaleToSpeed();
  }
  angle_y = VecToYawPitch(velocity.x, 0.0f, velocity.z).yaw;
  position = {position.x + velocity.x, ground_height + 0.5f, position.z + velocity.z};
  const float distance = HorizontalDistance(position, camera);
  const float reach = master->GetAttackDistance();
  if (distance <= reach) {
    spin_angle = RandomUpTo(255) * 256;
    timer = 0.0f;
    jump_start = free_point = position;
    start_angles[0] = angle_x;
    start_angles[1] = angle_y;
    start_angles[2] = angle_z;
    const Vec3 target = SlotInWorld();
    // The jump takes 1 / `kJumpRate` = 40 frames at speed scale 1, and this rate carries the free
    // arc over only a fifth of the horizontal way. The blend in `Jump` covers the rest. The upward
    // speed is the square root of 2gh, for a rise of about 20 units.
    const float rate = kJumpRate / kGlobalSpeedScale * 0.2f;
    velocity = {(target.x - position.x) * rate, std::sqrt(kGravityPerFrame * 2.0f * kJumpHeight),
                (target.z - position.z) * rate};
    state = kAphidJump;
  } else if (word_box_id >= 0) {
    SetWordBoxColourMode(word_box_id, distance <= reach + 15.0f ? 0x40 : 0x30);
  }
}

// Lying flat on the screen: the camera's angles, turned a quarter up.
void AphidTask::FaceCameraScreen(float weight) {
  int pitch = 0, yaw = 0, roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  const std::int32_t target[3] = {pitch - 0x4000, yaw, roll};
  // Blends from the angles saved at take-off, not from the current ones, so the turn follows
  // `weight` evenly and ends exactly on the camera's angles at 1.
  angle_x = BlendAngle(start_angles[0], target[0], weight);
  angle_y = BlendAngle(start_angles[1], target[1], weight);
  angle_z = BlendAngle(start_angles[2], target[2], weight);
}

void AphidTask::Jump() {
  timer += kJumpRate / kGlobalSpeedScale;
  const float t = std::fmin(timer, 1.0f);
  free_point = {free_point.x + velocity.x, free_point.y + velocity.y, free_point.z + velocity.z};
  velocity.y -= kGravityPerFrame;
  const Vec3 slot = SlotInWorld();
  // Mixes a ballistic arc with the moving slot: at `t` = 0.25 the aphid is three quarters on the
  // arc, at 1 exactly on the slot. The arc starts at the take-off point, so nothing jerks at
  // either end.
  position = {free_point.x * (1.0f - t) + slot.x * t, free_point.y * (1.0f - t) + slot.y * t,
              free_point.z * (1.0f - t) + slot.z * t};
  FaceCameraScreen(t);
  if (timer >= 1.0f) {
    timer = 0.0f;
    state = kAphidCling;
    PlaySe(kJumpSound);
  }
}

void AphidTask::Bite() {
  const PlayerSideRecord& side0 = GetSideRecord(0);
  const PlayerSideRecord& side1 = GetSideRecord(1);
  int side = -1;
  // With both sides playing, slots 0 to 5 bite side 0 and slots 6 to 11 side 1. Otherwise the slot
  // doesn't matter and the first side in state 5 is bitten; with none, nobody is.
  if (GetSideGlobals().playing_side_count == 2 || GetCurrentScene() == kDemoPlayScene) {
    side = attack_slot >= kAphidSlotCount / 2 ? 1 : 0;
  } else if (side0.state == 5) {
    side = 0;
  } else if (side1.state == 5) {
    side = 1;
  }
  if (side >= 0 && DamagePlayer(1, side, kBiteAttackCode) != 0) {
    platform::LogDebug("aphid %d bites side %d", number, side);
  }
}

void AphidTask::Cling() {
  position = SlotInWorld();
  FaceCameraScreen(1.0f);
  timer += (1.0f / kCreatureFrameRate) / kGlobalSpeedScale;
  if (timer < 1.0f) return;
  // Must come before the slot is given back, because `Bite` chooses the side by `attack_slot`.
  Bite();
  master->FreeAttackSlot(attack_slot);
  attack_slot = -1;
  landing_height = ground_height + 0.5f;
  state = kAphidDrop;
  velocity = {0.0f, 0.0f, 0.0f};
  timer = 0.0f;
}

void AphidTask::Drop() {
  position.y += velocity.y;
  velocity.y -= kGravityPerFrame;
  const auto settle = [](std::int32_t angle) {
    const auto signed_angle = static_cast<std::int16_t>(static_cast<std::uint16_t>(angle));
    // Takes off a thirtieth per frame, read as signed so that the angle unwinds the short way:
    // 0xC000 is -16384 and becomes -15838. Below 30 the division gives 0 and the angle stops
    // shrinking, so the landing sets it to zero.
    return signed_angle - signed_angle / 30;
  };
  spin_angle = settle(spin_angle);
  angle_x = settle(angle_x);
  angle_y = settle(angle_y);
  angle_z = settle(angle_z);
  if (position.y > landing_height) return;
  angle_x = angle_y = angle_z = spin_angle = 0;
  position.y = landing_height;
  NewWanderTarget();
  // Replaces the longer wait just drawn by `NewWanderTarget`, so the order of these two matters.
  wander_timer = 20.0f;
  state = kAphidCrawl;
}

void AphidTask::UpdateWordBox() {
  if (word_box_id < 0) return;
  switch (state) {
    case kAphidCrawl:
      SetWordBoxColourMode(word_box_id, 0x20);
      break;
    case kAphidRun:
      break;  // set by the run
    case kAphidJump:
    case kAphidCling:
    case kAphidDrop:
      SetWordBoxColourMode(word_box_id, 0x50);
      break;
    default:
      SetWordBoxColourMode(word_box_id, 0x10);
      break;
  }
}

void AphidTask::Ctrl() {
  if (master == nullptr) {
    KillSelf();
    return;
  }
  if ((flags & kKilledFlag) != 0) {
    Die();
    return;
  }
  ground_height = GroundHeightAt(position);
  switch (state) {
    case kAphidCrawl:
    case kAphidLeaving:
      Crawl();
      break;
    case kAphidRun:
      Run();
      break;
    case kAphidJump:
      Jump();
      break;
    case kAphidCling:
      Cling();
      break;
    case kAphidDrop:
      Drop();
      break;
    default:
      break;
  }
  UpdateWordBox();
  if (++flap >= kAphidFlapFrames) flap = 0;
  life -= 1.0f / kGlobalSpeedScale;
  // In the air or on the screen the end of life is put off: the attack finishes, and the aphid
  // turns to leaving in the call in which it lands.
  if (life <= 0.0f) {
    if (state == kAphidLeaving) {
      KillSelf();
      return;
    }
    if (state == kAphidCrawl || state == kAphidRun) {
      // Its time is up: it no longer counts as an enemy and crawls off.
      AddActiveEnemies(-1);
      state = kAphidLeaving;
      life = 3.0f * kCreatureFrameRate;
    }
  }
  view_position = CameraViewPoint(position);
  registerCollisionObject(this);
  // A jumping aphid enters its look point with 100 against 1 on the ground; clinging, dropping and
  // leaving ones enter none.
  if (state == kAphidJump) {
    AddCameraLookPoint(position, 100.0f, false);
  } else if (state == kAphidCrawl || state == kAphidRun) {
    AddCameraLookPoint(position, 1.0f, false);
  }
}

void AphidTask::Die() {
  ForEachHittingSide(*this, [this](int side) {
    ++GetSideRecord(side).hits_this_frame;
    AddPlayTime(kFramesPerSecond);
    platform::LogDebug("aphid %d typed down by side %d", number, side);
  });
  float scale = 5.0f;
  if (state == kAphidJump) {
    // The effect shrinks as the aphid nears the camera: 5 at take-off, 3 halfway, 1 on the screen.
    scale = timer + (1.0f - timer) * 5.0f;
  } else if (state == kAphidCling || state == kAphidDrop) {
    scale = 1.0f;
  }
  Effects().CreateEffectAt(kDeathEffect, position, scale);
  timer = kDyingFrames;
  PlaySe(kDeathSound);
  if (state != kAphidLeaving) AddActiveEnemies(-1);
  state = kAphidDying;
  flags &= ~kKilledFlag;
  // Finds the state by the name given in the constructor, so both strings must match. With `Ctrl`
  // gone the aphid neither moves nor registers for collision.
  SetStateByName(this, &AphidTask::Dying, "&AphidTask::Ctrl", this);
}

void AphidTask::Dying() {
  timer -= 1.0f / kGlobalSpeedScale;
  if (timer <= 0.0f) {
    KillSelf();
    return;
  }
  if (++flap >= kAphidFlapFrames) flap = 0;
}

void AphidTask::Disp() {
  KzPushIdentity();
  KzTranslate(position.x, position.y, position.z);
  KzRotateY(static_cast<Angle16>(angle_y));
  KzRotateX(static_cast<Angle16>(angle_x));
  KzRotateZ(static_cast<Angle16>(angle_z));
  // Being nearer to the draw call, this spin turns the model about its own upright axis before the
  // other angles tilt it.
  KzRotateY(static_cast<Angle16>(spin_angle));
  KzTranslate(0.0f, 0.0f, 0.45f);
  DrawModel(state == kAphidDying ? kAphidDeadModel : kAphidFirstModel + flap);
  KzPopMatrix();
  KzPushIdentity();
  KzTranslate(position.x, ground_height + 0.1f, position.z);
  KzScale(0.4f, 0.4f, 0.4f);
  // The shadow fades with height: 1.0 on the ground, 0.65 at 10 units, 0.3 at 20.
  const float alpha = (20.0f - (position.y - ground_height)) * 0.05f * 0.7f + 0.3f;
  DrawModelAlpha(kShadowModel, alpha, kShadowBlendWord);
  KzPopMatrix();
}

}  // namespace kwal
