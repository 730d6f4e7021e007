/*
 * Creates the game's 3D device, falls back to weaker choices when creation fails, and restores it
 * after a loss or a change of display mode. CreateDisplayDevice runs first and goes from mode
 * enumeration through window and device to the surfaces. Later changes either reset the existing
 * device through ResetWith or, in ForceWindowed, release it and create another. modes_ holds the
 * current adapter, device and mode, parameters_ what Direct3D is asked for, so a change to one has
 * to be carried into the other before a create or reset.
 */
#include "app/display/d3d_device_setup.h"

#include <algorithm>
#include <cctype>

#include "engine/screen_scale.h"
#include "platform/log.h"

namespace kwal {

using namespace platform;

namespace {

template <class Hook, class... Arguments>
void Call(const Hook& hook, Arguments... arguments) {
  if (hook) hook(arguments...);
}

template <class Hook>
HRESULT CallResult(const Hook& hook) {
  return hook ? hook() : D3D_OK;
}

// The setting 0 does not mean off: 0, 1 and 2 ask for 2, 3 and 4 samples, and other values,
// negative ones included, give none.
D3DMULTISAMPLE_TYPE MultisampleFor(int antialiasing) {
  switch (antialiasing) {
    case 0:
      return D3DMULTISAMPLE_2_SAMPLES;
    case 1:
      return D3DMULTISAMPLE_3_SAMPLES;
    case 2:
      return D3DMULTISAMPLE_4_SAMPLES;
    default:
      return D3DMULTISAMPLE_NONE;
  }
}

bool MentionsNvidia(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("nvidia") != std::string::npos || text.find("geforce") != std::string::npos;
}

}  // namespace

// Only the value 1 counts as windowed. The 640 x 480 size and the formats are starting values,
// which FillPresentParameters overwrites before a device is created.
DisplayDevice::DisplayDevice(GfxSystem* system, const DisplaySettings& settings)
    : system_(system), settings_(settings) {
  modes_.windowed = settings.windowed == 1;
  modes_.full_screen_format = settings.colour_depth_32 ? D3DFMT_X8R8G8B8 : D3DFMT_R5G6B5;
  multisample_ = MultisampleFor(settings.antialiasing);
  parameters_.BackBufferWidth = 640;
  parameters_.BackBufferHeight = 480;
  parameters_.BackBufferFormat = D3DFMT_A8R8G8B8;
  parameters_.BackBufferCount = 1;
  parameters_.MultiSampleType = multisample_;
  parameters_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters_.Windowed = modes_.windowed ? 1 : 0;
  parameters_.EnableAutoDepthStencil = 1;
  parameters_.AutoDepthStencilFormat = D3DFMT_D24S8;
}

DisplayDevice::~DisplayDevice() { ReleaseDevice(); }

bool DisplayDevice::Accept(const D3DCAPS8& caps, uint32_t behavior, D3DFORMAT format) {
  if (hooks_.accept_device) return hooks_.accept_device(caps, behavior, format);
  return AcceptGameDevice(*system_, caps, behavior, format);
}

HRESULT DisplayDevice::EnumerateDevices() {
  return kwal::EnumerateDevices(*system_, modes_,
                                [this](const D3DCAPS8& caps, uint32_t behavior, D3DFORMAT format) {
                                  return Accept(caps, behavior, format);
                                });
}

void DisplayDevice::SelectResolution(uint32_t index) {
  kwal::SelectResolution(modes_, index);
  parameters_.BackBufferWidth = modes_.back_buffer_width;
  parameters_.BackBufferHeight = modes_.back_buffer_height;
}

bool DisplayDevice::NextResolution() {
  const bool more = kwal::NextResolution(modes_);
  parameters_.BackBufferWidth = modes_.back_buffer_width;
  parameters_.BackBufferHeight = modes_.back_buffer_height;
  return more;
}

// The order matters: the resolution sizes the window, the device is created for that window, and
// caps_ must be read from the device before the texture limit is passed on. A failed step returns
// without undoing the earlier ones; the destructor releases what they left.
HRESULT DisplayDevice::CreateDisplayDevice() {
  if (system_ == nullptr) return E_FAIL;
  HRESULT result = EnumerateDevices();
  if (Failed(result)) return result;
  // A negative setting becomes an index past the table, which is ignored.
  SelectResolution(static_cast<uint32_t>(settings_.resolution_index));
  SetScreenScaleForSize(modes_.screen_width, modes_.screen_height);
  if (hooks_.ensure_window && !hooks_.ensure_window(modes_.screen_width, modes_.screen_height)) return E_FAIL;
  result = CreateDevice3D();
  if (Failed(result)) return result;
  if (!modes_.windowed) Call(hooks_.show_cursor, false);
  Call(render_core_.set_max_simultaneous_textures, static_cast<int32_t>(caps_.MaxSimultaneousTextures));
  result = AcquireSurfaces();
  if (Failed(result)) return result;
  result = CallResult(hooks_.init_keyboard_input);
  if (Failed(result)) return result;
  result = CallResult(hooks_.start_up);
  if (Failed(result)) return result;
  ready_ = true;
  Call(hooks_.init_ime_context);
  return D3D_OK;
}

// Needs a current adapter and device, and in full screen also a current mode; CreateDevice3D
// checks for all three before its first call.
void DisplayDevice::FillPresentParameters() {
  DisplayAdapterRecord* adapter = modes_.CurrentAdapter();
  DisplayDeviceRecord* device = modes_.CurrentDevice();
  const DisplayModeEntry* mode = modes_.CurrentMode();
  parameters_.Windowed = device->windowed ? 1 : 0;
  parameters_.MultiSampleType = device->multisample;
  parameters_.BackBufferCount = 1;
  parameters_.SwapEffect = D3DSWAPEFFECT_DISCARD;
  parameters_.EnableAutoDepthStencil = modes_.depth.needed ? 1 : 0;
  // Taken from the member and not from the mode, so that the retry with D3DFMT_D16 takes effect.
  parameters_.AutoDepthStencilFormat = depth_stencil_format_;
  parameters_.hDeviceWindow = hooks_.native_window ? hooks_.native_window() : nullptr;
  parameters_.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  if (device->windowed) {
    uint32_t width = modes_.screen_width;
    uint32_t height = modes_.screen_height;
    Call(hooks_.client_size, &width, &height);
    parameters_.BackBufferWidth = width;
    parameters_.BackBufferHeight = height;
    parameters_.BackBufferFormat = adapter->desktop_mode.Format;
  } else {
    parameters_.BackBufferWidth = modes_.screen_width;
    parameters_.BackBufferHeight = modes_.screen_height;
    parameters_.BackBufferFormat = mode->format;
  }
}

// Calls itself for the fall-backs. Starting from a hardware device and D24S8, the tries are that
// device with D24S8, the same with D16, then a reference device of the first adapter with D24S8.
// The chain ends there, because only a D3DDEVTYPE_HAL device enters the fall-back block at the
// end.
HRESULT DisplayDevice::CreateDevice3D() {
  // Stencil clears only where the depth buffer has a stencil: the retry with
  // the 16-bit depth format must not switch them back on.
  const FormatInfo* depth_info = FindFormatInfo(depth_stencil_format_);
  Call(render_core_.set_stencil_clear, depth_info != nullptr && depth_info->stencil_bits > 0);
  Call(hooks_.set_window_style, modes_.windowed);
  DisplayAdapterRecord* adapter = modes_.CurrentAdapter();
  DisplayDeviceRecord* device = modes_.CurrentDevice();
  if (adapter == nullptr || device == nullptr || modes_.CurrentMode() == nullptr) return kNoUsableDevice;
  // The hardware device decides whether the antialiasing asked for is available.
  device->multisample = multisample_;
  if (Failed(system_->CheckDeviceMultiSampleType(adapter->ordinal, D3DDEVTYPE_HAL,
                                                 modes_.CurrentMode()->format, device->windowed ? 1 : 0,
                                                 multisample_))) {
    // Only the device record is lowered; multisample_ keeps the count asked for, so a later
    // creation can try it again.
    device->multisample = D3DMULTISAMPLE_NONE;
  }
  FillPresentParameters();

  HRESULT result = E_FAIL;
  // NextResolution can change the current mode, so the mode is read again and the parameters are
  // filled again before each new attempt.
  for (;;) {
    const DisplayModeEntry* mode = modes_.CurrentMode();
    result = system_->CreateDevice(adapter->ordinal, device->type, parameters_.hDeviceWindow,
                                   mode->behavior | D3DCREATE_MULTITHREADED, &parameters_, &device_);
    if (Succeeded(result) || !NextResolution()) break;
    FillPresentParameters();
  }

  if (Succeeded(result)) {
    const DisplayModeEntry* mode = modes_.CurrentMode();
    if (modes_.windowed) Call(hooks_.place_window);
    device_->GetDeviceCaps(&caps_);
    behavior_flags_ = mode->behavior;
    description_ = DescribeDevice(device->type, mode->behavior, adapter->identifier.Description);
    if (MentionsNvidia(description_)) Call(render_core_.set_use_device_buffers, true);
    GfxSurface* back_buffer = nullptr;
    if (Succeeded(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_buffer))) {
      back_buffer->GetDesc(&back_buffer_desc_);
      back_buffer->Release();
    }
    const HRESULT rebuilt = CallResult(hooks_.rebuild_device_resources);
    // A device whose resources cannot be built is not kept: the hook drops what was built, the
    // device goes, and the error is returned without trying a fall-back.
    if (Failed(rebuilt)) {
      CallResult(hooks_.drop_device_resources);
      ReleaseDeviceObject();
      return rebuilt;
    }
    active_ = true;
    return result;
  }

