/*
 * Turns a prop's drop into an item task at the place where the prop stood. SpawnBonusItem picks
 * the spawn function by item class; the functions can also be called directly. Most items need
 * just the prop's translation, but the moving coin gets the whole matrix because its path is laid
 * out in the prop's space.
 */
#include "world/bonus_items/bonus_item_spawn.h"

#include "app/sound/sound_effects.h"
#include "enemy/enemy_entries.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "stage/camera/camera_task.h"
#include "world/bonus_items/bonus_item_classes.h"

namespace kwal {
namespace {

constexpr std::array<std::int32_t, 2> kCoinSounds = {0x5D0EA9, 0x5E0EA9};
constexpr std::int32_t kFrogSound = 0x600EA9;

Vec3 TranslationOf(const Matrix4& m) { return {m.m[3][0], m.m[3][1], m.m[3][2]}; }

Vec3 OnFloor(float x, float z) {
  const Vec3 point = {x, 0.0f, z};
  return {x, GroundHeightAt(point), z};
}

}  // namespace

// The doll's walk is fixed by stage, with stage 5 also split by area: area 4 has its own target at
// scale 1, the other areas share one at scale 2. Any other stage uses the camera position as it
// is, without the ground lookup.
ZombieWalk ZombieWalkFor(int stage, int area, const Vec3& camera) {
  switch (stage) {
    case 3:
      return {OnFloor(30.0f, -470.0f), 1.0f};
    case 4:
      return {OnFloor(-250.0f, 900.0f), 1.0f};
    case 5:
      if (area == 4) return {OnFloor(415.0f, -2.0f), 1.0f};
      return {OnFloor(-150.0f, 814.7f), 2.0f};
    default:
      return {camera, 1.0f};
  }
}

void SpawnOneUpItem(std::int32_t type, const Matrix4& prop) { SpawnTask<C1UpItem>(type, TranslationOf(prop)); }

void SpawnMoveCoinItem(std::int32_t type, const Matrix4& prop) {
  // A type other than 1 counts as 0, just as in the coin's constructor, so sound and coin agree
  // and the index stays in range.
  PlaySe(kCoinSounds[type == 1 ? 1 : 0]);
  SpawnTask<CMoveCoinItem>(type, prop);
}

void SpawnCrystalCoinItem(const Matrix4& prop) { SpawnTask<CCrystalCoinItem>(TranslationOf(prop)); }

void SpawnMagicianItem(const Matrix4& prop) { SpawnTask<CMagicianItem>(TranslationOf(prop)); }

void SpawnFrogItem(const Matrix4& prop) {
  PlaySe(kFrogSound);
  SpawnTask<CFrogItem>(TranslationOf(prop));
}

void SpawnZombieItem(const Matrix4& prop) {
  const ZombieWalk walk = ZombieWalkFor(GetStageNumber(), GetSubStageNumber(), GetCameraPos());
  SpawnTask<CZombieItem>(TranslationOf(prop), walk.target, walk.scale);
}

void SpawnCollectibleItem(std::int32_t item_id, const Matrix4& prop) {
  SpawnTask<CKwalItem>(item_id, TranslationOf(prop));
}

// `drop.value` means a type for the 1UP and coin items and an item id for the collectible; the
// other classes ignore it.
void SpawnBonusItem(const BonusItemDrop& drop, const Matrix4& prop) {
  switch (drop.item) {
    case BonusItemClass::kOneUp:
      SpawnOneUpItem(drop.value, prop);
      break;
    case BonusItemClass::kMoveCoin:
      SpawnMoveCoinItem(drop.value, prop);
      break;
    case BonusItemClass::kCrystalCoin:
      SpawnCrystalCoinItem(prop);
      break;
    case BonusItemClass::kMagician:
      SpawnMagicianItem(prop);
      break;
    case BonusItemClass::kFrog:
      SpawnFrogItem(prop);
      break;
    case BonusItemClass::kZombie:
      SpawnZombieItem(prop);
      break;
    case BonusItemClass::kKwal:
      SpawnCollectibleItem(drop.value, prop);
      break;
    case BonusItemClass::kNone:
      break;
  }
}

}  // namespace kwal
