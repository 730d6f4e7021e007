#pragma once
// Which addresses the page panel may fetch: only "https" addresses on the
// host (and port) of the event pages' base address, with a plain path and
// query. The base address is the settings' `page_base`, or the event server
// itself when that is empty.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/network_settings.h"

namespace kwal {

struct PageAddress {
  std::string host;
  std::uint16_t port = 443;
  std::string path;  // without the leading '/'
  std::string query;  // without the '?'
};

// "https://host:port" of the event pages, with no '/' at its end; empty
// when the settings name no usable https address.
std::string EventPageBase(const EventServerSettings& settings);

// The parts of `url`; nothing for an address the panel must not fetch.
std::optional<PageAddress> AllowedPageAddress(std::string_view url, const EventServerSettings& settings);

// The event pages: `base` + "/event/<page>?EventCode=" + the code, every
// byte but letters and digits percent-escaped.
std::string EventPageUrl(std::string_view base, std::string_view page, std::string_view event_code);

}  // namespace kwal
