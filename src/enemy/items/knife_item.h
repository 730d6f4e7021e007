#pragma once
// `eneZm09KnifeTask`: a knife held in one hand (hand-item row 1, the left,
// or 2, the right) with a blade trail. The trail lights up in the attacks
// made with its own hand and otherwise settles to a faint glow.

#include <cstdint>

#include "enemy/items/hand_items.h"
#include "stage/effects/locus_effect2.h"

namespace kwal {

class eneZm09KnifeTask : public eneHandItemTask {
 public:
  eneZm09KnifeTask(EnemyTask& owner, int row);

  void Ctrl() override;
  void Disp() override;

  locusEffect2 trail;
  Vec3 blade_tip{};
  float trail_alpha = 1.0f;
  bool right_hand = false;  // set for row 1
  Matrix4 saved_matrix = kIdentityMatrix;

 private:
  // Whether the owner's current attack is made with this knife's hand.
  bool OwnHandAttacks(const EnemyTask& owner) const;
};

// `CreateKnife`: the knife of hand-item row 1 or 2; the part at its bone
// shows the hand that grips it (variant 2).
eneZm09KnifeTask* CreateKnife(EnemyTask& enemy, int row);

}  // namespace kwal
