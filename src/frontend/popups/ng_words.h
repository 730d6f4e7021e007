#pragma once
// The banned-word filter of profile names. The list is data: "ngword.txt"
// in the data folder, CP932 text, one entry per line under the group
// headers "[1]", "[2]" and "[3]" (tried in that order), ended by a line
// "[end]", so that a list cut short is known for one; blank lines and lines
// starting with "#" are skipped. Group 1 and 3 entries are masked wherever
// they stand; a group 2 entry (hiragana terms) only where it does not touch
// a full-width character on either side.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kwal {

inline constexpr const char* kNgWordFile = "ngword.txt";
inline constexpr std::size_t kNgTextLimit = 255;

struct NgWordList {
  std::array<std::vector<std::string>, 3> groups;
};

// False (and `error` says why) for a file without a group header before its
// first entry, with a header other than the three, or without its "[end]"
// line (or with entries after it).
[[nodiscard]] bool ParseNgWordList(std::string_view file, NgWordList* list, std::string* error);

// The game's list, read from the data folder at each name check (a name is
// checked once, when it is decided). A list that is missing or cannot be
// read whole is reported as an unusable data file, which ends the run with
// the data-error status, and gives nothing.
std::optional<NgWordList> ReadGameNgWordList();
// Tests put their own list in place; nullptr goes back to the game's.
void SetNgWordListForTests(const NgWordList* list);

// `MaskNgWords`: `text` (at most 255 bytes are read) with every banned word
// overwritten byte for byte by "x".
std::string MaskNgWords(std::string_view text, const NgWordList& list);

// `CheckProfileName`: masks a NUL-ended name in place (the game's list).
// Without a list that could be read whole no name gets through: every byte
// is masked.
void CheckProfileName(char* name, std::size_t capacity);

}  // namespace kwal
