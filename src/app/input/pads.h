#pragma once
// The game pads as game code reads them: once per frame (after the raw poll
// of pad_library.h) a snapshot of each pad is taken, with its connect edge,
// its buttons and their pressed edges, its sticks and their direction edges.
// The two player sides each own a pad or none; menus, pause and the game ask
// by pad or by player.

#include <cstdint>

#include "app/input/pad_library.h"

namespace kwal {

// First-stick (and second-stick) direction bits, set beyond 0.4 of a stick's
// travel.
inline constexpr std::uint8_t kStickLeft = 0x1;   // X below -0.4
inline constexpr std::uint8_t kStickRight = 0x2;  // X above 0.4
inline constexpr std::uint8_t kStickUp = 0x4;     // Y below -0.4
inline constexpr std::uint8_t kStickDown = 0x8;   // Y above 0.4

// The decide test takes a further input's bit along with the decide button.
inline constexpr std::uint32_t kPadDecideMask = 0x401;

struct StickDirections {
  std::uint8_t bits = 0;
  std::uint8_t previous = 0;
  std::uint8_t newly_set = 0;
};

struct PadSnapshot {
  std::uint8_t kind = kPadKindNone;
  std::uint8_t connect_edge = 0;  // the kind's bits that became set this frame
  std::uint32_t buttons = 0;
  std::uint32_t previous = 0;
  std::uint32_t pressed = 0;
  float first_x = 0.0f;
  float first_y = 0.0f;
  float second_x = 0.0f;
  float second_y = 0.0f;
  StickDirections first_stick;
  StickDirections second_stick;
};

// `InitPads`: the raw level reset, every axis centred with a dead zone of
// 0.12, one raw poll, no combined word and no player pads (game-wide
// initialisation).
void InitPads();
// `UpdatePadSnapshot`: every frame after `PollPadLibrary`.
void UpdatePadSnapshot();

// The input-block flag, raised by stage play while the players' control is
// off (cleared by InitPads). The snapshots are taken alike either way.
void SetPadInputBlock(bool on);
bool IsPadInputBlocked();

// Null for a pad other than 0 and 1.
const PadSnapshot* GetPadSnapshot(int pad);
// The held buttons of both sides in one word: pad 0's in the low 16 bits and
// pad 1's in the high 16 bits; in stage play and on the result screen player
// 0's pad's and player 1's pad's instead (0 for a side without a connected
// pad).
std::uint32_t GetCombinedPadButtons();

bool IsPadConnected(int pad);
bool IsPadNewlyConnected(int pad);
bool IsAnyPadNewlyConnected();
// Player 0 has no pad, or its pad is connected.
bool IsPlayer0PadPresent();
// False without a pad.
bool IsPlayerPadNewlyConnected(int player);
bool IsPadButtonHeld(int pad, std::uint32_t mask);
bool IsDecidePressedOnAnyPad();
// `IsPadDecideOrConnected`: a decide press on either pad, or a pad that
// appeared this frame (the attract scenes' way back to the title).
bool IsPadDecideOrConnected();
// The pad's buttons pressed this frame (0 for a pad other than 0 and 1).
std::uint32_t GetPadPressed(int pad);
// Forgets the pad's pressed buttons of this frame.
void ClearPadPressed(int pad);

// By player side; false without a pad.
bool IsPlayerButtonHeld(int player, std::uint32_t mask);
// While the quit dialog is open the player number is taken as the pad index.
bool IsPlayerButtonPressed(int player, std::uint32_t mask);
bool IsAnyPlayerButtonPressed(std::uint32_t mask);
// Newly set first-stick direction bits of the player's pad.
bool IsPlayerStickPressed(int player, std::uint8_t direction_mask);

// -1 for none; a pad number other than 0 and 1 is taken as none.
void SetPlayerPad(int player, int pad);
int GetPlayerPad(int player);
// 0 when player 0 has the pad, 1 when player 1 has it (1 wins when both
// do), else -1.
int GetPadOwner(int pad);

bool IsPlayerGunPad(int player);
// With pad -1: either pad.
bool IsGunPad(int pad);

}  // namespace kwal
