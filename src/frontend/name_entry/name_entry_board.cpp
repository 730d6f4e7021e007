#include "frontend/name_entry/name_entry_board.h"

#include "frontend/name_entry/name_entry_letters.h"

namespace kwal {
namespace {

constexpr std::int8_t kS = 18;
constexpr std::int8_t kE = 4;
constexpr std::int8_t kX = 23;
constexpr std::int8_t kEmpty = kNoLetter;

constexpr Initials kForbidden[] = {
    {kS, kE, kX}, {kX, kX, kX}, {kX, kX, kEmpty}, {kX, kEmpty, kX}, {kEmpty, kEmpty, kEmpty},
};

}  // namespace

Initials TestInitials(const Initials& initials) {
  for (const Initials& forbidden : kForbidden) {
    if (initials == forbidden) return kDefaultInitials;
  }
  return initials;
}

void ApplyNameLetter(NameEntrySide& side, int letter) {
  if (letter < 0 || letter >= kNameLetterCount || side.done) return;
  if (letter == kNameLetterDelete) {
    if (side.initials[side.place] == kNoLetter && side.place > 0) --side.place;
    side.initials[side.place] = kNoLetter;
    return;
  }
  if (letter == kNameLetterEnd) {
    side.initials = TestInitials(side.initials);
    side.done = true;
    return;
  }
  side.initials[side.place] = static_cast<std::int8_t>(letter);
  side.last_placed = side.place;
  if (side.place < kInitialsLength - 1) ++side.place;
}

NameEntryBoard MakeNameEntryBoard(std::int32_t row0, std::int32_t row1) {
  NameEntryBoard board;
  if (row0 < 0 && row1 < 0) {
    row0 = 8;
    row1 = 9;
  }
  board.sides[0].row = row0;
  board.sides[1].row = row1;
  for (NameEntrySide& side : board.sides) side.done = side.row < 0;
  return board;
}

void CloseNameEntryOnTimeOut(NameEntryBoard& board) {
  if (board.time_left > 0) return;
  for (NameEntrySide& side : board.sides) {
    side.initials = TestInitials(side.initials);
    side.done = true;
  }
}

void AdvanceNameEntryClock(NameEntryBoard& board, bool paused) {
  if (paused) return;
  ++board.frames;
  --board.time_left;
}

}  // namespace kwal
