#pragma once
// `setupEnemyItems`: the items an enemy carries from its creation, by its
// model set and the item variant of its placement record.

#include <cstdint>

namespace kwal {

class EnemyTask;

void setupEnemyItems(EnemyTask& enemy, std::int16_t variant);

}  // namespace kwal
