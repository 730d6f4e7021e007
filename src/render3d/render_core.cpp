/*
 * Holds the state shared by the rendering code: the device pointer, the application's callbacks,
 * render flags, allocator hooks and the 2D scale. KzGraphicsInit resets most of it and should come
 * before the other settings, which it would otherwise overwrite; the device and the allocator
 * hooks are left alone. Scene, clear and viewport calls read the device pointer and return false
 * while it is null. Changes to the viewport, layout size or offset all pass through
 * Recompute2DScale, which derives the factors the 2D quads are placed with.
 */
#include "render3d/render_core.h"

#include "engine/aligned_alloc.h"
#include "engine/frame_pacer.h"
#include "render3d/draw_list.h"
#include "render3d/quads_2d.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"

namespace kwal {

using platform::GfxDevice;

namespace {

constexpr int32_t kVirtualScreenWidth = 640;
constexpr int32_t kVirtualScreenHeight = 480;
// Shares one flags word with the volume texture bits. The values do not overlap, so either group
// can change without disturbing the other.
constexpr uint32_t kStencilAvailable = 1;
constexpr uint32_t kVolumeTextureBits = 0x6;

// The device is read by nearly every draw and state call: a plain pointer,
// free of the guard a function-local static is checked through.
constinit GfxDevice* g_device = nullptr;

struct RenderCore {
  RenderApplication application;
  uint32_t render_flags = 0;
  int32_t max_simultaneous_textures = 1;
  uint32_t z_mode = platform::D3DZB_TRUE;
  KzAllocFunction alloc_hook = nullptr;
  KzFreeFunction free_hook = nullptr;
  Kz2DScale scale_2d;
};

// Built on first use, so it is ready even for a call made while other globals are being
// initialised.
RenderCore& Core() {
  static RenderCore core;
  return core;
}

// Maps the layout size onto 640 x 480: a layout 1280 wide gives a factor of 0.5, so x 1280 lands
// on 640. Neither layout side may be 0. The offsets are copied unscaled because they are added
// after the scaling, in virtual-screen units.
void Recompute2DScale() {
  Kz2DScale& scale = Core().scale_2d;
  scale.scale_x = static_cast<float>(kVirtualScreenWidth) / scale.layout_width;
  scale.scale_y = static_cast<float>(kVirtualScreenHeight) / scale.layout_height;
  scale.scaled_offset_x = scale.offset_x;
  scale.scaled_offset_y = scale.offset_y;
}

void* AlignedAllocHook(size_t size) { return KzAlignedAlloc(size); }

}  // namespace

bool KzGraphicsInit(const RenderApplication& application) {
  RenderCore& core = Core();
  KzResetDrawList();
  InstallQueuedQuadDrawers();
  // Must be stored before the back buffer size is asked for below, since that call goes through
  // the application's callback.
  core.application = application;
  core.render_flags = 0;
  core.max_simultaneous_textures = 1;
  core.z_mode = platform::D3DZB_TRUE;
  KzResetStateCache();
  KzResetTextureMatrices();
  uint32_t width = 0;
  uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  // Resets the factors and offsets to their defaults. The layout size set next does not affect the
  // factors until something calls Recompute2DScale, such as KzSetViewport.
  core.scale_2d = Kz2DScale{};
  core.scale_2d.layout_width = static_cast<float>(width);
  core.scale_2d.layout_height = static_cast<float>(height);
  return true;
}

// Keeps the pointer without taking a reference, so the device has to outlive its use here or be
// replaced by null first.
void KzSetDevice(GfxDevice* device) { g_device = device; }
GfxDevice* KzGetDevice() { return g_device; }

void KzGetBackBufferSize(uint32_t* width, uint32_t* height) {
  *width = static_cast<uint32_t>(kVirtualScreenWidth);
  *height = static_cast<uint32_t>(kVirtualScreenHeight);
  // Without a callback, the 640 x 480 written above stands.
  const RenderApplication& application = Core().application;
  if (application.back_buffer_size) application.back_buffer_size(width, height);
}

// Makes KzClear include the stencil. Direct3D fails a clear that names a stencil the depth buffer
// does not have, so this belongs only with a format that has one.
void KzEnableStencilClear() { Core().render_flags |= kStencilAvailable; }
void KzDisableStencilClear() { Core().render_flags &= ~kStencilAvailable; }
bool KzIsStencilAvailable() { return (Core().render_flags & kStencilAvailable) != 0; }

void KzSetVolumeTextureFlags(bool on) {
  if (on) {
    Core().render_flags |= kVolumeTextureBits;
  } else {
    Core().render_flags &= ~kVolumeTextureBits;
  }
}

// True only with both bits set, the state KzSetVolumeTextureFlags(true) leaves.
bool KzAreVolumeTextureFlagsSet() { return (Core().render_flags & kVolumeTextureBits) == kVolumeTextureBits; }

void KzSetMaxSimultaneousTextures(int32_t count) { Core().max_simultaneous_textures = count; }
int32_t KzGetMaxSimultaneousTextures() { return Core().max_simultaneous_textures; }

// Records the choice without touching the device; KzGraphicsInit puts it back to D3DZB_TRUE.
void KzUseWBuffer() { Core().z_mode = platform::D3DZB_USEW; }
uint32_t KzGetZMode() { return Core().z_mode; }

// Fills only empty hooks, so a pair given to KzSetAllocators earlier stays. Each hook is tested by
// itself: set both or neither, or memory from one allocator would be released by the other's
// function.
void KzInstallAllocators() {
  RenderCore& core = Core();
  if (core.alloc_hook == nullptr) core.alloc_hook = AlignedAllocHook;
  if (core.free_hook == nullptr) core.free_hook = KzAlignedFree;
}

KzAllocFunction KzGetAllocHook() { return Core().alloc_hook; }
KzFreeFunction KzGetFreeHook() { return Core().free_hook; }

void KzSetAllocators(KzAllocFunction alloc, KzFreeFunction free) {
  Core().alloc_hook = alloc;
  Core().free_hook = free;
}

bool KzBeginScene() {
  GfxDevice* device = KzGetDevice();
  return device != nullptr && platform::Succeeded(device->BeginScene());
}

bool KzEndScene() {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  // The queued blocks are drawn here, so this must come while the scene is still open, and before
  // the unbinding, because drawing binds textures again.
  KzFlushDrawListAll();
  KzUnbindAll();
  device->EndScene();
  return true;
}

bool KzClear(uint32_t colour) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  const uint32_t stencil = KzIsStencilAvailable() ? platform::D3DCLEAR_STENCIL : 0;
  // The depth clear runs on every frame, drawn or not; a colour clear only
  // where the frame draws.
  if (colour == 0xFFFFFFFFu) {
    device->Clear(0, nullptr, platform::D3DCLEAR_ZBUFFER | stencil, colour, 1.0f, 0);
    return true;
  }
  // With a real colour, a frame that is not drawn clears nothing here, depth included, and still
  // reports true.
  if (!IsDrawFrame()) return true;
  device->Clear(0, nullptr, platform::D3DCLEAR_TARGET | platform::D3DCLEAR_ZBUFFER | stencil, colour, 1.0f,
                0);
  return true;
}

