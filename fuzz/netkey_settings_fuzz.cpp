// Arbitrary bytes as the settings file, read by the game's reader of its
// "[NETKEY]" section: a configuration it gives has a valid pairing token and
// a port number, and the token never reaches the log.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/wiring/keyboard_wiring.h"
#include "fuzz_temp_folder.h"
#include "platform/log.h"
#include "platform/netkey/netkey_protocol.h"
#include "platform/netkey/netkey_server.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::vector<std::string>& Logged() {
  static std::vector<std::string> lines;
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool sink = [] {
    kwal::platform::SetLogSink(
        [](kwal::platform::LogLevel, std::string_view message) { Logged().emplace_back(message); });
    return true;
  }();
  static_cast<void>(sink);
  Logged().clear();
  const std::filesystem::path file = kwal::fuzz::FuzzTempFolder() / "kwal.ini";
  kwal::fuzz::WriteWholeFile(file, data, size);

  const std::optional<kwal::platform::NetKeyConfig> config = kwal::ReadNetKeyConfig(file);
  if (!config) return 0;
  Check(kwal::platform::netkey::IsValidToken(config->token));
  static_cast<void>(kwal::platform::IsLoopbackAddress(config->address));
  // A token of a few characters may turn up in any text by chance.
  if (config->token.size() >= 4) {
    for (const std::string& line : Logged()) Check(line.find(config->token) == std::string::npos);
  }
  return 0;
}
