#pragma once
// STAND-IN for the game pads until they land: no pad is ever connected or
// pressed, and neither player has a pad. The pad code replaces this file;
// its callers stay.

namespace kwal {

// `InitPads` (game-wide initialisation), `PollPadLibrary` and
// `UpdatePadSnapshot` (every game frame).
void InitPads();
void PollPadLibrary();
void UpdatePadSnapshot();

// `IsPadDecideOrConnected`: a pad's decide button was pressed or a pad was
// just connected this frame. Always false here unless a test says otherwise.
bool IsPadDecideOrConnected();
void SetPadDecideOrConnectedForStandIn(bool pressed);

// `GetPlayerPad`: the pad assigned to the player side, -1 for none.
int GetPlayerPad(int side);
// `IsGunPad`: the pad is a light gun.
bool IsGunPad(int pad);
// `IsPlayerButtonPressed`: any of the bits newly pressed on the player's pad;
// false without a pad, so always false here.
bool IsPlayerButtonPressed(int player, unsigned bits);

}  // namespace kwal
