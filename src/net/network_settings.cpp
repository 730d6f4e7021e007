/*
 * Reads the request limits and the event-server settings from the settings file into two globals,
 * which the getters hand out by reference, and writes a default file. One table holds the default
 * file's text, another ties each NETWORK number to its field and its kind of bound. Until
 * ReadNetworkSettings has run, the globals hold the built-in defaults and the build's network key.
 */
#include "net/network_settings.h"

#include <algorithm>
#include <string_view>

#include "net/settings_file.h"
#include "platform/http/http_post.h"
#include "platform/ini_document.h"
#include "platform/log.h"
#include "platform/private_profile.h"

namespace kwal {
namespace {

// "ＭＳ ゴシック"
constexpr const char* kDefaultFaceName = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";
// "タイムアウト", "リトライ", "ネットワークデフォルト設定"
#define KWAL_TIMEOUT_WORD "\x83\x5E\x83\x43\x83\x80\x83\x41\x83\x45\x83\x67"
#define KWAL_RETRY_WORD "\x83\x8A\x83\x67\x83\x89\x83\x43"
#define KWAL_NETWORK_DEFAULT_WORD \
  "\x83\x6C\x83\x62\x83\x67\x83\x8F\x81\x5B\x83\x4E\x83\x66\x83\x74\x83\x48\x83\x8B\x83\x67\x90\xDD\x92\xE8"

constexpr const char* kNetworkSection = "NETWORK";

// In a NETWORK row, value holds the number, a tab and a comment behind a semicolon; reading the
// key back as an integer gives the number alone.
struct SettingsRow {
  const char* section;
  const char* key;
  const char* value;
};

// The default file, key by key in the order written.
constexpr SettingsRow kDefaultRows[] = {
    // clang-format off
    {"font",    "appearance",              kDefaultFaceName},
    {"font",    "input",                   kDefaultFaceName},
    {"NETWORK", "NETWORK_CL_UP_TIMEOUT",   "10000\t;" KWAL_TIMEOUT_WORD " Default=10000"},
    {"NETWORK", "NETWORK_CL_UP_RETRY",     "2\t;" KWAL_RETRY_WORD " Default=2"},
    {"NETWORK", "NETWORK_CLIF_DL_TIMEOUT", "10000\t;" KWAL_TIMEOUT_WORD " Default=10000"},
    {"NETWORK", "NETWORK_CLIF_DL_RETRY",   "2\t;" KWAL_RETRY_WORD " Default=2"},
    {"NETWORK", "NETWORK_CL_DL_TIMEOUT",   "10000\t;" KWAL_TIMEOUT_WORD " Default=10000"},
    {"NETWORK", "NETWORK_CL_DL_RETRY",     "2\t;" KWAL_RETRY_WORD " Default=2"},
    {"NETWORK", "NETWORK_SVR_CH_TIMEOUT",  "2000\t;" KWAL_TIMEOUT_WORD " Default=2000"},
    {"NETWORK", "NETWORK_SVR_CH_RETRY",    "1\t;" KWAL_RETRY_WORD " Default=1"},
    {"NETWORK", "NETWORK_DEFAULT",         "0\t;" KWAL_NETWORK_DEFAULT_WORD " Default=0"},
    // clang-format on
};

#undef KWAL_TIMEOUT_WORD
#undef KWAL_RETRY_WORD
#undef KWAL_NETWORK_DEFAULT_WORD

enum class ValueKind { kTimeout, kAttempts };

// The member pointer lets one loop read each key, take its fallback from a default NetworkSettings
// and store the result. kind must fit the field, as it picks the bounds: an attempt count marked
// as a time-out would be raised to 500.
struct NetworkKey {
  const char* key;
  std::int32_t NetworkSettings::*field;
  ValueKind kind;
};

// NETWORK_DEFAULT has no row because it is a flag without bounds, read on its own after these.
constexpr NetworkKey kNetworkKeys[] = {
    {"NETWORK_CL_UP_TIMEOUT", &NetworkSettings::clone_upload_timeout_ms, ValueKind::kTimeout},
    {"NETWORK_CL_UP_RETRY", &NetworkSettings::clone_upload_attempts, ValueKind::kAttempts},
    {"NETWORK_CLIF_DL_TIMEOUT", &NetworkSettings::clone_search_timeout_ms, ValueKind::kTimeout},
    {"NETWORK_CLIF_DL_RETRY", &NetworkSettings::clone_search_attempts, ValueKind::kAttempts},
    {"NETWORK_CL_DL_TIMEOUT", &NetworkSettings::clone_download_timeout_ms, ValueKind::kTimeout},
    {"NETWORK_CL_DL_RETRY", &NetworkSettings::clone_download_attempts, ValueKind::kAttempts},
    {"NETWORK_SVR_CH_TIMEOUT", &NetworkSettings::server_check_timeout_ms, ValueKind::kTimeout},
    {"NETWORK_SVR_CH_RETRY", &NetworkSettings::server_check_attempts, ValueKind::kAttempts},
};

constexpr int kHighestPort = 65535;

NetworkSettings g_network;
EventServerSettings g_event_server = {.network_key = KWAL_NETWORK_KEY};

// A time-out has a lower bound only, an attempt count has both: 200 ms becomes 500, 0 attempts
// become 1 and 25 become 10.
std::int32_t HeldToBounds(const NetworkKey& row, std::int32_t value) {
  const std::int32_t held = row.kind == ValueKind::kTimeout
                                ? std::max(value, kMinNetworkTimeoutMs)
                                : std::clamp(value, kMinNetworkAttempts, kMaxNetworkAttempts);
  if (held != value)
    platform::LogWarning("settings: %s=%d is out of range; %d is used", row.key, value, held);
  return held;
}

// Host, port and network key each fall back on their own, so one bad line does not discard the
// others. A bad host becomes empty, which means no server.
EventServerSettings ReadEventServerSettings(const std::filesystem::path& file) {
  EventServerSettings settings;
  std::string host = platform::GetPrivateProfileString(kEventServerSection, "host", "", file);
  // The host is not logged: it is the operator's, like the network key.
  if (!host.empty() && !platform::IsUsableHttpHost(host)) {
    platform::LogWarning("settings: the event-server host is not a host name or address; no server is used");
    host.clear();
  }
  settings.host = std::move(host);
  const int port = platform::GetPrivateProfileInt(kEventServerSection, "port", settings.port, file);
  // Tested as an int before the narrowing to 16 bits, which would turn 70000 into 4464. A rejected
  // port leaves the 443 already in settings.
  if (port < 1 || port > kHighestPort) {
    platform::LogWarning("settings: event-server port %d is not a port number; 443 is used", port);
  } else {
    settings.port = static_cast<std::uint16_t>(port);
  }
  settings.page_base = platform::GetPrivateProfileString(kEventServerSection, "page_base", "", file);
  settings.ca_file = platform::GetPrivateProfileString(kEventServerSection, "ca_file", "", file);
  settings.network_key = platform::GetPrivateProfileString(kEventServerSection, "network_key", "", file);
  // A missing key reads as empty and fails the length test, so it gets the build's key too, but
  // without a warning.
  if (!IsValidNetworkKey(settings.network_key)) {
    if (!settings.network_key.empty()) {
      platform::LogWarning("settings: the network key is not 16 letters and digits; the build's key is used");
    }
    settings.network_key = KWAL_NETWORK_KEY;
  }
  return settings;
}

}  // namespace

bool IsValidNetworkKey(std::string_view key) {
  if (key.size() != kNetworkKeyLength) return false;
  // Plain ASCII ranges keep the test independent of the locale and of whether char is signed.
  return std::all_of(key.begin(), key.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

std::string DefaultSettingsText() {
  platform::IniDocument document;
  for (const SettingsRow& row : kDefaultRows) document.Set(row.section, row.key, row.value);
  return document.Serialise();
}

void WriteDefaultSettings() {
  const std::filesystem::path& file = GetSettingsFilePath();
  if (!platform::WritePrivateProfileFile(DefaultSettingsText(), file)) {
    platform::LogWarning("settings: the default settings file could not be written; the defaults are used");
  }
}

void ReadNetworkSettings() {
  const std::filesystem::path& file = GetSettingsFilePath();
  const NetworkSettings defaults;
  NetworkSettings read;
  for (const NetworkKey& row : kNetworkKeys) {
    const std::int32_t value =
        platform::GetPrivateProfileInt(kNetworkSection, row.key, defaults.*row.field, file);
    read.*row.field = HeldToBounds(row, value);
  }
  read.use_defaults = platform::GetPrivateProfileInt(kNetworkSection, "NETWORK_DEFAULT", 0, file);
  // The file's numbers have been read and checked by now, so their warnings may still appear; all
  // eight are then replaced and only the flag is kept. The event-server settings are not affected.
  if (read.use_defaults != 0) {
    const std::int32_t flag = read.use_defaults;
    read = defaults;
    read.use_defaults = flag;
  }
  // Stored only once complete. A reference taken earlier from a getter sees the new values after
  // this.
  g_network = read;
  g_event_server = ReadEventServerSettings(file);
}

const NetworkSettings& GetNetworkSettings() { return g_network; }

const EventServerSettings& GetEventServerSettings() { return g_event_server; }

}  // namespace kwal
