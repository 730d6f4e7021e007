// Arbitrary bytes as the archive of a screen sheet, read the way the game
// reads its sheets after the boot: the archive file in the data folder, each
// row's member found by name and loaded as a texture (on a recording device,
// so that every texel written lands in checked memory). The first byte picks
// the sheet: the character icons (eager), the system sheet (lazy, row by
// row) or the logo pictures. A sheet whose archive cannot be used is
// reported once, and nothing is left in the texture cache.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/unusable_data_files.h"
#include "fuzz_temp_folder.h"
#include "platform/game_path.h"
#include "fuzz_recording_device.h"
#include "platform/gfx/recording_device.h"
#include "platform/log.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"
#include "render3d/texture.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"

namespace {

using namespace kwal;

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

int g_reports = 0;
platform::RecordingDevice* g_device = nullptr;

void SetUpOnce() {
  static const bool done = [] {
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
    g_device = fuzz::CreateSmallRecordingDevice();
    TextureDevice device;
    device.device = g_device;
    SetTextureDevice(device);
    std::filesystem::create_directories(fuzz::FuzzTempFolder() / "fs2");
    platform::SetDataFolder(fuzz::FuzzTempFolder());
    SetUnusableDataFileHandler([](const std::string&) { ++g_reports; });
    return true;
  }();
  static_cast<void>(done);
}

// The game-spelled archive name as a file of the fuzz run's data folder.
std::filesystem::path ArchiveFile(std::string_view spelled) {
  std::string name(spelled.substr(spelled.find_last_of("\\/") + 1));
  return fuzz::FuzzTempFolder() / "fs2" / name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  SetUpOnce();
  ForgetUnusableDataFiles();
  g_reports = 0;
  const std::uint8_t sheet = data[0] % 3;
  const std::string_view archive = sheet == 0   ? kCharaIconSheetArchive
                                   : sheet == 1 ? kSystemSheetArchive
                                                : std::string_view(".\\fs2\\spr_logo.zip");
  fuzz::WriteWholeFile(ArchiveFile(archive), data + 1, size - 1);

  if (sheet == 0) {
    ScreenSheet& icons = CharaIconSheet();
    static_cast<void>(icons.Load());
    for (int row = 0; row < icons.row_count(); ++row) static_cast<void>(icons.Row(row));
    icons.Unload();
  } else if (sheet == 1) {
    ScreenSheet& system = SystemSheet();
    // A lazy sheet asks again on every draw: twice here.
    for (int pass = 0; pass < 2; ++pass) {
      for (int row = 0; row < system.row_count(); ++row) static_cast<void>(system.Row(row));
    }
    system.Unload();
  } else {
    for (const char* member : {"rima.dds", "rimaolu.dds"}) {
      KzTextureRelease(LoadTextureFile(archive, member));
    }
  }
  Check(g_reports <= 1);
  Check(TextureRecords().empty());
  // Each input frees what it made: otherwise libFuzzer suspects a leak and
  // scans the whole heap after every input.
  ForgetUnusableDataFiles();
  g_device->ClearCalls();
  g_device->ForgetNames();
  return 0;
}
