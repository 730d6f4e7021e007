// The save loader's checks on an image in memory, without the files of
// save_load_fuzz: the first byte chooses what the rest is.
//   even: the image as it would be on disk (envelope and length checks);
//   odd:  a window of bytes written into the default record at an offset the
//         next three bytes choose, sealed with the keys in use, so that the
//         loader gets past the seal to the record's own checks (its version)
//         and the start switches; bit 1 keeps the window's version bytes.
// A record that loads is the record that was sealed (its display options
// mirrored as the loader does), and the display settings read from it at
// start pick a resolution of the table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "app/display/display_modes.h"
#include "app/display/record_display_settings.h"
#include "gamestate/option_block.h"
#include "gamestate/sealed_file.h"
#include "gamestate/user_data.h"
#include "gamestate/user_data_store.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

std::span<const std::uint8_t> BytesOf(const kwal::UserData& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), sizeof(record)};
}

struct Buffers {
  kwal::UserDataStore store;
  kwal::UserData record;
  std::vector<std::uint8_t> image = std::vector<std::uint8_t>(kwal::SealedFileSize(sizeof(kwal::UserData)));
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // 2.6 MB records: made once, reused by every input.
  static Buffers* const buffers = new Buffers;
  kwal::UserDataStore& store = buffers->store;
  const std::uint8_t mode = data[0];
  kwal::StartSwitches switches;
  switches.ig = (mode & 0x04) != 0;
  switches.offline = (mode & 0x08) != 0;

  if ((mode & 1) == 0) {
    const bool loaded = store.LoadFromImage(std::span<const std::uint8_t>(data + 1, size - 1), switches);
    Check(!loaded || size - 1 >= kwal::SealedFileSize(sizeof(kwal::UserData)));
  } else {
    if (size < 4) return 0;
    kwal::UserData& record = buffers->record;
    kwal::BuildDefaultUserData(record);
    const std::size_t offset =
        (static_cast<std::size_t>(data[1]) << 16 | static_cast<std::size_t>(data[2]) << 8 | data[3]) %
        sizeof(kwal::UserData);
    const std::size_t length = std::min(size - 4, sizeof(kwal::UserData) - offset);
    std::memcpy(reinterpret_cast<std::uint8_t*>(&record) + offset, data + 4, length);
    if ((mode & 0x02) == 0) record.version = kwal::kUserDataVersion;
    Check(kwal::SealRecord(buffers->image, BytesOf(record)));

    const bool loaded = store.LoadFromImage(buffers->image, switches);
    Check(loaded == (record.version == kwal::kUserDataVersion));
    if (loaded) {
      kwal::MirrorDisplayOptions(record);
      if (switches.ig) {
        kwal::ResetDisplayOptions(record.options);
        kwal::MirrorDisplayOptions(record);
        record.display_setting_2306 = 1;
      }
      Check(std::memcmp(&store.record(), &record, sizeof(record)) == 0);
    }
  }
  Check(store.offline() == switches.offline);
  // Nothing is written after a load from memory.
  Check(!store.Save());

  const kwal::DisplaySettings settings = kwal::DisplaySettingsFromRecord(store.record());
  kwal::DisplayModeState modes;
  kwal::SelectResolution(modes, static_cast<std::uint32_t>(settings.resolution_index));
  bool in_table = false;
  for (const kwal::ResolutionSize& size_row : kwal::kResolutionTable) {
    in_table = in_table ||
               (modes.back_buffer_width == size_row.width && modes.back_buffer_height == size_row.height);
  }
  Check(in_table);
  return 0;
}
