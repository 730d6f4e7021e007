#pragma once
// The entries of the profile mode select's rings, with the two lines
// the navigator says about each (navigator 0's and navigator 1's wording).

#include <cstdint>

namespace kwal {

// The first ring has five entries; while the event server answers its
// check it has a sixth, the network event.
inline constexpr int kFirstRingEntries = 5;
inline constexpr int kFirstRingEntriesOnline = 6;
inline constexpr int kStoryEntry = 0;
inline constexpr int kGameModesEntry = 1;
inline constexpr int kPersonalDataEntry = 2;
inline constexpr int kPracticeEntry = 3;
inline constexpr int kOptionsEntry = 4;
inline constexpr int kNetworkEventEntry = 5;

struct ModeSelectEntry {
  const char* navigator_lines[2][2];  // [navigator][line]
};

const ModeSelectEntry& FirstRingEntry(int entry);

// The game modes ring (boss battle, mission, drill, word quiz) and the
// typing practice ring (lessons, practice missions).
inline constexpr int kModeRingEntries = 4;
inline constexpr int kPracticeRingEntries = 2;
const ModeSelectEntry& ModeRingEntry(int entry);
const ModeSelectEntry& PracticeRingEntry(int entry);

}  // namespace kwal
