#pragma once
// The sides' aim cursors: each side's gun record holds the cursor it shoots
// with (virtual-screen units from the screen centre) and the raw state of a
// light gun. A side on a game pad moves its cursor with the direction
// buttons and the stick; a light gun's own position is used instead.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr float kAimLimitX = 296.0f;
inline constexpr float kAimLimitY = 216.0f;

struct GunRecord {
  std::int16_t raw_x = 0;
  std::int16_t raw_y = 0;
  std::int16_t cursor_x = 0;  // the float cursor truncated towards zero
  std::int16_t cursor_y = 0;
  float x = 0.0f;
  float y = 0.0f;
  std::uint8_t aiming = 0;     // 1 while the pad cursor step serves the side
  std::uint8_t on_screen = 0;  // the gun sees the screen
  std::uint8_t flag = 0;       // reported with the gun's position
  std::int16_t value = 0;
  std::uint8_t trigger = 0;  // the pad side's fire state
  std::uint8_t trigger2 = 0;
  std::uint8_t spare = 0;
  std::uint8_t gun_trigger = 0;
};

GunRecord& GetGunRecord(int side);
std::int16_t& AimHomeRequest();

// Game start: cursors, triggers, the flag and value of both records; the
// adjustment's skip, paused and active flags.
void ResetAllAimCursors();
// Stage and tutorial start: the same without the flag and value.
void ResetAimCursors();
void HomeAimCursors();
void HomeAimCursor(int side);

// One pad step of a cursor: the direction buttons held (pad bits) move it
// by `step` (diagonals by 0.70711 of it), a stick beyond 0.1 adds 2.5 x step
// x its axis, then the cursor is held inside +-296 x +-216.
void MoveAimCursor(GunRecord* gun, std::uint32_t held, float stick_x, float stick_y, float step);

// A side's shot: it fired this frame when its light gun's trigger, or else
// its gun record's pad fire state, is set; its aim then comes from its
// cursor (the side record's aim point, the y axis turned to point up, and
// the side's aim view that the hit judgement casts from).
bool SideFiredThisFrame(int side);
void StoreSideAimRay(int side);

// `StepAimCursors`: every frame in the stage, result, options and
// light-gun adjustment scenes.
void StepAimCursors();

}  // namespace kwal
