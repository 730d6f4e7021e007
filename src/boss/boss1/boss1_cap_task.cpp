/*
 * Throws a piece off the boss's head and flies it until its frames run out. CreateBoss1CapTask()
 * takes the head bone's matrix and the camera's yaw, the constructor turns them into a start
 * position, a base rotation and a velocity per frame, and ctrl() then moves and draws the piece on
 * each run. Matrices here act on row vectors: the translation is in row 3, and in a product the
 * left matrix applies first.
 */
#include "boss/boss1/boss1_cap_task.h"

#include "app/models/model_banks.h"
#include "app/objects/mot_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "stage/camera/camera_task.h"
#include "world/effects/fcv_eff_task.h"

namespace kwal {
namespace {

constexpr int kHeadSlot = 4;
constexpr std::int32_t kCapBurst = 11;
constexpr std::int32_t kPieceBurst = 1;
constexpr float kGravity = 98.0665f;

Vec3 Transform(const Matrix4& m, const Vec3& p) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 out{};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[r][k] * b.m[k][c];
      out.m[r][c] = sum;
    }
  }
  return out;
}

Matrix4 RotationX(std::int32_t angle) {
  const float s = KzSin(static_cast<Angle16>(angle));
  const float c = KzCos(static_cast<Angle16>(angle));
  return {{{1, 0, 0, 0}, {0, c, s, 0}, {0, -s, c, 0}, {0, 0, 0, 1}}};
}

Matrix4 RotationY(std::int32_t angle) {
  const float s = KzSin(static_cast<Angle16>(angle));
  const float c = KzCos(static_cast<Angle16>(angle));
  return {{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

Vec3 FlightOf(std::int32_t model) {
  if (model == kBoss1HelmetPieceLeft) return {0.4f, 0.0f, -0.2f};
  if (model == kBoss1HelmetPieceRight) return {-0.4f, 0.0f, -0.2f};
  return {0.0f, 0.0f, -0.6f};
}

}  // namespace

Vec3 Boss1CapOffset(std::int32_t model) {
  if (model == kBoss1HelmetPieceLeft) return {2.8728f, -0.7466f, 0.7748f};
  if (model == kBoss1HelmetPieceRight) return {2.8728f, -0.7466f, -0.7748f};
  return {1.578f, -2.4486f, 0.0588f};
}

Boss1CapTask::Boss1CapTask(std::int32_t model_id, const Matrix4& head, int camera_yaw,
                           float frames_per_second)
    : model(model_id) {
  position = Transform(head, Boss1CapOffset(model));
  base = head;
  // Only the head's rotation part is kept here; the place is carried by position, which ctrl()
  // writes into the matrix.
  base.m[3][0] = base.m[3][1] = base.m[3][2] = 0.0f;
  CreateFcvEffect(model == kBoss1CapModel ? kCapBurst : kPieceBurst, position, EffectAngles{}, 1.0f, 0);
  // The flight is given in the view: turned by the camera's yaw into the world.
  const Vec3 flight = FlightOf(model);
  const float s = KzSin(static_cast<Angle16>(camera_yaw));
  const float c = KzCos(static_cast<Angle16>(camera_yaw));
  // The turn leaves height alone, so every piece starts upward at 1.0 per frame whatever
  // FlightOf() gives for y.
  velocity = {flight.x * c + flight.z * s, 1.0f, -flight.x * s + flight.z * c};
  const float fps = frames_per_second > 0.0f ? frames_per_second : 60.0f;
  // Divided twice because velocity is per frame and changes per frame: at 60 frames a second this
  // is about 0.0272, which uses up the upward 1.0 after some 37 frames.
  gravity = kGravity / fps / fps;
  frames_left = 2 * static_cast<std::int32_t>(fps);
  AddState(this, &Boss1CapTask::ctrl, 0, "&Boss1CapTask::ctrl", this);
}

void Boss1CapTask::ctrl() {
  // When this is false the piece hangs still and its countdown waits, but it is still drawn.
  const bool unpaused = IsTopStateBelow(1);
  if (unpaused) {
    angles[0] += 512;
    angles[1] += 2048;
    position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
    velocity.y -= gravity;
  }
  // The tumble stands on the left, so it turns the piece about its own axes before the head's
  // rotation applies. The position is written in afterwards and is not turned.
  Matrix4 world = Multiply(Multiply(RotationX(angles[0]), RotationY(angles[1])), base);
  world.m[3][0] = position.x;
  world.m[3][1] = position.y;
  world.m[3][2] = position.z;
  DrawModelAt(model, world);
  if (unpaused && --frames_left <= 0) RemoveState(this);
}

Boss1CapTask* CreateBoss1CapTask(std::int32_t model, const MotObjTask& boss) {
  // Without a task to spawn from or bone slots to read there is no piece, so callers must accept
  // null.
  if (CurrentTaskForSpawn() == nullptr || !boss.bone_slots) return nullptr;
  int pitch = 0;
  int yaw = 0;
  int roll = 0;
  GetCameraAngles(&pitch, &yaw, &roll);
  return SpawnTask<Boss1CapTask>(model, boss.bone_slots[kHeadSlot].world_matrix, yaw, FrameRateF);
}

}  // namespace kwal
