#pragma once
// `createEnemyByKind`: the spawner of spawn kind 7. The sub-type of the
// placement record, read as a signed byte, chooses the human-type enemy kind
// (enemy/enemy_kind_table.h); a sub-type outside the body tables (0 to 32)
// creates nothing and says so in the log.

#include <cstdint>
#include <span>

namespace kwal {

class EneHuman;

// The enemy made, or null (no kind for the sub-type, a short record, or no
// task memory left).
EneHuman* CreateEnemyOfKind(std::span<const std::uint8_t> record);
// The spawner's form.
void createEnemyByKind(std::span<const std::uint8_t> record);

}  // namespace kwal
