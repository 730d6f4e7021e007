// Loads arbitrary bytes through the whole save loader, as the game reads
// USER.BIN at start. The first byte chooses what the rest is:
//   0: the save file's bytes as they are on disk;
//   1: the start of a record (the rest zero) sealed with the keys in use, so
//      that the loader gets past the envelope to the record itself;
//   2: the same record as the backup beside a damaged save file.
// A loaded record must survive a save and a second load unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <span>
#include <vector>

#include "fuzz_temp_folder.h"
#include "gamestate/sealed_file.h"
#include "gamestate/user_data.h"
#include "gamestate/user_data_store.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// Every input works on 2.6 MB records and images: they are made once and
// reused, so that an input pays for the loader's work, not for fresh pages.
struct Buffers {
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

  const std::filesystem::path folder = kwal::fuzz::FuzzTempFolder() / "user";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path save = folder / kwal::kSaveFileName;
  switch (mode) {
    case 0:
      kwal::fuzz::WriteWholeFile(save, data, size);
      break;
    case 1: {
      const std::vector<std::uint8_t>& image = SealedRecord(data, size, keep_version);
      kwal::fuzz::WriteWholeFile(save, image.data(), image.size());
      break;
    }
    default: {
      const std::vector<std::uint8_t>& image = SealedRecord(data, size, keep_version);
      std::filesystem::path backup = save;
      backup += std::string(kwal::kSaveBackupSuffix);
      kwal::fuzz::WriteWholeFile(backup, image.data(), image.size());
      kwal::fuzz::WriteWholeFile(save, image.data(), 100);
      break;
    }
  }

  kwal::StartSwitches switches;
  switches.ig = size > 0 && (data[size - 1] & 1) != 0;
  // A load starts each store afresh.
  kwal::UserDataStore& store = TheBuffers().store;
  const bool loaded = store.Load(folder, switches);
  static_cast<void>(store.Save());
  if (loaded) {
    kwal::UserDataStore& again = TheBuffers().again;
    Check(again.Load(folder, {}));
    Check(std::memcmp(&again.record(), &store.record(), sizeof(kwal::UserData)) == 0);
  }
  return 0;
}
