#pragma once
// The Direct3D object of the OpenGL layer: one adapter (the OpenGL renderer),
// its display modes, the format checks the device can honour, and device
// creation on the context the system was made with.

#include <memory>
#include <string>

#include "platform/gfx/gfx_device.h"

struct SDL_Window;

namespace kwal::platform {

// A system drawing into an SDL window that was created with SDL_WINDOW_OPENGL
// (after PrepareSdlGlAttributes). Display modes are the window's display's.
std::unique_ptr<GfxSystem> CreateSdlGfxSystem(SDL_Window* window, std::string* error);

// A system without a window (EGL surfaceless). Its desktop is a 1280 x 1024
// X8R8G8B8 display offering the usual 4:3 and 5:4 sizes.
std::unique_ptr<GfxSystem> CreateHeadlessGfxSystem(std::string* error);

// Present parameters of a plain windowed device with an automatic depth-stencil
// buffer, the shape the tests and tools use.
D3DPRESENT_PARAMETERS MakeWindowedPresentParameters(uint32_t width, uint32_t height,
                                                    D3DFORMAT back_buffer_format,
                                                    D3DFORMAT depth_stencil_format);

// A headless system and a hardware device on it in one step.
struct HeadlessDevice {
  std::unique_ptr<GfxSystem> system;
  GfxDevice* device = nullptr;  // one reference, to be released before the system goes

  HeadlessDevice() = default;
  HeadlessDevice(HeadlessDevice&& other) noexcept;
  HeadlessDevice& operator=(HeadlessDevice&& other) noexcept;
  ~HeadlessDevice();
};
HRESULT CreateHeadlessDevice(uint32_t width, uint32_t height, HeadlessDevice* out, std::string* error);

}  // namespace kwal::platform
