// Present in a window: the back buffer is scaled to the window with Direct3D's
// top row at the window's top. SDL's offscreen video driver gives a window
// without a display server.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_system.h"

namespace kwal::platform {
namespace {

TEST(GlWindowPresentTest, BackBufferIsScaledIntoTheWindowRightSideUp) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  PrepareSdlGlAttributes();
  SDL_Window* window = SDL_CreateWindow("kwal test", 0, 0, 320, 240, SDL_WINDOW_OPENGL);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  std::string error;
  std::unique_ptr<GfxSystem> system = CreateSdlGfxSystem(window, &error);
  ASSERT_TRUE(system) << error;
  EXPECT_GT(system->GetAdapterModeCount(0), 0u);

  D3DPRESENT_PARAMETERS parameters = MakeWindowedPresentParameters(160, 120, D3DFMT_X8R8G8B8, D3DFMT_D24S8);
  GfxDevice* device = nullptr;
  ASSERT_EQ(system->CreateDevice(0, D3DDEVTYPE_HAL, window, D3DCREATE_HARDWARE_VERTEXPROCESSING, &parameters,
                                 &device),
            D3D_OK);
  ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
  const D3DRECT top_rows{0, 0, 160, 10};
  ASSERT_EQ(device->Clear(1, &top_rows, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device->Present(nullptr, nullptr), D3D_OK);

  // OpenGL counts window rows from the bottom: row 235 is near the top.
  uint8_t pixel[4] = {};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_FRONT);
  glReadPixels(5, 235, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 255);
  EXPECT_EQ(pixel[1], 0);
  glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  EXPECT_EQ(pixel[0], 0);
  EXPECT_EQ(pixel[1], 255);

  device->Release();
  system.reset();
  // The window and the video subsystem stay until the process ends: closing
  // them unloads the OpenGL driver, whose leftovers the leak checker reports.
}

}  // namespace
}  // namespace kwal::platform
