/*
 * Turns the word sources into sealed word files. WriteWordLists reads the .txt files, parses them
 * all into one set of lists and only then resolves inclusions, since a list may take in one from
 * another file. It checks the names against RequiredWordLists, converts each required list to
 * CP932 records that pass the typing judge, and seals the payload that BuildWordPayload makes from
 * them. The converted records stay in a map so that the optional fuzz seeds can be cut from them
 * at the end. The first failure ends the run with a message in `error`.
 */
#include "word_file_writer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

#include "gamestate/sealed_file.h"
#include "platform/text_encoding.h"
#include "sealed_file_writer.h"
#include "typing/typing_judge.h"
#include "typing/word_list_names.h"

namespace kwal::datagen {
namespace {

// Low byte first: 0x01020304 is appended as 04 03 02 01.
void AppendLe32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CP932 form of `utf8`; false when some character has none.
bool ToCp932(const std::string& utf8, std::string& cp932) {
  // The check is a round trip: a character lost or replaced on the way no longer compares equal.
  cp932 = platform::Utf8ToCp932(utf8);
  return platform::Cp932ToUtf8(cp932) == utf8;
}

// Binary mode leaves the line ends as they are; the parser drops a trailing '\r' itself.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// A few small payloads that start the word-file fuzzer on well-formed input.
bool WriteFuzzSeeds(const std::map<std::string, std::vector<WordFileRecord>>& records,
                    const std::filesystem::path& fuzz_seeds) {
  const DataFolder seeds(fuzz_seeds / "word_file_fuzz");
  // Takes at most `count` records, so a shorter list gives all it has. at() throws when the name
  // is not among the converted lists.
  const auto first = [&](const char* list, std::size_t count) {
    const std::vector<WordFileRecord>& all = records.at(list);
    return std::vector<WordFileRecord>(all.begin(), all.begin() + std::min(count, all.size()));
  };
  // These are bare payloads, not sealed ones; the empty one is just the 16-byte header with a
  // record count of 0.
  return seeds.Write("empty.bin", BuildWordPayload(kWordFuzzSeedPath, {})) &&
         seeds.Write("genre.bin", BuildWordPayload(kWordFuzzSeedPath, records.at("genre"))) &&
         seeds.Write("general_030.bin", BuildWordPayload(kWordFuzzSeedPath, first("general_030", 8))) &&
         seeds.Write("quiz.bin", BuildWordPayload(kWordFuzzSeedPath, first("brain_01", 8)));
}

}  // namespace

// Four 32-bit header words come first, then 28 bytes per record, then the pool. Records refer to
// their strings by offsets from the start of the pool, not of the payload, so the pool can grow
// while the records are written and be appended last.
std::vector<std::uint8_t> BuildWordPayload(std::string_view path, std::span<const WordFileRecord> records) {
  std::vector<std::uint8_t> pool;
  std::map<std::string, std::uint32_t> offsets;
  const auto pooled = [&](const std::string& text) {
    // The offset is the pool size before the text goes in, and it is stored only for a new string.
    // For "ab", "ab" and "c" the offsets are 0, 0 and 3, as each pooled string ends in a zero
    // byte.
    const auto [at, added] = offsets.try_emplace(text, static_cast<std::uint32_t>(pool.size()));
    if (added) {
      pool.insert(pool.end(), text.begin(), text.end());
      pool.push_back(0);
    }
    return at->second;
  };

  std::vector<std::uint8_t> payload;
  AppendLe32(payload, static_cast<std::uint32_t>(records.size()));
  AppendLe32(payload, PathDigestWord(path));
  AppendLe32(payload, 0);
  AppendLe32(payload, 0);
  for (const WordFileRecord& record : records) {
    AppendLe32(payload, pooled(record.text));
    AppendLe32(payload, pooled(record.reading));
    AppendLe32(payload, static_cast<std::uint32_t>(record.genre));
    AppendLe32(payload, static_cast<std::uint32_t>(record.category));
    AppendLe32(payload, record.attributes);
    AppendLe32(payload, record.value);
    AppendLe32(payload, record.flags);
  }
  payload.insert(payload.end(), pool.begin(), pool.end());
  return payload;
}

// Tries the layouts in turn and names the first one that refuses. The judge object is shared by
// all calls, so it is reset before each try and must not be used from two threads at once.
std::string WhyJudgeRefuses(std::string_view text_cp932, std::string_view reading_cp932) {
  if (text_cp932.empty() || reading_cp932.empty()) return "empty text or reading";
  static TypingJudge judge;
  for (const auto& [layout, name] :
       {std::pair{InputLayout::kRomaji, "romaji"}, std::pair{InputLayout::kKanaKeys, "kana-key"},
        std::pair{InputLayout::kKeypad, "keypad"}}) {
    ResetTypingJudge(judge);
    if (!SetJudgeWord(judge, text_cp932, reading_cp932, 0, 0, 0, 0, layout, {})) {
      return std::string("the typing judge cannot take the reading in the ") + name + " layout";
    }
  }
  return {};
}

// Appends word by word, so on failure the words before the bad one remain in `records`. Conversion
// comes before the judge because the judge is given the CP932 forms.
bool ConvertWordList(std::span<const SourceWord> words, std::vector<WordFileRecord>& records,
                     std::string& error) {
  for (const SourceWord& word : words) {
    WordFileRecord record;
    if (!ToCp932(word.text, record.text) || !ToCp932(word.reading, record.reading)) {
      error = word.origin + ": " + word.text + " has a character with no CP932 form";
      return false;
    }
    const std::string refused = WhyJudgeRefuses(record.text, record.reading);
    if (!refused.empty()) {
      error = word.origin + ": " + word.text + " (" + word.reading + "): " + refused;
      return false;
    }
    record.genre = word.genre;
    record.category = word.category;
    record.attributes = word.attributes;
    record.value = word.value;
    record.flags = word.flags;
    records.push_back(std::move(record));
  }
  return true;
}

// The set drops a default list that is also in the name table and yields the names sorted, which
// the binary search in WriteWordLists relies on.
std::vector<std::string> RequiredWordLists() {
  std::set<std::string> names(kWordListNames.begin(), kWordListNames.end());
  names.emplace(kMultiWordDefaultList);
  names.emplace(kQuizDefaultList);
  names.emplace(kStaffRollDefaultList);
  return std::vector<std::string>(names.begin(), names.end());
}

bool WriteWordLists(const DataFolder& data, const std::filesystem::path& words_folder,
                    const std::filesystem::path& fuzz_seeds, std::string& error) {
  std::vector<std::filesystem::path> files;
  std::error_code listing_error;
  for (const auto& entry : std::filesystem::directory_iterator(words_folder, listing_error)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  // If the folder cannot be opened, the iterator starts out at its end and the loop body does not
  // run, so the error shows up only here.
  if (listing_error) {
    error = "cannot list " + words_folder.string();
    return false;
  }
  // Sorted, so that the same sources always give the same bytes.
  std::sort(files.begin(), files.end());
  std::vector<SourceWordList> sources;
  for (const std::filesystem::path& file : files) {
    std::string text;
    if (!ReadFile(file, text)) {
      error = "cannot read " + file.string();
      return false;
    }
    if (!ParseWordListSource(text, file.filename().string(), sources, error)) return false;
  }
  std::map<std::string, std::vector<SourceWord>> resolved;
  if (!ResolveWordLists(sources, resolved, error)) return false;

  const std::vector<std::string> required = RequiredWordLists();
  // name.front() is valid because the parser refuses an empty list name.
  for (const auto& [name, words] : resolved) {
    // Lists named with a leading '_' only serve as parts of others.
    if (name.front() != '_' && !std::binary_search(required.begin(), required.end(), name)) {
      error = "content defines list " + name + ", which the game never opens";
      return false;
    }
  }
  std::map<std::string, std::vector<WordFileRecord>> records;
  for (const std::string& name : required) {
    const auto found = resolved.find(name);
    if (found == resolved.end() || found->second.empty()) {
      error = "content has no words for list " + name;
      return false;
    }
    // Each list is written as soon as it is converted, so a failure leaves the files of earlier
    // names in place.
    if (!ConvertWordList(found->second, records[name], error)) return false;
    const std::string path = WordListPath(name);
    // The payload's name check and the file name must come from the same path.
    if (!WriteSealedFile(data, path, BuildWordPayload(path, records[name]))) {
      error = "cannot write " + path;
      return false;
    }
  }
  if (!fuzz_seeds.empty() && !WriteFuzzSeeds(records, fuzz_seeds)) {
    error = "cannot write the word-file fuzz seeds";
    return false;
  }
  return true;
}

}  // namespace kwal::datagen
