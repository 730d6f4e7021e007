// The ranking name entry's rules: the character map, what a letter, delete
// and end do to a side's initials, the forbidden triples, the clock, where
// the sides land in the ranking table by score and how their rows are
// written, and the play time a row keeps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontend/name_entry/name_ent_ctrl_task.h"
#include "frontend/name_entry/name_entry_board.h"
#include "frontend/name_entry/name_entry_letters.h"
#include "frontend/name_entry/ranking_rows.h"

namespace kwal {
namespace {

// Both cases of a letter share an entry, so 'Z' and 'z' give 25. Anything without an entry gives
// -1, including carriage return (13), although line feed (10) has entry 31.
TEST(NameEntryLettersTest, TypedCharactersSelectTheirEntries) {
  struct Case {
    std::uint8_t typed;
    int entry;
  };
  const Case cases[] = {
      {'A', 0},  {'a', 0}, {'Z', 25}, {'z', 25}, {'K', 10}, {'.', 26}, {'-', 27}, {'?', 28},
      {'!', 29}, {8, 30},  {10, 31},  {'1', -1}, {' ', -1}, {13, -1},  {0, -1},   {0x82, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(NameLetterOfChar(c.typed), c.entry) << "character " << int{c.typed};
}

// Entries 0 to 10 make up the first row, from x -9.6 to 9.6, and entry 11 starts the next. The
// model number is 351 plus the entry at both ends: 351 + 31 is 382.
TEST(NameEntryLettersTest, KeysSitInThreeRowsWithTheirModelsAndFlashes) {
  const auto& keys = NameLetterKeys();
  EXPECT_EQ(keys[0].model, 351);
  EXPECT_EQ(keys[31].model, 382);
  EXPECT_FLOAT_EQ(keys[0].x, -9.6f);
  EXPECT_FLOAT_EQ(keys[10].x, 9.6f);
  EXPECT_FLOAT_EQ(keys[11].y, 0.8f);
  EXPECT_EQ(keys[12].flash_x, 128);
  EXPECT_EQ(keys[12].flash_y, 224);
  EXPECT_EQ(keys[12].highlight_x, 104);
  EXPECT_EQ(keys[31].flash_x, 548);
  EXPECT_EQ(keys[31].highlight_x, 512);
  EXPECT_EQ(keys[31].highlight_y, 264);
  for (const NameLetterKey& key : keys) EXPECT_FLOAT_EQ(key.z, -25.0f);
}

// The letter pictures cannot be reached by a fixed offset from A. Picture 840 belongs to '!', so F
// is 841 and not 835 + 5. Entries outside 0 to 29 have no picture and give -1.
TEST(NameEntryLettersTest, RankingLetterPicturesAndKeyHighlights) {
  EXPECT_EQ(RankingLetterSprite(0), 835);   // A
  EXPECT_EQ(RankingLetterSprite(5), 841);   // F
  EXPECT_EQ(RankingLetterSprite(16), 854);  // Q
  EXPECT_EQ(RankingLetterSprite(25), 864);  // Z
  EXPECT_EQ(RankingLetterSprite(26), 853);  // .
  EXPECT_EQ(RankingLetterSprite(29), 840);  // !
  EXPECT_EQ(RankingLetterSprite(-1), -1);
  EXPECT_EQ(RankingLetterSprite(30), -1);
  EXPECT_EQ(NameKeyHighlightSprite(0, 0), 476);
  EXPECT_EQ(NameKeyHighlightSprite(1, 22), 481);
  EXPECT_EQ(NameKeyHighlightSprite(0, 27), 478);
  EXPECT_EQ(NameKeyHighlightSprite(1, 31), 483);
  EXPECT_EQ(NameEntrySubTitleSprite(0), 496) << "life mode";
  EXPECT_EQ(NameEntrySubTitleSprite(1), 502) << "time mode";
}

// Letters typed as text: "<" is delete and ">" is end.
NameEntrySide Type(const std::string& keys) {
  NameEntrySide side;
  side.row = 0;
  for (char key : keys) {
    const int letter = key == '<' ? kNameLetterDelete : key == '>' ? kNameLetterEnd : NameLetterOfChar(key);
    ApplyNameLetter(side, letter);
  }
  return side;
}

// Writes an empty place as '_'. Entries 26 to 29 index the four marks, so 27 gives '-'; a larger
// entry must not be passed in.
std::string Shown(const Initials& initials) {
  std::string text;
  for (std::int8_t letter : initials) {
    text += letter < 0 ? '_' : letter < 26 ? static_cast<char>('A' + letter) : ".-?!"[letter - 26];
  }
  return text;
}

TEST(NameEntryBoardTest, LettersDeleteAndEnd) {
  struct Case {
    const char* keys;
    const char* initials;
    int place;
    bool done;
  };
  // The third place is the last, so in "abcd" the d replaces the c. Delete clears the current
  // place if it is filled and otherwise steps back first: after "abc" the first delete clears C
  // and stays at 2, the second steps to 1 and clears B. End replaces empty or forbidden initials
  // with the default and leaves the place where it was.
  const Case cases[] = {
      {"abc>", "ABC", 2, true},  {"ab<", "A__", 1, false},
      {"abc<", "AB_", 2, false}, {"abc<<", "A__", 1, false},
      {"<", "___", 0, false},    {">", "KWL", 0, true},
      {"abcd", "ABD", 2, false}, {"a?!", "A?!", 2, false},
      {"ab>c", "AB_", 2, true},  // nothing after the end
      {"sex>", "KWL", 2, true},  {"xxx>", "KWL", 2, true},
      {"xx>", "KWL", 2, true},
  };
  for (const Case& c : cases) {
    const NameEntrySide side = Type(c.keys);
    EXPECT_EQ(Shown(side.initials), c.initials) << c.keys;
    EXPECT_EQ(side.place, c.place) << c.keys;
    EXPECT_EQ(side.done, c.done) << c.keys;
  }
}

TEST(NameEntryBoardTest, ForbiddenTriplesBecomeTheDefault) {
  // Letters by their entry numbers, with _ for an empty place, so the table below reads like the
  // initials themselves.
  constexpr std::int8_t S = 18, E = 4, X = 23, A = 0, _ = -1;
  struct Case {
    Initials entered;
    Initials kept;
  };
  // The match goes by position, not by the number of Xs: X X _ and X _ X are replaced, while _ X X
  // is kept.
  const Case cases[] = {
      {{S, E, X}, kDefaultInitials}, {{X, X, X}, kDefaultInitials}, {{X, X, _}, kDefaultInitials},
      {{X, _, X}, kDefaultInitials}, {{_, _, _}, kDefaultInitials}, {{S, E, _}, {S, E, _}},
      {{X, A, X}, {X, A, X}},        {{_, X, X}, {_, X, X}},        {{A, A, _}, {A, A, _}},
  };
  for (const Case& c : cases) EXPECT_EQ(TestInitials(c.entered), c.kept) << Shown(c.entered);
}

TEST(NameEntryBoardTest, TheClockRunsOutWithPartialInitials) {
  NameEntryBoard board = MakeNameEntryBoard(3, -1);
  EXPECT_FALSE(board.sides[0].done);
  EXPECT_TRUE(board.sides[1].done) << "a side without a row does not enter";
  ApplyNameLetter(board.sides[0], 0);
  ApplyNameLetter(board.sides[0], 1);
  // Stops one frame short, so the close that follows must leave the side open. The next advance
  // brings the time to zero.
  for (int frame = 0; frame < kNameEntryFrames - 1; ++frame) AdvanceNameEntryClock(board, false);
  CloseNameEntryOnTimeOut(board);
  EXPECT_FALSE(board.sides[0].done) << "one frame is left";
  AdvanceNameEntryClock(board, false);
  CloseNameEntryOnTimeOut(board);
  EXPECT_TRUE(board.sides[0].done);
  EXPECT_EQ(Shown(board.sides[0].initials), "AB_") << "two letters are not a forbidden triple";
}

TEST(NameEntryBoardTest, ThePauseStopsTheClock) {
  NameEntryBoard board = MakeNameEntryBoard(0, 1);
  AdvanceNameEntryClock(board, true);
  EXPECT_EQ(board.time_left, kNameEntryFrames);
  EXPECT_EQ(board.frames, 0);
  AdvanceNameEntryClock(board, false);
  EXPECT_EQ(board.time_left, kNameEntryFrames - 1);
  EXPECT_EQ(board.frames, 1);
}

// With both rows at -1 the two sides still enter, unlike a single side without a row, which starts
// out done.
TEST(NameEntryBoardTest, WithoutRowsTheSidesTakeRowsEightAndNine) {
  const NameEntryBoard board = MakeNameEntryBoard(-1, -1);
  EXPECT_EQ(board.sides[0].row, 8);
  EXPECT_EQ(board.sides[1].row, 9);
  EXPECT_FALSE(board.sides[0].done);
  EXPECT_FALSE(board.sides[1].done);
}

// The colour changes just below 1800 and just below 900: both of those values still have the
// colour of the longer time.
TEST(NameEntryClockTest, DigitColoursByTimeLeft) {
  EXPECT_EQ(NameClockColour(3600, 0), 0xFF0082FFu);
  EXPECT_EQ(NameClockColour(1800, 0), 0xFF0082FFu);
  EXPECT_EQ(NameClockColour(1799, 0), 0xFFFFF000u);
  EXPECT_EQ(NameClockColour(900, 1), 0xFFFFF000u);
  EXPECT_EQ(NameClockColour(899, 4), 0xFFDC1E1Eu);
  EXPECT_EQ(NameClockColour(899, 5), 0xFFFF2020u) << "three frames of four flicker";
}

TEST(NameEntryKeyTest, ASpinSlowsAndEndsAfterFourTurns) {
  CNameEntChar key;
  key.StartSpin();
  key.Step();
  EXPECT_EQ(key.angle, 0) << "the frame of the press does not turn";
  EXPECT_FLOAT_EQ(key.scale, 1.2f);
  // The test ends the press itself. Until then the key stays at its enlarged scale of 1.2;
  // afterwards it rests at 0.8, or at 1.0 while lit.
  key.pressed = false;
  int frames = 0;
  // The limit of 1000 keeps a spin that never ends from hanging the test; the check after the loop
  // then fails instead.
  while (key.spinning && frames < 1000) {
    key.Step();
    ++frames;
  }
  EXPECT_FALSE(key.spinning);
  EXPECT_EQ(key.angle, 0);
  EXPECT_EQ(key.turns, 4);
  EXPECT_GT(frames, 30);
  EXPECT_FLOAT_EQ(key.scale, 0.8f);
  key.lit = true;
  key.Step();
  EXPECT_FLOAT_EQ(key.scale, 1.0f);
}

// A table of ten rows scored 1000, 900, ..., 100, each named by its letter.
void FillTable(RankingEntry (&table)[kRankingEntryCount]) {
  std::memset(table, 0, sizeof(table));
  for (int row = 0; row < kRankingEntryCount; ++row) {
    table[row].letters[0] = static_cast<std::uint8_t>(row);
    // 0xFF is -1 in an unsigned byte, the mark of an empty place.
    table[row].letters[1] = 0xFF;
    table[row].letters[2] = 0xFF;
    table[row].score = static_cast<std::uint32_t>(1000 - 100 * row);
  }
}

TEST(RankingRowsTest, SidesArePlacedByScore) {
  struct Case {
    const char* name;
    RankingCandidate side0;
    RankingCandidate side1;
    std::int32_t row0;
    std::int32_t row1;
  };
  // A score goes below every old row that is equal or better: 650 lies under the 700 in row 3 and
  // takes row 4, while 600 ties with row 4 and takes row 5. The better side's new row pushes the
  // other down one, so 650 beside 950 takes row 5. With 150 twice, side 0 gets row 9 and side 1
  // would need a tenth, so it gets -1. A side that did not play is left out whatever its score.
  const Case cases[] = {
      {"top", {true, 5000}, {false, 0}, 0, -1},
      {"middle", {true, 650}, {false, 0}, 4, -1},
      {"an equal score stays under the old row", {true, 600}, {false, 0}, 5, -1},
      {"last row", {true, 150}, {false, 0}, 9, -1},
      {"below the table", {true, 100}, {false, 0}, -1, -1},
      {"side 1 alone", {false, 9999}, {true, 850}, -1, 2},
      {"both, side 0 better", {true, 950}, {true, 650}, 1, 5},
      {"both, side 1 better", {true, 650}, {true, 950}, 5, 1},
      {"both between the same rows", {true, 640}, {true, 620}, 4, 5},
      {"both equal: side 0 first", {true, 640}, {true, 640}, 4, 5},
      {"the second side pushed out", {true, 150}, {true, 150}, 9, -1},
      {"neither reaches the table", {true, 10}, {true, 0}, -1, -1},
      {"neither played", {false, 5000}, {false, 5000}, -1, -1},
  };
  RankingEntry table[kRankingEntryCount];
  FillTable(table);
  for (const Case& c : cases) {
    // All cases use the same table, so PlaceByScore must leave it unchanged.
    const auto rows = PlaceByScore(table, {c.side0, c.side1});
    EXPECT_EQ(rows[0], c.row0) << c.name;
    EXPECT_EQ(rows[1], c.row1) << c.name;
  }
}

TEST(RankingRowsTest, NewRowsPushTheOldOnesDown) {
  RankingEntry table[kRankingEntryCount];
  FillTable(table);
  // 11130 frames at 60 a second are 185.5 seconds, or 3 minutes 5.50 seconds.
  const RankingPlayTime time = MakeRankingPlayTime(3 * 3600 + 5 * 60 + 30, 60);
  // The row numbers are final positions, as PlaceByScore gives them: row 5 for 650 already counts
  // the new row 1 above it.
  const std::array<RankingNewRow, kNameEntrySides> rows = {{{1, {0, 1, 2}, 3, 950}, {5, {3, 4, -1}, 6, 650}}};
  WriteRankingRows(table, rows, time);
  // Old rows by their first letter; the new ones as 'N'.
  std::string order;
  for (const RankingEntry& entry : table) {
    // New rows are recognised by scores that the old table does not contain.
    order += entry.score == 950u || entry.score == 650u ? 'N' : static_cast<char>('0' + entry.letters[0]);
  }
  EXPECT_EQ(order, "0N123N4567") << "the old rows 8 and 9 drop out";
  EXPECT_EQ(table[1].letters[0], 0);
  EXPECT_EQ(table[1].letters[2], 2);
  EXPECT_EQ(table[1].zero, 0);
  EXPECT_EQ(static_cast<std::uint32_t>(table[1].value), 3u);
  EXPECT_EQ(table[5].letters[2], 0xFF) << "an empty place stays -1";
  EXPECT_STREQ(table[5].minutes, "03");
  EXPECT_STREQ(table[5].seconds, "05");
  EXPECT_STREQ(table[5].hundredths, "50");
}

TEST(RankingRowsTest, ThePlayTimeIsCappedAtNinetyNineMinutes) {
  struct Case {
    std::int64_t frames;
    std::int32_t rate;
    const char* shown;
  };
  // Hundredths are cut off, not rounded: 59 frames at 60 are 0.9833 seconds and show as 98. From
  // 100 minutes on the time stays at 99:59.99.
  const Case cases[] = {
      {0, 60, "00:00.00"},
      {59, 60, "00:00.98"},
      {61 * 60 + 30, 60, "01:01.50"},
      {99LL * 3600 + 59 * 60 + 59, 60, "99:59.98"},
      {100LL * 3600, 60, "99:59.99"},
      {6000LL * 3600, 60, "99:59.99"},
      {75, 50, "00:01.50"},
  };
  for (const Case& c : cases) {
    const RankingPlayTime time = MakeRankingPlayTime(c.frames, c.rate);
    // Takes exactly two characters from each field, whatever follows them.
    const std::string shown = std::string(time.minutes, 2) + ":" + std::string(time.seconds, 2) + "." +
                              std::string(time.hundredths, 2);
    EXPECT_EQ(shown, c.shown) << c.frames << " frames at " << c.rate;
  }
}

}  // namespace
}  // namespace kwal
