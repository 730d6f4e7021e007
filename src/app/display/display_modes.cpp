/*
 * Builds the list of usable adapters, devices and modes, then chooses back-buffer sizes from it.
 * EnumerateDevices fills DisplayModeState, and a mode is kept only if its format passed the device
 * check, the accept callback and, when depth is needed, the depth-stencil search. SelectResolution
 * and NextResolution then move the device's current mode within that list and write the sizes,
 * while the requested index marks where a fall-back round began. The current adapter, device and
 * mode are held as indexes, which the accessors check before they hand out a pointer.
 */
#include "app/display/display_modes.h"

#include <algorithm>

namespace kwal {

using namespace platform;

namespace {

// The bit counts are upper limits: a request fits when neither of its minimums exceeds them.
struct DepthCandidate {
  D3DFORMAT format;
  uint32_t max_depth_bits;
  uint32_t max_stencil_bits;
};

// Tried in this order; each fits requests up to its depth and stencil bits.
constexpr DepthCandidate kDepthCandidates[] = {
    {D3DFMT_D16, 16, 0},   {D3DFMT_D15S1, 15, 1},   {D3DFMT_D24X8, 24, 0},
    {D3DFMT_D24S8, 24, 8}, {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
};

struct DeviceTypeName {
  D3DDEVTYPE type;
  const char* name;
};
constexpr DeviceTypeName kDeviceTypes[] = {{D3DDEVTYPE_HAL, "HAL"}, {D3DDEVTYPE_REF, "REF"}};

// The vertex processing to try for a device, best first.
std::vector<uint32_t> BehaviorCandidates(const D3DCAPS8& caps) {
  std::vector<uint32_t> candidates;
  if ((caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0) {
    if ((caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0) {
      candidates.push_back(D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE);
    }
    candidates.push_back(D3DCREATE_HARDWARE_VERTEXPROCESSING);
    candidates.push_back(D3DCREATE_MIXED_VERTEXPROCESSING);
  }
  // Added whatever the caps say, so the list is never empty.
  candidates.push_back(D3DCREATE_SOFTWARE_VERTEXPROCESSING);
  return candidates;
}

// The outcome for one format on one device; `behavior` and the depth format matter only while
// `passed` is true.
struct FormatResult {
  D3DFORMAT format;
  bool passed = false;
  uint32_t behavior = 0;
  D3DFORMAT depth_stencil_format = D3DFMT_UNKNOWN;
};

// A mode matches when it has the table size and also shares format, vertex processing and depth
// format with the current mode, so a change of resolution changes nothing else. The index must be
// below kResolutionCount, which the callers ensure.
bool HasMatchingMode(const DisplayDeviceRecord& device, uint32_t index) {
  if (device.modes.empty() || device.current_mode >= device.modes.size()) return false;
  const DisplayModeEntry& current = device.modes[device.current_mode];
  const ResolutionSize& size = kResolutionTable[index];
  for (const DisplayModeEntry& mode : device.modes) {
    if (mode.width == size.width && mode.height == size.height && mode.format == current.format &&
        mode.behavior == current.behavior && mode.depth_stencil_format == current.depth_stencil_format) {
      return true;
    }
  }
  return false;
}

// Call it only after HasMatchingMode returned true for the same index, because `current_mode` is
// used here without a range check.
void MakeMatchingModeCurrent(DisplayDeviceRecord& device, uint32_t index) {
  const DisplayModeEntry current = device.modes[device.current_mode];
  const ResolutionSize& size = kResolutionTable[index];
  for (uint32_t mode = 0; mode < device.modes.size(); ++mode) {
    const DisplayModeEntry& entry = device.modes[mode];
    if (entry.width == size.width && entry.height == size.height && entry.format == current.format &&
        entry.behavior == current.behavior && entry.depth_stencil_format == current.depth_stencil_format) {
      device.current_mode = mode;
      return;
    }
  }
}

void SetSizes(DisplayModeState& state, uint32_t width, uint32_t height) {
  state.screen_width = width;
  state.screen_height = height;
  state.back_buffer_width = width;
  state.back_buffer_height = height;
}

// Full screen with no table size available: the search of the table would
// never end, so the adapter's desktop size is taken instead.
void UseDesktopSize(DisplayModeState& state) {
  const DisplayAdapterRecord* adapter = state.CurrentAdapter();
  if (adapter == nullptr) return;
  SetSizes(state, adapter->desktop_mode.Width, adapter->desktop_mode.Height);
}

}  // namespace

DisplayAdapterRecord* DisplayModeState::CurrentAdapter() {
  // The pointer leads into the vector and is no longer valid once EnumerateDevices refills it.
  return current_adapter < adapters.size() ? &adapters[current_adapter] : nullptr;
}

DisplayDeviceRecord* DisplayModeState::CurrentDevice() {
  DisplayAdapterRecord* adapter = CurrentAdapter();
  if (adapter == nullptr || adapter->current_device >= adapter->devices.size()) return nullptr;
  return &adapter->devices[adapter->current_device];
}

const DisplayModeEntry* DisplayModeState::CurrentMode() {
  DisplayDeviceRecord* device = CurrentDevice();
  if (device == nullptr || device->current_mode >= device->modes.size()) return nullptr;
  return &device->modes[device->current_mode];
}

bool AcceptGameDevice(GfxSystem& system, const D3DCAPS8& caps, uint32_t behavior, D3DFORMAT format) {
  // On hardware offering pure devices this refuses the first candidate, and the enumeration goes
  // on to plain hardware processing.
  if ((behavior & D3DCREATE_PUREDEVICE) != 0) return false;
  return Succeeded(system.CheckDeviceFormat(caps.AdapterOrdinal, caps.DeviceType, format,
                                            D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, format));
}

bool FindDepthStencilFormat(GfxSystem& system, const DepthRequirements& depth, uint32_t adapter,
                            D3DDEVTYPE type, D3DFORMAT format, D3DFORMAT* found) {
  for (const DepthCandidate& candidate : kDepthCandidates) {
    const bool fits = depth.min_depth_bits <= candidate.max_depth_bits &&
                      depth.min_stencil_bits <= candidate.max_stencil_bits;
    // With the default minimums of 24 and 8, D16 and D15S1 lack depth bits and D24X8 has no
    // stencil, so D24S8 is the first to fit; D24X4S4 and D32 fall short on stencil.
    if (!fits) continue;
    if (Failed(system.CheckDeviceFormat(adapter, type, format, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                        candidate.format))) {
      continue;
    }
    // A format can exist as a depth surface and still not pair with the render target. The target
    // has the display's format here, hence `format` twice.
    if (Failed(system.CheckDepthStencilMatch(adapter, type, format, format, candidate.format))) continue;
    *found = candidate.format;
    return true;
  }
  return false;
}

HRESULT EnumerateDevices(GfxSystem& system, DisplayModeState& state, const AcceptDeviceFunction& accept) {
  // Emptied first, so that a repeated enumeration does not append to the old records.
  state.adapters.clear();
  state.current_adapter = 0;
  const uint32_t adapter_count = system.GetAdapterCount();
  for (uint32_t ordinal = 0; ordinal < adapter_count; ++ordinal) {
    DisplayAdapterRecord adapter;
    adapter.ordinal = ordinal;
    system.GetAdapterIdentifier(ordinal, 0, &adapter.identifier);
    system.GetAdapterDisplayMode(ordinal, &adapter.desktop_mode);

    // Candidate modes at least 640 x 400, once per size and format (refresh
    // rates merged), and the formats they use, the desktop's first.
    std::vector<D3DDISPLAYMODE> candidates;
    // The desktop's format is listed even when no candidate mode uses it, because the windowed
    // check below needs its result.
    std::vector<D3DFORMAT> formats{adapter.desktop_mode.Format};
    const uint32_t mode_count = system.GetAdapterModeCount(ordinal);
    for (uint32_t index = 0; index < mode_count; ++index) {
      D3DDISPLAYMODE mode{};
      if (Failed(system.EnumAdapterModes(ordinal, index, &mode))) continue;
      if (mode.Width < 640 || mode.Height < 400) continue;
      // For example, 1024 x 768 at 60 Hz and at 75 Hz in one format leave a single candidate.
      const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const D3DDISPLAYMODE& other) {
        return other.Width == mode.Width && other.Height == mode.Height && other.Format == mode.Format;
      });
      if (known) continue;
      candidates.push_back(mode);
      if (std::find(formats.begin(), formats.end(), mode.Format) == formats.end())
        formats.push_back(mode.Format);
    }
    // The order matters beyond tidiness: a device with no mode of the screen size keeps
    // `current_mode` 0, which is then the smallest width in the highest-valued format that passed.
    std::sort(candidates.begin(), candidates.end(), [](const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
      if (a.Format != b.Format) return a.Format > b.Format;
      if (a.Width != b.Width) return a.Width < b.Width;
      return a.Height < b.Height;
    });

    // Hardware comes before reference, so the search at the end prefers it within an adapter.
    for (const DeviceTypeName& kind : kDeviceTypes) {
      DisplayDeviceRecord device;
      device.type = kind.type;
      device.name = kind.name;
      if (Failed(system.GetDeviceCaps(ordinal, kind.type, &device.caps))) continue;
      std::vector<FormatResult> results;
      for (D3DFORMAT format : formats) {
        FormatResult result{format};
        if (Succeeded(system.CheckDeviceType(ordinal, kind.type, format, format, 0))) {
          for (uint32_t behavior : BehaviorCandidates(device.caps)) {
            if (accept(device.caps, behavior, format)) {
              result.passed = true;
              result.behavior = behavior;
              break;
            }
          }
          // A format without a fitting depth buffer loses the acceptance it has just gained.
          if (result.passed && state.depth.needed) {
            result.passed = FindDepthStencilFormat(system, state.depth, ordinal, kind.type, format,
                                                   &result.depth_stencil_format);
          }
        }
        // Failed formats are stored as well, which keeps the desktop's result at the front.
        results.push_back(result);
      }
      for (const D3DDISPLAYMODE& mode : candidates) {
        for (const FormatResult& result : results) {
          if (result.format == mode.Format && result.passed) {
            device.modes.push_back(DisplayModeEntry{mode.Width, mode.Height, mode.Format, result.behavior,
                                                    result.depth_stencil_format});
          }
        }
      }
      // The current mode: the first of the screen size, in the full-screen
      // format when there is one.
      bool found = false;
      for (uint32_t index = 0; index < device.modes.size() && !found; ++index) {
        const DisplayModeEntry& mode = device.modes[index];
        if (mode.width == state.screen_width && mode.height == state.screen_height &&
            mode.format == state.full_screen_format) {
          device.current_mode = index;
          found = true;
        }
      }
      // Reached with `found` still false only when no mode had both the size and the full-screen
      // format; now the size alone decides.
      for (uint32_t index = 0; index < device.modes.size() && !found; ++index) {
        const DisplayModeEntry& mode = device.modes[index];
        if (mode.width == state.screen_width && mode.height == state.screen_height) {
          device.current_mode = index;
          found = true;
        }
      }
      const FormatResult& desktop = results.front();
      if (desktop.passed && (device.caps.Caps2 & D3DCAPS2_CANRENDERWINDOWED) != 0) {
        device.can_render_windowed = true;
        device.windowed = true;
      }
      if (!device.modes.empty()) adapter.devices.push_back(device);
    }
    // Skipped adapters shift the later ones: if adapter 0 has no usable device, adapter 1 sits at
    // position 0 with `ordinal` 1. Use `ordinal`, not the position, for calls to the Direct3D
    // object.
    if (!adapter.devices.empty()) state.adapters.push_back(adapter);
  }
  if (state.adapters.empty()) return kNoUsableDevice;
  // The first device able to render in a window is chosen, even when `state.windowed` asks for
  // full screen.
  for (uint32_t a = 0; a < state.adapters.size(); ++a) {
    for (uint32_t d = 0; d < state.adapters[a].devices.size(); ++d) {
      if (state.adapters[a].devices[d].can_render_windowed) {
        state.current_adapter = a;
        state.adapters[a].current_device = d;
        state.adapters[a].devices[d].windowed = state.windowed;
        return D3D_OK;
      }
    }
  }
  // The records stay filled in this case, with the first adapter as the current one.
  return kNoWindowedDevice;
}

void SelectResolution(DisplayModeState& state, uint32_t index) {
  if (index >= kResolutionCount) return;
  state.requested_resolution = index;
  state.current_resolution = index;
  DisplayDeviceRecord* device = state.CurrentDevice();
  if (!state.windowed && device != nullptr) {
    // Example: index 3 without a 1280 x 960 mode tries 4, then 0, 1 and 2; back at 3 it gives up.
    // The requested index stays 3 throughout.
    uint32_t candidate = index;
    while (!HasMatchingMode(*device, candidate)) {
      candidate = (candidate + 1) % kResolutionCount;
      if (candidate == index) {
        UseDesktopSize(state);
        return;
      }
    }
    state.current_resolution = candidate;
    MakeMatchingModeCurrent(*device, candidate);
  }
  SetSizes(state, kResolutionTable[state.current_resolution].width,
           kResolutionTable[state.current_resolution].height);
}

bool NextResolution(DisplayModeState& state) {
  DisplayDeviceRecord* device = state.CurrentDevice();
  const bool full_screen = !state.windowed && device != nullptr;
  // Steps at least once, so the current entry is never simply kept. If 3 was requested and 4 is
  // current, a windowed call goes to 0 at once, while full screen goes on from 0 until a mode
  // matches or 3 comes round.
  do {
    state.current_resolution = (state.current_resolution + 1) % kResolutionCount;
  } while (full_screen && state.current_resolution != state.requested_resolution &&
           !HasMatchingMode(*device, state.current_resolution));
  if (full_screen) {
    // The loop can end without a match only at the requested entry, so the return below gives
    // false and ends a caller's retry loop.
    if (!HasMatchingMode(*device, state.current_resolution)) {
      UseDesktopSize(state);
      return state.current_resolution != state.requested_resolution;
    }
    MakeMatchingModeCurrent(*device, state.current_resolution);
  }
  SetSizes(state, kResolutionTable[state.current_resolution].width,
           kResolutionTable[state.current_resolution].height);
  return state.current_resolution != state.requested_resolution;
}

std::string DescribeDevice(D3DDEVTYPE type, uint32_t behavior, const char* adapter_description) {
  std::string text = type == D3DDEVTYPE_HAL ? "HAL" : type == D3DDEVTYPE_REF ? "REF" : "SW";
  const bool simulated = type != D3DDEVTYPE_HAL;
  // Pure devices carry the hardware flag too, so this pair has to be tested before hardware alone.
  if ((behavior & D3DCREATE_HARDWARE_VERTEXPROCESSING) != 0 && (behavior & D3DCREATE_PUREDEVICE) != 0) {
    text += simulated ? " (simulated pure hw vp)" : " (pure hw vp)";
  } else if ((behavior & D3DCREATE_HARDWARE_VERTEXPROCESSING) != 0) {
    text += simulated ? " (simulated hw vp)" : " (hw vp)";
  } else if ((behavior & D3DCREATE_MIXED_VERTEXPROCESSING) != 0) {
    text += simulated ? " (simulated mixed vp)" : " (mixed vp)";
  } else if ((behavior & D3DCREATE_SOFTWARE_VERTEXPROCESSING) != 0) {
    text += " (sw vp)";
  }
  // A reference device with hardware processing gives "REF (simulated hw vp)" and nothing after
  // it.
  if (type == D3DDEVTYPE_HAL && adapter_description != nullptr) {
    text += ": ";
    text += adapter_description;
  }
  return text;
}

}  // namespace kwal
