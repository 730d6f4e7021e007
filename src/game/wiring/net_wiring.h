#pragma once
// What the network library hands the screens below it at game start: its
// job manager, as the result screens and the main menu reach it, and the
// clone data menu that the personal information hub opens.

namespace kwal {

void InstallNetJobManager();
void InstallCloneDataMenu();

}  // namespace kwal
