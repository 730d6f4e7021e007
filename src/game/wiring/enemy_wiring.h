#pragma once
// What the enemies hand the stage play at game start: the spawner of the
// word-box enemy, the human-type enemies, the flocks and the swarms, the
// stage build's enemy controller and the entry opcodes.

namespace kwal {

void InstallEnemyServices();

}  // namespace kwal
