#pragma once
// The body parts of an enemy as its followers see them: the world matrix of
// a bone slot, its swappable part's variant count, and whether the part there
// is lost (it has taken 15 or more, or it shows its last variant).

#include <cstdint>

#include "engine/math_types.h"

namespace kwal {

class EnemyTask;

inline constexpr std::int32_t kPartLostDamage = 15;

// The bone slot's world matrix; the identity for a slot outside the table or
// an enemy without bone slots.
const Matrix4& EnemyBoneMatrix(const EnemyTask& enemy, int bone);
// The world position of a point given in the bone slot's own frame (the tip
// of what the hand there holds).
Vec3 PointInBoneFrame(const EnemyTask& enemy, int bone, const Vec3& offset);
// The variant count of the swappable part at the slot; 0 without one.
std::int32_t PartVariantCount(const EnemyTask& enemy, int bone);
// `IsPartLost`.
bool IsPartLost(const EnemyTask& enemy, int bone);
// A limb shot off takes what hangs from it: every tearable part on a bone
// below `bone` in the model shows its last variant.
void TearOffPartsBelow(EnemyTask& enemy, int bone);

}  // namespace kwal
