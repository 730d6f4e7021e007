#pragma once
// The render core: the engine's thin layer over the Direct3D 8-style device.
// This header holds its start-up, the device it draws on, the render flags,
// the scene brackets, clearing, viewports and the 2D scale record; the state
// shadows, transforms, lights and drawing switches have headers of their own
// (render_core_states.h, render_core_transforms.h, render_core_lights.h,
// render_core_switches.h).
//
// Everything runs on the main thread. Functions answer true on success.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/gfx/gfx_device.h"

namespace kwal {

// What the render core reads of the application object: the back-buffer size
// of its present parameters (read whenever a relative viewport is set, so a
// resolution change is seen at once).
struct RenderApplication {
  std::function<void(uint32_t* width, uint32_t* height)> back_buffer_size;
};

// Once, before the window and the device exist: light slot words, the matrix
// list, the light copy list and the draw list emptied (its queued 2D blocks
// to be drawn by the 2D quads), the application kept, the render flags
// cleared, one texture stage and the plain depth buffer until the device
// set-up says otherwise, the state shadows reset, the 640 x 480 virtual
// screen and the 2D scale record set up for the back-buffer size.
bool KzGraphicsInit(const RenderApplication& application);

// The device the render core draws on. The device set-up gives it once the
// device exists (together with KzResetStateCache) and null when it goes.
// Without a device every drawing call does nothing and answers false.
void KzSetDevice(platform::GfxDevice* device);
platform::GfxDevice* KzGetDevice();

// The application's back-buffer size (640 x 480 when the application gave no
// way to read it).
void KzGetBackBufferSize(uint32_t* width, uint32_t* height);

// Render flags bit 0: a stencil buffer is available. The device set-up sets it
// for the 24-bit depth and 8-bit stencil format and clears it when it falls
// back to a 16-bit depth buffer; clears then include the stencil and the
// shadows are drawn.
void KzEnableStencilClear();
void KzDisableStencilClear();
bool KzIsStencilAvailable();

// Render flags bits 1 and 2, the volume-texture bits: the event script sets
// and clears both together. No drawing path of the game reads them.
void KzSetVolumeTextureFlags(bool on);
bool KzAreVolumeTextureFlagsSet();

// The texture stages a mesh may use, from the device capabilities (1 at start).
void KzSetMaxSimultaneousTextures(int32_t count);
int32_t KzGetMaxSimultaneousTextures();

// The z mode: D3DRS_ZENABLE while depth testing is on becomes w-buffering (2)
// instead of the plain depth buffer (1).
void KzUseWBuffer();
uint32_t KzGetZMode();

// The engine's allocate and free hooks of the model code: KzAlignedAlloc and
// KzAlignedFree installed where still empty.
using KzAllocFunction = void* (*)(size_t size);
using KzFreeFunction = int (*)(void* block);
void KzInstallAllocators();
KzAllocFunction KzGetAllocHook();
KzFreeFunction KzGetFreeHook();
// Replaces both hooks (null empties them); tests count the model code's
// blocks through it.
void KzSetAllocators(KzAllocFunction alloc, KzFreeFunction free);

// Device BeginScene; true when it succeeded.
bool KzBeginScene();
// The end of a drawing pass: the draw list flushed whole, every texture,
// stream and index binding dropped, device EndScene.
bool KzEndScene();

// 0xFFFFFFFF clears depth (and stencil when available) on every frame and
// leaves the colour; any other colour clears colour, depth (and stencil) on a
// frame that draws and does nothing on a skipped frame. Depth 1, stencil 0.
bool KzClear(uint32_t colour);

// The device viewport in pixels, depth range 0 to 1; recomputes the 2D scale.
bool KzSetViewport(int32_t x, int32_t y, int32_t width, int32_t height);
// The same as fractions of the back buffer (truncated towards zero).
bool KzSetViewportRel(float x, float y, float width, float height);

// The 640 x 480 virtual screen that game code of every subsystem reads as the
// size of the 2D screen.
int32_t KzGetVirtualScreenWidth();
int32_t KzGetVirtualScreenHeight();

// The 2D scale record: the layout size (the back-buffer size at start), the
// 2D offset, and the factors derived from them for the 2D quads.
struct Kz2DScale {
  float layout_width = 640.0f;
  float layout_height = 480.0f;
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  float scale_x = 1.0f;  // virtual width / layout width
  float scale_y = 1.0f;  // virtual height / layout height
  float scaled_offset_x = 0.0f;
  float scaled_offset_y = 0.0f;
};
const Kz2DScale& KzGet2DScale();
// The layout size and the 2D offset; both recompute the derived factors.
void KzSetVirtualScreenSize(int32_t width, int32_t height);
void KzSetScreenOffset(float x, float y);
// The two scale factors as given (the 3D preview draws its 2D scaled to its
// own viewport); the next change of the layout size or the offset computes
// them again.
void KzSet2DScaleFactors(float scale_x, float scale_y);

}  // namespace kwal
