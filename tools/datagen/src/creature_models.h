#pragma once
// The demo models of the swarms' small creatures, drawn by model id: the
// bat's 17-frame wing-beat loop (3633 to 3649) and its two dead looks (3650,
// 3651); the aphid's 30-frame flutter loop (3653 to 3682) and the dead
// aphid on its back (3684). Each is a handful of boxes, the wings turned to
// the frame's beat, coloured through their vertices over their bank's
// texture.

#include <vector>

#include "enemy_item_models.h"

namespace kwal::datagen {

inline constexpr int32_t kBatFirstModel = 3633;
inline constexpr int32_t kBatLoopModels = 17;
inline constexpr int32_t kBatDeadModel = 3650;
inline constexpr int32_t kBatDeadModelAlt = 3651;
inline constexpr int32_t kAphidFirstModel = 3653;
inline constexpr int32_t kAphidLoopModels = 30;
inline constexpr int32_t kAphidDeadModel = 3684;

std::vector<EnemyItemModel> CreatureModels();

}  // namespace kwal::datagen
