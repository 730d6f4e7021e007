#pragma once
// An input-method context in the manner of IMM32, over a text-input backend.
//
// The context keeps what the game sets: open or closed, the conversion
// status and sentence mode, attached to the window or not. The system's
// input method (IBus, Fcitx, ...) cannot be told a conversion mode through
// SDL, so the status is the game's own record, which the text fields read
// back. What reaches the system is whether text input runs: while the
// context is open and attached, and while the window has no context (typed
// characters then come as they are); and where the system's composition
// window goes.

#include <cstdint>
#include <functional>
#include <utility>

namespace kwal::platform {

// IMM32's conversion-status bits that the game uses.
inline constexpr std::uint32_t kConversionNative = 0x1;
inline constexpr std::uint32_t kConversionKatakana = 0x2;
inline constexpr std::uint32_t kConversionFullShape = 0x8;
inline constexpr std::uint32_t kConversionNoConversion = 0x100;

// What the context switches in the system.
class TextInputBackend {
 public:
  virtual ~TextInputBackend() = default;
  virtual void SetTextInputActive(bool active) = 0;
  // Where the system may show its composition window (relative to the game
  // window's client area).
  virtual void SetCompositionRect(int x, int y, int width, int height) = 0;
};

class InputMethodContext {
 public:
  // Told of an open-status change at once, from inside SetOpen, as the
  // system sends its notification to the window.
  using Notify = std::function<void(std::int32_t notification)>;

  // Starts closed and attached, in the mode a Japanese input method starts
  // in (native, full shape: hiragana).
  explicit InputMethodContext(TextInputBackend& backend);

  void set_notify(Notify notify) { notify_ = std::move(notify); }

  bool IsOpen() const { return open_; }
  // Notifies kImeNotifySetOpenStatus when the status changes.
  void SetOpen(bool open);

  void GetConversionStatus(std::uint32_t* conversion, std::uint32_t* sentence) const;
  [[nodiscard]] bool SetConversionStatus(std::uint32_t conversion, std::uint32_t sentence);

  // Attaches the context to the window, or detaches the window from any.
  void Associate(bool attached);
  bool attached() const { return attached_; }

  void SetCompositionWindow(int x, int y, int width, int height);

 private:
  void ApplyTextInput();

  TextInputBackend& backend_;
  Notify notify_;
  bool open_ = false;
  bool attached_ = true;
  std::uint32_t conversion_ = kConversionNative | kConversionFullShape;
  std::uint32_t sentence_ = 1;
  bool text_input_active_ = false;
  bool text_input_known_ = false;
};

// The backend over SDL's text input. Does nothing while SDL's video
// subsystem is not running (headless runs).
class SdlTextInputBackend final : public TextInputBackend {
 public:
  void SetTextInputActive(bool active) override;
  void SetCompositionRect(int x, int y, int width, int height) override;
};

}  // namespace kwal::platform