  if (device->type == D3DDEVTYPE_HAL) {
    if (depth_stencil_format_ == D3DFMT_D24S8) {
      // Without the stencil buffer there are no shadows, but the game runs.
      Call(render_core_.set_stencil_clear, false);
      depth_stencil_format_ = D3DFMT_D16;
      return CreateDevice3D();
    }
    Call(hooks_.show_message, "Cant init hal device", "error");
    LogWarning("Cant init hal device: falling back to the reference device");
    // The reference device is looked for on the first adapter only, and it is tried with a stencil
    // buffer again, even though the hardware device has just been tried with D16.
    modes_.current_adapter = 0;
    depth_stencil_format_ = D3DFMT_D24S8;
    DisplayAdapterRecord& first = modes_.adapters[0];
    for (uint32_t index = 0; index < first.devices.size(); ++index) {
      if (first.devices[index].type == D3DDEVTYPE_REF) {
        first.current_device = index;
        modes_.windowed = first.devices[index].windowed;
        return CreateDevice3D();
      }
    }
  }
  return result;
}

// Overwrites the pointers in the slots, so earlier surfaces must already have gone through
// ReleaseSurfaces. After a failure the slots filled so far stay filled, and ReleaseSurfaces skips
// the empty ones.
HRESULT DisplayDevice::AcquireSurfaces() {
  if (device_ == nullptr) return D3DERR_INVALIDCALL;
  // The device's own depth surface may be missing: its slot is then null and the work goes on,
  // whereas a missing back buffer is an error.
  if (Failed(device_->GetDepthStencilSurface(&surfaces_[kDeviceDepthSurface]))) {
    surfaces_[kDeviceDepthSurface] = nullptr;
  }
  HRESULT result = device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surfaces_[kBackBufferSurface]);
  if (Failed(result)) return result;
  surfaces_[kBackBufferSurface]->GetDesc(&back_buffer_desc_);
  struct DepthSize {
    SurfaceSlot slot;
    uint32_t width;
    uint32_t height;
  };
  const DepthSize sizes[] = {{kScreenDepthSurface, parameters_.BackBufferWidth, parameters_.BackBufferHeight},
                             {kWordBoxDepthSurface, 1024, 128},
                             {kBoardDepthSurface, 512, 512}};
  for (const DepthSize& size : sizes) {
    result = device_->CreateDepthStencilSurface(size.width, size.height, parameters_.AutoDepthStencilFormat,
                                                D3DMULTISAMPLE_NONE, &surfaces_[size.slot]);
    if (Failed(result)) return result;
  }
  return D3D_OK;
}

