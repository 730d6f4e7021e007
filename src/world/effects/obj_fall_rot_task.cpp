/*
 * Throws a piece of debris off and steps it until its life runs out. The constructor takes place
 * and angles from a matrix, draws a random velocity and spin, and registers Ctrl and Disp as
 * states. Ctrl spends life, moves the piece, applies gravity and then corrects against the floor.
 * Disp draws through the same Pose that the contact test uses, so the two agree.
 */
#include "world/effects/obj_fall_rot_task.h"

#include <array>

#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "app/sound/sound_effects.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "engine/vector_math.h"
#include "stage/camera/camera_task.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

constexpr float kGravity = 98.0665f;
constexpr std::int32_t kBounceSeCooldown = 10;
constexpr std::int32_t kSawModel = 3797;
constexpr std::int32_t kSawSecondModel = 3798;
constexpr Vec3 kSawSecondOffset{0.000001f, 0.669168f, 4.784873f};

// The demo's contact lists: the corners under each piece's middle, ended by
// the origin. A piece of kind 2 has none; kind 9's list is empty.
constexpr Vec3 kFlatPiece[] = {
    {1.5f, -0.5f, 1.5f}, {-1.5f, -0.5f, 1.5f}, {1.5f, -0.5f, -1.5f}, {-1.5f, -0.5f, -1.5f}, {0, 0, 0}};
constexpr Vec3 kLongPiece[] = {
    {0, -0.5f, 3.0f}, {0, -0.5f, -3.0f}, {0, 0.5f, 3.0f}, {0, 0.5f, -3.0f}, {0, 0, 0}};
constexpr Vec3 kSmallPiece[] = {
    {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0, 0, 0}};
constexpr Vec3 kSaw[] = {{0, -0.5f, 5.0f}, {0, -0.5f, -1.0f}, {0, 1.2f, 5.0f}, {0, 0, 0}};
constexpr Vec3 kNoPoints[] = {{0, 0, 0}};

constexpr std::array<DebrisRow, kDebrisKindCount> kRows = {{
    {},
    {3535, kFlatPiece, 0.5f, 1024, 0.3f, 60, 0},
    {1768, nullptr, 0.5f, 2048, 0.1f, 60, 0},
    {1767, kSmallPiece, 0.4f, 256, 0.2f, 60, 0},
    {3700, kFlatPiece, 0.4f, 1024, 0.5f, 60, 0},
    {437, kLongPiece, 0.5f, 256, 0.4f, 90, 0},
    {3592, kSmallPiece, 0.4f, 2048, 0.8f, 60, 0},
    {3600, kSmallPiece, 0.4f, 1024, 0.7f, 60, 0},
    {3090, kFlatPiece, 0.4f, 256, 0.3f, 60, 0},
    {3528, kNoPoints, 0.4f, 256, 0.3f, 60, 0},
    {3799, kSmallPiece, 0.4f, 768, 0.8f, 60, 0},
    {3797, kSaw, 0.3f, 256, 0.3f, 60, 0},
    {3710, kLongPiece, 0.5f, 1024, 0.3f, 60, 0},
    {3713, kLongPiece, 0.5f, 1024, 0.3f, 60, 0},
}};

// A zero or negative TimeScale counts as 1, which keeps the division in Ctrl defined. At TimeScale
// 2 a life of 60 lasts 120 steps.
float Divisor() { return TimeScale > 0.0f ? TimeScale : 1.0f; }

// Turns a random push along the camera's z axis by random angles about Y and X, so the spread
// follows the view. A draw of 128 gives 0 for both angles. The fourth component of 0 keeps
// translation out, and the 0.2 lifts the result in world space.
Vec3 LaunchVelocity(const DebrisRow& row) {
  const float push = NextRandomFloat() * row.launch_speed;
  const Angle16 about_y = static_cast<Angle16>((NextRandom() % 256) * 128 - 16384);
  const Angle16 about_x = static_cast<Angle16>((NextRandom() % 256) * 64 - 8192);
  KzPushMatrix(nullptr);
  KzLoadRotationRows(GetCameraToWorldMatrix());
  KzRotateY(about_y);
  KzRotateX(about_x);
  Vec4 v{0.0f, 0.0f, push, 0.0f};
  Vec4TransformInPlace(&v, *KzGetCurrentMatrix());
  KzPopMatrix();
  return {v.x, v.y + 0.2f, v.z};
}

}  // namespace

const DebrisRow* GetDebrisRow(std::int32_t kind) {
  if (kind < 1 || kind >= kDebrisKindCount) return nullptr;
  return &kRows[static_cast<std::size_t>(kind)];
}

std::span<const Vec3> DebrisContacts(const DebrisRow& row) {
  if (row.contacts == nullptr) return {};
  std::size_t count = 0;
  // All three coordinates must be 0 to end the list, so {0, -0.5, 3} still counts. A list without
  // the closing origin would be read past its end.
  while (row.contacts[count].x != 0.0f || row.contacts[count].y != 0.0f || row.contacts[count].z != 0.0f)
    ++count;
  return {row.contacts, count};
}

