/*
 * Builds a camera-path bank in one growing byte vector. The offset table is reserved as zeros
 * first, then each new source appends the channels not yet placed and, after them, its record. One
 * map remembers channels by their bytes and another remembers records by source pointer, so
 * repeats point back at what is already there. Each path's table entry is patched once its
 * record's place is known.
 */
#include "camera_path_writer.h"

#include <cstring>
#include <map>
#include <string>

namespace kwal::datagen {
namespace {

void PutWord(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  std::memcpy(bytes.data() + at, &value, sizeof(value));
}

void AppendBytes(std::vector<std::uint8_t>& bytes, const void* data, std::size_t size) {
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes.insert(bytes.end(), first, first + size);
}

std::vector<std::uint8_t> ChannelBytes(const std::vector<SplineKey>& keys) {
  std::vector<std::uint8_t> bytes;
  const auto count = static_cast<std::uint16_t>(keys.size());
  const std::uint16_t probes = SplineProbeCount(keys.size());
  AppendBytes(bytes, &count, sizeof(count));
  AppendBytes(bytes, &probes, sizeof(probes));
  for (const SplineKey& key : keys) AppendBytes(bytes, &key, sizeof(key));
  return bytes;
}

}  // namespace

// Counts one probe plus one for each halving of a quarter of the keys: 16 keys step through 4, 2,
// 1 and give 4, while fewer than 4 keys give 1.
std::uint16_t SplineProbeCount(std::size_t keys) {
  std::uint16_t probes = 1;
  for (std::size_t step = keys / 4; step > 0; step /= 2) ++probes;
  return probes;
}

std::vector<std::uint8_t> WriteCameraPathBank(
    std::span<const std::int16_t> paths,
    const std::function<const CameraPathSource*(std::int16_t)>& source_of) {
  const std::size_t data_area = 4 * paths.size() + 4;
  std::vector<std::uint8_t> bytes(data_area, 0);
  // Keyed by the bytes as a string: a map keyed by byte vectors sets off a
  // spurious over-read warning of GCC 12 in the vectors' comparison.
  std::map<std::string, std::uint32_t> channel_words;
  // Keyed by address, so equal sources at different addresses get a record each, though their
  // channels are still shared.
  std::map<const CameraPathSource*, std::uint32_t> records;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const CameraPathSource* source = source_of(paths[i]);
    auto record = records.find(source);
    if (record == records.end()) {
      std::array<std::uint32_t, 8> words{};
      for (std::size_t channel = 0; channel < words.size(); ++channel) {
        const std::vector<std::uint8_t> channel_bytes = ChannelBytes(source->channels[channel]);
        std::string key(channel_bytes.begin(), channel_bytes.end());
        auto placed = channel_words.find(key);
        if (placed == channel_words.end()) {
          // Counted in words, so every piece appended to the data area must be a multiple of 4
          // bytes long.
          const auto word = static_cast<std::uint32_t>((bytes.size() - data_area) / 4);
          bytes.insert(bytes.end(), channel_bytes.begin(), channel_bytes.end());
          placed = channel_words.emplace(std::move(key), word).first;
        }
        words[channel] = placed->second;
      }
      // Unlike the channel words, this counts bytes from the start of the file.
      const auto offset = static_cast<std::uint32_t>(bytes.size());
      AppendBytes(bytes, words.data(), sizeof(words));
      record = records.emplace(source, offset).first;
    }
    PutWord(bytes, 4 * i, record->second);
  }
  return bytes;
}

}  // namespace kwal::datagen
