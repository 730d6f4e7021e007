#pragma once
// The banned-word filter of profile names. The list is data: "ngword.txt"
// in the data folder, CP932 text, one entry per line under the group
// headers "[1]", "[2]" and "[3]" (tried in that order); blank lines and
// lines starting with "#" are skipped. Group 1 and 3 entries are masked
// wherever they stand; a group 2 entry (hiragana terms) only where it does
// not touch a full-width character on either side.

#include <array>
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
// first entry or with a header other than the three.
[[nodiscard]] bool ParseNgWordList(std::string_view file, NgWordList* list, std::string* error);

// The game's list, read from the data folder on first use. A missing or
// damaged file is logged once and leaves the list empty.
const NgWordList& GameNgWordList();
// Tests put their own list in place; nullptr goes back to the game's.
void SetNgWordListForTests(const NgWordList* list);

// `MaskNgWords`: `text` (at most 255 bytes are read) with every banned word
// overwritten byte for byte by "x".
std::string MaskNgWords(std::string_view text, const NgWordList& list);
std::string MaskNgWords(std::string_view text);

// `CheckProfileName`: masks a NUL-ended name in place (the game's list).
void CheckProfileName(char* name, std::size_t capacity);

}  // namespace kwal
