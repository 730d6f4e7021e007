#pragma once
// Writes the demo word lists as the game reads them: one sealed word file
// "word/" + name + ".bin" per list the game opens (typing/word_file.h has the
// payload layout), from the UTF-8 lists in content/words/. A word the typing
// judge cannot take in every input layout fails the build.

#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data_folder.h"
#include "word_list_source.h"

namespace kwal::datagen {

// One record as stored: text and reading in CP932.
struct WordFileRecord {
  std::string text;
  std::string reading;
  std::int32_t genre = 0;
  std::int32_t category = 0;
  std::uint32_t attributes = 0;
  std::uint32_t value = 0;
  std::uint32_t flags = 0;
};

// The payload of a word file opened as `path` ("word/fix_01.bin"): header
// with the name check of `path`, records, string pool (equal strings shared).
std::vector<std::uint8_t> BuildWordPayload(std::string_view path, std::span<const WordFileRecord> records);

// Why the typing judge refuses the word in some input layout; empty when it
// takes it in all three.
std::string WhyJudgeRefuses(std::string_view text_cp932, std::string_view reading_cp932);

// The records of a source list: CP932 (refused when a character has no
// CP932 form), each word checked by the judge. False with the word's origin
// in `error`.
bool ConvertWordList(std::span<const SourceWord> words, std::vector<WordFileRecord>& records,
                     std::string& error);

// Every list name the game opens by its name table or by a fixed name.
std::vector<std::string> RequiredWordLists();

// The path payloads of the fuzz seeds are named by (their name check).
inline constexpr std::string_view kWordFuzzSeedPath = "word/fix_01.bin";

// Reads content/words/*.txt, checks that it defines exactly the lists the
// game opens, and writes each as a sealed file; with `fuzz_seeds` set, also a
// few small plain payloads into fuzz_seeds/word_file_fuzz/. False with a
// message in `error`.
bool WriteWordLists(const DataFolder& data, const std::filesystem::path& words_folder,
                    const std::filesystem::path& fuzz_seeds, std::string& error);

}  // namespace kwal::datagen
