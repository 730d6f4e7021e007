#pragma once
// The display device of the application: creation with the fall-backs (depth
// format, resolution, reference device), the restore after a device loss, the
// display-setting changes of the options screen, and the six surfaces the
// shell keeps. The application object owns one DisplayDevice and gives it the
// hooks below; everything the device set-up asks of the rest of the game goes
// through them, and each hook left empty does nothing (or succeeds).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "app/display/display_modes.h"
#include "app/display/display_settings.h"
#include "platform/gfx/gfx_device.h"

namespace kwal {

// The application's side: its virtual operations and its window.
struct DisplayHooks {
  // `CXBApplication::AcceptDevice`; empty: AcceptGameDevice.
  AcceptDeviceFunction accept_device;
  // `CXBApplication::StartUp`, `CXBApplication::RebuildDeviceResources`,
  // `CXBApplication::DropDeviceResources`.
  std::function<platform::HRESULT()> start_up;
  std::function<platform::HRESULT()> rebuild_device_resources;
  std::function<platform::HRESULT()> drop_device_resources;
  // `InitKeyboardInput` and `InitImeContext`.
  std::function<platform::HRESULT()> init_keyboard_input;
  std::function<void()> init_ime_context;

  // The window: made when there is none yet (with the client area of the
  // given size), its native handle, its client size, its style for windowed
  // or full-screen use, its placement at the kept rectangle (not topmost,
  // shown), and the cursor.
  std::function<bool(uint32_t width, uint32_t height)> ensure_window;
  std::function<void*()> native_window;
  std::function<void(uint32_t* width, uint32_t* height)> client_size;
  std::function<void(bool windowed)> set_window_style;
  std::function<void()> place_window;
  std::function<void(bool visible)> show_cursor;
  // A message box (text, caption).
  std::function<void(const char* text, const char* caption)> show_message;
};

// The render core's switches that the device set-up sets (part of the 3D
// renderer, which lies above this code's reach at build time).
struct RenderCoreHooks {
  std::function<void(bool enabled)> set_stencil_clear;  // `KzEnableStencilClear` / `KzDisableStencilClear`
  std::function<void(int32_t count)> set_max_simultaneous_textures;
  std::function<void(bool enabled)> set_use_device_buffers;  // `KzUseDeviceBuffers`
  std::function<void()> reset_state_cache;                   // `KzResetStateCache`
};

// The other users of device resources, told around a reset.
struct DeviceUserHooks {
  std::function<void()> release_fade_resources;
  std::function<void()> restore_fade_resources;
  std::function<void()> invalidate_word_boxes;       // `InvalidateWordBoxes`
  std::function<void()> restore_word_boxes;          // `RestoreWordBoxes`
  std::function<void()> fonts_on_lost_device;        // `FontsOnLostDevice`
  std::function<void()> fonts_on_reset_device;       // `FontsOnResetDevice`
  std::function<void()> release_preview_target;      // `ReleasePreviewTarget`
  std::function<void()> recreate_preview_target;     // `RecreatePreviewTarget`
  std::function<void()> release_npc_board_surfaces;  // `ReleaseNpcBoardSurfaces`
  std::function<void()> restore_npc_board_surfaces;  // `RestoreNpcBoardSurfaces`
};

// The six surfaces of the shell.
enum SurfaceSlot : uint32_t {
  kBackBufferSurface = 0,
  kDeviceDepthSurface = 1,
  kSpareSurface = 2,         // nothing is ever created in it
  kScreenDepthSurface = 3,   // back-buffer size
  kWordBoxDepthSurface = 4,  // 1024 x 128, for the word boxes' render targets
  kBoardDepthSurface = 5,    // 512 x 512, for the NPC menu boards
  kSurfaceSlotCount = 6,
};

// What the application's update does with the device this frame.
struct DeviceFrameCheck {
  bool run_frame = false;
  platform::HRESULT result = platform::D3D_OK;
};

class DisplayDevice {
 public:
  DisplayDevice(platform::GfxSystem* system, const DisplaySettings& settings);
  ~DisplayDevice();
  DisplayDevice(const DisplayDevice&) = delete;
  DisplayDevice& operator=(const DisplayDevice&) = delete;

