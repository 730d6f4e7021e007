#pragma once
// The raw pad level: two pads whose buttons come from the input panels of
// keyboard channels 0 and 1 (pad 0 the local keyboard, pad 1 the network
// keyboard). Each poll turns a panel's button word into a pad button word
// with its pressed and released edges. The pads also carry four analogue
// axes with a calibration each; the keyboards have no sticks, so the raw
// axes read zero at every poll.

#include <cstdint>

namespace kwal {

inline constexpr int kPadCount = 2;

// Pad button bits. The bits 0x1, 0x2, 0x8, 0x10, 0x40 and 0x80 belong to
// inputs a keyboard never gives; they stay clear, but callers may test them.
inline constexpr std::uint32_t kPadUp = 0x8000;
inline constexpr std::uint32_t kPadDown = 0x4000;
inline constexpr std::uint32_t kPadLeft = 0x1000;
inline constexpr std::uint32_t kPadRight = 0x2000;
inline constexpr std::uint32_t kPadDecide = 0x400;
inline constexpr std::uint32_t kPadCancel = 0x800;
inline constexpr std::uint32_t kPadPause = 0x10000;

// Device kinds.
inline constexpr std::uint8_t kPadKindNone = 0;
inline constexpr std::uint8_t kPadKindPad = 1;
inline constexpr std::uint8_t kPadKindGun = 0x50;  // 'P'; nothing here makes one

// The axis numbers: the first stick's X and Y, then the second stick's.
inline constexpr int kPadAxisFirstX = 10;
inline constexpr int kPadAxisFirstY = 11;
inline constexpr int kPadAxisSecondX = 12;
inline constexpr int kPadAxisSecondY = 13;
inline constexpr int kPadAxisCount = 4;

struct RawPadRecord {
  std::uint32_t buttons = 0;
  std::uint32_t pressed = 0;   // went down since the previous poll
  std::uint32_t released = 0;  // went up since the previous poll
  std::uint8_t* kind = nullptr;
};

// `ResetPadLibrary`: records, axes and calibration all zero, both kinds 0.
void ResetPadLibrary();
// `PollPadLibrary`: each pad's buttons from its input panel (the
// application's; no panels yet reads as no button held), its edges, its
// axes zeroed and its kind 1. Always true.
bool PollPadLibrary();

// `GetPadRecord`: null for a pad other than 0 and 1.
const RawPadRecord* GetPadRecord(int pad);
// `GetPadAxisRaw`: the raw word in thousandths; 0 for an axis outside 10-13.
std::int16_t GetPadAxisRaw(int pad, int axis);
// `SetPadAxisCalibration`: false for an axis outside 10-13 (or a bad pad).
bool SetPadAxisCalibration(int pad, int axis, float centre, float dead_zone);
// `GetPadAxisValue`: the raw word calibrated into -1 .. 1; inside the dead
// zone 0 (a negative zero on the negative side).
float GetPadAxisValue(int pad, int axis);

}  // namespace kwal
