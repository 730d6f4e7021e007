#pragma once
// The human-type enemies' sound rows: for a stage and a body, the seven
// sound keys an enemy plays (moan, second moan, attack voice, footstep, a
// fifth key, hit voice, death sound), copied into the enemy when it is set
// up.

#include <array>

namespace kwal {

inline constexpr int kEnemySoundRowKeys = 7;
using EnemySoundRow = std::array<int, kEnemySoundRowKeys>;

EnemySoundRow EnemySoundRowOf(int stage, int body);

}  // namespace kwal
