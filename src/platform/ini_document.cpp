/*
 * Edits INI text while leaving the lines it does not touch as they were. Parse cuts the text into
 * lines, each with its own line ending, and Serialise joins them again, so an unedited document
 * comes back byte for byte. No index is kept: each look-up reads the lines afresh, first for the
 * section header and then for the key up to the next header. Line positions are therefore good
 * only until the next insertion or removal, and a position equal to the number of lines means not
 * found.
 */
#include "platform/ini_document.h"

#include "platform/text_encoding.h"

namespace kwal::platform {
namespace {

// For lines that Set adds or has to end; parsed lines keep the ending they came with.
constexpr const char* kNewLine = "\r\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Working byte by byte is sound in CP932, where a second byte is never a space, tab or carriage
// return. The result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Position of the single-byte character `wanted`, stepping over CP932
// two-byte characters; npos when absent.
std::size_t FindChar(std::string_view text, char wanted) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The second byte of a character can equal ASCII punctuation: in the pair 83 5D it is the code
    // of ']'. A lead byte at the very end has no partner and is compared as a single byte.
    if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      ++i;
    } else if (text[i] == wanted) {
      return i;
    }
  }
  return std::string_view::npos;
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool NamesMatch(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool lead = IsCp932LeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size();
    if (lead) {
      // Two-byte characters must be equal exactly. Folding their second bytes as letters would
      // make 83 41 and 83 61, two different characters, match.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

std::optional<std::string_view> SectionNameOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const std::size_t close = FindChar(line, ']');
  // "[ Video ] x" gives "Video"; without a closing bracket the rest of the line is the name.
  return Trim(close == std::string_view::npos ? line : line.substr(0, close));
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

std::optional<Entry> EntryOf(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '[') return std::nullopt;
  // The first '=' divides the line, so "a=b=c" has the key "a" and the value "b=c". A ';' later in
  // the line stays part of the value.
  const std::size_t equals = FindChar(line, '=');
  if (equals == std::string_view::npos) return std::nullopt;
  return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

// Takes off one pair of equal quotes; a lone quote or an unequal pair stays.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

// "a=1\r\nb=2" becomes "a=1" ending in "\r\n" and "b=2" with an empty ending. A final newline does
// not produce an extra empty line.
IniDocument IniDocument::Parse(std::string_view text) {
  IniDocument document;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      document.lines_.push_back({std::string(text), ""});
      break;
    }
    std::string_view line = text.substr(0, end);
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) line.remove_suffix(1);
    document.lines_.push_back({std::string(line), crlf ? "\r\n" : "\n"});
    text.remove_prefix(end + 1);
  }
  return document;
}

// The first of several sections with the same name wins, so later ones are out of reach for all
// operations.
std::size_t IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const std::optional<std::string_view> name = SectionNameOf(lines_[i].text);
    if (name && NamesMatch(*name, section)) return i;
  }
  return lines_.size();
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && !SectionNameOf(lines_[i].text)) ++i;
  return i;
}

// The header must be a position that FindSection found. Lines before the first header belong to no
// section and are not searched.
std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
  const std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    const std::optional<Entry> entry = EntryOf(lines_[i].text);
    if (entry && NamesMatch(entry->key, key)) return i;
  }
  return lines_.size();
}

std::optional<std::string> IniDocument::Get(std::string_view section, std::string_view key) const {
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) return std::nullopt;
  const std::size_t line = FindKey(header, key);
  if (line == lines_.size()) return std::nullopt;
  // FindKey has already parsed this line as an entry, so the optional holds a value.
  return std::string(Unquote(EntryOf(lines_[line].text)->value));
}

void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) {
    // Without an ending on the last line, the new header would be joined to it.
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = kNewLine;
    lines_.push_back({"[" + std::string(section) + "]", kNewLine});
    lines_.push_back({std::string(key) + "=" + std::string(value), kNewLine});
    return;
  }
  const std::size_t found = FindKey(header, key);
  if (found != lines_.size()) {
    // The key keeps the spelling it has in the file.
    const std::string old_key(EntryOf(lines_[found].text)->key);
    // Spaces around the old '=' and quotes around the old value go: "Width = 640" set to 800
    // becomes "Width=800". The line ending stays.
    lines_[found].text = old_key + "=" + std::string(value);
    return;
  }
  // After the section's last non-blank line, so blank lines between sections stay.
  std::size_t insert_at = SectionEnd(header);
  while (insert_at > header + 1 && Trim(lines_[insert_at - 1].text).empty()) --insert_at;
  // The line before may be the unended last one of the file, or the header itself when the section
  // is empty.
  if (lines_[insert_at - 1].ending.empty()) lines_[insert_at - 1].ending = kNewLine;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at),
                Line{std::string(key) + "=" + std::string(value), kNewLine});
}

void IniDocument::RemoveKey(std::string_view section, std::string_view key) {
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) return;
  const std::size_t found = FindKey(header, key);
  // Only the first match goes; a second line with the same key would then be the one Get finds.
  if (found != lines_.size()) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(found));
}

void IniDocument::RemoveSection(std::string_view section) {
  const std::size_t header = FindSection(section);
  if (header == lines_.size()) return;
  // Comments and blank lines up to the next header go with the section.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
}

std::string IniDocument::Serialise() const {
  std::string text;
  for (const Line& line : lines_) {
    text += line.text;
    text += line.ending;
  }
  return text;
}

}  // namespace kwal::platform
