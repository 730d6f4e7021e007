/*
 * Keeps a glowing trail on a blade held at one of the owner's bones and fades it with the owner's
 * attacks. Ctrl runs the base hand item first, builds the blade-tip matrix from the owner's bone,
 * feeds it to the trail and then moves trail_alpha toward a level picked from the owner's action.
 * Disp draws the trail with whatever alpha Ctrl left.
 */
#include "enemy/items/knife_item.h"

#include <algorithm>

#include "enemy/ene_human.h"
#include "enemy/enemy_parts.h"
#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"

namespace kwal {
namespace {

constexpr float kTrailWidth = 2.3f;
constexpr float kAttackAlpha = 0.9f;
constexpr float kRestAlpha = 0.2f;
constexpr int kGripVariant = 2;
constexpr Vec3 kRow1Tip = {1.0087f, 2.2537f, 0.0738f};
constexpr Vec3 kRow2Tip = {1.0087f, 2.2537f, -0.0738f};

}  // namespace

// Any row_index but 2 counts as row 1, both for the base item's row and for right_hand, so the
// bone and the blade tip stay matched.
eneZm09KnifeTask::eneZm09KnifeTask(EnemyTask& owner, int row_index)
    : eneHandItemTask(owner, row_index == 2 ? 2 : 1), right_hand(row_index != 2) {
  blade_tip = right_hand ? kRow1Tip : kRow2Tip;
  trail.Init(EnemyBoneMatrix(owner, row->bone), kTrailWidth);
}

bool eneZm09KnifeTask::OwnHandAttacks(const EnemyTask& owner) const {
  const auto* human = dynamic_cast<const EneHuman*>(&owner);
  // With no attack rows the clamp below would get an upper bound of -1, under its lower bound, and
  // there would be no row to read.
  if (human == nullptr || human->attack_row_count <= 0) return false;
  const int kind = human->attack_rows[std::clamp(human->attack_row, 0, human->attack_row_count - 1)].kind;
  return right_hand ? (kind == 4 || kind == 9) : (kind == 5 || kind == 10);
}

void eneZm09KnifeTask::Ctrl() {
  eneHandItemTask::Ctrl();
  const EnemyTask* owner = Owner();
  if (owner == nullptr || owner->IsDead() || IsPartLost(*owner, row->bone)) return;  // it has fallen
  KzLoadMatrixFrom(EnemyBoneMatrix(*owner, row->bone));
  KzTranslate(blade_tip.x, blade_tip.y, blade_tip.z);
  RotateZYX(static_cast<Angle16>(row->angles[0]), static_cast<Angle16>(row->angles[1]),
            static_cast<Angle16>(row->angles[2]));
  KzRotateZ(0x4000);
  KzStoreMatrix(&saved_matrix);
  trail.Update(saved_matrix);
  // During actions 3 and 4 the attacking knife climbs by 0.1 a frame, 0.2 to 0.9 in about seven
  // frames, while the other drops to 0. Outside them a bright trail falls quickly to 0.2 and a
  // dark one takes about twenty frames to come back.
  if (owner->action == 3 || owner->action == 4) {
    trail_alpha = OwnHandAttacks(*owner) ? std::min(kAttackAlpha, trail_alpha + 0.1f)
                                         : std::max(0.0f, trail_alpha - 0.1f);
  } else if (trail_alpha > kRestAlpha) {
    trail_alpha = std::max(kRestAlpha, trail_alpha - 0.1f);
  } else {
    trail_alpha = std::min(kRestAlpha, trail_alpha + 0.01f);
  }
}

void eneZm09KnifeTask::Disp() {
  eneHandItemTask::Disp();
  trail.Draw(trail_alpha);
}

eneZm09KnifeTask* CreateKnife(EnemyTask& enemy, int row) {
  eneZm09KnifeTask* knife = CreateEnemyItem<eneZm09KnifeTask>(enemy, row);
  if (knife != nullptr) enemy.SelectSlotPart(kGripVariant, knife->row->bone);
  return knife;
}

}  // namespace kwal
