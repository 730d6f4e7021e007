/*
 * Opens the FFmpeg libraries at run time and fills a table of function pointers from them. The
 * first call of Ffmpeg() runs Load() once; its outcome, the table or an error text, stays in
 * g_loaded for all later calls.
 */
#include "platform/movie/ffmpeg_library.h"

#include <dlfcn.h>

#include <array>
#include <atomic>
#include <mutex>

namespace kwal::platform {
namespace {

struct Loaded {
  FfmpegFunctions functions;
  bool complete = false;
  std::string error;
};

std::once_flag g_once;
Loaded g_loaded;
std::atomic<bool> g_opened{false};

// Soname("avcodec", 60) gives "libavcodec.so.60".
std::string Soname(const char* name, int major) {
  return "lib" + std::string(name) + ".so." + std::to_string(major);
}

void Load() {
  // The order is fixed by the library numbers in KWAL_FFMPEG_FUNCTIONS: 1 there must be avcodec
  // here.
  const std::array<std::string, 5> sonames = {
      Soname("avformat", LIBAVFORMAT_VERSION_MAJOR), Soname("avcodec", LIBAVCODEC_VERSION_MAJOR),
      Soname("avutil", LIBAVUTIL_VERSION_MAJOR), Soname("swscale", LIBSWSCALE_VERSION_MAJOR),
      Soname("swresample", LIBSWRESAMPLE_VERSION_MAJOR)};
  std::array<void*, 5> handles{};
  for (size_t i = 0; i < sonames.size(); ++i) {
    // Kept open for the rest of the process: decoders may live until its end.
    handles[i] = dlopen(sonames[i].c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handles[i] == nullptr) {
      const char* why = dlerror();
      g_loaded.error =
          "cannot open " + sonames[i] + (why != nullptr ? std::string(": ") + why : std::string());
      return;
    }
  }
  // Set before the lookups, so FfmpegLoaded() is true even when a function turns out to be
  // missing.
  g_opened = true;
  FfmpegFunctions& functions = g_loaded.functions;
#define KWAL_FFMPEG_LOOKUP(library, name)                                               \
  functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handles[library], #name)); \
  if (functions.name == nullptr) {                                                      \
    g_loaded.error = "no function " #name " in " + sonames[library];                    \
    return;                                                                             \
  }
  // Each lookup returns from Load() on failure, so complete is set only with every pointer filled.
  KWAL_FFMPEG_FUNCTIONS(KWAL_FFMPEG_LOOKUP)
#undef KWAL_FFMPEG_LOOKUP
  g_loaded.complete = true;
}

}  // namespace

const FfmpegFunctions* Ffmpeg(std::string* error) {
  // Threads arriving during the load wait here, so g_loaded is read only once it is final.
  std::call_once(g_once, &Load);
  if (g_loaded.complete) return &g_loaded.functions;
  if (error != nullptr) *error = g_loaded.error;
  return nullptr;
}

bool FfmpegLoaded() { return g_opened; }

}  // namespace kwal::platform
