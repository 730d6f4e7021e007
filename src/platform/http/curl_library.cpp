#include "platform/http/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace kwal::platform {
namespace {

// libcurl has kept major version 4 since 2006 (the header does not say it).
constexpr const char* kCurlSoname = "libcurl.so.4";

struct Loaded {
  CurlFunctions functions;
  bool complete = false;
  std::string error;
};

std::once_flag g_once;
Loaded g_loaded;

void Load() {
  // Kept open for the rest of the process: clients may live until its end.
  void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    g_loaded.error =
        std::string("cannot open ") + kCurlSoname + (why != nullptr ? std::string(": ") + why : "");
    return;
  }
  CurlFunctions& functions = g_loaded.functions;
#define KWAL_CURL_LOOKUP(name)                                                \
  functions.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (functions.name == nullptr) {                                            \
    g_loaded.error = std::string("no function " #name " in ") + kCurlSoname;  \
    return;                                                                   \
  }
  KWAL_CURL_FUNCTIONS(KWAL_CURL_LOOKUP)
#undef KWAL_CURL_LOOKUP
  g_loaded.complete = true;
}

}  // namespace

const CurlFunctions* Curl(std::string* error) {
  std::call_once(g_once, &Load);
  if (g_loaded.complete) return &g_loaded.functions;
  if (error != nullptr) *error = g_loaded.error;
  return nullptr;
}

}  // namespace kwal::platform
