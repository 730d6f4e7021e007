#pragma once
// The application object: owns the window, the display settings and the
// flags the window procedure raises for the game, and calls the game through
// its virtual operations. One instance, reachable through GetApplication()
// from its construction on.

#include <cstdint>
#include <functional>
#include <optional>

#include "app/display/desktop_mode.h"
#include "app/display/display_settings.h"
#include "app/input/keyboard_channels.h"
#include "platform/gfx/d3d_structs.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace kwal {

using HResult = std::int32_t;
inline constexpr HResult kResultOk = 0;
inline constexpr HResult kResultGeneralFailure = static_cast<HResult>(0x80004005);

// Full-screen formats of the colour-depth setting.
inline constexpr std::uint32_t kFormatX8R8G8B8 = 22;
inline constexpr std::uint32_t kFormatR5G6B5 = 23;

// What the shell calls in the subsystems that sit beside it (keyboards, text
// input, sound, the game record). Each is wired in by the program's start-up;
// an empty one does nothing.
struct ShellServices {
  std::function<void()> poll_input;
  std::function<void()> shutdown_keyboard_input;
  // Offered every window message first; true when text input consumed it.
  std::function<bool(const platform::WindowMessage&)> offer_text_input;
  std::function<void()> restore_ime_context;
  // Puts a pause press into keyboard channel 0 when stage play may pause.
  std::function<void()> request_pause_on_focus_loss;
  // After a quit the player confirmed has shut the game down: the record
  // keeps what changed since the last scene change (the options' pages).
  std::function<void()> save_record_on_quit;
  std::function<void()> reset_credits_and_play_log;
  // After each frame step of the message loop, with the step's number
  // (counted from 0): the screenshots of --screenshot are taken here.
  std::function<void(std::uint64_t step)> after_frame_step;
};

class DisplayDevice;

class CXBApplication {
 public:
  CXBApplication(const DisplaySettings& settings, platform::DesktopDisplay& desktop);
  CXBApplication(const CXBApplication&) = delete;
  CXBApplication& operator=(const CXBApplication&) = delete;
  virtual ~CXBApplication();

  virtual HResult StartUp() { return kResultOk; }
  virtual HResult Update() { return kResultOk; }
  virtual HResult ShutDown() { return kResultOk; }
  virtual HResult AcceptDevice(const platform::D3DCAPS8& capabilities, std::uint32_t behaviour_flags,
                               std::uint32_t format) {
    return kResultOk;
  }
  virtual HResult RebuildDeviceResources() { return kResultOk; }
  virtual HResult DropDeviceResources() { return kResultOk; }

  // The display device: the device, its surfaces, present parameters,
  // capabilities and description. Null until the device set-up joins it to
  // the application.
  DisplayDevice* display = nullptr;
  platform::Window* focus_window = nullptr;
  platform::Window* window = nullptr;
  platform::MessageBoxes* message_boxes = nullptr;

  bool depth_buffer_needed = false;
  int min_depth_bits = 0;
  int min_stencil_bits = 0;
  int screen_width = 640;
  int screen_height = 480;
  // Kept to put the window back after a mode change or an attempted resize.
  platform::WindowRect window_rect;
  platform::WindowRect client_rect;
  std::uint32_t full_screen_format = kFormatX8R8G8B8;
  std::uint32_t multisample_type = 0;

  int soft_reset_request = 0;           // Alt+F2, consumed by the game frame
  int quit_dialog_request = 0;          // Alt+F4 or the window's close: 1 requested, 2 dialog open
  bool quit_dialog_over_pause = false;  // asked by the window's close: it opens over the pause menu too
  bool close_confirmed = false;         // set by the main menu's quit before it closes the window

  DisplaySettings settings;
  bool sse = false;

  bool windowed = true;
  bool active = false;  // frames are stepped
  bool ready = false;   // start-up finished and no display change under way
  int requested_resolution = 0;
  int current_resolution = 0;

  platform::DesktopDisplay* desktop_display;
  DesktopModeState desktop_mode;

  // The focus changes seen by the window procedure.
  int focus_gained_count = 0;
  int focus_lost_count = 0;

  ShellServices services;
  // The keyboard channels' block and the two input panels it hands out.
  KeyboardInput input_block;
  InputPanel* panels = nullptr;
  // Frame steps to run before the program ends on its own (--frames).
  std::optional<std::uint64_t> frame_limit;
  bool shut_down = false;  // ShutdownApplication has run
};

// The application object, or null before it is built and after it is gone.
CXBApplication* GetApplication();

// The window-active flag: set by the window procedure when the window is
// activated, counted down by the game frame; the input holds off while it
// counts.
extern int g_window_active;

}  // namespace kwal
