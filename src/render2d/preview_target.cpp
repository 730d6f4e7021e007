#include "render2d/preview_target.h"

#include "engine/frame_pacer.h"
#include "render2d/sheet_rects.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/texture_device.h"

namespace kwal {
namespace {

using namespace platform;

// Creation flags 0x100: format code 0, A8R8G8B8 (bit 8 changes nothing).
constexpr std::uint32_t kPreviewTextureFlags = 0x100;

struct PreviewTarget {
  // Made at game start and after a reset, but its texture and depth surface
  // (8 MB of a software driver's memory) only when something first asks
  // for it: many runs never show a preview.
  bool wanted = false;
  KzTexture* texture = nullptr;
  GfxSurface* depth = nullptr;
  // Drawn into since its last clear.
  bool needs_clear = false;
  bool never_cleared = true;
  // The screen's 2D scale, which Begin changes and End gives back.
  float kept_scale_x = 1.0f;
  float kept_scale_y = 1.0f;
};

PreviewTarget g_preview;

void ReleaseSurface(GfxSurface*& surface) {
  if (surface != nullptr) surface->Release();
  surface = nullptr;
}

// The depth format of the back buffer's depth surface (D24S8 when none is
// bound).
D3DFORMAT BackBufferDepthFormat(GfxDevice& device) {
  GfxSurface* depth = nullptr;
  D3DFORMAT format = D3DFMT_D24S8;
  if (Succeeded(device.GetDepthStencilSurface(&depth)) && depth != nullptr) {
    D3DSURFACE_DESC desc{};
    if (Succeeded(depth->GetDesc(&desc))) format = desc.Format;
    depth->Release();
  }
  return format;
}

// The target's top level and depth surface bound; false when the device
// refuses.
bool BindTarget(GfxDevice& device) {
  platform::GfxTexture* texture = g_preview.texture->image.texture;
  if (texture == nullptr) return false;
  GfxSurface* surface = nullptr;
  if (Failed(texture->GetSurfaceLevel(0, &surface)) || surface == nullptr) return false;
  const bool bound = Succeeded(device.SetRenderTarget(surface, g_preview.depth));
  surface->Release();
  return bound;
}

// The back buffer bound again with the application's depth surface, which
// the device kept as the depth of the frame.
bool BindBackBuffer(GfxDevice& device, GfxSurface* application_depth) {
  GfxSurface* back_buffer = nullptr;
  if (Failed(device.GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_buffer)) || back_buffer == nullptr) {
    return false;
  }
  const bool bound = Succeeded(device.SetRenderTarget(back_buffer, application_depth));
  back_buffer->Release();
  return bound;
}

// Transparent black and the farthest depth.
void ClearBoundTarget(GfxDevice& device) {
  device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  g_preview.needs_clear = false;
  g_preview.never_cleared = false;
}

GfxSurface*& ApplicationDepth() {
  static GfxSurface* depth = nullptr;
  return depth;
}

// The texture and depth surface, made if the target is wanted and not yet
// made; false when there is none (a device that refuses leaves none, and is
// not asked again until the target is made anew).
bool MakeWantedTarget() {
  if (g_preview.texture != nullptr) return g_preview.depth != nullptr;
  if (!g_preview.wanted) return false;
  g_preview.wanted = false;
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  g_preview.texture = KzCreateTexture(kPreviewTargetSize, kPreviewTargetSize, kPreviewTextureFlags);
  if (g_preview.texture == nullptr) return false;
  if (Failed(device->CreateDepthStencilSurface(kPreviewTargetSize, kPreviewTargetSize,
                                               BackBufferDepthFormat(*device), D3DMULTISAMPLE_NONE,
                                               &g_preview.depth))) {
    g_preview.depth = nullptr;
    ReleasePreviewTarget();
    return false;
  }
  return true;
}

// Made and not drawn into since made or cleared: all transparent.
bool TargetMade() { return g_preview.texture != nullptr && g_preview.depth != nullptr; }

}  // namespace

int CreatePreviewTarget() {
  ReleasePreviewTarget();
  g_preview.wanted = true;
  // A new target is cleared when it is first drawn into.
  g_preview.needs_clear = false;
  g_preview.never_cleared = true;
  return 1;
}

void RecreatePreviewTarget() { static_cast<void>(CreatePreviewTarget()); }

