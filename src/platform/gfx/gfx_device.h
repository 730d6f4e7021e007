#pragma once
// The Direct3D 8-style device interface of the platform layer. Game code sees
// these abstract classes only; the OpenGL implementation (gl_device.h) and the
// recording test double (recording_device.h) live behind them.
//
// Semantics follow Direct3D 8: resources are reference counted (AddRef and
// Release, the object dies when its count reaches 0); getters that hand out a
// resource add a reference; binding a texture, stream or index buffer to the
// device adds a reference that the device drops when the binding changes; a
// surface taken from a texture level shares its texture's count. Failures are
// HRESULT codes (negative), success is D3D_OK.

#include <cstdint>

#include "platform/gfx/d3d_constants.h"
#include "platform/gfx/d3d_format.h"
#include "platform/gfx/d3d_structs.h"

namespace kwal::platform {

class TrackedResource;

class GfxResource {
 public:
  virtual uint32_t AddRef() = 0;
  // Drops one reference and returns the references left; at 0 the object is gone.
  virtual uint32_t Release() = 0;
  virtual D3DRESOURCETYPE GetType() const = 0;
  // The device-side record of a resource a device made (resource_base.h),
  // null for any other: a device checks at every bind that a resource is its
  // own, and a virtual call is much cheaper there than a cross-cast.
  virtual TrackedResource* Tracked() { return nullptr; }

 protected:
  virtual ~GfxResource() = default;
};

class GfxSurface : public GfxResource {
 public:
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT LockRect(D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) = 0;
  virtual HRESULT UnlockRect() = 0;
};

class GfxBaseTexture : public GfxResource {
 public:
  virtual uint32_t GetLevelCount() = 0;
};

class GfxTexture : public GfxBaseTexture {
 public:
  virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT GetSurfaceLevel(uint32_t level, GfxSurface** surface) = 0;
  virtual HRESULT LockRect(uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect, uint32_t flags) = 0;
  virtual HRESULT UnlockRect(uint32_t level) = 0;
};

class GfxCubeTexture : public GfxBaseTexture {
 public:
  virtual HRESULT GetLevelDesc(uint32_t level, D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT GetCubeMapSurface(D3DCUBEMAP_FACES face, uint32_t level, GfxSurface** surface) = 0;
  virtual HRESULT LockRect(D3DCUBEMAP_FACES face, uint32_t level, D3DLOCKED_RECT* locked, const RECT* rect,
                           uint32_t flags) = 0;
  virtual HRESULT UnlockRect(D3DCUBEMAP_FACES face, uint32_t level) = 0;
};

class GfxVertexBuffer : public GfxResource {
 public:
  // size 0 locks from offset to the end.
  virtual HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DVERTEXBUFFER_DESC* desc) = 0;
};

class GfxIndexBuffer : public GfxResource {
 public:
  virtual HRESULT Lock(uint32_t offset, uint32_t size, uint8_t** data, uint32_t flags) = 0;
  virtual HRESULT Unlock() = 0;
  virtual HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) = 0;
};

class GfxDevice {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

