/*
 * Draws extra images of an enemy from its current bones. A Disp state walks the part list of one
 * skeleton type in DrawParts and hands each entry to the virtual DrawPart, where the shadow and
 * mirror classes rebuild the pose from the bone's position and angles under their own transform.
 * The shadow adds two more states, one that remakes its floor matrix and one that fades it. The
 * round blob shares none of this and draws one model at the enemy's position.
 */
#include "enemy/body_copies.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/motion/motion_tables.h"
#include "enemy/ene_human.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "render3d/scene_lights.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::int32_t kCopyPriority = 0x30004;
constexpr std::int32_t kShadowMatrixPriority = 0x10004;
constexpr std::int32_t kShadowFadePriority = 0x20001;
constexpr std::int32_t kBlobCtrlPriority = 0x10001;
constexpr std::int32_t kBlobDispPriority = 0x30004;

// clang-format off
constexpr CopyPart kNormalParts[] = {
    {1, 3612}, {3, 3604}, {4, 3602}, {5, 3607}, {7, 3606}, {8, 3608}, {10, 3611}, {11, 3616}, {13, 3615},
    {14, 3617}, {16, 3620}, {17, 3603}, {19, 3618}, {20, 3619}, {22, 3614}, {24, 3609}, {25, 3610},
    {27, 3605}, {2, 3613},
};
constexpr CopyPart kSmallParts[] = {
    {1, 3612}, {2, 3604}, {3, 3602}, {4, 3607}, {6, 3606}, {7, 3608}, {9, 3611}, {10, 3616}, {12, 3615},
    {13, 3617}, {15, 3620}, {16, 3603}, {18, 3618}, {19, 3619}, {21, 3614}, {23, 3609}, {24, 3610},
    {26, 3605},
};
constexpr CopyPart kLargeParts[] = {
    {1, 3809}, {3, 3802}, {4, 3800}, {5, 0}, {7, 3804}, {8, 3805}, {10, 3808}, {11, 0}, {13, 3812},
    {14, 3813}, {16, 3816}, {17, 3801}, {19, 3814}, {20, 3815}, {22, 3811}, {24, 3806}, {25, 3807},
    {27, 3803}, {2, 3810},
};
constexpr CopyPart kFatParts[] = {
    {1, 4862}, {4, 4854}, {5, 0}, {7, 4857}, {8, 4858}, {10, 4861}, {11, 0}, {13, 4865}, {14, 4866},
    {16, 4869}, {17, 4855}, {19, 4867}, {20, 4868}, {22, 4864}, {24, 4859}, {25, 4860}, {27, 4856},
    {2, 4863},
};
// clang-format on

// The last entry of the normal, large and fat lists is node 2 drawn with
// slot 1's matrix.
constexpr int kExtraNode = 2;
constexpr int kExtraSlot = 1;

std::span<const CopyPart> PartsOf(int type) {
  switch (type) {
    case 0:
      return kLargeParts;
    case 1:
      return kNormalParts;
    case 2:
      return kSmallParts;
    case 3:
      return kFatParts;
    default:
      return {};
  }
}

// The cast is unchecked, so the owner has to be an EneHuman.
EneHuman* AsHuman(EnemyTask* owner) { return static_cast<EneHuman*>(owner); }

}  // namespace

int CopyPartCount(int skeleton_type) { return static_cast<int>(PartsOf(skeleton_type).size()); }

CopyPart CopyPartAt(int skeleton_type, int index) {
  const std::span<const CopyPart> parts = PartsOf(skeleton_type);
  // Out of range gives model 0, which the DrawPart overrides skip.
  if (index < 0 || index >= static_cast<int>(parts.size())) return {0, 0};
  return parts[static_cast<std::size_t>(index)];
}

copyBodyTask::copyBodyTask(EnemyTask& owner, int type, float floor)
    : eneItemBaseTask(owner), skeleton_type(static_cast<std::int16_t>(type)), floor_height(floor) {
  switch (type) {
    case 0:
      AddState(this, &copyBodyTask::Disp_Large, kCopyPriority, "&copyBodyTask::Disp_Large", this);
      break;
    case 1:
      AddState(this, &copyBodyTask::Disp_Normal, kCopyPriority, "&copyBodyTask::Disp_Normal", this);
      break;
    case 2:
      AddState(this, &copyBodyTask::Disp_Small, kCopyPriority, "&copyBodyTask::Disp_Small", this);
      break;
    case 3:
      AddState(this, &copyBodyTask::Disp_Fat, kCopyPriority, "&copyBodyTask::Disp_Fat", this);
      break;
    // Other types get no draw state, so the copy shows nothing.
    default:
      break;
  }
}

