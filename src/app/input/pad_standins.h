#pragma once
// STAND-IN for the game pads until they land. Only what the menus, the pause
// and the side join read is here: pad 0 and pad 1 are fed by the input panels
// of keyboard channels 0 and 1 (the button mapping of the pad layer), both
// pads read as connected from the first snapshot on, and the sticks never
// move. The pad code replaces this file; its callers stay.

#include <cstdint>

namespace kwal {

// Pad button bits.
inline constexpr std::uint32_t kPadUp = 0x8000;
inline constexpr std::uint32_t kPadDown = 0x4000;
inline constexpr std::uint32_t kPadLeft = 0x1000;
inline constexpr std::uint32_t kPadRight = 0x2000;
inline constexpr std::uint32_t kPadDecide = 0x400;
inline constexpr std::uint32_t kPadCancel = 0x800;
inline constexpr std::uint32_t kPadPause = 0x10000;

// First-stick direction bits.
inline constexpr std::uint8_t kStickUp = 0x4;
inline constexpr std::uint8_t kStickDown = 0x8;

inline constexpr int kPadCount = 2;

// `InitPads` (game-wide initialisation), `PollPadLibrary` and
// `UpdatePadSnapshot` (every game frame).
void InitPads();
void PollPadLibrary();
void UpdatePadSnapshot();

// `IsPadDecideOrConnected`: a pad's decide button was pressed or a pad was
// just connected this frame. Always false here unless a test says otherwise.
bool IsPadDecideOrConnected();
void SetPadDecideOrConnectedForStandIn(bool pressed);

// `IsPadNewlyConnected`: the pad's device appeared in this frame's snapshot.
bool IsPadNewlyConnected(int pad);
// `IsPlayer0PadPresent`: player 0 has no pad, or its pad is connected.
bool IsPlayer0PadPresent();
// `IsPlayerPadNewlyConnected`: the player's pad appeared this frame; false
// without a pad.
bool IsPlayerPadNewlyConnected(int player);
// The pad's buttons pressed in this frame's snapshot (0 for another index).
std::uint32_t GetPadPressed(int pad);
// Forgets the pad's pressed buttons of this frame.
void ClearPadPressed(int pad);
// `IsPlayerButtonPressed`: a button of `mask` pressed on the player's pad;
// false without a pad. While the quit dialog is open the player number is
// taken as the pad index.
bool IsPlayerButtonPressed(int player, std::uint32_t mask);
// `IsPlayerStickPressed`: newly set first-stick direction bits of the
// player's pad. The keyboards have no stick, so never.
bool IsPlayerStickPressed(int player, std::uint8_t direction_mask);

// `SetPlayerPad`, `GetPlayerPad`: the pad assigned to the player side, -1 for
// none.
void SetPlayerPad(int player, int pad);
int GetPlayerPad(int side);
// `IsGunPad`: the pad is a light gun.
bool IsGunPad(int pad);

}  // namespace kwal
