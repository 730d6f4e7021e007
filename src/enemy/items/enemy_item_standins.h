#pragma once
// STAND-IN for the items of the enemy kinds whose own code is not built yet:
// the slime trail, knives and the steel girder. Their enemies carry nothing until then; the
// call is reported (engine/standin_trace.h) and logged.

#include <cstdint>

namespace kwal {

class EnemyTask;

void SetupStandInEnemyItems(EnemyTask& enemy, std::int16_t variant);

}  // namespace kwal
