#pragma once
// A device that draws nothing and writes down what it is asked to do: every
// call as a line of text ("SetRenderState(27, 1)", "DrawPrimitiveUP(5, 2, 24)"),
// with the device state kept as Direct3D would keep it, so tests of code above
// the device can check the calls, the state and the reference counts. Resources
// keep their memory; Reset follows Direct3D's rules (refused while default-pool
// resources live) and the simulated device loss works as on the real device.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/gfx/device_state.h"
#include "platform/gfx/gfx_device.h"
#include "platform/gfx/memory_resources.h"

namespace kwal::platform {

class RecordingDevice final : public GfxDevice, public ResourceTracker {
 public:
  // One reference, owned by the caller.
  static RecordingDevice* Create(const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps);

  // The calls so far, oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Forgets the names ("#n") given to resources, so that a long run that
  // makes new resources all the time (a fuzz target) does not keep one per
  // resource; the next resource is "#1" again.
  void ForgetNames() {
    names_.clear();
    next_name_ = 1;
  }
  // Calls whose text starts with the prefix ("SetRenderState(27," counts one state).
  size_t CountCalls(std::string_view prefix) const;
  const DeviceState& state() const { return state_; }
  const D3DPRESENT_PARAMETERS& parameters() const { return parameters_; }
  size_t live_resources() const { return resources_.size(); }
  uint32_t references() const { return references_; }
  // The next resource creation fails with this code (once).
  void FailNextCreate(HRESULT result) { fail_next_create_ = result; }
  // Reset fails with this code until set back to D3D_OK.
  void set_reset_failure(HRESULT result) { reset_failure_ = result; }

  uint32_t AddRef() override { return ++references_; }
  uint32_t Release() override;

  HRESULT TestCooperativeLevel() override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* parameters) override;
  HRESULT Present(const RECT* source, const RECT* dest) override;
  HRESULT GetDeviceCaps(D3DCAPS8* caps) override;

  HRESULT GetBackBuffer(uint32_t index, D3DBACKBUFFER_TYPE type, GfxSurface** surface) override;
  HRESULT GetRenderTarget(GfxSurface** surface) override;
  HRESULT GetDepthStencilSurface(GfxSurface** surface) override;
  HRESULT SetRenderTarget(GfxSurface* target, GfxSurface* depth_stencil) override;

