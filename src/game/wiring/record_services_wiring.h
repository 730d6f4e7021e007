#pragma once
// What the player-record services reach above the game state: the scene
// machine, the game-state stack and the play sides' states; and where their
// sounds go. Installed by the game initialisation, taken back by the game
// shut-down.

namespace kwal {

void InstallRecordServices();
void RemoveRecordServices();

}  // namespace kwal
