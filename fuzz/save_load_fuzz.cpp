// Loads arbitrary bytes through the whole save loader, as the game reads
// USER.BIN at start. The first byte chooses what the rest is:
//   0: the save file's bytes as they are on disk, checked in memory (the
//      checks a file's bytes meet are the same; most such bytes are
//      refused, and a file for each would only be moved aside again);
//   1: the start of a record (the rest zero) sealed with the keys in use, so
//      that the loader gets past the envelope to the record itself, read
//      from the save file;
//   2: the same record as the backup beside a damaged save file.
// A loaded record must survive a save and a second load unchanged; a record
// of defaults is not saved (nothing is checked of it, and each would write a
// whole save). The loader's warnings are not printed: one for each input would
// drown the fuzzer's own output and slow it down.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "fuzz_temp_folder.h"
#include "gamestate/sealed_file.h"
#include "gamestate/user_data.h"
#include "gamestate/user_data_store.h"
#include "platform/log.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Every input works on 2.6 MB records and images: they are made once and
// reused, so that an input pays for the loader's work, not for fresh pages.
struct Buffers {
  Buffers() {
    kwal::platform::SetLogSink([](kwal::platform::LogLevel, std::string_view) {});
  }
  kwal::UserData record;
  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kwal::SealedFileSize(sizeof(kwal::UserData)));
  kwal::UserDataStore store;
  kwal::UserDataStore again;
};

Buffers& TheBuffers() {
  static Buffers* const buffers = new Buffers;
  return *buffers;
}

const std::vector<std::uint8_t>& SealedRecord(const std::uint8_t* data, std::size_t size, bool ig_flip) {
  kwal::UserData& record = TheBuffers().record;
  std::memset(&record, 0, sizeof(kwal::UserData));
  std::memcpy(&record, data, std::min(size, sizeof(kwal::UserData)));
  // Most records should be of this version; a few keep the bytes' own.
  if (!ig_flip) record.version = kwal::kUserDataVersion;
  std::vector<std::uint8_t>& image = TheBuffers().image;
  Check(kwal::SealRecord(image, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&record),
                                                              sizeof(kwal::UserData))));
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0] % 3;
  const bool keep_version = (data[0] & 0x80) != 0;
  ++data;
  --size;

  kwal::StartSwitches switches;
  switches.ig = size > 0 && (data[size - 1] & 1) != 0;
  kwal::UserDataStore& store = TheBuffers().store;
  if (mode == 0) {
    const bool loaded = store.LoadFromImage(std::span<const std::uint8_t>(data, size), switches);
    Check(!loaded || size >= kwal::SealedFileSize(sizeof(kwal::UserData)));
    return 0;
  }

  const std::filesystem::path folder = kwal::fuzz::FuzzTempFolder() / "user";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path save = folder / kwal::kSaveFileName;
  const std::vector<std::uint8_t>& image = SealedRecord(data, size, keep_version);
  if (mode == 1) {
    kwal::fuzz::WriteWholeFile(save, image.data(), image.size());
  } else {
    std::filesystem::path backup = save;
    backup += std::string(kwal::kSaveBackupSuffix);
    kwal::fuzz::WriteWholeFile(backup, image.data(), image.size());
    kwal::fuzz::WriteWholeFile(save, image.data(), 100);
  }

  // A load starts each store afresh.
  const bool loaded = store.Load(folder, switches);
  if (!loaded) return 0;
  static_cast<void>(store.Save());
  kwal::UserDataStore& again = TheBuffers().again;
  Check(again.Load(folder, {}));
  Check(std::memcmp(&again.record(), &store.record(), sizeof(kwal::UserData)) == 0);
  return 0;
}
