#pragma once
// STAND-IN for the human-type enemy kinds whose own code is not built yet
// (the crawler, dodging, wall-hopping and further kinds): each runs
// as the class it derives from, with its corpse's way of going, under its
// own state name. The call is reported (engine/standin_trace.h) and logged.
// Each kind's own class replaces its row here.

#include <cstdint>
#include <span>

#include "enemy/enemy_kind_table.h"

namespace kwal {

class EneHuman;

EneHuman* CreateStandInEnemyKind(const EnemyKindRow& row, std::span<const std::uint8_t> record);

}  // namespace kwal
