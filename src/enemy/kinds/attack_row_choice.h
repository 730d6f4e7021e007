#pragma once
// Takes one attack row as it stands, without the base selection's tests:
// the kinds whose posture fixes the attack.

#include "enemy/ene_human.h"

namespace kwal {

inline void UseAttackRow(EneHuman& enemy, int row) {
  if (enemy.attack_row_count <= 0) return;
  if (row < 0) row = 0;
  if (row >= enemy.attack_row_count) row = enemy.attack_row_count - 1;
  enemy.attack_row = row;
  enemy.reach = enemy.attack_rows[row].reach;
  enemy.hit_frame = enemy.attack_rows[row].hit_frame;
  enemy.damage_kind = enemy.attack_rows[row].damage_kind;
}

}  // namespace kwal
