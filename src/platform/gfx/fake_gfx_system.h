#pragma once
// A scripted Direct3D object for tests of the device set-up: adapters with the
// display modes, capabilities and formats a test gives them, a policy that
// decides whether each CreateDevice succeeds, and a record of the attempts.
// Devices it creates are recording devices.

#include <functional>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/recording_device.h"

namespace kwal::platform {

struct FakeAdapter {
  FakeAdapter();

  D3DADAPTER_IDENTIFIER8 identifier{};
  D3DDISPLAYMODE desktop{1280, 1024, 60, D3DFMT_X8R8G8B8};
  std::vector<D3DDISPLAYMODE> modes;
  bool has_hal = true;
  bool has_ref = true;
  D3DCAPS8 hal_caps{};
  D3DCAPS8 ref_caps{};
  std::vector<D3DFORMAT> depth_formats{D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D24X8};
  std::vector<D3DFORMAT> render_target_formats{D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
  std::vector<D3DMULTISAMPLE_TYPE> multisample_types;  // beyond NONE, which always works

  void SetDescription(const char* text);
  // Adds width x height in each of the formats.
  void AddModes(uint32_t width, uint32_t height, std::initializer_list<D3DFORMAT> formats);
};

// The default capabilities of a fake device: hardware transform and lighting,
// windowed rendering, four texture stages.
D3DCAPS8 FakeDeviceCaps(D3DDEVTYPE type);

class FakeGfxSystem final : public GfxSystem {
 public:
  struct CreateCall {
    uint32_t adapter;
    D3DDEVTYPE type;
    uint32_t behavior;
    D3DPRESENT_PARAMETERS parameters;
    HRESULT result;
  };
  using CreatePolicy = std::function<HRESULT(const CreateCall& call)>;

  std::vector<FakeAdapter> adapters;
  CreatePolicy create_policy;  // empty: every creation succeeds
  std::vector<CreateCall> create_calls;
  RecordingDevice* last_device = nullptr;  // the device made last (not owned)

  uint32_t GetAdapterCount() override { return static_cast<uint32_t>(adapters.size()); }
  HRESULT GetAdapterIdentifier(uint32_t adapter, uint32_t flags, D3DADAPTER_IDENTIFIER8* identifier) override;
  uint32_t GetAdapterModeCount(uint32_t adapter) override;
  HRESULT EnumAdapterModes(uint32_t adapter, uint32_t mode, D3DDISPLAYMODE* display_mode) override;
  HRESULT GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* display_mode) override;
  HRESULT CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT display_format,
                          D3DFORMAT back_buffer_format, int32_t windowed) override;
  HRESULT CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapter_format, uint32_t usage,
                            D3DRESOURCETYPE resource_type, D3DFORMAT check_format) override;
  HRESULT CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT surface_format,
                                     int32_t windowed, D3DMULTISAMPLE_TYPE multisample) override;
  HRESULT CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapter_format,
                                 D3DFORMAT render_target_format, D3DFORMAT depth_stencil_format) override;
  HRESULT GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS8* caps) override;
  HRESULT CreateDevice(uint32_t adapter, D3DDEVTYPE type, void* focus_window, uint32_t behavior_flags,
                       D3DPRESENT_PARAMETERS* parameters, GfxDevice** device) override;

 private:
  const FakeAdapter* Find(uint32_t adapter, D3DDEVTYPE type) const;
};

}  // namespace kwal::platform