  DisplayHooks& hooks() { return hooks_; }
  RenderCoreHooks& render_core() { return render_core_; }
  DeviceUserHooks& device_users() { return device_users_; }

  // `CreateDisplayDevice`: the whole set-up; negative on failure.
  platform::HRESULT CreateDisplayDevice();
  platform::HRESULT EnumerateDevices();
  void SelectResolution(uint32_t index);
  bool NextResolution();
  // `CreateDevice3D`.
  platform::HRESULT CreateDevice3D();
  // `ResetDevice`: after a loss, when the device can be reset.
  platform::HRESULT ResetDevice();
  // `ApplyDisplaySettings`: a reset with changed present parameters.
  platform::HRESULT ApplyDisplaySettings();
  platform::HRESULT ToggleWindowed();
  // The options screen's resolution change: the setting and the sizes it
  // gives (in full screen a size the display lacks becomes the next one);
  // the device keeps its size until the next reset.
  void SetResolutionSetting(uint32_t index);
  int resolution_setting() const { return settings_.resolution_index; }
  platform::HRESULT ForceWindowed();
  // The device check at the start of `CXBApplication::Update`: lost, skip the
  // frame; resettable, reset (the frame runs from the next update on).
  DeviceFrameCheck CheckDeviceForFrame();
  // Shut-down: the six surfaces, then the device, until nothing holds them.
  void ReleaseDevice();

  platform::GfxSystem* system() const { return system_; }
  platform::GfxDevice* device() const { return device_; }
  platform::GfxSurface* surface(SurfaceSlot slot) const { return surfaces_[slot]; }
  const platform::D3DPRESENT_PARAMETERS& present_parameters() const { return parameters_; }
  const platform::D3DCAPS8& caps() const { return caps_; }
  const platform::D3DSURFACE_DESC& back_buffer_desc() const { return back_buffer_desc_; }
  const std::string& description() const { return description_; }
  platform::D3DFORMAT depth_stencil_format() const { return depth_stencil_format_; }
  DisplayModeState& modes() { return modes_; }
  bool windowed() const { return modes_.windowed; }
  bool active() const { return active_; }
  bool ready() const { return ready_; }
  void set_active(bool active) { active_ = active; }

 private:
  platform::HRESULT CreateDevice3DOnce();
  void FillPresentParameters();
  void ReleaseSurfaces();
  platform::HRESULT AcquireSurfaces();
  platform::HRESULT ResetWith(bool retry_resolutions, bool users_first);
  void ReleaseDeviceObject();
  bool Accept(const platform::D3DCAPS8& caps, uint32_t behavior, platform::D3DFORMAT format);

  platform::GfxSystem* system_;
  DisplayHooks hooks_;
  RenderCoreHooks render_core_;
  DeviceUserHooks device_users_;
  DisplaySettings settings_;
  DisplayModeState modes_;
  platform::D3DPRESENT_PARAMETERS parameters_{};
  platform::GfxDevice* device_ = nullptr;
  std::array<platform::GfxSurface*, kSurfaceSlotCount> surfaces_{};
  platform::D3DCAPS8 caps_{};
  platform::D3DSURFACE_DESC back_buffer_desc_{};
  std::string description_;
  uint32_t behavior_flags_ = 0;
  platform::D3DMULTISAMPLE_TYPE multisample_ = platform::D3DMULTISAMPLE_NONE;
  // Starts as D24S8 and becomes D16 when the hardware device cannot be made with it.
  platform::D3DFORMAT depth_stencil_format_ = platform::D3DFMT_D24S8;
  bool active_ = false;
  bool ready_ = false;
};

}  // namespace kwal