// Position and size are converted to unsigned, so a negative value would turn into a huge one.
bool KzSetViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  const platform::D3DVIEWPORT8 viewport{static_cast<uint32_t>(x),
                                        static_cast<uint32_t>(y),
                                        static_cast<uint32_t>(width),
                                        static_cast<uint32_t>(height),
                                        0.0f,
                                        1.0f};
  device->SetViewport(&viewport);
  // Replaces factors set through KzSet2DScaleFactors; set those after the viewport.
  Recompute2DScale();
  return true;
}

// Takes fractions of the back buffer and drops any part pixel: on 640 x 480, (0.25, 0, 0.5, 1)
// gives x 160, y 0 and a size of 320 x 480.
bool KzSetViewportRel(float x, float y, float width, float height) {
  uint32_t back_width = 0;
  uint32_t back_height = 0;
  KzGetBackBufferSize(&back_width, &back_height);
  const auto w = static_cast<float>(back_width);
  const auto h = static_cast<float>(back_height);
  return KzSetViewport(static_cast<int32_t>(x * w), static_cast<int32_t>(y * h),
                       static_cast<int32_t>(width * w), static_cast<int32_t>(height * h));
}

int32_t KzGetVirtualScreenWidth() { return kVirtualScreenWidth; }
int32_t KzGetVirtualScreenHeight() { return kVirtualScreenHeight; }

// Refers to the live state, so later changes show through a kept reference.
const Kz2DScale& KzGet2DScale() { return Core().scale_2d; }

void KzSetVirtualScreenSize(int32_t width, int32_t height) {
  Kz2DScale& scale = Core().scale_2d;
  scale.layout_width = static_cast<float>(width);
  scale.layout_height = static_cast<float>(height);
  Recompute2DScale();
}

// Bypasses the layout size. The factors last until the next viewport, layout size or offset change
// recomputes them, or KzGraphicsInit resets them.
void KzSet2DScaleFactors(float scale_x, float scale_y) {
  Kz2DScale& scale = Core().scale_2d;
  scale.scale_x = scale_x;
  scale.scale_y = scale_y;
}

void KzSetScreenOffset(float x, float y) {
  Kz2DScale& scale = Core().scale_2d;
  scale.offset_x = x;
  scale.offset_y = y;
  // Needed to carry the new offset into the scaled fields that the vertices use.
  Recompute2DScale();
}

}  // namespace kwal
