#pragma once
// The desktop's clipboard for the game's text fields. The game speaks CP932;
// the clipboard holds UTF-8, so text is converted on the way in and out.
// Every call reports whether it worked: a clipboard that cannot be read or
// written leaves the game's text as it was.
//
// One backend serves the process: SDL's clipboard in a window, an in-memory
// one for headless runs and tests (which can also be told to fail).

#include <string>
#include <string_view>

namespace kwal::platform {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  // False when the clipboard cannot be read; an empty clipboard reads "".
  [[nodiscard]] virtual bool ReadUtf8(std::string* utf8) = 0;
  [[nodiscard]] virtual bool WriteUtf8(const std::string& utf8) = 0;
};

// `SDL_GetClipboardText` and `SDL_SetClipboardText`; needs SDL's video.
class SdlClipboard final : public ClipboardBackend {
 public:
  bool ReadUtf8(std::string* utf8) override;
  bool WriteUtf8(const std::string& utf8) override;
};

// A clipboard of the process's own.
class MemoryClipboard final : public ClipboardBackend {
 public:
  bool ReadUtf8(std::string* utf8) override;
  bool WriteUtf8(const std::string& utf8) override;

  std::string text;
  // While set, every read and write fails as an unavailable clipboard's do.
  bool unavailable = false;
};

// The backend the game's calls use; null (the start) makes them fail.
void SetClipboardBackend(ClipboardBackend* backend);
ClipboardBackend* GetClipboardBackend();

// The clipboard's text as CP932. Text that is not UTF-8 fails; characters
// CP932 cannot hold become '?'.
[[nodiscard]] bool ReadClipboardText(std::string* cp932);
[[nodiscard]] bool WriteClipboardText(std::string_view cp932);

}  // namespace kwal::platform
