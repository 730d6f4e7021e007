#pragma once
// Hands the front-end and profile screens, which sit below the network
// services, the network job manager's operations. Installed by the game
// initialisation; tests of those screens install it the same way.

namespace kwal {

void InstallFrontEndNetworkJobs();

}  // namespace kwal
