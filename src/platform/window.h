#pragma once
// The game window and its message source. The game's window procedure works on
// Win32-style messages; the SDL implementation turns SDL events into them and
// the scripted double replays a list, so the procedure is testable without a
// display.

#include <cstdint>
#include <string>

namespace kwal::platform {

enum class MessageKind {
  kQuit,         // ends the message loop; param = exit code
  kClose,        // the title bar's close button or the window manager's close
  kEndRequest,   // SIGINT or SIGTERM: the program is asked to end now
  kActivateApp,  // param: 1 = activated, 0 = deactivated
  kSetFocus,
  kKillFocus,
  kMove,
  kPositionChanged,
  kPositionChanging,  // width, height = the proposed client size
  kPaint,
  kSysKeyDown,      // param = virtual-key code of the key pressed with Alt
  kSysCommand,      // param = a SysCommand
  kTimer,           // param = timer id
  kPowerBroadcast,  // param = power event code
  // Text input (see platform/textinput). The text is CP932.
  kChar,            // param = one byte of a typed character; repeat = auto-repeat
  kSysKeyUp,        // param = virtual-key code of a released system key
  kImeComposition,  // param = kComposition*; text; cursor = byte offset in it
  kImeNotify,       // param = the input method's notification code
};

// WM_IME_COMPOSITION's flags: a finished conversion or the conversion in
// progress.
inline constexpr std::int32_t kCompositionString = 0x8;
inline constexpr std::int32_t kCompositionResult = 0x800;
// The input method's notification that its open status changed.
inline constexpr std::int32_t kImeNotifySetOpenStatus = 8;

enum class SysCommand : std::int32_t {
  kMinimize,
  kMaximize,
  kRestore,
  kKeyMenu,
  kScreenSave,
  kMonitorPower,
};

// Windows virtual-key codes of the keys the shell looks at.
inline constexpr std::int32_t kVirtualKeyF1 = 0x70;
inline constexpr std::int32_t kVirtualKeyF2 = 0x71;
inline constexpr std::int32_t kVirtualKeyF4 = 0x73;
inline constexpr std::int32_t kVirtualKeyKanji = 0x19;

struct WindowMessage {
  MessageKind kind = MessageKind::kPaint;
  std::int32_t param = 0;
  int width = 0;
  int height = 0;
  std::string text;
  int cursor = 0;
  // A conversion in progress: the bytes of its target clause (the part the
  // input method is converting now); none when target_length is 0.
  int target_start = 0;
  int target_length = 0;
  bool repeat = false;

  bool operator==(const WindowMessage&) const = default;
};

// Where the client area sits on the desktop, and its size.
struct WindowRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class Window {
 public:
  virtual ~Window() = default;

  // Takes the next message off the queue; false when none waits.
  [[nodiscard]] virtual bool PollMessage(WindowMessage& message) = 0;
  // Blocks until a message may be waiting (it may still turn out to be one
  // the shell ignores).
  virtual void WaitMessage() = 0;
  // Queues the quit message that ends the message loop.
  virtual void PostQuit(int exit_code) = 0;
  // Queues a close message, as the title bar's close button would.
  virtual void PostClose() = 0;

  // A repeating timer that queues kTimer messages with `id`.
  [[nodiscard]] virtual bool StartTimer(std::int32_t id, std::uint32_t period_ms) = 0;
  virtual void StopTimer(std::int32_t id) = 0;

  virtual WindowRect GetRect() const = 0;
  virtual void SetRect(const WindowRect& rect) = 0;
  // Takes back a maximise that the desktop already applied.
  virtual void UndoMaximize() = 0;
  virtual void BringToFront() = 0;

  // Windowed: a caption and a frame; full screen: neither.
  virtual void SetWindowedStyle(bool windowed) = 0;
  virtual void ShowCursor(bool visible) = 0;
  // The handle the graphics layer draws into; null when there is no window.
  virtual void* NativeHandle() const = 0;
};

}  // namespace kwal::platform
