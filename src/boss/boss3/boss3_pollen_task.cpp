/*
 * Flies two kinds of pollen from an upper face to the camera: a volley whose pieces carry words to
 * type, and a faster spray without words. Each constructor solves a starting speed that brings the
 * piece to a point near the camera in a set number of frames; ctrl then steps it and settles hits,
 * and postctrl offers it for collision. A piece that hurts the player swaps its ctrl for splat and
 * sticks to the view for a moment. The pieces share the live count and the chosen category and
 * genre, and hold the boss's part counters from constructor to destructor.
 */
#include "boss/boss3/boss3_pollen_task.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/models/model_banks.h"
#include "boss/boss3/boss3_face_tasks.h"
#include "boss/boss3/boss3_parts_common.h"
#include "boss/boss_frame.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"
#include "typing/word_services.h"

namespace kwal {
namespace {

// One entry per attack level; the highest level used as an index must stay below 17, here and in
// the table for both sides.
constexpr std::array<int, 17> kSprayOneSide = {10, 11, 12, 12, 13, 13, 14, 14, 15,
                                               16, 16, 17, 17, 18, 18, 19, 20};
constexpr std::array<int, 17> kSprayBothSides = {15, 16, 17, 17, 18, 18, 19, 19, 20,
                                                 20, 22, 22, 23, 23, 23, 24, 24};
// Each base is a multiple of nine, the start of one block of nine words in the list.
constexpr std::array<int, 6> kVolleyWordBases = {0, 36, 9, 45, 18, 27};
constexpr std::int32_t kPollenHitSound = 0x320EA9;
constexpr float kGravity = 98.0665f;

bool InTutorialCourse() { return GetStageNumber() == kBoss3TutorialStage; }

// Works on a pushed matrix and pops it again, so the caller's stack top is unchanged. A direction
// is turned without being moved.
Vec3 Apply(const Matrix4& m, const Vec3& p, bool direction) {
  KzPushIdentity();
  KzLoadMatrixFrom(m);
  Vec3 out{};
  if (direction) {
    KzTransformNormal(p, &out);
  } else {
    KzTransformPoint(p, &out);
  }
  KzPopMatrix();
  return out;
}

// The frame at the camera looking toward a point, pitched by `pitch`.
Matrix4 FrameToward(const Vec3& camera, const Vec3& point, bool use_pitch, Angle16 fixed_pitch) {
  const YawPitch yp = VecToYawPitch(point.x - camera.x, point.y - camera.y, point.z - camera.z);
  KzPushIdentity();
  KzTranslate(camera.x, camera.y, camera.z);
  KzRotateY(static_cast<Angle16>(yp.yaw));
  KzRotateX(use_pitch ? static_cast<Angle16>(yp.pitch) : fixed_pitch);
  Matrix4 out{};
  KzGetMatrix(&out);
  KzPopMatrix();
  return out;
}

// One unit along the camera's negative z axis; the distance tests measure to this point, not to
// the camera itself.
Vec3 PlayerPoint() { return Apply(GetCameraToWorldMatrix(), Vec3{0.0f, 0.0f, -1.0f}, false); }

Vec3 RandomOffset() {
  const float r1 = NextRandomFloat();
  const float r2 = NextRandomFloat();
  return {3.0f * r1 - 1.5f, 2.0f * r2 - 1.0f, -1.0f};
}

// The side a pollen that reached the player hurts.
int SideAtScreen(const Vec3& position) { return CameraViewPoint(position).x > 0.0f ? 1 : 0; }

// The pointer is compared with the current boss before it is followed, so a boss that has been
// replaced is never read through it.
bool BossStopsPollen(const Boss3Task* boss) {
  if (boss == nullptr || GetCurrentBoss3() != boss) return true;
  return (boss->behaviour & kBoss3DamageSuspended) != 0 || boss->phase == kBoss3Leaving ||
         boss->phase == kBoss3Defeat || boss->phase == kBoss3Stopped || boss->dead != 0;
}

void CountHits(std::uint32_t flags) {
  const HitSides hits = TakeHitSides(flags, GetActiveSides());
  for (int i = 0; i < hits.count; ++i)
    ++GetSideRecord(hits.sides[static_cast<std::size_t>(i)]).hits_this_frame;
}

// Turns about the vertical axis. The whole right side is built before the assignment, so the new z
// still uses the old x.
void Turn(Vec3& v, float s, float c) { v = {v.x * c + v.z * s, v.y, -v.x * s + v.z * c}; }

void DrawPollen(const Vec3& position, std::int32_t ax, std::int32_t ay, std::int32_t az) {
  KzPushIdentity();
  KzTranslate(position.x, position.y, position.z);
  RotateZYX(static_cast<Angle16>(ax), static_cast<Angle16>(ay), static_cast<Angle16>(az));
  Matrix4 world{};
  KzGetMatrix(&world);
  KzPopMatrix();
  DrawModelAt(kPollenModel, world);
}

}  // namespace

int Boss3SprayCount(int attack_level, bool both_sides) {
  // Levels outside the range take the nearest end of the table instead of reading past it.
  const auto level = static_cast<std::size_t>(std::clamp(attack_level, 0, kBoss3MaxLevel));
  return both_sides ? kSprayBothSides[level] : kSprayOneSide[level];
}

int Boss3VolleyWordBase(int today_genre) {
  // The double remainder keeps negative genres in range: -1 becomes 5, which gives base 27.
  return kVolleyWordBases[static_cast<std::size_t>(((today_genre % 6) + 6) % 6)];
}

// ----- The volley ------------------------------------------------------------------

Boss3PollenTask::Boss3PollenTask(Boss3UpperFaceTask& face, Boss3Task& owner, int pollen_index)
    : ColliObjTask(2.0f), boss(&owner), index(pollen_index) {
  Boss3SharedState& shared = GetBoss3SharedState();
  ++shared.live_pollen;
  flight = face.position;
  position = flight;
  const float fps = static_cast<float>(Boss3FramesPerSecond());
  flight_frames = 3 * Boss3FramesPerSecond();
  // ctrl counts this down, and postctrl does not register the piece for collision until it reaches
  // zero.
  register_delay = 4;
  // The product is taken before the mask, so this is an even 16-bit angle.
  angle_x = NextRandom() * 2 & 0xFFFF;
  angle_y = NextRandom() * 2 & 0xFFFF;
  angle_z = NextRandom() * 2 & 0xFFFF;
  stage = kPollenFirstStage;
  const Vec3 camera = GetCameraPos();
  // The fixed pitch of 0x3000 is 67.5 degrees of a 65536-step turn; the first leg therefore heads
  // well off the line to the face, and the second leg brings the piece to the player.
  const Matrix4 frame = FrameToward(camera, face.position, false, 0x3000);
  target_offset = RandomOffset();
  side = target_offset.x >= 0.0f ? 1 : 0;
  first_target = Apply(frame, target_offset, false);
  const Vec3 u = Apply(frame, Vec3{target_offset.x, target_offset.y + 1.5f, 0.0f}, true);
  const float factor = Boss3FrameFactor();
  // The sideways pull is opposite to the target offset and bends the path. Dividing by the squared
  // factor or frame rate turns the rates into per-frame steps.
  accel = {-0.004f / (factor * factor) * u.x, -kGravity / (fps * fps), -0.004f / (factor * factor) * u.z};
  const auto n = static_cast<float>(flight_frames);
  Vec3 way{};
  KzVec3Sub(flight, first_target, &way);
  // Solves way = speed * n + accel * n * n / 2 for the speed. At 60 frames per second n is 180 and
  // accel.y about -0.0272, so a level way starts with speed.y near 2.45 and rises for about 90
  // frames.
  speed = {way.x / n - n * accel.x * 0.5f, way.y / n - n * accel.y * 0.5f, way.z / n - n * accel.z * 0.5f};
  wobble = {2.0f * NextRandomFloat() - 1.0f, 0.0f, 2.0f * NextRandomFloat() - 1.0f};
  wobble_speed = {0.2f * NextRandomFloat() - 0.1f, 0.0f, 0.2f * NextRandomFloat() - 0.1f};
  AttachWordBox(0);
  ShowWordBox(word_box_id, true);
  // The four bits are cleared first, so that the value set next replaces the old one instead of
  // mixing with it.
  ClearWordBoxFlags(word_box_id, 0xF00);
  SetWordBoxFlags(word_box_id, 0x300);
  // Outside the tutorial each of the six pieces has its own fixed place for its box; the clamp
  // keeps a stray index inside the table.
  if (!InTutorialCourse()) {
    SetWordBoxFlags(word_box_id, 0x10000);
    const float* place = kPollenBoxPlaces[std::clamp(index, 0, 5)];
    PlaceWordBox(word_box_id, place[0], place[1], 0.0f);
  }
  // The destructor gives both counts back, so every piece that is built must also be destroyed for
  // the boss to see its parts finish.
  ++owner.holders;
  ++owner.active_parts;
  stored_yaw = owner.part_yaw;
  Boss3LogWordBox("pollen", index, *this);
  AddState(this, &Boss3PollenTask::ctrl, 1, "&Boss3PollenTask::ctrl", this);
  AddState(this, &Boss3PollenTask::disp, 0x10004, "&Boss3PollenTask::disp", this);
  AddState(this, &Boss3PollenTask::postctrl, 0x20001, "&Boss3PollenTask::postctrl", this);
}

Boss3PollenTask::~Boss3PollenTask() {
  RemoveWordBox();
  --GetBoss3SharedState().live_pollen;
  // The counters are touched only while the same boss is current; ctrl and splat clear the pointer
  // beforehand when it is not.
  if (boss != nullptr && GetCurrentBoss3() == boss) {
    boss->holders = std::max(0, boss->holders - 1);
    boss->active_parts = std::max(0, boss->active_parts - 1);
  }
}

bool Boss3PollenTask::Withers() const {
  if (BossStopsPollen(boss)) return true;
  // Once a typed piece has set a category, the rest of the volley goes. In the tutorial the others
  // fly on, so each can be typed.
  return !InTutorialCourse() && GetBoss3SharedState().category != kBoss3AnyCategory;
}

void Boss3PollenTask::ctrl() {
  player_point = PlayerPoint();
  if (Withers()) {
    if (GetCurrentBoss3() != boss) boss = nullptr;
    KillSelf();
    return;
  }
  Boss3SharedState& shared = GetBoss3SharedState();
  // The typed test comes before the distance test, so a piece typed in the frame it arrives does
  // no harm.
  if ((ColliObjTask::flags & kColliHitWaits) != 0) {
    CountHits(ColliObjTask::flags);
    boss->PlaySound(kPollenHitSound);
    // Category and genre are read from the word box, so this must come before the piece dies and
    // its destructor removes the box.
    shared.category = GetWordBoxWordCategory(word_box_id);
    shared.genre = GetWordBoxWordGenre(word_box_id);
    SetWordCategory(shared.category);
    SetWordGenre(shared.genre);
    platform::LogDebug("boss 3: pollen %d typed; genre %d, category %d", index, shared.genre,
                       shared.category);
    KillSelf();
    return;
  }
  const float d = KzVec3Distance(player_point, position);
  // The colour mode climbs as the piece nears: 0x20 from 100 units away, 0x30 at 60, 0x40 at 30
  // and 0x50 below 25.
  SetWordBoxColourMode(word_box_id, d < 25.0f ? 0x50 : d < 50.0f ? 0x40 : d < 100.0f ? 0x30 : 0x20);
  // A piece that sinks below height zero is dropped without hurting anyone and leaves the shared
  // choice as it was.
  if (position.y < 0.0f) {
    KillSelf();
    return;
  }
  if (d < 3.0f) {
    // The side guessed at launch is replaced by the half of the view where the piece really
    // arrived.
    side = SideAtScreen(position);
    const bool hurt = Boss3HurtPlayer(*boss, 1, side, 13);
    // Being reached leaves the category open and falls back to today's genre, whether or not the
    // player was hurt.
    shared.category = kBoss3AnyCategory;
    shared.genre = GetWordRecordServices().GetTodayGenre();
    if (hurt) {
      EnterSplat();
    } else {
      KillSelf();
    }
    return;
  }
  if (register_delay > 0) --register_delay;
  // The 16-bit cast gives the short way round: from 0xFFF0 to 0x0010 is a turn of 32, not -65504.
  const auto turn = static_cast<std::int16_t>(static_cast<std::uint16_t>(boss->facing_yaw - stored_yaw));
  if (turn != 0) {
    const float a = static_cast<float>(turn) * 6.28318530718f / 65536.0f;
    const float s = std::sin(a);
    const float c = std::cos(a);
    // Place, speed and pull turn together, so the path keeps its shape while swinging with the
    // boss. Turning only the place would send the piece off in its old direction.
    Turn(flight, s, c);
    Turn(speed, s, c);
    Turn(accel, s, c);
  }
  stored_yaw = boss->facing_yaw;
  // The second leg starts once, at the top of the arc, when the rise turns into a fall. It aims
  // the same offset through the boss's launch frame.
  if (stage == kPollenFirstStage && speed.y < 0.0f) {
    const Vec3 target = Apply(boss->launch_frame, target_offset, false);
    // Higher levels shorten the leg: at 60 frames per second a speed factor of 1.5 gives 120
    // frames instead of 180.
    const int frames = static_cast<int>(3.0f * static_cast<float>(Boss3FramesPerSecond()) /
                                        Boss3SpeedFactor(boss->attack_level));
    const auto n = static_cast<float>(std::max(1, frames));
    accel.x *= 0.5f;
    accel.z *= 0.5f;
    Vec3 way{};
    KzVec3Sub(flight, target, &way);
    speed.x = way.x / n - accel.x * 0.5f * n;
    speed.z = way.z / n - accel.z * 0.5f * n;
    // The vertical speed is kept and the pull is solved instead, so the fall starts without a
    // jerk. With way.y -90, n 180 and speed.y -0.02 the pull becomes about -0.0053, in place of
    // gravity.
    accel.y = 2.0f * (way.y - n * speed.y) / (n * n);
    stage = kPollenSecondStage;
  }
  const float factor = Boss3FrameFactor();
  // Pulls the wobble back toward zero like a spring. It swings only in the second leg; until then
  // its starting offset is added unchanged.
  wobble_accel = {-0.01f / (factor * factor) * wobble.x, 0.0f, -0.01f / (factor * factor) * wobble.z};
  if (stage == kPollenSecondStage) {
    wobble_speed = {wobble_speed.x + wobble_accel.x, 0.0f, wobble_speed.z + wobble_accel.z};
    wobble = {wobble.x + wobble_speed.x, 0.0f, wobble.z + wobble_speed.z};
  }
  speed = {speed.x + accel.x, speed.y + accel.y, speed.z + accel.z};
  flight = {flight.x + speed.x, flight.y + speed.y, flight.z + speed.z};
  // The wobble is added to a copy and never fed back into flight, so it cannot push the path away
  // from its target.
  position = {flight.x + wobble.x, flight.y + wobble.y, flight.z + wobble.z};
}

void Boss3PollenTask::EnterSplat() {
  splat_frames = Boss3FramesPerSecond() / 3;
  // The place and angles are stored relative to the camera, so that splat can rebuild them as the
  // camera moves. Limiting z to -1 keeps the piece at least one unit in front of it.
  stuck = CameraViewPoint(position);
  stuck.z = std::min(stuck.z, -1.0f);
  int pitch = 0;
  int yaw = 0;
  int roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  stuck_angles[0] = angle_x - pitch;
  stuck_angles[1] = angle_y - yaw;
  stuck_angles[2] = angle_z - roll;
  stage = kPollenSplat;
  RemoveWordBox();
  // The name must match the one given to AddState, because splat takes over that state while
  // drawing goes on as before.
  SetStateByName(this, &Boss3PollenTask::splat, "&Boss3PollenTask::ctrl", this);
}

void Boss3PollenTask::splat() {
  // The countdown is tested after the step: 20 frames set at 60 per second give 20 updates, and
  // the next call ends the piece.
  if (BossStopsPollen(boss) || --splat_frames < 0) {
    if (GetCurrentBoss3() != boss) boss = nullptr;
    KillSelf();
    return;
  }
  position = Apply(GetCameraToWorldMatrix(), stuck, false);
  int pitch = 0;
  int yaw = 0;
  int roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  angle_x = stuck_angles[0] + pitch;
  angle_y = stuck_angles[1] + yaw;
  angle_z = stuck_angles[2] + roll;
}

void Boss3PollenTask::disp() { DrawPollen(position, angle_x, angle_y, angle_z); }

void Boss3PollenTask::postctrl() {
  // Hit bits are cleared before the early return, so an old hit is not counted again in the next
  // ctrl.
  ColliObjTask::flags &= ~0x7u;
  if (stage == kPollenSplat) return;
  view_position = CameraViewPoint(position);
  view_aim_point = view_position;
  if (register_delay == 0) registerCollisionObject(this);
  AddCameraLookPoint(position, 8.0f, true);
}

// ----- The spray -------------------------------------------------------------------

Boss3Pollen2Task::Boss3Pollen2Task(Boss3UpperFaceTask& face, Boss3Task& owner, int pollen_index)
    : ColliObjTask(2.0f), boss(&owner), index(pollen_index) {
  ++GetBoss3SharedState().live_pollen;
  position = face.position;
  // About a third of a second at speed factor 1: 20 frames at 60 per second, or 10 with a factor
  // of 2.
  frames_left = static_cast<std::int32_t>(static_cast<float>(Boss3FramesPerSecond() / 3) /
                                          Boss3SpeedFactor(owner.attack_level));
  register_delay = 2;
  angle_x = NextRandom() * 2 & 0xFFFF;
  angle_y = NextRandom() * 2 & 0xFFFF;
  angle_z = NextRandom() * 2 & 0xFFFF;
  const Vec3 camera = GetCameraPos();
  // Here the frame takes the real pitch to the face, so the spray flies straight at the player in
  // one leg, without gravity.
  const Matrix4 frame = FrameToward(camera, position, true, 0);
  const Vec3 o = RandomOffset();
  side = o.x >= 0.0f ? 1 : 0;
  target = Apply(frame, o, false);
  const float factor = Boss3FrameFactor();
  const Vec3 dir = Apply(frame, Vec3{o.x, o.y, 0.0f}, true);
  acceleration = {-0.02f / (factor * factor) * dir.x, -0.02f / (factor * factor) * dir.y,
                  -0.02f / (factor * factor) * dir.z};
  // At least one frame, since a high speed factor at a low frame rate could otherwise make this a
  // division by zero.
  const auto n = static_cast<float>(std::max(1, frames_left));
  Vec3 way{};
  KzVec3Sub(position, target, &way);
  velocity = {way.x / n - n * acceleration.x * 0.5f, way.y / n - n * acceleration.y * 0.5f,
              way.z / n - n * acceleration.z * 0.5f};
  ++owner.holders;
  ++owner.active_parts;
  AddState(this, &Boss3Pollen2Task::ctrl, 1, "&Boss3Pollen2Task::ctrl", this);
  AddState(this, &Boss3Pollen2Task::disp, 0x10004, "&Boss3Pollen2Task::disp", this);
  AddState(this, &Boss3Pollen2Task::postctrl, 0x20001, "&Boss3Pollen2Task::postctrl", this);
}

Boss3Pollen2Task::~Boss3Pollen2Task() {
  --GetBoss3SharedState().live_pollen;
  if (boss != nullptr && GetCurrentBoss3() == boss) {
    boss->holders = std::max(0, boss->holders - 1);
    boss->active_parts = std::max(0, boss->active_parts - 1);
  }
}

void Boss3Pollen2Task::ctrl() {
  if (BossStopsPollen(boss)) {
    if (GetCurrentBoss3() != boss) boss = nullptr;
    KillSelf();
    return;
  }
  player_point = PlayerPoint();
  // Runs on below zero, because a piece that missed still flies for a while before it is removed.
  --frames_left;
  if ((ColliObjTask::flags & kColliHitWaits) != 0) {
    CountHits(ColliObjTask::flags);
    boss->PlaySound(kPollenHitSound);
    KillSelf();
    return;
  }
  if (KzVec3Distance(player_point, position) < 3.0f) {
    side = SideAtScreen(position);
    // Uses penalty class 2 where the volley uses 1, and leaves the shared category and genre
    // alone.
    if (Boss3HurtPlayer(*boss, 2, side, 13)) {
      EnterSplat();
    } else {
      KillSelf();
    }
    return;
  }
  if (register_delay > 0) --register_delay;
  // Ends a miss one second after its planned arrival: at 60 frames per second, when the count
  // reaches -61.
  if (frames_left < -Boss3FramesPerSecond()) {
    KillSelf();
    return;
  }
  velocity = {velocity.x + acceleration.x, velocity.y + acceleration.y, velocity.z + acceleration.z};
  position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
}

void Boss3Pollen2Task::EnterSplat() {
  splat_frames = Boss3FramesPerSecond() / 3;
  // Only the place follows the camera here; the angles keep their world values, unlike those of a
  // stuck volley piece.
  stuck = CameraViewPoint(position);
  stuck.z = std::min(stuck.z, -1.0f);
  stage = kPollenSplat;
  SetStateByName(this, &Boss3Pollen2Task::splat, "&Boss3Pollen2Task::ctrl", this);
}

void Boss3Pollen2Task::splat() {
  if (BossStopsPollen(boss) || --splat_frames < 0) {
    if (GetCurrentBoss3() != boss) boss = nullptr;
    KillSelf();
    return;
  }
  position = Apply(GetCameraToWorldMatrix(), stuck, false);
}

void Boss3Pollen2Task::disp() { DrawPollen(position, angle_x, angle_y, angle_z); }

void Boss3Pollen2Task::postctrl() {
  ColliObjTask::flags &= ~0x7u;
  if (stage == kPollenSplat) return;
  view_position = CameraViewPoint(position);
  view_aim_point = view_position;
  if (register_delay == 0) registerCollisionObject(this);
  AddCameraLookPoint(position, 8.0f, false);
}

// ----- Spawning ----------------------------------------------------------------------

void SpawnBoss3Pollen(Boss3UpperFaceTask& face) {
  Boss3Task* boss = face.boss;
  if (boss == nullptr) return;
  Boss3SharedState& shared = GetBoss3SharedState();
  shared.live_pollen = 0;
  if (InTutorialCourse()) {
    // The tutorial throws five pieces, not six, and leaves the word pick index untouched.
    shared.pollen_ends_fight = 1;
    for (int i = 0; i < 5; ++i) SpawnTask<Boss3PollenTask>(face, *boss, i);
    return;
  }
  const int base = Boss3VolleyWordBase(GetWordRecordServices().GetTodayGenre());
  // A shift of 0 to 3 plus six words reaches at most the ninth, so the picks stay in one block:
  // genre 1 with a shift of 3 takes words 39 to 44.
  const int r = NextRandom() % 4;
  // A list shorter than its six blocks of nine words is read round again,
  // rather than leaving a pollen without a word to type.
  const int count = GetWordListCount(0);
  for (int i = 0; i < 6; ++i) {
    const int pick = r + base + i;
    // Set before each spawn, because the constructor attaches the word box. With 40 words in the
    // list, pick 44 wraps to 4.
    SetWordPickIndex(count > 0 ? pick % count : pick);
    SpawnTask<Boss3PollenTask>(face, *boss, i);
  }
  // Resets the index, so that word boxes made later do not inherit the last pick.
  SetWordPickIndex(-1);
  platform::LogDebug("boss 3: face %d throws a volley", face.index);
}

void SpawnBoss3Pollen2(Boss3UpperFaceTask& face) {
  Boss3Task* boss = face.boss;
  if (boss == nullptr) return;
  // Each call spawns half the table's count, rounded down: 11 gives 5, and 24 gives 12.
  const int count = Boss3SprayCount(boss->attack_level, Boss3BothSides()) / 2;
  for (int i = 0; i < count; ++i) SpawnTask<Boss3Pollen2Task>(face, *boss, i);
}

}  // namespace kwal