void DisplayDevice::ReleaseSurfaces() {
  for (GfxSurface*& surface : surfaces_) {
    if (surface != nullptr) surface->Release();
    surface = nullptr;
  }
}

// Release returns the number of references left, so the loop ends only when the device is gone,
// even if other code still held some. Pointers kept elsewhere are dead afterwards, so the device's
// users have to let go first.
void DisplayDevice::ReleaseDeviceObject() {
  if (device_ == nullptr) return;
  while (device_->Release() > 0) {
  }
  device_ = nullptr;
}

void DisplayDevice::ReleaseDevice() {
  ReleaseSurfaces();
  ReleaseDeviceObject();
  active_ = false;
}

// Direct3D refuses a Reset while default-pool resources such as the extra depth surfaces exist, so
// they are let go before it and taken anew after it. users_first picks the order in which the
// users are told; retry_resolutions lets a refused size give way to the next resolution.
HRESULT DisplayDevice::ResetWith(bool retry_resolutions, bool users_first) {
  if (device_ == nullptr) return D3DERR_INVALIDCALL;
  auto tell_users_lost = [this] {
    Call(device_users_.invalidate_word_boxes);
    Call(device_users_.fonts_on_lost_device);
    Call(device_users_.release_preview_target);
    Call(device_users_.release_npc_board_surfaces);
  };
  if (users_first) tell_users_lost();
  Call(device_users_.release_fade_resources);
  ReleaseSurfaces();
  if (!users_first) tell_users_lost();
  CallResult(hooks_.drop_device_resources);

  HRESULT result = device_->Reset(&parameters_);
  while (Failed(result) && retry_resolutions && NextResolution()) result = device_->Reset(&parameters_);
  // Nothing is restored on this path, so the next attempt calls the release hooks again with no
  // restore in between; they have to cope with that.
  if (Failed(result)) return result;  // the next frame tries again

  // Reset puts the device's render states back to their defaults, so values cached before it no
  // longer match.
  Call(render_core_.reset_state_cache);
  result = AcquireSurfaces();
  if (Failed(result)) return result;
  Call(device_users_.restore_fade_resources);
  if (users_first) {
    Call(device_users_.fonts_on_reset_device);
    Call(device_users_.recreate_preview_target);
    Call(device_users_.restore_npc_board_surfaces);
    Call(device_users_.restore_word_boxes);
  } else {
    Call(device_users_.fonts_on_reset_device);
    Call(device_users_.restore_word_boxes);
    Call(device_users_.recreate_preview_target);
    Call(device_users_.restore_npc_board_surfaces);
  }
  return CallResult(hooks_.rebuild_device_resources);
}

