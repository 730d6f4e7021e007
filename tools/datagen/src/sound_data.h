#pragma once
// The demo data's sound: the effect files under "media", the music archive
// "FS\\BGM.AFS" and the voice archive "FS\\VOICE.AFS"; and seeds for the fuzz
// targets of the sound and archive readers.

#include <filesystem>

#include "data_folder.h"

namespace kwal::datagen {

// Music files in "FS\\BGM.AFS": one per music number the game can start
// (file i - 1 plays music i), the synthesised tunes repeating.
inline constexpr int kMusicFileCount = 44;

[[nodiscard]] bool WriteSoundData(const DataFolder& data);

// Small valid inputs for afs_reader_fuzz, riff_reader_fuzz and
// adx_decoder_fuzz, each in <seeds>/<target>/.
[[nodiscard]] bool WriteSoundFuzzSeeds(const std::filesystem::path& seeds);

}  // namespace kwal::datagen
