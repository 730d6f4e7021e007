#pragma once
// The name entry's letter set: the letters A to Z (entries 0 to 25), ".",
// "-", "?", "!" (26 to 29), delete (30) and end (31). Entries 0 to 29 can
// stand in initials; 30 and 31 are commands. Each entry has a letter model
// on the floating keyboard and the screen places of its key flash and of its
// typed-key highlight.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kNameLetterCount = 32;
inline constexpr int kNameInitialLetterCount = 30;
inline constexpr int kNameLetterDelete = 30;
inline constexpr int kNameLetterEnd = 31;
inline constexpr std::int8_t kNoLetter = -1;

// The entry a typed character of a keyboard channel selects (lower case
// counts as upper case, Backspace 8 is delete, Enter 10 is end); -1 for a
// character that selects none.
int NameLetterOfChar(std::uint8_t typed);

struct NameLetterKey {
  std::int16_t model;  // 351 to 382
  float x, y, z;       // the model's place on the keyboard
  std::int16_t flash_x, flash_y;
  std::int16_t highlight_x, highlight_y;
};

// The 32 keys in entry order.
const std::array<NameLetterKey, kNameLetterCount>& NameLetterKeys();

// The ranking bank's picture of a letter entry 0 to 29 (the letters in
// alphabetical order with the four signs between them); -1 for anything else.
int RankingLetterSprite(int letter);

// The typed-key highlight of a side's last key: the keys W, "." and "-", and
// end have shapes of their own.
int NameKeyHighlightSprite(int side, int letter);

// The board's sub-title: one for a time-mode game (stage play's play mode
// 1), another for a life-mode one.
int NameEntrySubTitleSprite(int play_mode);

}  // namespace kwal
