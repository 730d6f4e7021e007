#pragma once
// The spawn functions of the bonus items, by the spawner's item types, and
// the one the breakable props' drops go through. Each makes its item after
// the current task; without task memory nothing is made.

#include <cstdint>

#include "engine/math_types.h"
#include "world/breakables/bonus_item_drop.h"

namespace kwal {

void SpawnOneUpItem(std::int32_t type, const Matrix4& prop);
void SpawnMoveCoinItem(std::int32_t type, const Matrix4& prop);
void SpawnCrystalCoinItem(const Matrix4& prop);
void SpawnMagicianItem(const Matrix4& prop);
void SpawnFrogItem(const Matrix4& prop);
void SpawnZombieItem(const Matrix4& prop);
void SpawnCollectibleItem(std::int32_t item_id, const Matrix4& prop);

// The item of a drop at the prop's transform.
void SpawnBonusItem(const BonusItemDrop& drop, const Matrix4& prop);

// Where the zombie doll of a stage walks to, and its scale.
struct ZombieWalk {
  Vec3 target;
  float scale;
};
ZombieWalk ZombieWalkFor(int stage, int area, const Vec3& camera);

}  // namespace kwal
