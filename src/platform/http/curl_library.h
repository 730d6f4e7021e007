#pragma once
// libcurl, opened when the first HTTP client is made: the TLS, name look-up
// and protocol libraries behind it were loaded at every start of the
// program, and most runs never talk to the event server. The functions the
// client calls are looked up once, by name, in the library of the major
// version the header describes.

#include <curl/curl.h>

#include <string>

namespace kwal::platform {

#define KWAL_CURL_FUNCTIONS(X) \
  X(curl_global_init)          \
  X(curl_easy_init)            \
  X(curl_easy_cleanup)         \
  X(curl_easy_setopt)          \
  X(curl_easy_getinfo)         \
  X(curl_slist_append)         \
  X(curl_slist_free_all)       \
  X(curl_multi_init)           \
  X(curl_multi_cleanup)        \
  X(curl_multi_add_handle)     \
  X(curl_multi_remove_handle)  \
  X(curl_multi_perform)        \
  X(curl_multi_poll)           \
  X(curl_multi_wakeup)         \
  X(curl_multi_info_read)

struct CurlFunctions {
#define KWAL_CURL_MEMBER(name) decltype(&::name) name = nullptr;
  KWAL_CURL_FUNCTIONS(KWAL_CURL_MEMBER)
#undef KWAL_CURL_MEMBER
};

// The functions, the library opened at the first call; null when the library
// or a function is missing (`error` says which; later calls give the same
// answer without trying again).
const CurlFunctions* Curl(std::string* error = nullptr);

}  // namespace kwal::platform