void ReleasePreviewTarget() {
  g_preview.wanted = false;
  if (g_preview.texture != nullptr) KzTextureRelease(g_preview.texture);
  g_preview.texture = nullptr;
  ReleaseSurface(g_preview.depth);
}

bool HasPreviewTarget() { return MakeWantedTarget(); }

bool PreviewTargetMade() { return TargetMade(); }

KzTexture* GetPreviewTexture() { return MakeWantedTarget() ? g_preview.texture : nullptr; }

void ClearPreviewTarget() {
  GfxDevice* device = KzGetDevice();
  if (!IsDrawFrame() || !TargetMade() || device == nullptr) return;
  // A target nothing was drawn into since its last clear is clear already:
  // the device is spared a full-size clear on every frame.
  if (!g_preview.needs_clear) return;
  GfxSurface* application_depth = nullptr;
  if (Failed(device->GetDepthStencilSurface(&application_depth))) application_depth = nullptr;
  if (BindTarget(*device)) {
    ClearBoundTarget(*device);
    static_cast<void>(BindBackBuffer(*device, application_depth));
  }
  ReleaseSurface(application_depth);
}

int BeginPreviewRender() {
  GfxDevice* device = KzGetDevice();
  if (!IsDrawFrame() || device == nullptr || !MakeWantedTarget()) return 0;
  GfxSurface*& application_depth = ApplicationDepth();
  ReleaseSurface(application_depth);
  if (Failed(device->GetDepthStencilSurface(&application_depth))) application_depth = nullptr;
  if (!BindTarget(*device)) {
    ReleaseSurface(application_depth);
    return 0;
  }
  if (g_preview.never_cleared) ClearBoundTarget(*device);
  g_preview.needs_clear = true;
  KzOverlayDraw = 1;
  KzPointSample2D = 1;
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  KzSetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  KzSetViewport(0, 0, kPreviewViewportWidth, kPreviewViewportHeight);
  // The 2D quads stretch the virtual screen onto the back buffer; inside the
  // viewport they must land on its 640 x 480 pixels instead.
  uint32_t width = 0;
  uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  const Kz2DScale& scale = KzGet2DScale();
  g_preview.kept_scale_x = scale.scale_x;
  g_preview.kept_scale_y = scale.scale_y;
  KzSet2DScaleFactors(static_cast<float>(kPreviewViewportWidth) / static_cast<float>(width),
                      static_cast<float>(kPreviewViewportHeight) / static_cast<float>(height));
  return 1;
}

int EndPreviewRender() {
  GfxDevice* device = KzGetDevice();
  if (!TargetMade() || device == nullptr) return 0;
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  KzSetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  GfxSurface*& application_depth = ApplicationDepth();
  const bool bound = BindBackBuffer(*device, application_depth);
  ReleaseSurface(application_depth);
  KzPointSample2D = 0;
  KzOverlayDraw = 0;
  // The screen's own 2D goes on at the screen's scale.
  KzSet2DScaleFactors(g_preview.kept_scale_x, g_preview.kept_scale_y);
  uint32_t width = 0;
  uint32_t height = 0;
  KzGetBackBufferSize(&width, &height);
  KzSetViewport(0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
  return bound ? 1 : 0;
}

void DrawPreviewImage(float x, float y, float width, float height, float depth, std::uint32_t flags) {
  // A target nothing was drawn into since it was made or cleared holds only
  // transparent pixels, which change nothing on the screen; a software
  // renderer would still sample and test every one of them.
  if (!TargetMade() || !g_preview.needs_clear) return;
  const float size = static_cast<float>(kPreviewTargetSize);
  DrawTextureRectUV(kOpaqueWhite, g_preview.texture, x, y, depth, width, height, flags, 0.0f, 0.0f,
                    width / size, height / size);
}

void DrawPreviewImageInPlace(float x, float y, float width, float height, float depth, std::uint32_t flags) {
  if (!TargetMade() || !g_preview.needs_clear) return;
  const float size = static_cast<float>(kPreviewTargetSize);
  DrawTextureRectUV(kOpaqueWhite, g_preview.texture, x, y, depth, width, height, flags, x / size, y / size,
                    (x + width) / size, (y + height) / size);
}

}  // namespace kwal
