#pragma once
// The play side's own part of the head-up display, drawn by its player task:
// the frame and the life icons (or, above five lives, one icon with a
// counter), the burst over a life that changed, the continue countdown, the
// game-over mark and the optional score readout. Everything is a sprite of
// the sprite banks on the 640 x 480 screen.

#include <cstdint>

namespace kwal {

// `DrawSideHud`: the side's frame and lives for the current screen state.
void DrawSideHud(int side);
// `DrawPlayerIcon`: the side's animated icon (frame of the icon counter).
void DrawPlayerIcon(int side, float x, float y, float alpha);
// `DrawLifeIcons` (life mode only): the icons or the counter and the life
// notice; a non-zero x offset also lifts everything by 32 pixels.
void DrawLifeIcons(int side, float x_offset);
// `DrawScoreDigits`: seven digits from the million's place.
void DrawScoreDigits(std::int32_t value, float x, float y, bool leading_zeros);
void DrawContinueCountdown(int side);
void DrawGameOverMark(int side);
// `StartLifeNotice`: the burst at the side's changed life for 34 frames.
void StartLifeNotice(int side);
// The side's score readout of the play step: only while the display flags
// hold the extra readout (the main menu's hidden sequence sets it), in stage
// play, while the side plays and the screen shows play.
void DrawSideScoreReadout(int side);

// The x of a life slot (0 to 5; slot 5 stands one step beyond the fifth).
float LifeSlotX(int side, int slot);

// The sprite put the HUD draws with; a test may put a recorder in its place
// (null puts the real one back).
using HudSpritePut = void (*)(std::uint16_t anchor_flags, int sprite, float x, float y, float z,
                              float scale_x, float scale_y, float alpha);
void SetHudSpritePut(HudSpritePut put);

}  // namespace kwal