objFallRotTask::objFallRotTask(const DebrisRow& row, float floor, const Matrix4& from)
    : model(row.model),
      contacts(DebrisContacts(row)),
      has_contact_list(row.contacts != nullptr),
      position{from.m[3][0], from.m[3][1], from.m[3][2]},
      angle{0, 0, 0},
      velocity(LaunchVelocity(row)),
      spin{0, 0, 0},
      bounce(row.bounce),
      life(row.life),
      floor_y(floor),
      bounce_se(row.bounce_se) {
  KzPushMatrix(nullptr);
  // MatrixToAnglesYXZ takes no argument and works on the current matrix, so `from` is loaded
  // first.
  KzLoadMatrix(&from);
  const EulerAngles angles = MatrixToAnglesYXZ();
  KzPopMatrix();
  angle[0] = angles.x;
  angle[1] = angles.y;
  angle[2] = angles.z;
  // With a limit of 1024, a draw of 128 gives 512 and 255 gives 1020.
  for (std::int32_t& s : spin) s = (NextRandom() % 256) * row.spin_limit / 256;
  AddState(this, &objFallRotTask::Ctrl, 1, "&objFallRotTask::Ctrl", this);
  // Disp is virtual, so a call through this pointer reaches the saw's override without a second
  // registration.
  AddState(this, &objFallRotTask::Disp, 0x10004, "&objFallRotTask::Disp", this);
}

Matrix4 objFallRotTask::Pose() const {
  KzPushMatrix(nullptr);
  KzLoadIdentity();
  KzTranslate(position.x, position.y, position.z);
  // The angles grow as 32-bit sums; the cast wraps them to one turn, so 65636 turns like 100.
  KzRotateY(static_cast<Angle16>(angle[1]));
  KzRotateX(static_cast<Angle16>(angle[0]));
  KzRotateZ(static_cast<Angle16>(angle[2]));
  const Matrix4 pose = *KzGetCurrentMatrix();
  KzPopMatrix();
  return pose;
}

void objFallRotTask::Ctrl() {
  if (TimeSlowGate() == 0) return;
  life -= 1.0f / Divisor();
  if (life <= 0.0f) {
    KillSelf();
    return;
  }
  position = {position.x + velocity.x, position.y + velocity.y, position.z + velocity.z};
  for (int axis = 0; axis < 3; ++axis) angle[axis] += spin[axis];
  // Velocity is in units per step, hence the squared frame rate: at 60 frames a second this takes
  // off about 0.027.
  velocity.y -= kGravity / (FrameRateF * FrameRateF);
  if (se_cooldown > 0) --se_cooldown;
  float depth = 0.0f;
  if (!has_contact_list) {
    depth = floor_y - position.y;
  } else {
    const Matrix4 pose = Pose();
    for (const Vec3& point : contacts) {
      Vec4 placed{point.x, point.y, point.z, 1.0f};
      Vec4TransformInPlace(&placed, pose);
      // The first point in list order wins, not the deepest, so the order of a contact list
      // affects the lift.
      if (placed.y < floor_y) {
        depth = floor_y - placed.y;
        break;
      }
    }
  }
  if (depth <= 0.0f) return;
  // Lifts the piece by the depth, then reverses the fall: with a bounce of 0.3, a speed of -0.5
  // becomes 0.15.
  position.y += depth;
  velocity = {velocity.x * bounce, -velocity.y * bounce, velocity.z * bounce};
  if (bounce_se != 0 && se_cooldown == 0) {
    PlaySe(bounce_se);
    se_cooldown = kBounceSeCooldown;
  }
}

// The factor 0.05 is 1 / kDebrisFadeFrames, so the two must change together; a life of 10 gives
// 0.5.
float objFallRotTask::Alpha() const { return life >= kDebrisFadeFrames ? 1.0f : life * 0.05f; }

void objFallRotTask::Disp() {
  const Matrix4 pose = Pose();
  if (life >= kDebrisFadeFrames) {
    DrawModelAt(model, pose);
  } else {
    DrawModelAtAlpha(model, pose, Alpha());
  }
}

zl03NokogiriFallRotTask::zl03NokogiriFallRotTask(float floor, const Matrix4& from)
    : objFallRotTask(*GetDebrisRow(kNokogiriKind), floor, from) {}

void zl03NokogiriFallRotTask::Disp() {
  const Matrix4 pose = Pose();
  Matrix4 second = pose;
  KzPushMatrix(nullptr);
  KzLoadMatrix(&pose);
  KzTranslate(kSawSecondOffset.x, kSawSecondOffset.y, kSawSecondOffset.z);
  second = *KzGetCurrentMatrix();
  KzPopMatrix();
  const float alpha = Alpha();
  DrawModelAtAlpha(kSawModel, pose, alpha);
  DrawModelAtAlpha(kSawSecondModel, second, alpha);
}

void CreateObjFallRot(std::int32_t kind, const Matrix4& from, float floor_y) {
  // Kind 11 has a table row too, so without this branch it would become a plain piece showing one
  // model.
  if (kind == kNokogiriKind) {
    CreateNokogiriFallRot(floor_y, from);
    return;
  }
  const DebrisRow* row = GetDebrisRow(kind);
  if (row == nullptr) return;
  SpawnTask<objFallRotTask>(*row, floor_y, from);
}

void CreateNokogiriFallRot(float floor_y, const Matrix4& from) {
  SpawnTask<zl03NokogiriFallRotTask>(floor_y, from);
}

}  // namespace kwal
