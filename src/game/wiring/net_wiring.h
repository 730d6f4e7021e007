#pragma once
// What the network library hands the screens below it at game start: its
// job manager, as the result screens and the main menu reach it, the
// network event's mode, as the event script spawns it, and the clone data
// menu that the personal information hub opens.

namespace kwal {

void InstallNetJobManager();
// The network event's stage mode in the spawn table (kind 24).
void InstallNetworkEventMode();
// The clone data menu the personal information hub opens.
void InstallCloneDataMenu();

}  // namespace kwal
