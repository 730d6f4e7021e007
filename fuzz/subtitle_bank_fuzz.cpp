// Arbitrary bytes as a subtitle bank file of "JIMAKU.AFS": every entry read
// has its text inside the file, and every entry's line is laid out (and
// stepped) as the subtitle manager does when the script shows it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/log.h"
#include "stage/subtitles/subtitle_banks.h"
#include "stage/subtitles/subtitle_lines.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    kwal::platform::SetLogSink([](kwal::platform::LogLevel, std::string_view) {});
    return true;
  }();
  static_cast<void>(quiet);
  // The loader reads whole words of an aligned buffer; an odd last byte is
  // never part of one.
  std::vector<std::uint16_t> words(size / 2);
  if (!words.empty()) std::memcpy(words.data(), data, words.size() * 2);
  const std::span<const std::uint16_t> file(words);

  std::array<kwal::SubtitleEntry, kwal::kSubtitleEntryLimit> entries{};
  int dropped = 0;
  const int count = kwal::ParseSubtitleBank(file, entries, &dropped);
  Check(count >= 0 && count <= kwal::kSubtitleEntryLimit && dropped <= count);
  for (int i = 0; i < count; ++i) {
    const kwal::SubtitleEntry& entry = entries[static_cast<std::size_t>(i)];
    if (entry.text.empty()) continue;
    Check(entry.text.data() > file.data() &&
          entry.text.data() + entry.text.size() == file.data() + file.size());
    std::unique_ptr<kwal::CLineStringBase> line = kwal::MakeSubtitleLine(entry.kind, entry.text, 0, 2);
    if (line == nullptr) continue;
    for (const kwal::SubtitleRow& row : line->Rows()) Check(row.width >= 0);
    for (int frame = 0; frame < 3; ++frame) line->Step();
    Check(line->IsEnded());
  }
  return 0;
}
