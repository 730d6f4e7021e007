#pragma once
// The in-game display's request queue: the rest of the game never makes a
// pop-up itself; it queues a request, which the display task serves on its
// next frame (turning it into a pop-up when the side's part mask allows it).
// The queue is the stage's: it exists while the display task does, and
// requests made without a display task are dropped.

#include <cstdint>
#include <string>
#include <vector>

namespace kwal {

// Pop-up kinds.
inline constexpr int kHudCombo = 1;
inline constexpr int kHudComboBreak = 2;
inline constexpr int kHudComboEffect = 3;
inline constexpr int kHudMiss = 4;
inline constexpr int kHudRank = 5;
inline constexpr int kHudSpeed = 6;
inline constexpr int kHudItemThrow = 7;
inline constexpr int kHudItemKeep = 8;
inline constexpr int kHudItemGet = 9;

// `HudRequest`; each pop-up keeps a copy.
struct HudRequest {
  std::uint16_t delay = 0;  // frames still to wait
  std::uint16_t type = 0;   // kHud*
  std::uint8_t side = 0;
  std::vector<std::int32_t> values;
  std::vector<float> floats;  // a screen position for rank and speed
  std::vector<std::string> texts;
};

// The display part (hud_part_masks.h) a side's mask must hold for a pop-up
// of the kind; 0 for an unknown kind.
std::uint32_t HudPartOfPopup(int type);

// The queue in arrival order.
std::vector<HudRequest>& HudRequestQueue();
// Whether requests are taken (while the display task exists).
void SetHudRequestsOpen(bool open);

void RequestHudCombo(int side, int combo);
void RequestHudComboBreak(int side, int combo);
// Four sparks, started 0, 5, 9 and 12 frames after the request.
void RequestHudComboEffect(int side);
void RequestHudMiss(int side);
void RequestHudRank(int side, int grade, float x, float y, float z);
// Nothing is queued for a speed of 0.
void RequestHudSpeed(int side, int speed, float x, float y, float z);
void RequestHudItemKeep(int side, int item, int frames, int red, int green, int blue);
void RequestHudItemGet(int side, int item);

}  // namespace kwal
