#pragma once
// What the network library hands the screens below it at game start: its
// job manager, as the result screens and the main menu reach it.

namespace kwal {

void InstallNetJobManager();

}  // namespace kwal
