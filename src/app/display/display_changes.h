#pragma once
// The display changes the options screen asks of the application: the
// resolution, the switch between windowed and full screen, the device reset
// with the new size, and the game window's placement. Each does nothing
// before the display is set up.

#include <cstdint>

#include "platform/window.h"

namespace kwal {

// `SetDisplayResolution`: index 0 to 4 of the resolution table.
void SetDisplayResolution(int index);
// `ToggleDisplayMode`: windowed <-> full screen at the stored resolution; the
// device is reset.
void ToggleDisplayMode();
// `ResetDisplayDevice`: the device reset with the current size.
void ResetDisplayDevice();
// Whether the application runs in a window.
bool IsDisplayWindowed();
// The back buffer's size now.
void GetDisplayBackBufferSize(std::uint32_t* width, std::uint32_t* height);
// The game window's client rectangle on the desktop; a new one moves and
// sizes the window and is kept as the application's own.
platform::WindowRect GetGameWindowRect();
void SetGameWindowRect(const platform::WindowRect& rect);
void ShowGameCursor(bool visible);

}  // namespace kwal
