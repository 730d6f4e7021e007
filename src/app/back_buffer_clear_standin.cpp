// STAND-IN: see back_buffer_clear_standin.h.
#include "app/back_buffer_clear_standin.h"

#include "app/display_setup.h"

namespace kwal {

// Only the colour target is cleared, over its whole area; the depth and stencil arguments go
// unused.
void ClearBackBufferStandIn(std::uint32_t colour) {
  platform::GfxDevice* device = GetGameDevice();
  if (device != nullptr)
    static_cast<void>(device->Clear(0, nullptr, platform::D3DCLEAR_TARGET, colour, 1.0f, 0));
}

}  // namespace kwal
