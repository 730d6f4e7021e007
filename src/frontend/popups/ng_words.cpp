/*
 * Masks banned words in a profile name, using a word list that is read from a data file and parsed
 * strictly. CheckProfileName is the entry for a name buffer: it gets the list, lets MaskNgWords
 * overwrite each match with "x" at unchanged length, and copies the result back. If no list can be
 * had, the whole name is masked instead. A list set for tests takes the place of the file and its
 * parsing.
 */
#include "frontend/popups/ng_words.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/unusable_data_files.h"
#include "platform/game_path.h"
#include "platform/text_encoding.h"

namespace kwal {
namespace {

constexpr std::size_t kMaxFileSize = 1u << 20;
constexpr char kMask = 'x';

const NgWordList* g_test_list = nullptr;

bool IsLead(unsigned char byte) { return platform::IsCp932LeadByte(byte); }

// The first entry of the group whose bytes stand at `position`, within the
// text's `length`; its size, or 0 for none.
std::size_t MatchAt(const std::string& work, std::size_t length, std::size_t position,
                    const std::vector<std::string>& group, bool keep_apart_from_full_width) {
  for (const std::string& entry : group) {
    if (entry.empty() || position + entry.size() > length) continue;
    if (work.compare(position, entry.size(), entry) != 0) continue;
    if (keep_apart_from_full_width) {
      // A lead byte two places back is taken as a full-width character touching the entry. A word
      // masked just before does not count, since "x" is no lead byte.
      if (position >= 2 && IsLead(static_cast<unsigned char>(work[position - 2]))) continue;
      const std::size_t end = position + entry.size();
      if (end < kNgTextLimit && IsLead(static_cast<unsigned char>(work[end]))) continue;
    }
    return entry.size();
  }
  return 0;
}

std::optional<NgWordList> LoadGameList() {
  const std::string label = DataFileLabel(kNgWordFile);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::OpenDataFile(kNgWordFile, "rb"),
                                                       &std::fclose);
  if (file == nullptr) {
    ReportUnusableDataFile(label, "it is missing: profile names cannot be checked");
    return std::nullopt;
  }
  std::string bytes;
  char chunk[4096];
  std::size_t read = 0;
  // Stops soon after the limit is passed, so a huge file is not read whole. Exactly 1 MiB is still
  // accepted; one byte more is appended and then refused below.
  while ((read = std::fread(chunk, 1, sizeof(chunk), file.get())) > 0 && bytes.size() <= kMaxFileSize) {
    bytes.append(chunk, read);
  }
  std::string error;
  NgWordList list;
  if (std::ferror(file.get()) != 0) {
    error = "it cannot be read";
  } else if (bytes.size() > kMaxFileSize) {
    error = "it is larger than 1 MiB";
  } else if (ParseNgWordList(bytes, &list, &error)) {
    return list;
  }
  ReportUnusableDataFile(label, error + ": profile names cannot be checked");
  return std::nullopt;
}

}  // namespace

bool ParseNgWordList(std::string_view file, NgWordList* list, std::string* error) {
  // Filled apart from the caller's list, which stays untouched when parsing fails.
  NgWordList parsed;
  int group = -1;
  bool ended = false;
  std::size_t line_number = 0;
  std::size_t position = 0;
  while (position < file.size()) {
    ++line_number;
    std::size_t end = file.find('\n', position);
    if (end == std::string_view::npos) end = file.size();
    std::string_view line = file.substr(position, end - position);
    position = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Comes before the check for ended, so blank lines and comments may still follow "[end]".
    if (line.empty() || line.front() == '#') continue;
    if (ended) {
      *error = "line " + std::to_string(line_number) + ": text after the [end] line";
      return false;
    }
    if (line == "[end]") {
      ended = true;
      continue;
    }
    // Headers may repeat or come in any order; entries join the group named last. "[2]" gives '2'
    // - '1' = 1.
    if (line == "[1]" || line == "[2]" || line == "[3]") {
      group = line[1] - '1';
      continue;
    }
    if (line.front() == '[' && line.back() == ']') {
      *error = "line " + std::to_string(line_number) + ": no group " + std::string(line);
      return false;
    }
    if (group < 0) {
      *error = "line " + std::to_string(line_number) + ": an entry before the first group header";
      return false;
    }
    // Longer entries could never match, as MaskNgWords looks at no more than 255 bytes.
    if (line.size() > kNgTextLimit) {
      *error = "line " + std::to_string(line_number) + ": an entry longer than 255 bytes";
      return false;
    }
    parsed.groups[static_cast<std::size_t>(group)].emplace_back(line);
  }
  if (!ended) {
    *error = "it ends without its [end] line (cut short)";
    return false;
  }
  *list = std::move(parsed);
  return true;
}

std::optional<NgWordList> ReadGameNgWordList() {
  if (g_test_list != nullptr) return *g_test_list;
  return LoadGameList();
}

// Only the pointer is kept, so the list must live until it is replaced or reset.
void SetNgWordListForTests(const NgWordList* list) { g_test_list = list; }

std::string MaskNgWords(std::string_view text, const NgWordList& list) {
  const std::size_t length = std::min(text.size(), kNgTextLimit);
  // The zero bytes past the text stand for "nothing after it".
  std::string work(kNgTextLimit + 1, '\0');
  work.replace(0, length, text.substr(0, length));
  std::size_t position = 0;
  while (position < length) {
    bool matched = false;
    // The loop goes on after a match, trying the later groups at the advanced position. With "ab"
    // in group 1 and "cd" in group 3, "abcd" becomes "xxxx" in one pass.
    for (std::size_t group = 0; group < list.groups.size(); ++group) {
      const std::size_t size = MatchAt(work, length, position, list.groups[group], group == 1);
      if (size == 0) continue;
      work.replace(position, size, size, kMask);
      position += size;
      matched = true;
    }
    // Steps over whole characters, so no match starts on the second byte of one.
    if (!matched) position += IsLead(static_cast<unsigned char>(work[position])) ? 2 : 1;
  }
  work.resize(length);
  return work;
}

void CheckProfileName(char* name, std::size_t capacity) {
  if (name == nullptr || capacity == 0) return;
  // Reading at most capacity - 1 bytes leaves room for the terminator when the equally long masked
  // name is written back.
  const std::string original(name, strnlen(name, capacity - 1));
  const std::optional<NgWordList> list = ReadGameNgWordList();
  const std::string masked = list ? MaskNgWords(original, *list) : std::string(original.size(), kMask);
  if (masked != original) std::memcpy(name, masked.c_str(), masked.size() + 1);
}

}  // namespace kwal
