#pragma once
// The subtitle banks of the demo data, "FS\\JIMAKU.AFS": 81 bank files, file
// n being bank n, compiled from content/subtitles/jimaku.txt:
//
//   # a comment
//   bank 49                          # the bank the next lines go into
//   21 ゾンビの群れが来る！             # kind, then the text
//   22 道が二つに分かれている。/進め！  # "/" starts the next line
//
// A kind of 1 to 12 is written with the Latin glyph set, 21 to 26 with the
// Japanese set, 31 to 36 with the European set; a space is the space code
// in every set. A bank the source does not list gets one line naming it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data_folder.h"

namespace kwal::datagen {

inline constexpr char kSubtitleArchiveName[] = "FS\\JIMAKU.AFS";

struct SubtitleSourceEntry {
  int kind = 0;
  std::vector<std::uint16_t> codes;  // ended by the end code
};

struct CompiledSubtitles {
  std::vector<std::vector<std::uint8_t>> files;  // the 81 bank files
  std::string error;                             // "name:line: what"
  bool ok() const { return error.empty(); }
};

// The glyph codes of a text for an entry of `kind`, ended by the end code;
// empty with `error` set when a character has no glyph in the kind's set.
std::vector<std::uint16_t> EncodeSubtitleText(int kind, std::string_view utf8, std::string& error);

// A bank file of the entries (1 to 64 of them).
std::vector<std::uint8_t> BuildSubtitleBankFile(const std::vector<SubtitleSourceEntry>& entries);

CompiledSubtitles CompileSubtitleBanks(std::string_view source, std::string_view source_name);

[[nodiscard]] bool WriteSubtitleArchive(const DataFolder& data, const std::filesystem::path& source,
                                        std::string& error);

}  // namespace kwal::datagen