EneHuman* copyBodyTask::owner() const { return AsHuman(Owner()); }

void copyBodyTask::Disp_Large() { DrawParts(0); }
void copyBodyTask::Disp_Normal() { DrawParts(1); }
void copyBodyTask::Disp_Small() { DrawParts(2); }
void copyBodyTask::Disp_Fat() { DrawParts(3); }

void copyBodyTask::DrawParts(int type) {
  if (owner() == nullptr || !owner()->HasModel()) return;
  const std::span<const CopyPart> parts = PartsOf(type);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const CopyPart& part = parts[i];
    // DrawPart takes its pose from the node and its gone test from the slot, so the last entry
    // follows bone 2 and disappears with slot 1. The small list has no such entry, hence the
    // exception for type 2.
    const bool extra = type != 2 && i + 1 == parts.size();
    DrawPart(extra ? kExtraNode : part.slot, extra ? kExtraSlot : part.slot, part.model);
  }
}

bool ProjectOntoFloor(const Vec3& light, float h, Matrix4* matrix) {
  // A nearly level light would divide by almost zero below.
  if (std::fabs(light.y) <= 0.01f) return false;
  // The extra 0.1 keeps the flat parts just above the floor. With light (1, -2, 0) and h = 0, kx
  // is -0.5 and the point (0, 2.1, 0) lands at (1, 0.1, 0).
  const float plane = h + 0.1f;
  // p' = p - ((p.y - plane) / Ly) L, as rows (row-vector convention).
  const float kx = light.x / light.y;
  const float kz = light.z / light.y;
  *matrix = {{{1, 0, 0, 0}, {-kx, 0, -kz, 0}, {0, 0, 1, 0}, {plane * kx, plane, plane * kz, 1}}};
  return true;
}

shadowBodyTask::shadowBodyTask(EnemyTask& owner, int type, float floor) : copyBodyTask(owner, type, floor) {
  AddState(this, &shadowBodyTask::MatCtrl, kShadowMatrixPriority, "&shadowBodyTask::MatCtrl", this);
  AddState(this, &shadowBodyTask::DeadChk, kShadowFadePriority, "&shadowBodyTask::DeadChk", this);
}

void shadowBodyTask::MatCtrl() {
  // When the projection fails, the matrix from the previous run stays in place.
  if (ProjectOntoFloor(GetMainLightDirection(), floor_height, &shadow_matrix)) matrix_valid = 1;
}

void shadowBodyTask::DeadChk() {
  if (owner() == nullptr || !owner()->IsDead()) return;
  // With MotionFrameUnit at 1 the fade from 1 takes about 500 runs.
  alpha -= 0.002f / MotionFrameUnit;
  if (alpha <= 0.0f) KillSelf();
}

// The part's pose taken from the enemy's bone, drawn squashed by the shadow
// matrix.
void shadowBodyTask::DrawPart(int node, int slot, int model) {
  if (model == 0 || owner() == nullptr || owner()->IsPartGone(slot)) return;
  const Matrix4& bone = owner()->bone_slots[node].world_matrix;
  // The bone goes on the stack so that MatrixToAnglesYXZ can read its angles; the load below
  // replaces it. The rotations must follow in the same Y, X, Z order, and any scale in the bone is
  // dropped.
  KzPushMatrix(&bone);
  const EulerAngles angles = MatrixToAnglesYXZ();
  KzLoadMatrix(&shadow_matrix);
  KzTranslate(bone.m[3][0], bone.m[3][1], bone.m[3][2]);
  KzRotateY(static_cast<Angle16>(angles.y));
  KzRotateX(static_cast<Angle16>(angles.x));
  KzRotateZ(static_cast<Angle16>(angles.z));
  DrawModelAlpha(model, alpha, kShadowBlendWord);
  KzPopMatrix();
}

