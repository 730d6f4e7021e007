/*
 * Answers questions about an enemy's bones and swappable parts, and tears off what hangs below a
 * lost limb. The queries read the bone slots, the damage per slot and the part table of the
 * enemy's model set, and fall back to harmless values when a slot or table is absent.
 * TearOffPartsBelow finds the bone's node and walks its subtree.
 */
#include "enemy/enemy_parts.h"

#include "app/motion/motion_parts.h"
#include "enemy/enemy_task.h"
#include "engine/matrix_stack.h"
#include "render3d/actor_access.h"
#include "render3d/actor_records.h"

namespace kwal {
namespace {

bool IsSlot(int bone) { return bone >= 0 && bone < kMotBoneSlotCount; }

// The bones without a part of their own (the twists between the joints)
// pass the loss on to what hangs below them.
void TearOffChildren(EnemyTask& enemy, const Kz3DActorNode* node) {
  for (const Kz3DActorNode* child = node->child; child != nullptr; child = child->sibling) {
    const int bone = Kz3DActorNodeGetBoneIndex(child);
    // Bone 0 and ids beyond either limit are not swapped, but the recursion after this block still
    // visits their children.
    if (bone > 0 && bone < enemy.bone_count && bone < kMotBoneSlotCount) {
      const PartSlot* part = GetPartSlot(enemy.model_set_index, bone);
      if (part != nullptr && part->variant_count > 0 && (part->damage_bits & kPartTearable) != 0)
        enemy.SelectSlotPart(part->variant_count - 1, bone);
    }
    TearOffChildren(enemy, child);
  }
}

}  // namespace

const Matrix4& EnemyBoneMatrix(const EnemyTask& enemy, int bone) {
  if (!IsSlot(bone) || enemy.bone_slots == nullptr) return kIdentityMatrix;
  return enemy.bone_slots[bone].world_matrix;
}

Vec3 PointInBoneFrame(const EnemyTask& enemy, int bone, const Vec3& offset) {
  // The push and pop keep the caller's matrix intact while the bone matrix carries the offset into
  // world space.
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
  // Variants count from 0, so a part with three is lost at variant 2.
  return count > 0 && enemy.bone_slots != nullptr && enemy.bone_slots[bone].part_variant >= count - 1;
}

void TearOffPartsBelow(EnemyTask& enemy, int bone) {
  if (!IsSlot(bone) || enemy.actor == nullptr || enemy.actor->skeleton == nullptr) return;
  const Kz3DSkeleton& skeleton = *enemy.actor->skeleton;
  if (bone >= skeleton.node_count || skeleton.nodes[bone] == nullptr) return;
  // The walk starts at the node's children, so the part on the given bone itself stays as it is.
  TearOffChildren(enemy, skeleton.nodes[bone]);
}

}  // namespace kwal