  // D3D_OK, D3DERR_DEVICELOST (frames cannot be shown) or D3DERR_DEVICENOTRESET
  // (Reset will bring the device back).
  virtual HRESULT TestCooperativeLevel() = 0;
  // Fails with D3DERR_INVALIDCALL while resources of the default pool still live.
  virtual HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) = 0;
  // Shows the back buffer (or the source rectangle of it in the destination
  // rectangle of the window; null means all).
  virtual HRESULT Present(const RECT* source, const RECT* dest) = 0;
  virtual HRESULT GetDeviceCaps(D3DCAPS8* caps) = 0;

  virtual HRESULT GetBackBuffer(uint32_t index, D3DBACKBUFFER_TYPE type, GfxSurface** surface) = 0;
  virtual HRESULT GetRenderTarget(GfxSurface** surface) = 0;
  virtual HRESULT GetDepthStencilSurface(GfxSurface** surface) = 0;
  // Either argument may be null to keep that binding; the viewport becomes the
  // whole new target.
  virtual HRESULT SetRenderTarget(GfxSurface* target, GfxSurface* depth_stencil) = 0;

  virtual HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                D3DFORMAT format, D3DPOOL pool, GfxTexture** texture) = 0;
  virtual HRESULT CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format,
                                    D3DPOOL pool, GfxCubeTexture** texture) = 0;
  virtual HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                                     GfxVertexBuffer** buffer) = 0;
  virtual HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    GfxIndexBuffer** buffer) = 0;
  virtual HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                                     D3DMULTISAMPLE_TYPE multisample, int32_t lockable,
                                     GfxSurface** surface) = 0;
  virtual HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE multisample, GfxSurface** surface) = 0;
  virtual HRESULT CreateImageSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                     GfxSurface** surface) = 0;

  // Copies rectangles (null: the whole source) between surfaces of one format,
  // to the points given (null: the same place).
  virtual HRESULT CopyRects(GfxSurface* source, const RECT* rects, uint32_t count, GfxSurface* dest,
                            const POINT* points) = 0;
  // Copies a system-memory texture into a default-pool texture of the same format.
  virtual HRESULT UpdateTexture(GfxBaseTexture* source, GfxBaseTexture* dest) = 0;

  virtual HRESULT BeginScene() = 0;
  virtual HRESULT EndScene() = 0;
  // Clears the viewport (or the rectangles, clipped to it) of the current targets.
  virtual HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                        uint32_t stencil) = 0;

  virtual HRESULT SetTransform(uint32_t state, const D3DMATRIX* matrix) = 0;
  virtual HRESULT GetTransform(uint32_t state, D3DMATRIX* matrix) = 0;
  virtual HRESULT SetViewport(const D3DVIEWPORT8* viewport) = 0;
  virtual HRESULT GetViewport(D3DVIEWPORT8* viewport) = 0;
  virtual HRESULT SetMaterial(const D3DMATERIAL8* material) = 0;
  virtual HRESULT GetMaterial(D3DMATERIAL8* material) = 0;
  virtual HRESULT SetLight(uint32_t index, const D3DLIGHT8* light) = 0;
  virtual HRESULT GetLight(uint32_t index, D3DLIGHT8* light) = 0;
  virtual HRESULT LightEnable(uint32_t index, int32_t enable) = 0;
  virtual HRESULT GetLightEnable(uint32_t index, int32_t* enable) = 0;
  virtual HRESULT SetRenderState(uint32_t state, uint32_t value) = 0;
  virtual HRESULT GetRenderState(uint32_t state, uint32_t* value) = 0;
  virtual HRESULT SetTexture(uint32_t stage, GfxBaseTexture* texture) = 0;
  virtual HRESULT GetTexture(uint32_t stage, GfxBaseTexture** texture) = 0;
  virtual HRESULT SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) = 0;
  virtual HRESULT GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) = 0;

  // Direct3D 8 selects a fixed-function vertex format by passing its FVF code
  // as the vertex shader.
  virtual HRESULT SetVertexShader(uint32_t fvf) = 0;
  virtual HRESULT GetVertexShader(uint32_t* fvf) = 0;
  virtual HRESULT SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) = 0;
  virtual HRESULT GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* stride) = 0;
  virtual HRESULT SetIndices(GfxIndexBuffer* buffer, uint32_t base_vertex_index) = 0;
  virtual HRESULT GetIndices(GfxIndexBuffer** buffer, uint32_t* base_vertex_index) = 0;

  virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start_vertex, uint32_t primitive_count) = 0;
  virtual HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t min_index, uint32_t vertex_count,
                                       uint32_t start_index, uint32_t primitive_count) = 0;
  virtual HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitive_count, const void* vertices,
                                  uint32_t stride) = 0;
  virtual HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_vertex_index,
                                         uint32_t vertex_count, uint32_t primitive_count, const void* indices,
                                         D3DFORMAT index_format, const void* vertices, uint32_t stride) = 0;

  // Not part of Direct3D: makes the device behave as if it had been lost (as
  // when another program takes the full screen), so that the code that
  // rebuilds resources can be exercised. TestCooperativeLevel then answers
  // D3DERR_DEVICELOST `lost_polls` times and D3DERR_DEVICENOTRESET until a
  // successful Reset.
  virtual void SimulateDeviceLoss(uint32_t lost_polls) = 0;

 protected:
  virtual ~GfxDevice() = default;
};

// The Direct3D object: adapters, display modes, format checks and device
// creation.
class GfxSystem {
 public:
  virtual ~GfxSystem() = default;

  virtual uint32_t GetAdapterCount() = 0;
  virtual HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags,
                                       D3DADAPTER_IDENTIFIER8* identifier) = 0;
  virtual uint32_t GetAdapterModeCount(uint32_t adapter) = 0;
  virtual HRESULT EnumAdapterModes(uint32_t adapter, uint32_t mode, D3DDISPLAYMODE* display_mode) = 0;
  virtual HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* display_mode) = 0;
  virtual HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT display_format,
                                  D3DFORMAT back_buffer_format, int32_t windowed) = 0;
  virtual HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                    uint32_t usage, D3DRESOURCETYPE resource_type,
                                    D3DFORMAT check_format) = 0;
  virtual HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT surface_format,
                                             int32_t windowed, D3DMULTISAMPLE_TYPE multisample) = 0;
  virtual HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                         D3DFORMAT render_target_format, D3DFORMAT depth_stencil_format) = 0;
  virtual HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS8* caps) = 0;
  virtual HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, void* focus_window, uint32_t behavior_flags,
                               D3DPRESENT_PARAMETERS* parameters, GfxDevice** device) = 0;
};

}  // namespace kwal::platform
