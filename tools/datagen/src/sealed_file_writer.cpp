/*
 * Wraps a payload in a sealed record and writes it under the game's file name. The record's time
 * depends on the name alone and not on the clock, so it does not change from run to run.
 */
#include "sealed_file_writer.h"

#include "gamestate/seal_keys.h"
#include "gamestate/sealed_file.h"

namespace kwal::datagen {

LocalTimeRecord SealTimeFor(std::string_view game_name) {
  const std::uint32_t digest = PathDigestWord(game_name);
  // The digest is folded into one day. For example, 90,061,001 leaves 3,661,001 milliseconds,
  // which the divisions below split into 01:01:01.001.
  const std::uint32_t day_milliseconds = digest % (24u * 60 * 60 * 1000);
  LocalTimeRecord time{};
  time.year = 2007;
  time.month = 12;
  time.day_of_week = 2;  // a Tuesday
  time.day = 4;
  time.hour = static_cast<std::uint16_t>(day_milliseconds / 3600000);
  time.minute = static_cast<std::uint16_t>(day_milliseconds / 60000 % 60);
  time.second = static_cast<std::uint16_t>(day_milliseconds / 1000 % 60);
  time.milliseconds = static_cast<std::uint16_t>(day_milliseconds % 1000);
  return time;
}

std::vector<std::uint8_t> SealPayload(std::string_view game_name, std::span<const std::uint8_t> payload) {
  std::vector<std::uint8_t> image(SealedFileSize(payload.size()));
  // An empty vector signals that sealing failed, and WriteSealedFile then writes nothing.
  if (!SealRecord(image, payload, BuildSealKeys(), SealTimeFor(game_name))) return {};
  return image;
}

bool WriteSealedFile(const DataFolder& data, std::string_view game_name,
                     std::span<const std::uint8_t> payload) {
  const std::vector<std::uint8_t> image = SealPayload(game_name, payload);
  if (image.empty()) return false;
  return data.Write(game_name, image);
}

}  // namespace kwal::datagen
