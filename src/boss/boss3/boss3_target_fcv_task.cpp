/*
 * Runs and draws a target mark tied to one root. ctrl decides each frame whether the mark still
 * belongs there, takes the effect's time from the root and steps the effect; disp draws it at the
 * root's place in the camera's view. The root's target_mark names the current mark, and a mark
 * that no longer finds itself there removes itself.
 */
#include "boss/boss3/boss3_target_fcv_task.h"

#include "boss/boss3/boss3_root_task.h"
#include "boss/boss3/boss3_rules.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "stage/camera/camera_task.h"

namespace kwal {
namespace {

constexpr std::int32_t kTargetCtrlPriority = 1;
constexpr std::int32_t kTargetDispPriority = 0x10004;
constexpr float kSmallScale = 0.5f;
constexpr float kBigScale = 1.0f;
constexpr float kSmallLoop = 60.0f;
constexpr float kBigLength = 80.0f;

Boss3TargetFcvTask* SpawnMark(Boss3RootTask& root, Boss3Task& boss, bool big) {
  auto* mark = SpawnTask<Boss3TargetFcvTask>(root, boss, big);
  if (mark != nullptr) root.target_mark = mark;
  return mark;
}

}  // namespace

Boss3TargetFcvTask::Boss3TargetFcvTask(Boss3RootTask& owner_root, Boss3Task& owner_boss, bool big_mark)
    : fcvEffClass(big_mark ? kBoss3BigTargetEffect : kBoss3SmallTargetEffect),
      root(&owner_root),
      boss(&owner_boss),
      big(big_mark),
      scale(big_mark ? kBigScale : kSmallScale) {
  AddState(this, &Boss3TargetFcvTask::ctrl, kTargetCtrlPriority, "&Boss3TargetFcvTask::ctrl", this);
  AddState(this, &Boss3TargetFcvTask::disp, kTargetDispPriority, "&Boss3TargetFcvTask::disp", this);
}

Boss3TargetFcvTask::~Boss3TargetFcvTask() {
  // A newer mark may already hold the slot, so only this mark's own entry is cleared.
  if (root != nullptr && root->target_mark == this) root->target_mark = nullptr;
}

void Boss3TargetFcvTask::ctrl() {
  // A newer mark on the same root (the big one) replaces this one.
  if (root == nullptr || root->target_mark != this || (root->part_flags & kPartAttacking) == 0 ||
      root->boss == nullptr || root->boss->attack_broken != 0) {
    ReleaseInstances();
    KillSelf();
    return;
  }
  if (big) {
    // The strike's time is stretched onto 0 to 80: halfway to kRootStrikeFrame gives 40.
    effect_time = root->channels[0].time / kRootStrikeFrame * kBigLength;
  } else {
    // The counter wraps at 60, so 125 gives 5.
    effect_time = static_cast<float>(root->frame_counter % static_cast<std::int32_t>(kSmallLoop));
    if (root->kind == kBoss3BurstRootKind) {
      // A successful spawn moves target_mark to the big mark, so this one's destructor leaves it
      // in place.
      SpawnMark(*root, *boss, true);
      ReleaseInstances();
      KillSelf();
      return;
    }
  }
  time = effect_time;
  Step();
}

void Boss3TargetFcvTask::disp() {
  if (root == nullptr) return;
  const Vec3 world = root->sphere_at_bone ? root->bone_point : root->position;
  Vec3 seen{};
  KzPushCurrent();
  KzLoadMatrixFrom(GetCameraViewMatrix());
  KzTransformPoint(world, &seen);
  // A point at zero depth is not drawn, but the matrix pushed above is still popped.
  if (seen.z != 0.0f) {
    // From the camera's frame, so the mark always faces the player.
    LoadCameraViewMatrix();
    KzTranslate(seen.x, seen.y, seen.z);
    KzScale(scale, scale, scale);
    Draw();
  }
  KzPopMatrix();
}

Boss3TargetFcvTask* CreateBoss3TargetFcv(Boss3RootTask& root, Boss3Task& boss) {
  return SpawnMark(root, boss, false);
}

}  // namespace kwal
