#pragma once
// The network sections of the settings file "kwal.ini": the time-outs and
// attempt counts of the requests that can take long ("NETWORK"), and where
// the event server is ("EVENTSERVER": host, port, the event pages' base
// address, the installation's network key and a CA file to trust).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kwal {

struct NetworkSettings {
  std::int32_t clone_upload_timeout_ms = 10000;
  std::int32_t clone_upload_attempts = 2;
  std::int32_t clone_search_timeout_ms = 10000;
  std::int32_t clone_search_attempts = 2;
  std::int32_t clone_download_timeout_ms = 10000;
  std::int32_t clone_download_attempts = 2;
  std::int32_t server_check_timeout_ms = 2000;
  std::int32_t server_check_attempts = 1;
  std::int32_t use_defaults = 0;  // NETWORK_DEFAULT as read
};

// A file's value is held to these bounds, so that a bad file can neither
// retry without end nor time out before a server can answer.
inline constexpr std::int32_t kMinNetworkTimeoutMs = 500;
inline constexpr std::int32_t kMinNetworkAttempts = 1;
inline constexpr std::int32_t kMaxNetworkAttempts = 10;

struct EventServerSettings {
  std::string host;  // empty: no event server, the online features stay off
  std::uint16_t port = 443;
  std::string page_base;          // the event web pages' address up to the page path
  std::filesystem::path ca_file;  // empty: the system's trusted authorities
  // The installation's network key (16 letters and digits); the build's own
  // unless the file names another. Never logged.
  std::string network_key;
};

inline constexpr std::size_t kNetworkKeyLength = 16;
bool IsValidNetworkKey(std::string_view key);

inline constexpr const char* kEventServerSection = "EVENTSERVER";

// Writes the settings file with its default "font" and "NETWORK" keys and
// their comments, in one atomic write. Called only when the file cannot be
// opened for reading, so an existing file is never rewritten.
void WriteDefaultSettings();
// Reads both network sections of the settings file (missing keys keep their
// defaults; a number's comment is ignored) and holds out-of-range values to
// their bounds.
void ReadNetworkSettings();

const NetworkSettings& GetNetworkSettings();
const EventServerSettings& GetEventServerSettings();

// The default settings file's bytes (CP932).
std::string DefaultSettingsText();

}  // namespace kwal
