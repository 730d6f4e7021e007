#pragma once
// The key-state table: 20 watched keys, each with its state word as the
// system's key-state query answers it (bit 15 and up: down; bit 0: toggled,
// flipping with every press) and the bits newly set and newly cleared by the
// last refresh. A key that has just gone down shows its high bit in the
// newly-set word, which therefore reads negative as a signed word.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kWatchedKeyCount = 20;

// Indexes of the watched keys, in table order.
enum WatchedKey : int {
  kWatchedEnter = 0,
  kWatchedEscape = 1,
  kWatchedF1 = 2,  // F1 to F8 are 2 to 9
  kWatchedF8 = 9,
  kWatchedBackspace = 10,
  kWatchedLeftButton = 11,
  kWatchedRightButton = 12,
  kWatchedMiddleButton = 13,
  kWatchedSpace = 14,
  kWatchedCapsLock = 15,
  kWatchedNumLock = 16,
  kWatchedScrollLock = 17,
  kWatchedKana = 18,
  kWatchedKanji = 19,
};

struct KeyStateEntry {
  std::uint16_t state = 0;
  std::uint16_t newly_set = 0;
  std::uint16_t newly_cleared = 0;
};

// The state word of a held key.
inline constexpr std::uint16_t kKeyStateDown = 0xFF80;
inline constexpr std::uint16_t kKeyStateToggled = 0x0001;

// `UpdateKeyStates`: refreshes the table from the keys of input channel 0
// (the local keyboard): a key reads down when it was down at any point of
// the frame, also when it was pressed and released again between two polls.
// The mouse buttons have no key there and always read up.
void UpdateKeyStates();
void ClearKeyStates();

const KeyStateEntry& GetKeyStateEntry(int watched_key);
// The key has just gone down.
bool IsWatchedKeyNewlyDown(int watched_key);

}  // namespace kwal
