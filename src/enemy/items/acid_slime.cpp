/*
 * Leaves a ring of slime drops behind a moving enemy and draws them. The constructor lays the
 * first drop; from then on Ctrl moves the ring on and works out `stretch` and `current_point`, and
 * Disp draws from those values. While the owner attacks, the ring and `current_point` stand still
 * and Disp adds the strings.
 */
#include "enemy/items/acid_slime.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "enemy/enemy_parts.h"
#include "enemy/items/fade_copy_task.h"
#include "engine/matrix_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "stage/effects/effect_hooks.h"

namespace kwal {
namespace {

constexpr std::int32_t kSlimeModel = 3596;
constexpr std::int32_t kStringModel = 3597;
constexpr std::int32_t kBubbleEffect = 82;
constexpr std::uint32_t kSlimeBlend = 0x1900;
constexpr float kUpDistance = 3.2f;
constexpr float kDropSpacing = 5.0f;
constexpr int kStringNodes[] = {19, 20, 22, 24, 25, 27};

// Any non-zero x angle counts as clinging, and the other two angles play no part.
bool Clinging(const EnemyTask& owner) { return owner.angle_x != 0; }

bool Attacking(const EnemyTask& owner) { return owner.action == 3 || owner.action == 4; }

// The order of the three turns matters: the same angles applied in another order give another
// pose.
void TurnBy(const std::int32_t angles[3]) {
  KzRotateZ(static_cast<Angle16>(angles[2]));
  KzRotateY(static_cast<Angle16>(angles[1]));
  KzRotateX(static_cast<Angle16>(angles[0]));
}

// 3.2 along the owner's own up axis: where a clinging body's slime lies.
Vec3 UpPoint(const EnemyTask& owner) {
  const std::int32_t angles[3] = {owner.angle_x, owner.angle_y, owner.angle_z};
  // The work is done on a pushed matrix, so the caller's current matrix is unchanged afterwards.
  KzPushMatrix(nullptr);
  KzLoadIdentity();
  KzTranslate(owner.position.x, owner.position.y, owner.position.z);
  TurnBy(angles);
  Vec3 up;
  KzTransformPoint({0.0f, kUpDistance, 0.0f}, &up);
  KzPopMatrix();
  return up;
}

float Distance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

acidNebaTask::acidNebaTask(EnemyTask& owner) : eneItemBaseTask(owner) {
  Lay(owner, drops[0], 0.1f);
  current_point = drops[0].position;
  AddState(this, &acidNebaTask::Ctrl, 0x10001, "&acidNebaTask::Ctrl", this);
  AddState(this, &acidNebaTask::Disp, 0x30004, "&acidNebaTask::Disp", this);
}

// `lift` counts just for an owner that is not clinging; a clinging one gets the point from UpPoint
// as it is.
void acidNebaTask::Lay(const EnemyTask& owner, SlimeDrop& drop, float lift) const {
  drop.position = Clinging(owner) ? UpPoint(owner)
                                  : Vec3{owner.position.x, owner.position.y + lift, owner.position.z};
  drop.angles[0] = owner.angle_x;
  drop.angles[1] = owner.angle_y;
  drop.angles[2] = owner.angle_z;
}

void acidNebaTask::FadeAll() {
  static constexpr std::int32_t kUnturned[3] = {};
  for (int i = 0; i < drop_count; ++i) CreateFadeCopyAt(drops[i].position, kUnturned, 1.0f);
}

void acidNebaTask::Ctrl() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr) return;  // the owner tie ends it
  if (owner->IsDead()) {
    FadeAll();
    KillSelf();
    return;
  }
  if (!Attacking(*owner)) {
    const float d = Distance(drops[newest].position, owner->position);
    // `newest` steps round the five slots. Until the ring is full it equals drop_count - 1; once
    // full, the slot it steps onto holds the oldest drop, so after slot 4 it is slot 0 that gets
    // overwritten. The fade copy must be made before Lay replaces that drop's position and angles.
    if (d > kDropSpacing) {
      newest = (newest + 1) % kSlimeDrops;
      if (drop_count == kSlimeDrops) {
        const SlimeDrop& oldest = drops[newest];
        CreateFadeCopyAt(oldest.position, oldest.angles, 1.0f);
      } else {
        ++drop_count;
      }
      Lay(*owner, drops[newest], 0.1f + 0.1f * NextRandomFloat());
      stretch = 0.0f;
    } else {
      // The distance here is at most 5, so the result stays within 0 to 1 and can serve as the
      // alpha in Disp: 2.5 away gives 0.5.
      stretch = 0.2f * d;
    }
    current_point = Clinging(*owner) ? UpPoint(*owner) : owner->position;
  }
  // Each pass goes on for 2 of the 1000 remainders, so most frames make no bubble and a rare one
  // makes several.
  while (drop_count > 0 && NextRandom() % 1000 >= 998) {
    const int pick = NextRandom() % kSlimeDrops;
    // A pick beyond the filled slots falls back to the last filled one: with two drops, picks 1 to
    // 4 all give drop 1.
    const SlimeDrop& drop = drops[pick < drop_count ? pick : drop_count - 1];
    Effects().CreateFcvEffect(kBubbleEffect, drop.position, EffectAngles{0, owner->angle_y, 0}, 1.0f, 0);
  }
}

void acidNebaTask::Disp() {
  const EnemyTask* owner = Owner();
  if (owner == nullptr || owner->IsDead()) return;
  const std::int32_t owner_angles[3] = {owner->angle_x, owner->angle_y, owner->angle_z};
  KzLoadIdentity();
  KzTranslate(current_point.x, current_point.y, current_point.z);
  TurnBy(owner_angles);
  DrawModelAlpha(kSlimeModel, stretch, kSlimeBlend);
  for (int i = 0; i < drop_count; ++i) {
    KzLoadIdentity();
    KzTranslate(drops[i].position.x, drops[i].position.y, drops[i].position.z);
    TurnBy(drops[i].angles);
    DrawModel(kSlimeModel);
  }
  if (!Attacking(*owner)) return;
  for (const int node : kStringNodes) {
    const Vec3 at = owner->BoneWorldPosition(node);
    KzLoadIdentity();
    // The string is centred between the bone's height and the slime's and scaled by their
    // difference: heights 8 and 2 give centre 5 and scale 6.
    KzTranslate(at.x, (at.y + current_point.y) * 0.5f, at.z);
    KzRotateY(static_cast<Angle16>(owner->angle_y));
    KzScale(1.0f, std::fabs(at.y - current_point.y), 1.0f);
    DrawModel(kStringModel);
  }
}

}  // namespace kwal
