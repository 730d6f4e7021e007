#pragma once
// Reading sound-effect files: RIFF WAVE content (whatever the extension says),
// integer PCM, mono or stereo, 8 or 16 bits. The chunk walk trusts no size in
// the file: a chunk that claims more bytes than the file holds is either cut
// to what is there ("data", and the RIFF chunk itself) or refused ("fmt ").

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_format.h"

namespace kwal::platform {

struct RiffWave {
  WaveFormat format;
  std::vector<std::uint8_t> samples;  // the "data" chunk's bytes, whole blocks only
  bool data_clipped = false;          // the chunk claimed more bytes than the file holds
};

// The sound of a RIFF WAVE image; on failure nothing, with `error` saying why.
std::optional<RiffWave> ReadRiffWave(std::span<const std::uint8_t> bytes, std::string& error);

// The same for a file named the game's way ("media\\se_key.aif") under the
// data folder. Files over 64 MiB are refused rather than read.
std::optional<RiffWave> LoadRiffWaveFile(std::string_view spelled_name, std::string& error);

}  // namespace kwal::platform
