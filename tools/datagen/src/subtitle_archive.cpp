/*
 * Compiles the subtitle source text into one binary file per bank and packs those into an AFS
 * archive. WriteSubtitleArchive reads the source; CompileSubtitleBanks goes through it line by
 * line and groups the entries by bank, with EncodeSubtitleText turning each text into 16-bit
 * codes; BuildSubtitleBankFile then lays out each bank. The first bad line ends the compile with
 * its line number, and no archive is written then.
 */
#include "subtitle_archive.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "afs_writer.h"
#include "render2d/subtitle_demo_glyphs.h"
#include "stage/subtitles/subtitle_banks.h"
#include "stage/subtitles/subtitle_lines.h"

namespace kwal::datagen {
namespace {

// The check comes before an entry is added, so the 65th is refused; the error text there spells
// out 64 and must change with this.
constexpr std::size_t kMaxEntries = 64;

// The bytes of the UTF-8 character starting at text[i].
std::size_t CharacterLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  // A character cut short at the end of the text yields just the bytes left, so the caller does
  // not step past the end.
  return std::min(length, text.size() - i);
}

// A glyph's code is its index in the table; -1 means no glyph.
int JapaneseCode(std::string_view character) {
  for (int code = 0; code < kDemoSubtitleGlyphsJ; ++code) {
    if (character == kDemoSubtitleCharsJ[code]) return code;
  }
  return -1;
}

int LatinCode(std::string_view character) {
  if (character.size() != 1) return -1;
  const char* found = std::strchr(kDemoSubtitleCharsA, character[0]);
  // strchr also matches the terminator, so without the '\0' test a zero byte would get the code
  // one past the last glyph.
  return found != nullptr && character[0] != '\0' ? static_cast<int>(found - kDemoSubtitleCharsA) : -1;
}

std::string Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<std::uint16_t> EncodeSubtitleText(int kind, std::string_view utf8, std::string& error) {
  // Kinds outside 21 to 26 all take the Latin table, 31 to 36 included.
  const bool japanese = kind >= 21 && kind <= 26;
  std::vector<std::uint16_t> codes;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = CharacterLength(utf8, i);
    const std::string_view character = utf8.substr(i, length);
    i += length;
    if (character == " ") {
      codes.push_back(kSubtitleSpace);
      continue;
    }
    if (character == "/") {
      codes.push_back(kSubtitleLineBreak);
      continue;
    }
    const int code = japanese ? JapaneseCode(character) : LatinCode(character);
    if (code < 0) {
      error = '"';
      error += character;
      error += "\" has no glyph in the ";
      error += japanese ? "Japanese" : "Latin";
      error += " subtitle set";
      return {};
    }
    codes.push_back(static_cast<std::uint16_t>(code));
  }
  codes.push_back(kSubtitleTextEnd);
  return codes;
}

// Layout in 16-bit words: the entry count, one offset per entry, then the bodies, each a kind
// followed by its codes. Offsets count words from the start of the bodies, not of the file: two
// entries with 3 and 2 codes get offsets 0 and 4, and the file takes 1 + 2 + 7 = 10 words, or 20
// bytes, low byte first.
std::vector<std::uint8_t> BuildSubtitleBankFile(const std::vector<SubtitleSourceEntry>& entries) {
  std::vector<std::uint16_t> words;
  words.push_back(static_cast<std::uint16_t>(entries.size()));
  std::vector<std::uint16_t> body;
  for (const SubtitleSourceEntry& entry : entries) {
    words.push_back(static_cast<std::uint16_t>(body.size()));
    body.push_back(static_cast<std::uint16_t>(entry.kind));
    body.insert(body.end(), entry.codes.begin(), entry.codes.end());
  }
  words.insert(words.end(), body.begin(), body.end());
  std::vector<std::uint8_t> bytes;
  for (std::uint16_t word : words) {
    bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(word >> 8));
  }
  return bytes;
}

CompiledSubtitles CompileSubtitleBanks(std::string_view source, std::string_view source_name) {
  CompiledSubtitles compiled;
  std::map<int, std::vector<SubtitleSourceEntry>> banks;
  int bank = -1;
  std::istringstream lines{std::string(source)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const auto fail = [&](const std::string& what) {
      compiled.error = std::string(source_name) + ":" + std::to_string(number) + ": " + what;
      return compiled;
    };
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    const std::size_t space = text.find(' ');
    const std::string head = text.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : Trim(text.substr(space + 1));
    char* end = nullptr;
    if (head == "bank") {
      bank = static_cast<int>(std::strtol(rest.c_str(), &end, 10));
      if (rest.empty() || *end != '\0' || bank < 0 || bank >= kSubtitleBankCount) {
        return fail("a bank number runs from 0 to " + std::to_string(kSubtitleBankCount - 1));
      }
      if (banks.contains(bank)) return fail("bank " + rest + " is listed twice");
      // Creates the empty bank, so that a repeated bank line is caught even when no entry came
      // between.
      banks[bank];
      continue;
    }
    if (bank < 0) return fail("an entry before the first bank line");
    // The kind must fit the one 16-bit word it gets in the bank file.
    const long kind = std::strtol(head.c_str(), &end, 10);
    if (head.empty() || *end != '\0' || kind <= 0 || kind > 0xFFFF)
      return fail("an entry starts with its kind");
    if (banks[bank].size() == kMaxEntries) return fail("a bank holds at most 64 entries");
    std::string error;
    SubtitleSourceEntry entry;
    entry.kind = static_cast<int>(kind);
    entry.codes = EncodeSubtitleText(entry.kind, rest, error);
    if (!error.empty()) return fail(error);
    banks[bank].push_back(std::move(entry));
  }
  for (int n = 0; n < kSubtitleBankCount; ++n) {
    // Indexing creates the banks the source left out, so one file per bank comes out in number
    // order, and a bank listed without entries gets the same naming line as one not listed.
    std::vector<SubtitleSourceEntry>& entries = banks[n];
    if (entries.empty()) {
      std::string error;
      entries.push_back({1, EncodeSubtitleText(1, "BANK " + std::to_string(n), error)});
    }
    compiled.files.push_back(BuildSubtitleBankFile(entries));
  }
  return compiled;
}

bool WriteSubtitleArchive(const DataFolder& data, const std::filesystem::path& source, std::string& error) {
  std::ifstream in(source, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    error = "cannot read " + source.string();
    return false;
  }
  const CompiledSubtitles compiled = CompileSubtitleBanks(text.str(), source.filename().string());
  if (!compiled.ok()) {
    error = compiled.error;
    return false;
  }
  if (!data.Write(kSubtitleArchiveName, WriteAfsArchive(compiled.files))) {
    error = "cannot write " + std::string(kSubtitleArchiveName);
    return false;
  }
  return true;
}

}  // namespace kwal::datagen