HRESULT DisplayDevice::ResetDevice() { return ResetWith(false, false); }

HRESULT DisplayDevice::ApplyDisplaySettings() { return ResetWith(true, true); }

void DisplayDevice::SetResolutionSetting(uint32_t index) {
  if (index >= kResolutionCount) return;
  settings_.resolution_index = static_cast<int>(index);
  SelectResolution(index);
}

// Switches by a reset, with parameters_ rewritten for the other mode. When the reset fails,
// ForceWindowed tries for a window on a newly created device. ready_ is false while the switch is
// under way.
HRESULT DisplayDevice::ToggleWindowed() {
  DisplayDeviceRecord* device = modes_.CurrentDevice();
  if (device == nullptr) return kNoUsableDevice;
  if (!modes_.windowed && !device->can_render_windowed) return ForceWindowed();
  ready_ = false;
  modes_.windowed = !modes_.windowed;
  device->windowed = modes_.windowed;
  Call(hooks_.set_window_style, modes_.windowed);
  const DisplayModeEntry* mode = modes_.CurrentMode();
  parameters_.Windowed = modes_.windowed ? 1 : 0;
  parameters_.MultiSampleType = device->multisample;
  parameters_.AutoDepthStencilFormat = mode->depth_stencil_format;
  parameters_.hDeviceWindow = hooks_.native_window ? hooks_.native_window() : nullptr;
  // A negative setting turns into a huge unsigned number: -1 becomes 4294967295, which min brings
  // down to the last table entry.
  const ResolutionSize& size =
      kResolutionTable[std::min(static_cast<uint32_t>(settings_.resolution_index), kResolutionCount - 1)];
  parameters_.BackBufferWidth = size.width;
  parameters_.BackBufferHeight = size.height;
  parameters_.BackBufferFormat =
      modes_.windowed ? modes_.CurrentAdapter()->desktop_mode.Format : mode->format;
  const HRESULT result = ApplyDisplaySettings();
  if (Failed(result)) {
    modes_.windowed = true;
    return ForceWindowed();
  }
  if (modes_.windowed) Call(hooks_.place_window);
  ready_ = true;
  return result;
}

