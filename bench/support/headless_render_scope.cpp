/*
 * Makes the device first and changes the shared render state only once that succeeds; ok_ marks
 * this, so the destructor undoes nothing after a failed start.
 */
#include "headless_render_scope.h"

#include "engine/frame_pacer.h"
#include "platform/game_path.h"
#include "render3d/draw_list.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/texture_device.h"

namespace kwal {

HeadlessRenderScope::HeadlessRenderScope(std::uint32_t width, std::uint32_t height, const char* data_folder) {
  if (!platform::Succeeded(platform::CreateHeadlessDevice(width, height, &headless_, &error_))) {
    error_ = "no headless device: " + error_;
    return;
  }
  RenderApplication application;
  // Captured by value, so the sizes stay valid after the constructor returns.
  application.back_buffer_size = [width, height](std::uint32_t* w, std::uint32_t* h) {
    *w = width;
    *h = height;
  };
  KzGraphicsInit(application);
  KzSetDevice(headless_.device);
  KzResetStateCache();
  TextureDevice textures;
  textures.device = headless_.device;
  SetTextureDevice(textures);
  GetFramePacer().set_draw_flag(true);
  platform::SetDataFolder(data_folder);
  ok_ = true;
}

HeadlessRenderScope::~HeadlessRenderScope() {
  if (!ok_) return;
  // headless_ outlives this body as a member, so the device object still exists while the core
  // lets go of it.
  KzResetDrawList();
  KzUnbindAll();
  SetTextureDevice({});
  KzSetDevice(nullptr);
  KzGraphicsInit(RenderApplication{});
  platform::SetDataFolder({});
}

}  // namespace kwal
