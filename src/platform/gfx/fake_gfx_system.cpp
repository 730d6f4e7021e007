/*
 * Answers Direct3D enumeration and creation calls from the plain data in the adapters list, which
 * a test fills in beforehand. Queries about a device type go through Find, which turns an unknown
 * adapter, an absent type or an unsupported type into a null entry and so into
 * D3DERR_NOTAVAILABLE. CreateDevice combines that check with the optional policy, logs the attempt
 * and, on success, makes a recording device with the capabilities of the chosen adapter. The calls
 * that only describe an adapter skip Find and report bad arguments as D3DERR_INVALIDCALL.
 */
#include "platform/gfx/fake_gfx_system.h"

#include <algorithm>
#include <cstdio>

namespace kwal::platform {
namespace {

template <class T>
bool Contains(const std::vector<T>& list, T value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Every field not set here stays 0, so code that tests another capability bit finds it missing
// unless the test sets it on the adapter.
D3DCAPS8 FakeDeviceCaps(D3DDEVTYPE type) {
  D3DCAPS8 caps{};
  caps.DeviceType = type;
  caps.Caps2 = D3DCAPS2_CANRENDERWINDOWED;
  caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_HWRASTERIZATION;
  caps.MaxTextureWidth = 2048;
  caps.MaxTextureHeight = 2048;
  caps.MaxTextureBlendStages = 4;
  caps.MaxSimultaneousTextures = 4;
  caps.MaxActiveLights = 8;
  return caps;
}

FakeAdapter::FakeAdapter()
    : hal_caps(FakeDeviceCaps(D3DDEVTYPE_HAL)), ref_caps(FakeDeviceCaps(D3DDEVTYPE_REF)) {
  SetDescription("Fake Display Adapter");
}

// Text longer than the identifier's field is cut to fit and still ends in a null character.
void FakeAdapter::SetDescription(const char* text) {
  std::snprintf(identifier.Description, sizeof identifier.Description, "%s", text);
}

// Each format becomes a separate mode at 60 Hz, appended in the order given, so two formats for
// 640 by 480 take two consecutive mode numbers.
void FakeAdapter::AddModes(uint32_t width, uint32_t height, std::initializer_list<D3DFORMAT> formats) {
  for (D3DFORMAT format : formats) modes.push_back(D3DDISPLAYMODE{width, height, 60, format});
}

// Accepts only HAL and REF, each subject to its own switch; any other type gives null even on a
// valid adapter. The pointer refers into the adapters vector, so it must not be kept across a
// change to that list.
const FakeAdapter* FakeGfxSystem::Find(uint32_t adapter, D3DDEVTYPE type) const {
  if (adapter >= adapters.size()) return nullptr;
  const FakeAdapter& entry = adapters[adapter];
  if ((type == D3DDEVTYPE_HAL && !entry.has_hal) || (type == D3DDEVTYPE_REF && !entry.has_ref) ||
      (type != D3DDEVTYPE_HAL && type != D3DDEVTYPE_REF)) {
    return nullptr;
  }
  return &entry;
}

HRESULT FakeGfxSystem::GetAdapterIdentifier(uint32_t adapter, uint32_t, D3DADAPTER_IDENTIFIER8* identifier) {
  if (adapter >= adapters.size() || identifier == nullptr) return D3DERR_INVALIDCALL;
  *identifier = adapters[adapter].identifier;
  return D3D_OK;
}

uint32_t FakeGfxSystem::GetAdapterModeCount(uint32_t adapter) {
  return adapter < adapters.size() ? static_cast<uint32_t>(adapters[adapter].modes.size()) : 0;
}

HRESULT FakeGfxSystem::EnumAdapterModes(uint32_t adapter, uint32_t mode, D3DDISPLAYMODE* display_mode) {
  if (adapter >= adapters.size() || mode >= adapters[adapter].modes.size() || display_mode == nullptr) {
    return D3DERR_INVALIDCALL;
  }
  *display_mode = adapters[adapter].modes[mode];
  return D3D_OK;
}

HRESULT FakeGfxSystem::GetAdapterDisplayMode(uint32_t adapter, D3DDISPLAYMODE* display_mode) {
  if (adapter >= adapters.size() || display_mode == nullptr) return D3DERR_INVALIDCALL;
  *display_mode = adapters[adapter].desktop;
  return D3D_OK;
}

// A windowed device must match the desktop format, while a full-screen one needs a mode in the
// display format at any size. With the default X8R8G8B8 desktop, a windowed request for R5G6B5 is
// refused even if modes list it. The back buffer format has no influence.
HRESULT FakeGfxSystem::CheckDeviceType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT display_format,
                                       D3DFORMAT back_buffer_format, int32_t windowed) {
  const FakeAdapter* entry = Find(adapter, type);
  if (entry == nullptr) return D3DERR_NOTAVAILABLE;
  if (windowed) return display_format == entry->desktop.Format ? D3D_OK : D3DERR_NOTAVAILABLE;
  for (const D3DDISPLAYMODE& mode : entry->modes) {
    if (mode.Format == display_format) return D3D_OK;
  }
  (void)back_buffer_format;
  return D3DERR_NOTAVAILABLE;
}

HRESULT FakeGfxSystem::CheckDeviceFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, uint32_t usage,
                                         D3DRESOURCETYPE, D3DFORMAT check_format) {
  const FakeAdapter* entry = Find(adapter, type);
  if (entry == nullptr) return D3DERR_NOTAVAILABLE;
  // Depth usage is tested first, so a request carrying both usage bits is decided by the depth
  // list alone. With neither bit, any format known to FindFormatInfo passes.
  if ((usage & D3DUSAGE_DEPTHSTENCIL) != 0) {
    return Contains(entry->depth_formats, check_format) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  if ((usage & D3DUSAGE_RENDERTARGET) != 0) {
    return Contains(entry->render_target_formats, check_format) ? D3D_OK : D3DERR_NOTAVAILABLE;
  }
  return FindFormatInfo(check_format) != nullptr ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeGfxSystem::CheckDeviceMultiSampleType(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, int32_t,
                                                  D3DMULTISAMPLE_TYPE multisample) {
  const FakeAdapter* entry = Find(adapter, type);
  if (entry == nullptr) return D3DERR_NOTAVAILABLE;
  if (multisample == D3DMULTISAMPLE_NONE) return D3D_OK;
  return Contains(entry->multisample_types, multisample) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeGfxSystem::CheckDepthStencilMatch(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT, D3DFORMAT,
                                              D3DFORMAT depth_stencil_format) {
  const FakeAdapter* entry = Find(adapter, type);
  if (entry == nullptr) return D3DERR_NOTAVAILABLE;
  return Contains(entry->depth_formats, depth_stencil_format) ? D3D_OK : D3DERR_NOTAVAILABLE;
}

HRESULT FakeGfxSystem::GetDeviceCaps(uint32_t adapter, D3DDEVTYPE type, D3DCAPS8* caps) {
  const FakeAdapter* entry = Find(adapter, type);
  if (entry == nullptr || caps == nullptr) return D3DERR_NOTAVAILABLE;
  *caps = type == D3DDEVTYPE_HAL ? entry->hal_caps : entry->ref_caps;
  // Written into the caller's copy after the assignment, which would otherwise overwrite it; the
  // adapter's own capabilities keep their scripted value.
  caps->AdapterOrdinal = adapter;
  return D3D_OK;
}

// Null arguments are rejected before anything is logged. Every later attempt is recorded, whether
// it succeeds or fails.
HRESULT FakeGfxSystem::CreateDevice(uint32_t adapter, D3DDEVTYPE type, void*, uint32_t behavior_flags,
                                    D3DPRESENT_PARAMETERS* parameters, GfxDevice** device) {
  if (parameters == nullptr || device == nullptr) return D3DERR_INVALIDCALL;
  *device = nullptr;
  // The result starts as D3D_OK, which stands when the entry exists and no policy is set. The
  // parameters are copied, so the log keeps them as they were at the call.
  CreateCall call{adapter, type, behavior_flags, *parameters, D3D_OK};
  const FakeAdapter* entry = Find(adapter, type);
  if (entry == nullptr) {
    call.result = D3DERR_NOTAVAILABLE;
  } else if (create_policy) {
    // The policy is asked only for an available adapter and type. It runs before the call is
    // logged, so create_calls.size() seen from inside it is the number of earlier attempts.
    call.result = create_policy(call);
  }
  create_calls.push_back(call);
  // The output pointer was cleared above, so a failed call leaves it null, and last_device still
  // names the previous device.
  if (Failed(call.result)) return call.result;
  D3DCAPS8 caps{};
  GetDeviceCaps(adapter, type, &caps);
  last_device = RecordingDevice::Create(*parameters, caps);
  *device = last_device;
  return D3D_OK;
}

}  // namespace kwal::platform
