/*
 * Chooses an enemy's items from its model set and, for some sets, the variant, and creates each
 * one as a child task of the enemy. The created tasks are not kept here, so each item ends by its
 * own rules, and one that could not be made is simply not carried. A model set without a case
 * carries nothing.
 */
#include "enemy/items/enemy_item_setup.h"

#include "enemy/enemy_task.h"
#include "enemy/items/acid_slime.h"
#include "enemy/items/body_growths.h"
#include "enemy/items/cloth_items.h"
#include "enemy/items/hand_items.h"
#include "enemy/items/held_weapons.h"
#include "enemy/items/knife_item.h"
#include "enemy/items/steel_girder.h"

namespace kwal {
namespace {

void HandItem(EnemyTask& enemy, int row) { CreateEnemyItem<eneHandItemTask>(enemy, row); }

// Three rows by the variant: 0, 1, anything else.
int ByVariant(std::int16_t variant, int first, int second, int other) {
  return variant == 0 ? first : variant == 1 ? second : other;
}

}  // namespace

void setupEnemyItems(EnemyTask& enemy, std::int16_t variant) {
  switch (enemy.model_set_index) {
    case 1:
      HandItem(enemy, 0);
      break;
    case 8:
      CreateEnemyItem<zm07EyeTask>(enemy);
      break;
    case 22:
      HandItem(enemy, 13);
      break;
    case 23:
      HandItem(enemy, 5);
      HandItem(enemy, 6);
      break;
    case 25:
      // Variant 0 takes row 9 (model 3709), 1 takes row 8 (3711) and any other row 7 (3710).
      HandItem(enemy, ByVariant(variant, 9, 8, 7));
      break;
    case 26:
      HandItem(enemy, ByVariant(variant, 12, 11, 10));
      break;
    case 30:
      CreateKeinGrowths(enemy);
      break;
    case 6:
    case 7:
      // One item for each hand: row 1 sits on bone 10, row 0 on bone 16.
      CreateEnemyItem<zm06MesuTask>(enemy, 1);
      CreateEnemyItem<zm06MesuTask>(enemy, 0);
      break;
    case 13:
      CreateEnemyItem<jonyAxeTask>(enemy, 3);
      CreateEnemyItem<jonyAxeTask>(enemy, 4);
      break;
    case 4:
      CreateClothPieces(enemy, 0);
      break;
    case 24:
      // Starts at row 5, so the five pieces are the second half of the cloth table.
      CreateClothPieces(enemy, 5);
      break;
    case 9:
      if (variant == 0) CreateEnemyItem<acidNebaTask>(enemy);
      break;
    case 10:
    case 11:
      // Variant 0 holds both knives, 1 the first only, any other the second.
      if (variant == 0 || variant == 1) CreateKnife(enemy, 1);
      if (variant != 1) CreateKnife(enemy, 2);
      break;
    case 20:
      if (variant != 0) CreateEnemyItem<athtekaTekkotuTask>(enemy);
      break;
    default:
      break;
  }
}

}  // namespace kwal
