#pragma once
// A 640 x 480 headless OpenGL device with the render core and the texture
// code on it, for the golden pictures of 2D drawing. Header only, so that
// only the test programs that draw pull in the render libraries.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/matrix_stack.h"
#include "engine/projection.h"
#include "engine/screen_scale.h"
#include "platform/gfx/gl_system.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/texture_device.h"

namespace kwal::testing {

class Headless2DScreen {
 public:
  static constexpr uint32_t kWidth = 640;
  static constexpr uint32_t kHeight = 480;

  // A back buffer of another size, for drawing that depends on it.
  explicit Headless2DScreen(uint32_t width = kWidth, uint32_t height = kHeight)
      : width_(width), height_(height) {}

  // The device, the render core and the texture code on it, and the 2D scale
  // of the back buffer.
  void Start() {
    std::string error;
    ASSERT_TRUE(platform::Succeeded(platform::CreateHeadlessDevice(width_, height_, &headless_, &error)))
        << error;
    RenderApplication application;
    application.back_buffer_size = [this](uint32_t* width, uint32_t* height) {
      *width = width_;
      *height = height_;
    };
    KzGraphicsInit(application);
    KzSetDevice(headless_.device);
    KzResetStateCache();
    TextureDevice textures;
    textures.device = headless_.device;
    SetTextureDevice(textures);
    SetScreenScaleForSize(width_, height_);
    KzSetVirtualScreenSize(640, 480);
  }

  // Nothing left in the draw list or bound, the device taken away again, and
  // the render core no longer asking this screen for its size (the screen
  // goes with its test; the render core stays for the next one).
  void Stop() {
    KzResetDrawList();
    KzUnbindAll();
    SetTextureDevice({});
    KzSetDevice(nullptr);
    KzGraphicsInit(RenderApplication{});
  }

  // A pass cleared to `background`, with a perspective projection and depth
  // testing off, as the game's 2D pass draws.
  static void BeginPass(uint32_t background) {
    ASSERT_TRUE(KzBeginScene());
    KzSetViewportRel(0, 0, 1, 1);
    KzClear(background);
    KzInitMatrixStacks();
    KzLoadIdentity();
    KzSetPerspective(0x3000, static_cast<float>(kWidth) / kHeight, 0.5f, 40.0f);
    KzSetProjection(*KzGetCurrentMatrix());
    KzSetZEnable(0);
  }

  platform::GfxDevice* device() const { return headless_.device; }

 private:
  uint32_t width_;
  uint32_t height_;
  platform::HeadlessDevice headless_;
};

}  // namespace kwal::testing
