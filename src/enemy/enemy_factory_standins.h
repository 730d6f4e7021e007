#pragma once
// STAND-IN until the enemy factory lands: spawn kind 7 makes a plain
// human-type enemy whatever the record's sub-type asks for. The factory
// replaces this file and takes over the kind.

#include <cstdint>
#include <span>

namespace kwal {

void CreateEnemyStandIn(std::span<const std::uint8_t> record);

}  // namespace kwal
