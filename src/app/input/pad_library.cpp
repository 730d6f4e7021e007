/*
 * Derives pad button words, with their pressed and released edges, from the keyboard input panels,
 * and scales raw axis words by a per-axis calibration. All state sits in one global that the poll
 * overwrites, so an edge lasts until the next poll. ResetPadLibrary has to run before a caller
 * follows a record's kind pointer, which is null until then. The axis getters work from the stored
 * words and calibration and never poll.
 */
#include "app/input/pad_library.h"

#include <array>

#include "app/input/keyboard_channels.h"
#include "app/shell/xb_application.h"

namespace kwal {
namespace {

struct PanelMapping {
  std::uint16_t panel_bit;
  std::uint32_t pad_bit;
};
constexpr PanelMapping kPanelToPad[] = {
    {kPanelUp, kPadUp},       {kPanelDown, kPadDown},     {kPanelLeft, kPadLeft},
    {kPanelRight, kPadRight}, {kPanelReturn, kPadDecide}, {kPanelEscape, kPadCancel},
    {kPanelPause, kPadPause},
};

constexpr float kThousandths = 1000.0f;

struct AxisCalibration {
  float centre = 0.0f;
  float dead_zone = 0.0f;
};

struct PadLibrary {
  std::array<RawPadRecord, kPadCount> records{};
  std::array<std::uint8_t, kPadCount> kinds{};
  std::array<std::array<std::int16_t, kPadAxisCount>, kPadCount> raw_axes{};
  std::array<std::array<AxisCalibration, kPadAxisCount>, kPadCount> calibration{};
};

PadLibrary g_library;

// Without an application or panels this reads as 0, so buttons held at the previous poll then come
// out as released.
std::uint16_t PanelButtons(int channel) {
  const CXBApplication* app = GetApplication();
  if (app == nullptr || app->panels == nullptr) return 0;
  return app->panels[channel].buttons;
}

bool IsPad(int pad) { return pad >= 0 && pad < kPadCount; }
bool IsAxis(int axis) { return axis >= kPadAxisFirstX && axis <= kPadAxisSecondY; }

std::uint32_t PadButtonsOf(std::uint16_t panel) {
  std::uint32_t buttons = 0;
  for (const PanelMapping& row : kPanelToPad) {
    if ((panel & row.panel_bit) != 0) buttons |= row.pad_bit;
  }
  return buttons;
}

}  // namespace

void ResetPadLibrary() {
  g_library = {};
  // The assignment above also nulls the kind pointers, so each is linked again to its slot in the
  // same global.
  for (int pad = 0; pad < kPadCount; ++pad) g_library.records[pad].kind = &g_library.kinds[pad];
}

bool PollPadLibrary() {
  for (int pad = 0; pad < kPadCount; ++pad) {
    RawPadRecord& record = g_library.records[pad];
    const std::uint32_t previous = record.buttons;
    record.buttons = PadButtonsOf(PanelButtons(pad));
    // Going from 0x8000 to 0x8400 gives pressed 0x400 and released 0; a button held across both
    // polls is in neither.
    record.pressed = record.buttons & ~previous;
    record.released = previous & ~record.buttons;
    // The keyboards have no sticks.
    g_library.raw_axes[pad] = {};
    g_library.kinds[pad] = kPadKindPad;
  }
  return true;
}

const RawPadRecord* GetPadRecord(int pad) { return IsPad(pad) ? &g_library.records[pad] : nullptr; }

std::int16_t GetPadAxisRaw(int pad, int axis) {
  if (!IsPad(pad) || !IsAxis(axis)) return 0;
  return g_library.raw_axes[pad][axis - kPadAxisFirstX];
}

bool SetPadAxisCalibration(int pad, int axis, float centre, float dead_zone) {
  if (!IsPad(pad) || !IsAxis(axis)) return false;
  g_library.calibration[pad][axis - kPadAxisFirstX] = {centre, dead_zone};
  return true;
}

float GetPadAxisValue(int pad, int axis) {
  if (!IsPad(pad) || !IsAxis(axis)) return 0.0f;
  const AxisCalibration& calibration = g_library.calibration[pad][axis - kPadAxisFirstX];
  const float centre = calibration.centre;
  const float dead_zone = calibration.dead_zone;
  const float value = static_cast<float>(GetPadAxisRaw(pad, axis)) / kThousandths - centre;
  // Each side of the centre is scaled to its own length, so that both ends
  // reach 1 whatever the centre.
  float height = 0.0f;
  float sign = 1.0f;
  if (value > 0.0f) {
    // The dead zone is tested on the unscaled offset. With centre 0.2 and dead zone 0.1, raw 600
    // gives offset 0.4, height 0.4 / 0.8 = 0.5 and level 0.4 / 0.9, about 0.44.
    height = value - dead_zone < 0.0f ? 0.0f : value / (1.0f - centre);
  } else {
    height = value + dead_zone > 0.0f ? 0.0f : -value / (centre + 1.0f);
    sign = -1.0f;
  }
  float level = (height - dead_zone) / (1.0f - dead_zone);
  // A height of 0 inside the dead zone makes the level negative, which would flip the sign of the
  // result.
  if (level < 0.0f) level = 0.0f;
  return sign * level;
}

}  // namespace kwal
