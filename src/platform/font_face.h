#pragma once
// Finding the font file behind a face name. The settings file names Windows
// faces ("ＭＳ ゴシック" in CP932 bytes) that a Linux desktop rarely has, and
// the game's text is Japanese, so a face is only taken when it covers
// Japanese: the named face when fontconfig has it, else the Japanese face
// fontconfig prefers, else the IPAGothic file.

#include <optional>
#include <string>
#include <string_view>

namespace kwal::platform {

// The face the game falls back to when fontconfig offers no Japanese face:
// IPAGothic keeps the fixed grid of half- and full-width characters that the
// game's layout counts on.
inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

struct FontFaceFile {
  std::string path;
  int index = 0;            // face index inside a collection file
  std::string family;       // UTF-8; empty for the default file
  bool named_face = false;  // the face asked for, not a fallback
};

// The Japanese face to use for `face_name` (UTF-8); nothing when neither
// fontconfig nor the default file gives one.
std::optional<FontFaceFile> ResolveFontFace(std::string_view face_name);

// Starts reading fontconfig's configuration and font caches on a thread of
// their own, so that the work overlaps the graphics start-up; the first
// ResolveFontFace waits for it. A later call costs little: fontconfig keeps
// what it read.
void StartFontconfigWarmUp();

}  // namespace kwal::platform
