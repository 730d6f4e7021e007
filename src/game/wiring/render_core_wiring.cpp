/*
 * Joins the render core to the display in two stages. StartRenderCore installs callbacks that work
 * before a device exists, and AttachRenderCoreToDevice later passes the device on to the render
 * core, the fonts and the texture code, or withdraws it when given null.
 */
#include "game/wiring/render_core_wiring.h"

#include "app/display/d3d_device_setup.h"
#include "game/wiring/font_wiring.h"
#include "app/display/resource_registry.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/texture_device.h"
#include "render3d/texture_swizzle.h"

namespace kwal {

void StartRenderCore(DisplayDevice& display) {
  RenderApplication application;
  // Holds the display by reference, so the display must live until StopRenderCore replaces this
  // callback.
  application.back_buffer_size = [&display](uint32_t* width, uint32_t* height) {
    const platform::D3DPRESENT_PARAMETERS& parameters = display.present_parameters();
    // Before the device exists the parameters are empty; the caller's
    // 640 x 480 stays then.
    if (parameters.BackBufferWidth == 0 || parameters.BackBufferHeight == 0) return;
    *width = parameters.BackBufferWidth;
    *height = parameters.BackBufferHeight;
  };
  KzGraphicsInit(application);
  KzInitSwizzleTables();

  // This is a reference to the display's own hooks, so the assignments below take effect directly.
  RenderCoreHooks& hooks = display.render_core();
  hooks.set_stencil_clear = [](bool enabled) {
    if (enabled) {
      KzEnableStencilClear();
    } else {
      KzDisableStencilClear();
    }
  };
  hooks.set_max_simultaneous_textures = [](int32_t count) { KzSetMaxSimultaneousTextures(count); };
  hooks.set_use_device_buffers = [](bool enabled) { KzUseDeviceBuffers = enabled ? 1 : 0; };
  hooks.reset_state_cache = [] { KzResetStateCache(); };
}

// Initialising again with an empty application drops the callback that refers to the display.
void StopRenderCore() { KzGraphicsInit(RenderApplication{}); }

void AttachRenderCoreToDevice(platform::GfxDevice* device) {
  KzSetDevice(device);
  // Follows the change of device because the cached states describe the previous one; a state
  // wrongly taken as already set would not be sent to the new device.
  KzResetStateCache();
  AttachFontsToDevice(device);
  TextureDevice textures;
  // Records freed while no device is attached must still leave the registry.
  textures.forget_holder = [](platform::GfxTexture** holder) {
    ForgetRegisteredHolder(&GetResourceRegistry(), holder);
  };
  // With no device only forget_holder is installed, which replaces the earlier creation and
  // release functions along with the device pointer they held.
  if (device == nullptr) {
    SetTextureDevice(std::move(textures));
    return;
  }
  textures.device = device;
  // Captures the device pointer by value, so a new device needs another attach before textures are
  // created on it.
  textures.create_registered = [device](platform::GfxTexture** holder, uint32_t width, uint32_t height,
                                        uint32_t levels, uint32_t usage, platform::D3DFORMAT format) {
    return RegisterTexture(device, holder, &GetResourceRegistry(), width, height, levels, usage, format,
                           false);
  };
  textures.release = [](platform::GfxResource* resource) {
    return ReleaseThroughRegistry(&GetResourceRegistry(), resource);
  };
  SetTextureDevice(std::move(textures));
}

}  // namespace kwal