void mirrorBodyTask::DrawPart(int node, int slot, int model) {
  if (model == 0 || owner() == nullptr || owner()->IsPartGone(slot)) return;
  const Matrix4& bone = owner()->bone_slots[node].world_matrix;
  KzPushMatrix(&bone);
  const EulerAngles angles = MatrixToAnglesYXZ();
  KzLoadIdentity();
  // The height is reflected about the floor: with a floor at 10, a bone at 13 is drawn at 7. Yaw
  // keeps its sign while the other two angles change theirs.
  KzTranslate(bone.m[3][0], 2.0f * floor_height - bone.m[3][1], bone.m[3][2]);
  KzRotateY(static_cast<Angle16>(angles.y));
  KzRotateX(static_cast<Angle16>(-angles.x));
  KzRotateZ(static_cast<Angle16>(-angles.z));
  KzRotateX(static_cast<Angle16>(0x8000));
  DrawModel(model);
  KzPopMatrix();
}

// The random part of lift puts neighbouring blobs at slightly different heights, so overlapping
// ones seldom share a plane. The enemy gets a back pointer that the destructor takes away again.
maruiKageTask::maruiKageTask(EnemyTask& owner, float size, float target)
    : eneItemBaseTask(owner), scale(2.0f * size), target_alpha(target), lift(0.05f + 0.05f * NextRandomFloat()) {
  AddState(this, &maruiKageTask::Ctrl, kBlobCtrlPriority, "&maruiKageTask::Ctrl", this);
  AddState(this, &maruiKageTask::Disp, kBlobDispPriority, "&maruiKageTask::Disp", this);
  AsHuman(&owner)->blob_shadow = this;
}

maruiKageTask::~maruiKageTask() {
  // Cleared only while it still names this task, so a newer blob's pointer survives.
  if (EneHuman* enemy = owner(); enemy != nullptr && enemy->blob_shadow == this) enemy->blob_shadow = nullptr;
}

EneHuman* maruiKageTask::owner() const { return AsHuman(Owner()); }

void maruiKageTask::Ctrl() {
  if (owner() == nullptr) return;
  if (owner()->IsDead()) {
    alpha -= (1.0f / 30.0f) / MotionFrameUnit;
    if (alpha <= 0.0f) KillSelf();
    // The return keeps a dead enemy's blob from fading in again. With MotionFrameUnit at 1, an
    // alpha of 0.8 is gone after about 24 runs.
    return;
  }
  if (alpha < target_alpha) {
    // A target of 0.8 is reached in about 16 runs at a MotionFrameUnit of 1.
    alpha += 0.05f / MotionFrameUnit;
    if (alpha > target_alpha) alpha = target_alpha;
  }
}

Matrix4 maruiKageTask::PlaceMatrix() const {
  const Vec3 at = owner() != nullptr ? owner()->position : Vec3{};
  return {{{scale, 0, 0, 0}, {0, scale, 0, 0}, {0, 0, scale, 0}, {at.x, at.y + lift, at.z, 1}}};
}

void maruiKageTask::Disp() {
  if (owner() == nullptr) return;
  const Matrix4 place = PlaceMatrix();
  KzPushMatrix(&place);
  DrawModelAlpha(kBlobShadowModel, alpha, kShadowBlendWord);
  KzPopMatrix();
}

shadowBodyTask* CreateShadowBody(EneHuman* enemy, int skeleton_type) {
  if (enemy == nullptr) return nullptr;
  // The planar shadow uses the stage's floor; the mirror below takes its height from the caller.
  return CreateEnemyItem<shadowBodyTask>(*enemy, skeleton_type, GetStagePlayGlobals().floor_height);
}

mirrorBodyTask* CreateMirrorBody(EneHuman* enemy, int skeleton_type, float floor_height) {
  if (enemy == nullptr) return nullptr;
  return CreateEnemyItem<mirrorBodyTask>(*enemy, skeleton_type, floor_height);
}

maruiKageTask* CreateBlobShadow(EneHuman* enemy, float size, float target_alpha) {
  if (enemy == nullptr) return nullptr;
  return CreateEnemyItem<maruiKageTask>(*enemy, size, target_alpha);
}

}  // namespace kwal