  HRESULT CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, D3DFORMAT format,
                        D3DPOOL pool, GfxTexture** texture) override;
  HRESULT CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            GfxCubeTexture** texture) override;
  HRESULT CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, D3DPOOL pool,
                             GfxVertexBuffer** buffer) override;
  HRESULT CreateIndexBuffer(uint32_t length, uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                            GfxIndexBuffer** buffer) override;
  HRESULT CreateRenderTarget(uint32_t width, uint32_t height, D3DFORMAT format,
                             D3DMULTISAMPLE_TYPE multisample, int32_t lockable,
                             GfxSurface** surface) override;
  HRESULT CreateDepthStencilSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                                    D3DMULTISAMPLE_TYPE multisample, GfxSurface** surface) override;
  HRESULT CreateImageSurface(uint32_t width, uint32_t height, D3DFORMAT format,
                             GfxSurface** surface) override;

  HRESULT CopyRects(GfxSurface* source, const RECT* rects, uint32_t count, GfxSurface* dest,
                    const POINT* points) override;
  HRESULT UpdateTexture(GfxBaseTexture* source, GfxBaseTexture* dest) override;

  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags, D3DCOLOR color, float z,
                uint32_t stencil) override;

  HRESULT SetTransform(uint32_t state, const D3DMATRIX* matrix) override;
  HRESULT GetTransform(uint32_t state, D3DMATRIX* matrix) override;
  HRESULT SetViewport(const D3DVIEWPORT8* viewport) override;
  HRESULT GetViewport(D3DVIEWPORT8* viewport) override;
  HRESULT SetMaterial(const D3DMATERIAL8* material) override;
  HRESULT GetMaterial(D3DMATERIAL8* material) override;
  HRESULT SetLight(uint32_t index, const D3DLIGHT8* light) override;
  HRESULT GetLight(uint32_t index, D3DLIGHT8* light) override;
  HRESULT LightEnable(uint32_t index, int32_t enable) override;
  HRESULT GetLightEnable(uint32_t index, int32_t* enable) override;
  HRESULT SetRenderState(uint32_t state, uint32_t value) override;
  HRESULT GetRenderState(uint32_t state, uint32_t* value) override;
  HRESULT SetTexture(uint32_t stage, GfxBaseTexture* texture) override;
  HRESULT GetTexture(uint32_t stage, GfxBaseTexture** texture) override;
  HRESULT SetTextureStageState(uint32_t stage, uint32_t state, uint32_t value) override;
  HRESULT GetTextureStageState(uint32_t stage, uint32_t state, uint32_t* value) override;
  HRESULT SetVertexShader(uint32_t fvf) override;
  HRESULT GetVertexShader(uint32_t* fvf) override;
  HRESULT SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t stride) override;
  HRESULT GetStreamSource(uint32_t stream, GfxVertexBuffer** buffer, uint32_t* stride) override;
  HRESULT SetIndices(GfxIndexBuffer* buffer, uint32_t base_vertex_index) override;
  HRESULT GetIndices(GfxIndexBuffer** buffer, uint32_t* base_vertex_index) override;

  HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, uint32_t start_vertex, uint32_t primitive_count) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, uint32_t min_index, uint32_t vertex_count,
                               uint32_t start_index, uint32_t primitive_count) override;
  HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t primitive_count, const void* vertices,
                          uint32_t stride) override;
  HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, uint32_t min_vertex_index, uint32_t vertex_count,
                                 uint32_t primitive_count, const void* indices, D3DFORMAT index_format,
                                 const void* vertices, uint32_t stride) override;

  void SimulateDeviceLoss(uint32_t lost_polls) override;

  void OnResourceDestroyed(TrackedResource* resource) override;

 private:
  template <class Resource>
  struct Binding {
    Resource* resource = nullptr;
    TrackedResource* tracked = nullptr;
  };

  RecordingDevice(const D3DPRESENT_PARAMETERS& parameters, const D3DCAPS8& caps);
  ~RecordingDevice() override;
  void Log(std::string line) { calls_.push_back(std::move(line)); }
  std::string Name(const void* resource);
  HRESULT TakeCreateFailure();
  void CreateImplicitSurfaces();
  void ReleaseBindings();
  void ResetState();
  template <class Resource>
  void Bind(Binding<Resource>& binding, Resource* resource);

  uint32_t references_ = 1;
  D3DPRESENT_PARAMETERS parameters_;
  D3DCAPS8 caps_;
  DeviceState state_;
  std::vector<std::string> calls_;
  std::unordered_map<const void*, uint32_t> names_;
  uint32_t next_name_ = 1;
  std::unordered_set<TrackedResource*> resources_;
  std::array<Binding<GfxBaseTexture>, kTextureStageCount> textures_{};
  std::array<Binding<GfxVertexBuffer>, 4> streams_{};
  std::array<uint32_t, 4> strides_{};
  Binding<GfxIndexBuffer> indices_;
  uint32_t base_vertex_ = 0;
  Binding<GfxSurface> render_target_;
  Binding<GfxSurface> depth_stencil_;
  MemorySurface* back_buffer_ = nullptr;
  MemorySurface* auto_depth_ = nullptr;
  bool in_scene_ = false;
  bool needs_reset_ = false;
  uint32_t lost_polls_ = 0;
  HRESULT fail_next_create_ = D3D_OK;
  HRESULT reset_failure_ = D3D_OK;
};

}  // namespace kwal::platform
