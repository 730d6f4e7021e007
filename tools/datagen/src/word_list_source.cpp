/*
 * Parses list files line by line and then flattens their inclusions. ParseWordListSource adds to
 * the `lists` it is given, so it can be called once per file; an inclusion is kept there only as a
 * name, in its place among the words. ResolveWordLists needs all the files parsed first: it maps
 * names to lists and lets Expand put the words of the named list where each inclusion stands.
 * Words carry their file and line through both steps, so later messages can point at the source.
 */
#include "word_list_source.h"

#include <set>

namespace kwal::datagen {
namespace {

// The fields are views into the text of `line` and must not outlive it. A run of blanks counts as
// one separator, and blanks at either end give no empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start < line.size()) {
    start = line.find_first_not_of(" \t", start);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    fields.push_back(line.substr(start, end - start));
    start = end;
  }
  return fields;
}

// Leaves `value` alone on failure. "0x1F" gives 31; a bare "0x" is read as decimal and fails at
// the 'x'.
bool ParseNumber(std::string_view text, std::uint32_t& value) {
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  std::uint64_t result = 0;
  for (char c : text) {
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    if (digit >= base) return false;
    result = result * base + digit;
    // Checked after each digit, so `result` is at most 0xFFFFFFFF before the next step and the
    // 64-bit product cannot wrap. 4294967295 passes and 4294967296 does not.
    if (result > 0xFFFFFFFFu) return false;
  }
  value = static_cast<std::uint32_t>(result);
  return true;
}

// Expands one list depth first. `resolved` holds finished lists, so a list taken in by several
// others is expanded once, while `open` holds the lists on the current path. If a takes in b and b
// takes in a, the second insert of a fails and the cycle is reported.
bool Expand(const std::string& name, const std::map<std::string, const SourceWordList*>& by_name,
            std::set<std::string>& open, std::map<std::string, std::vector<SourceWord>>& resolved,
            std::string& error) {
  if (resolved.count(name) != 0) return true;
  const SourceWordList& list = *by_name.at(name);
  if (!open.insert(name).second) {
    error = list.origin + ": list " + name + " takes itself in";
    return false;
  }
  std::vector<SourceWord> words;
  for (const SourceWordList::Item& item : list.items) {
    if (item.included_list.empty()) {
      words.push_back(item.word);
      continue;
    }
    // Checked before the recursion, because Expand looks the name up with at(), which throws on an
    // unknown one.
    if (by_name.count(item.included_list) == 0) {
      error = item.word.origin + ": no list named " + item.included_list;
      return false;
    }
    if (!Expand(item.included_list, by_name, open, resolved, error)) return false;
    // The words are copied in at the place of the inclusion, so order is kept and a word that
    // arrives twice stays twice.
    const std::vector<SourceWord>& included = resolved.at(item.included_list);
    words.insert(words.end(), included.begin(), included.end());
  }
  open.erase(name);
  resolved[name] = std::move(words);
  return true;
}

}  // namespace

bool ParseWordListSource(std::string_view text, std::string_view file_name,
                         std::vector<SourceWordList>& lists, std::string& error) {
  // Names from files parsed earlier count too, so a list cannot be split over two files.
  std::set<std::string> known;
  for (const SourceWordList& list : lists) known.insert(list.name);
  // Null at the start of each file, so a file must name a list of its own before its first word.
  SourceWordList* current = nullptr;
  int line_number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(0, end);
    // Skips the newline if there is one; a last line without it empties `text` and ends the loop.
    text.remove_prefix(end < text.size() ? end + 1 : end);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string origin = std::string(file_name) + ":" + std::to_string(line_number);

    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty() || fields[0][0] == '#') continue;
    if (fields[0].front() == '[') {
      // "[]" is refused for its length, and "[a b]" because the blank splits it into two fields.
      if (fields.size() != 1 || fields[0].size() < 3 || fields[0].back() != ']') {
        error = origin + ": a list name line is \"[name]\"";
        return false;
      }
      std::string name(fields[0].substr(1, fields[0].size() - 2));
      if (!known.insert(name).second) {
        error = origin + ": list " + name + " is named twice";
        return false;
      }
      lists.push_back(SourceWordList{name, origin, {}});
      // push_back may move the lists in memory, so the pointer is taken anew right after it.
      current = &lists.back();
      continue;
    }
    if (current == nullptr) {
      error = origin + ": a word before the first list name";
      return false;
    }
    SourceWordList::Item item;
    item.word.origin = origin;
    if (fields[0] == "<") {
      if (fields.size() != 2) {
        error = origin + ": an inclusion line is \"< list_name\"";
        return false;
      }
      item.included_list = std::string(fields[1]);
      current->items.push_back(std::move(item));
      continue;
    }
    if (fields.size() < 4 || fields.size() > 7) {
      error = origin + ": a word is \"text reading genre category [attributes [value [flags]]]\"";
      return false;
    }
    std::uint32_t numbers[5] = {0, 0, 0, 0, 0};
    // The field count check keeps i - 2 within 0 to 4. With four fields only genre and category
    // are read and the other three stay 0.
    for (std::size_t i = 2; i < fields.size(); ++i) {
      if (!ParseNumber(fields[i], numbers[i - 2])) {
        error = origin + ": \"" + std::string(fields[i]) + "\" is not a number";
        return false;
      }
    }
    item.word.text = std::string(fields[0]);
    item.word.reading = std::string(fields[1]);
    // ParseNumber takes no minus sign, so a negative genre has to be written as its 32-bit
    // pattern: 0xFFFFFFFF becomes -1.
    item.word.genre = static_cast<std::int32_t>(numbers[0]);
    item.word.category = static_cast<std::int32_t>(numbers[1]);
    item.word.attributes = numbers[2];
    item.word.value = numbers[3];
    item.word.flags = numbers[4];
    current->items.push_back(std::move(item));
  }
  return true;
}

bool ResolveWordLists(const std::vector<SourceWordList>& lists,
                      std::map<std::string, std::vector<SourceWord>>& resolved, std::string& error) {
  std::map<std::string, const SourceWordList*> by_name;
  // The pointers refer into `lists`, which must stay unchanged while Expand runs.
  for (const SourceWordList& list : lists) by_name[list.name] = &list;
  std::set<std::string> open;
  for (const SourceWordList& list : lists) {
    if (!Expand(list.name, by_name, open, resolved, error)) return false;
  }
  return true;
}

}  // namespace kwal::datagen
