#pragma once
// The small recording device the drawing readers' targets upload into: no
// window and no driver, so a run spends its time in the readers.

#include "platform/gfx/recording_device.h"

namespace kwal::fuzz {

inline platform::RecordingDevice* CreateSmallRecordingDevice() {
  platform::D3DPRESENT_PARAMETERS parameters{};
  parameters.BackBufferWidth = 64;
  parameters.BackBufferHeight = 64;
  parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
  return platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
}

}  // namespace kwal::fuzz
