#include "platform/font_face.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>

namespace kwal::platform {
namespace {

const FcChar8* AsFc(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

bool CoversJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, AsFc("ja")) != FcLangDifferentLang;
}

bool HasFamily(FcPattern* font, const std::string& family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(value, AsFc(family.c_str())) == 0) return true;
  }
  return false;
}

// fontconfig loads its configuration and font caches on first use and keeps
// them for the life of the process. They are given back at exit, so that the
// leak check at exit sees nothing of the library's own and reports every
// pattern the game loses. Nothing uses fontconfig after the exit handlers.
void ReleaseFontconfigAtExit() {
  static const bool registered = [] { return std::atexit([] { FcFini(); }) == 0; }();
  static_cast<void>(registered);
}

// The warm-up started by StartFontconfigWarmUp, until the first lookup waits
// for it. Its future is made after the exit handler above is registered, so
// that at exit it is waited for before fontconfig is given back.
std::mutex g_warm_up_mutex;
std::future<void>& FontconfigWarmUp() {
  // Registered first whoever asks first (a lookup or a warm-up), so that the
  // future, destroyed in the reverse order, waits for a warm-up still
  // running before fontconfig is given back, never after.
  ReleaseFontconfigAtExit();
  static std::future<void> warm_up;
  return warm_up;
}

void WaitForFontconfigWarmUp() {
  const std::lock_guard<std::mutex> lock(g_warm_up_mutex);
  if (FontconfigWarmUp().valid()) FontconfigWarmUp().get();
}

// fontconfig's best Japanese face for the family (any family when empty),
// fixed pitch preferred as the game asks for.
std::optional<FontFaceFile> MatchJapanese(const std::string& family) {
  ReleaseFontconfigAtExit();
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return std::nullopt;
  if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, AsFc(family.c_str()));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, AsFc("ja"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  std::optional<FontFaceFile> found;
  if (FcConfigSubstitute(nullptr, pattern, FcMatchPattern)) {
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    if (font != nullptr && CoversJapanese(font) &&
        FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
      FontFaceFile face;
      face.path = reinterpret_cast<const char*>(file);
      FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
      FcChar8* name = nullptr;
      if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch) {
        face.family = reinterpret_cast<const char*>(name);
      }
      face.named_face = !family.empty() && HasFamily(font, family);
      found = face;
    }
    if (font != nullptr) FcPatternDestroy(font);
  }
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

void StartFontconfigWarmUp() {
  ReleaseFontconfigAtExit();
  const std::lock_guard<std::mutex> lock(g_warm_up_mutex);
  if (FontconfigWarmUp().valid()) return;
  FontconfigWarmUp() = std::async(std::launch::async, [] { static_cast<void>(FcInit()); });
}

std::optional<FontFaceFile> ResolveFontFace(std::string_view face_name) {
  WaitForFontconfigWarmUp();
  const std::string family(face_name.substr(0, face_name.find('\0')));
  if (auto face = MatchJapanese(family)) return face;
  // The named face exists but has no Japanese: any Japanese face will do.
  if (!family.empty()) {
    if (auto face = MatchJapanese("")) return face;
  }
  std::error_code error;
  if (std::filesystem::is_regular_file(kDefaultFontFile, error)) {
    FontFaceFile face;
    face.path = kDefaultFontFile;
    return face;
  }
  return std::nullopt;
}

}  // namespace kwal::platform
