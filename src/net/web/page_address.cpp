/*
 * Decides which web addresses belong to the event server's pages and builds the links to them.
 * EventPageBase derives the one permitted base from the settings, and AllowedPageAddress splits
 * both that base and the asked URL with Split, compares host and port, and returns the parts for
 * the HTTP client. A URL that fails any step yields nothing.
 */
#include "net/web/page_address.h"

#include <charconv>

#include "platform/http/http_post.h"

namespace kwal {
namespace {

constexpr std::string_view kScheme = "https://";

struct Authority {
  std::string host;
  std::uint16_t port = 443;
};

// host[:port], the host as the HTTP client takes it; nothing for user
// names, empty or bad ports and hosts that are not plain.
std::optional<Authority> ParseAuthority(std::string_view text) {
  if (text.find('@') != std::string_view::npos) return std::nullopt;
  Authority authority;
  std::string_view host = text;
  const std::size_t bracket = text.rfind(']');
  const std::size_t colon = text.rfind(':');
  // A colon before the ']' belongs to a bracketed address: "[::1]" has no port, "[::1]:8443" has
  // 8443.
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    host = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be a number from 1 to 65535, so "443x", "0" and "65536" are refused.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value == 0 ||
        value > 65535) {
      return std::nullopt;
    }
    authority.port = static_cast<std::uint16_t>(value);
  }
  if (!platform::IsUsableHttpHost(host)) return std::nullopt;
  // Lower case on both sides makes the host comparison in AllowedPageAddress ignore case.
  for (char c : host) authority.host += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return authority;
}

struct SplitUrl {
  Authority authority;
  std::string_view rest;  // from the '/' after the authority, or empty
};

// The scheme must match exactly, in lower case. The rest is a view into url, which has to outlive
// the result.
std::optional<SplitUrl> Split(std::string_view url) {
  if (url.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  url.remove_prefix(kScheme.size());
  const std::size_t end = url.find_first_of("/?#");
  std::optional<Authority> authority = ParseAuthority(url.substr(0, end));
  if (!authority) return std::nullopt;
  return SplitUrl{*authority, end == std::string_view::npos ? std::string_view() : url.substr(end)};
}

}  // namespace

// A configured page_base wins over host and port. The result has no trailing '/', and a base with
// a path, query or fragment gives an empty string.
std::string EventPageBase(const EventServerSettings& settings) {
  std::string base = settings.page_base;
  if (base.empty()) {
    if (settings.host.empty()) return {};
    base = std::string(kScheme) + settings.host + ":" + std::to_string(settings.port);
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  std::optional<SplitUrl> split = Split(base);
  if (!split || !split->rest.empty()) return {};
  return base;
}

std::optional<PageAddress> AllowedPageAddress(std::string_view url, const EventServerSettings& settings) {
  const std::string base = EventPageBase(settings);
  // An empty base does not split, so without a usable setting no address is allowed.
  const std::optional<SplitUrl> allowed = Split(base);
  const std::optional<SplitUrl> asked = Split(url);
  if (!allowed || !asked) return std::nullopt;
  if (asked->authority.host != allowed->authority.host || asked->authority.port != allowed->authority.port) {
    return std::nullopt;
  }
  std::string_view rest = asked->rest;
  if (rest.find('#') != std::string_view::npos) return std::nullopt;
  PageAddress address{asked->authority.host, asked->authority.port, {}, {}};
  const std::size_t question = rest.find('?');
  std::string_view path = rest.substr(0, question);
  // With '#' refused above, a non-empty path can only start with '/'. "/event/a?x=1" becomes path
  // "event/a" and query "x=1".
  if (!path.empty()) path.remove_prefix(1);  // the '/'
  if (question != std::string_view::npos) address.query = std::string(rest.substr(question + 1));
  address.path = std::string(path);
  // Two dots in a row are refused anywhere in the path, even inside a name such as "a..b".
  if (address.path.find("..") != std::string::npos || !platform::IsUsableHttpQuery(address.query)) {
    return std::nullopt;
  }
  return address;
}

// Only the event code is escaped; base and page go in as they are. Unlike UrlEscapeChar, this
// escapes everything but letters and digits, with upper-case hex digits: "A-1" becomes "A%2D1" and
// a space "%20".
std::string EventPageUrl(std::string_view base, std::string_view page, std::string_view event_code) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = std::string(base) + "/event/" + std::string(page) + "?EventCode=";
  for (char c : event_code) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (plain) {
      url += c;
    } else {
      // Where char is signed, a byte above 127 would otherwise give a negative index into kHex.
      const auto byte = static_cast<unsigned char>(c);
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 15];
    }
  }
  return url;
}

}  // namespace kwal
