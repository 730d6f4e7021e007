#pragma once
// Weapons enemies hold that are no typing targets: the axe (`jonyAxeTask`),
// a hit target without a word that sparks and clanks at every shot but never
// breaks, and the four scalpels between the fingers (`zm06MesuTask`) with
// their blade trail. Both fall when their owner dies or loses the hand.

#include <cstdint>

#include "typing/colli_obj_task.h"
#include "enemy/items/ene_item_base_task.h"
#include "enemy/items/hand_items.h"
#include "stage/effects/locus_effect2.h"

namespace kwal {

inline constexpr int kFingerScalpels = 4;

class jonyAxeTask : public ColliObjTask, public eneItemBaseTask {
 public:
  // Hand-item row 3 or 4.
  jonyAxeTask(EnemyTask& owner, int row);

  const HandItemRow* row;
  Matrix4 saved_matrix = kIdentityMatrix;

 private:
  void Ctrl();
  void Disp();
};

class zm06MesuTask : public eneItemBaseTask {
 public:
  // Row 0 (bone 16) or 1 (bone 10).
  zm06MesuTask(EnemyTask& owner, int row);

  int row;
  locusEffect2 trail;
  float trail_alpha = 0.0f;
  Matrix4 saved_matrix = kIdentityMatrix;

 private:
  void Ctrl();
  void Disp();
};

}  // namespace kwal
