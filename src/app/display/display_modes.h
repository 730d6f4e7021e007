#pragma once
// The adapters, devices and display modes the game can use, found once at
// start, and the choice of the back-buffer size from the resolution table with
// its fall-back order. Free functions over DisplayModeState so that the search
// can be tested against a scripted Direct3D object.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"

namespace kwal {

// Codes of EnumerateDevices.
constexpr platform::HRESULT kNoUsableDevice = static_cast<platform::HRESULT>(0x82000003u);
constexpr platform::HRESULT kNoWindowedDevice = static_cast<platform::HRESULT>(0x82000004u);

struct ResolutionSize {
  uint32_t width;
  uint32_t height;
};

// Index = the resolution setting; the same table serves windowed and full screen.
inline constexpr ResolutionSize kResolutionTable[] = {
    {640, 480},    // 0
    {800, 600},    // 1
    {1024, 768},   // 2
    {1280, 960},   // 3
    {1280, 1024},  // 4
};
constexpr uint32_t kResolutionCount = 5;

struct DisplayModeEntry {
  uint32_t width = 0;
  uint32_t height = 0;
  platform::D3DFORMAT format = platform::D3DFMT_UNKNOWN;
  uint32_t behavior = 0;  // vertex-processing flags of device creation
  platform::D3DFORMAT depth_stencil_format = platform::D3DFMT_UNKNOWN;
};

struct DisplayDeviceRecord {
  platform::D3DDEVTYPE type = platform::D3DDEVTYPE_HAL;
  platform::D3DCAPS8 caps{};
  const char* name = "HAL";
  std::vector<DisplayModeEntry> modes;
  uint32_t current_mode = 0;
  bool can_render_windowed = false;
  bool windowed = false;
  platform::D3DMULTISAMPLE_TYPE multisample = platform::D3DMULTISAMPLE_NONE;
};

struct DisplayAdapterRecord {
  uint32_t ordinal = 0;  // the adapter number of the Direct3D object
  platform::D3DADAPTER_IDENTIFIER8 identifier{};
  platform::D3DDISPLAYMODE desktop_mode{};
  std::vector<DisplayDeviceRecord> devices;  // at most two: hardware, reference
  uint32_t current_device = 0;
};

struct DepthRequirements {
  bool needed = true;
  uint32_t min_depth_bits = 24;
  uint32_t min_stencil_bits = 8;
};

struct DisplayModeState {
  std::vector<DisplayAdapterRecord> adapters;
  uint32_t current_adapter = 0;
  bool windowed = true;
  uint32_t screen_width = 640;
  uint32_t screen_height = 480;
  uint32_t back_buffer_width = 640;
  uint32_t back_buffer_height = 480;
  uint32_t requested_resolution = 0;
  uint32_t current_resolution = 0;
  platform::D3DFORMAT full_screen_format = platform::D3DFMT_X8R8G8B8;
  DepthRequirements depth;

  DisplayAdapterRecord* CurrentAdapter();
  DisplayDeviceRecord* CurrentDevice();
  const DisplayModeEntry* CurrentMode();
};

// `CXBApplication::AcceptDevice` as the game overrides it.
using AcceptDeviceFunction =
    std::function<bool(const platform::D3DCAPS8& caps, uint32_t behavior, platform::D3DFORMAT format)>;

// The game's rule: pure devices are refused; a device is accepted when the
// adapter can use the format as a render-target surface in that format.
bool AcceptGameDevice(platform::GfxSystem& system, const platform::D3DCAPS8& caps, uint32_t behavior,
                      platform::D3DFORMAT format);

// `FindDepthStencilFormat`: the first format, in the order D16, D15S1, D24X8,
// D24S8, D24X4S4, D32, that meets the minimums and that the adapter accepts as
// a depth-stencil surface matching the format.
bool FindDepthStencilFormat(platform::GfxSystem& system, const DepthRequirements& depth, uint32_t adapter,
                            platform::D3DDEVTYPE type, platform::D3DFORMAT format,
                            platform::D3DFORMAT* found);

// `EnumerateDevices`: builds the adapter records; 0, kNoUsableDevice or
// kNoWindowedDevice.
platform::HRESULT EnumerateDevices(platform::GfxSystem& system, DisplayModeState& state,
                                   const AcceptDeviceFunction& accept);

// `SelectResolution`: the back-buffer size from the table entry (indexes
// above 4 are ignored). In full screen an entry without a matching mode of
// the current device passes to the next one, wrapping; when none of the five
// sizes has a matching mode, the adapter's desktop size is used.
void SelectResolution(DisplayModeState& state, uint32_t index);

// `NextResolution`: the next table entry (in full screen the next with a
// matching mode, stopping at the requested one); true while the current entry
// differs from the requested one.
bool NextResolution(DisplayModeState& state);

// The device description: "HAL", "REF" or "SW", the vertex-processing tag
// ("simulated" for devices other than the hardware one) and, for the hardware
// device, ": " and the adapter's description.
std::string DescribeDevice(platform::D3DDEVTYPE type, uint32_t behavior, const char* adapter_description);

}  // namespace kwal
