#include "enemy/enemy_parts.h"

#include "app/motion/motion_parts.h"
#include "enemy/enemy_task.h"
#include "engine/matrix_stack.h"

namespace kwal {
namespace {

bool IsSlot(int bone) { return bone >= 0 && bone < kMotBoneSlotCount; }

}  // namespace

const Matrix4& EnemyBoneMatrix(const EnemyTask& enemy, int bone) {
  if (!IsSlot(bone) || enemy.bone_slots == nullptr) return kIdentityMatrix;
  return enemy.bone_slots[bone].world_matrix;
}

Vec3 PointInBoneFrame(const EnemyTask& enemy, int bone, const Vec3& offset) {
  KzPushMatrix(nullptr);
  KzLoadMatrixFrom(EnemyBoneMatrix(enemy, bone));
  KzTranslate(offset.x, offset.y, offset.z);
  Vec3 world;
  KzGetTranslation(&world);
  KzPopMatrix();
  return world;
}

std::int32_t PartVariantCount(const EnemyTask& enemy, int bone) {
  const PartSlot* part = GetPartSlot(enemy.model_set_index, bone);
  return part != nullptr ? part->variant_count : 0;
}

bool IsPartLost(const EnemyTask& enemy, int bone) {
  if (!IsSlot(bone)) return false;
  if (enemy.part_damage[bone] >= kPartLostDamage) return true;
  const std::int32_t count = PartVariantCount(enemy, bone);
  return count > 0 && enemy.bone_slots != nullptr && enemy.bone_slots[bone].part_variant >= count - 1;
}

}  // namespace kwal
