// Reads arbitrary bytes as the settings file: the INI document must hand its
// text back unchanged and find and change keys, and the settings-file
// functions must read a file of those bytes without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/settings_file.h"
#include "fuzz_temp_folder.h"
#include "net/network_settings.h"
#include "platform/ini_document.h"
#include "platform/private_profile.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using kwal::platform::IniDocument;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  IniDocument document = IniDocument::Parse(text);
  Check(document.Serialise() == text);
  static_cast<void>(document.Get("font", "appearance"));
  static_cast<void>(document.Get("NETWORK", "NETWORK_DEFAULT"));
  document.Set("font", "input", "1");
  Check(document.Get("font", "input") == std::string("1"));
  Check(IniDocument::Parse(document.Serialise()).Get("font", "input") == std::string("1"));
  document.RemoveKey("font", "input");
  document.RemoveSection("NETWORK");

  const std::filesystem::path file = kwal::fuzz::FuzzTempFolder() / "kwal.ini";
  kwal::fuzz::WriteWholeFile(file, data, size);
  static_cast<void>(kwal::platform::GetPrivateProfileString("font", "appearance", "", file));
  static_cast<void>(kwal::platform::GetPrivateProfileInt("NETWORK", "NETWORK_DEFAULT", 0, file));
  static_cast<void>(kwal::platform::GetPrivateProfileInt("NETWORK", "NETWORK_TIMEOUT", -1, file));
  // The game's own reader of the network section, over that file.
  kwal::PrepareSettingsFile(file.parent_path());
  kwal::ReadNetworkSettings();
  return 0;
}
