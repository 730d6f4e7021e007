#pragma once
// What the boss fights hand the stage play below them at game start: the
// spawners of their spawn kinds.

namespace kwal {

void InstallBossServices();

}  // namespace kwal
