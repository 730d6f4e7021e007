/*
 * Holds the path of the settings file, which is the bare file name until PrepareSettingsFile puts
 * the user folder in front of it.
 */
#include "net/settings_file.h"

#include <fstream>

#include "net/network_settings.h"

namespace kwal {
namespace {

std::filesystem::path g_settings_file = kSettingsFileName;

}  // namespace

void PrepareSettingsFile(const std::filesystem::path& user_folder) {
  g_settings_file = user_folder / kSettingsFileName;
  std::ifstream existing(g_settings_file, std::ios::binary);
  if (!existing) WriteDefaultSettings();
}

const std::filesystem::path& GetSettingsFilePath() { return g_settings_file; }

}  // namespace kwal
