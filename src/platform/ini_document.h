#pragma once
// An INI file held as its lines, read and changed the way the Windows
// settings-file functions do it: section and key names match without regard
// to ASCII letter case, lines starting with ';' are comments, the first of
// several equal sections or keys wins, and a change rewrites only the line it
// touches. Text is CP932 bytes; a CP932 character's second byte is never taken
// for ']' or a letter.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kwal::platform {

class IniDocument {
 public:
  static IniDocument Parse(std::string_view text);

  // The value with surrounding blanks and one pair of matching quotes removed.
  std::optional<std::string> Get(std::string_view section, std::string_view key) const;

  // Replaces the key's value, adds the key at the end of its section, or adds
  // the section at the end of the file.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  // Removes the section header and every line up to the next section.
  void RemoveSection(std::string_view section);

  std::string Serialise() const;

 private:
  struct Line {
    std::string text;
    std::string ending;  // "\r\n", "\n" or "" (last line without one)
  };

  // Index of the section's header line, or lines_.size().
  std::size_t FindSection(std::string_view section) const;
  // One past the section's last line (the next header, or the end).
  std::size_t SectionEnd(std::size_t header) const;
  std::size_t FindKey(std::size_t header, std::string_view key) const;

  std::vector<Line> lines_;
};

}  // namespace kwal::platform
