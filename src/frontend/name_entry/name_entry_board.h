#pragma once
// What the players have entered so far: per side its ranking row, its three
// initials, the place the next letter goes to and whether it has finished,
// and the clock both sides share. The controller task feeds it one letter
// entry per side and frame; the rules of the entry live here.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kNameEntrySides = 2;
inline constexpr int kInitialsLength = 3;
inline constexpr std::int32_t kNameEntryFrames = 3600;  // 60 seconds
inline constexpr std::int32_t kNameEntryEndDelay = 60;

using Initials = std::array<std::int8_t, kInitialsLength>;

// K, W, L: the initials of a side that entered none or a forbidden triple.
inline constexpr Initials kDefaultInitials = {10, 22, 11};

// The forbidden triples (S-E-X, X-X-X, X-X-empty, X-empty-X and all empty)
// become the default initials; others stay as they are.
Initials TestInitials(const Initials& initials);

struct NameEntrySide {
  std::int32_t row = -1;  // 0 to 9, or below 0 when the side does not enter
  Initials initials = {-1, -1, -1};
  std::int32_t place = 0;
  std::int32_t last_placed = -1;  // the place that got a letter this frame
  std::int32_t key_letter = -1;   // the last letter entry typed
  bool done = false;
};

// One typed letter entry (0 to 31) of a side that is still entering: delete
// clears the letter at the place (moving back first when the place is empty
// and not the first), end tests the initials and finishes the side, and a
// letter goes to the place, which advances up to the third (a fourth letter
// overwrites the third).
void ApplyNameLetter(NameEntrySide& side, int letter);

struct NameEntryBoard {
  std::array<NameEntrySide, kNameEntrySides> sides{};
  std::int32_t frames = 0;
  std::int32_t time_left = kNameEntryFrames;
  std::int32_t end_delay = kNameEntryEndDelay;
  bool both_done = false;
};

// A new board for the two sides' rows: a side below 0 is done from the
// start; when neither side has a row, side 0 takes row 8 and side 1 row 9.
NameEntryBoard MakeNameEntryBoard(std::int32_t row0, std::int32_t row1);

// After the frame's letters: when the time has run out both sides' initials
// are tested and both are done.
void CloseNameEntryOnTimeOut(NameEntryBoard& board);
// The end of a frame: the clock moves only while the game is not paused.
void AdvanceNameEntryClock(NameEntryBoard& board, bool paused);

}  // namespace kwal
