#pragma once
// The demo models of the third boss, a plant monster of boxes: its stem (the
// controller's model), the segments of its tentacles, roots and tongues, the
// petals of its three flower heads, the small under-face parts and the
// pollen it throws.

#include <vector>

#include "engine/math_types.h"
#include "enemy_item_models.h"

namespace kwal::datagen {

// The petals' morphing shapes (shape data 12 to 17, one per petal, each
// over its petal model): a petal's vertices as its model holds them, and
// each vertex's offset when the petal is fully open.
inline constexpr int kBoss3FirstPetalShape = 12;
inline constexpr int kBoss3PetalCount = 6;
struct Boss3PetalMorph {
  std::vector<Vec3> base;
  std::vector<Vec3> open;
};
Boss3PetalMorph Boss3PetalOpening();
// The under-face parts' shape (shape data 10, over model 3891): one target
// that shrinks the part, which its flinch's shape frame fades in and out.
inline constexpr int kBoss3UnderPartShape = 10;
Boss3PetalMorph Boss3UnderPartFlinch();

std::vector<EnemyItemModel> Boss3Models();

}  // namespace kwal::datagen