// Keeps the current device when it can render in a window; otherwise takes the first adapter and
// device that can. If there is none, it returns before changing or releasing anything.
HRESULT DisplayDevice::ForceWindowed() {
  DisplayDeviceRecord* device = modes_.CurrentDevice();
  if (device == nullptr || !device->can_render_windowed) {
    bool found = false;
    for (uint32_t a = 0; a < modes_.adapters.size() && !found; ++a) {
      for (uint32_t d = 0; d < modes_.adapters[a].devices.size() && !found; ++d) {
        if (modes_.adapters[a].devices[d].can_render_windowed) {
          modes_.current_adapter = a;
          modes_.adapters[a].current_device = d;
          found = true;
        }
      }
    }
    if (!found) return kNoWindowedDevice;
    device = modes_.CurrentDevice();
  }
  device->windowed = true;
  modes_.windowed = true;
  ready_ = false;
  // The surfaces and the other users' resources belong to the device about to
  // be released: let them go first and take them anew from the new device.
  Call(device_users_.release_fade_resources);
  Call(device_users_.invalidate_word_boxes);
  Call(device_users_.fonts_on_lost_device);
  Call(device_users_.release_preview_target);
  Call(device_users_.release_npc_board_surfaces);
  ReleaseSurfaces();
  CallResult(hooks_.drop_device_resources);
  ReleaseDeviceObject();
  HRESULT result = CreateDevice3D();
  if (Succeeded(result)) {
    result = AcquireSurfaces();
    Call(device_users_.restore_fade_resources);
    Call(device_users_.fonts_on_reset_device);
    Call(device_users_.restore_word_boxes);
    Call(device_users_.recreate_preview_target);
    Call(device_users_.restore_npc_board_surfaces);
  }
  ready_ = true;
  return result;
}

// A frame runs only when TestCooperativeLevel reports success. A lost device is not an error here,
// so D3D_OK comes back and later frames ask again. Once the device can be reset, the reset's own
// result is returned, with run_frame false even when it succeeds.
DeviceFrameCheck DisplayDevice::CheckDeviceForFrame() {
  if (device_ == nullptr) return DeviceFrameCheck{false, D3DERR_INVALIDCALL};
  const HRESULT level = device_->TestCooperativeLevel();
  if (level == D3DERR_DEVICELOST) return DeviceFrameCheck{false, D3D_OK};
  if (level == D3DERR_DEVICENOTRESET) {
    // The desktop's format may have changed during the loss, and a windowed back buffer follows
    // it: after a switch from 32 to 16 bits the reset would otherwise ask for the old format. If
    // the query fails, the old format stays.
    if (modes_.windowed) {
      D3DDISPLAYMODE desktop{};
      DisplayAdapterRecord* adapter = modes_.CurrentAdapter();
      if (adapter != nullptr && Succeeded(system_->GetAdapterDisplayMode(adapter->ordinal, &desktop))) {
        adapter->desktop_mode = desktop;
        parameters_.BackBufferFormat = desktop.Format;
      }
    }
    return DeviceFrameCheck{false, ResetDevice()};
  }
  if (Failed(level)) return DeviceFrameCheck{false, level};
  return DeviceFrameCheck{true, D3D_OK};
}

}  // namespace kwal
