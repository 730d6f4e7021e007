// Loses memory on purpose: under LeakSanitizer, with the suppressions of the
// test runs, each losing mode must end with a leak report, which shows that
// the test runs check the project's own code for leaks.
//   leak_probe               loses a block of its own;
//   leak_probe font-pattern  looks a font face up (fontconfig loads its
//                            caches) and loses a pattern made by FcNameParse;
//   leak_probe font-lookup   looks the face up and loses nothing: the
//                            library's own caches must not be reported.
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/font_face.h"

namespace {

void* volatile g_lost = nullptr;

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "font-pattern") == 0 || std::strcmp(mode, "font-lookup") == 0) {
    const auto face = kwal::platform::ResolveFontFace("IPAGothic");
    std::printf("font face: %s\n", face ? face->path.c_str() : "none");
    if (std::strcmp(mode, "font-pattern") == 0) {
      g_lost = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
      std::printf("lost a font pattern at %p\n", g_lost);
    }
    g_lost = nullptr;
    return 0;
  }
  g_lost = std::malloc(64);
  std::printf("lost a block at %p\n", g_lost);
  g_lost = nullptr;
  return 0;
}
