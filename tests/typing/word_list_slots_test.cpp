/*
 * Drives WordListSlots through a source that records each path it is asked to open, so a test
 * judges a call by the files it loads. A level or a name index goes in, the slots turn it into a
 * list name, and TakeOpened hands back the resulting paths and clears the record. The index, level
 * and bound getters then show the state left behind. Draining between steps matters, because loads
 * made only as preparation would otherwise show up in the next comparison.
 */
#include "typing/word_list_slots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typing/word_list_fixture.h"

namespace kwal {
namespace {

using Paths = std::vector<std::string>;

class WordListSlotsTest : public testing::Test {
 protected:
  WordListSlotsTest() { source_.any_list = PlainWords({"いぬ", "ねこ", "とり"}); }

  // Opened paths since the last call.
  Paths TakeOpened() {
    Paths opened = source_.opened;
    source_.opened.clear();
    return opened;
  }

  FakeWordFileSource source_;
  FakeWordServices services_;
  WordListSlots slots_{source_, services_};
};

struct LevelCase {
  int level;
  const char* opens;
};

// The general slot takes the level minus one as the name index, then clamps it to 2..21. Level 4
// gives index 3 and general_030, level 1 gives 0 and is raised to 2, and level 23 gives 22 and is
// lowered to 21.
TEST_F(WordListSlotsTest, GeneralSlotLevelPicksANameWithinItsBounds) {
  for (const LevelCase& c : {LevelCase{1, "word/general_020.bin"}, LevelCase{2, "word/general_020.bin"},
                             LevelCase{3, "word/general_020.bin"}, LevelCase{4, "word/general_030.bin"},
                             LevelCase{22, "word/general_210.bin"}, LevelCase{23, "word/general_210.bin"},
                             LevelCase{-40, "word/general_020.bin"}}) {
    SCOPED_TRACE(c.level);
    // Each level gets its own slots, since levels 1, 2 and 3 end at the same name and a shared
    // object would open it only once.
    WordListSlots slots(source_, services_);
    slots.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, c.level);
    EXPECT_EQ(TakeOpened(), Paths{c.opens});
  }
}

TEST_F(WordListSlotsTest, SameNameTwiceOpensNothing) {
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 1);
  EXPECT_EQ(TakeOpened(), Paths{"word/general_020.bin"});
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 2);
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 2);
  EXPECT_EQ(TakeOpened(), Paths{});
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 6);
  EXPECT_EQ(TakeOpened(), Paths{"word/general_050.bin"});
  EXPECT_EQ(slots_.GetGeneralWordListIndex(), 5);
}

TEST_F(WordListSlotsTest, BoundsNarrowTheGeneralSlot) {
  // Bounds are indexes, not levels: with 5 and 8 set, level 20 gives 19 and is lowered to 8, and
  // level 3 gives 2 and is raised to 5. Setting the lower bound also moves the list already
  // loaded, from 2 up to 5.
  slots_.SetWordListLevel(kSetWordLevelHighest, kGeneralWordSlot, 8);
  slots_.SetWordListLevel(kSetWordLevelLowest, kGeneralWordSlot, 5);
  EXPECT_EQ(TakeOpened(), (Paths{"word/general_020.bin", "word/general_050.bin"}));
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 20);
  EXPECT_EQ(TakeOpened(), Paths{"word/general_080.bin"});
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 3);
  EXPECT_EQ(TakeOpened(), Paths{"word/general_050.bin"});
  EXPECT_EQ(slots_.GetGeneralWordListIndex(), 5);
}

TEST_F(WordListSlotsTest, ResetWordLevelsBoundsSlotZeroAndSetsSlotOne) {
  // Stage level 7 becomes index 6 in the general slot, hence general_060; the mode slot gets index
  // 10 directly, hence general_100.
  services_.stage_word_level = 7;
  slots_.ResetWordLevels();
  // The highest-bound call loads the lowest list first (no level yet).
  EXPECT_EQ(TakeOpened(), (Paths{"word/general_020.bin", "word/general_060.bin", "word/general_100.bin"}));
  EXPECT_EQ(slots_.LowestGeneralIndex(), 2);
  EXPECT_EQ(slots_.HighestGeneralIndex(), 21);
  EXPECT_EQ(slots_.Level(kModeWordSlot), 10);
}

TEST_F(WordListSlotsTest, OtherSlotsTakeTheLevelAsTheNameIndex) {
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 7);  // slot 0 at index 6
  TakeOpened();
  slots_.SetWordListLevel(kSetWordLevel, kModeWordSlot, 89);
  EXPECT_EQ(TakeOpened(), Paths{"word/genre.bin"});
  // Slot 0 stands at 6, so the request for 9 comes out as min(9, 6) = 6, and the request for 4
  // below as max(4, 6) = 6.
  slots_.SetWordListLevel(kSetWordLevelHighest, kModeWordSlot, 9);  // at most slot 0's index
  EXPECT_EQ(TakeOpened(), Paths{"word/general_060.bin"});
  slots_.SetWordListLevel(kSetWordLevelLowest, 3, 4);  // at least slot 0's index
  EXPECT_EQ(TakeOpened(), Paths{"word/general_060.bin"});
  EXPECT_EQ(slots_.Level(3), 6);
}

TEST_F(WordListSlotsTest, NameOutsideTheTableKeepsTheSlotsList) {
  slots_.LoadWordListFile(kModeWordSlot, 89);
  TakeOpened();
  slots_.SetWordListLevel(kSetWordLevel, kModeWordSlot, 121);
  slots_.SetWordListLevel(kSetWordLevel, kModeWordSlot, -1000);
  slots_.LoadWordListFile(kModeWordSlot, 121);
  slots_.LoadWordListFile(7, 10);
  EXPECT_EQ(TakeOpened(), Paths{});
  EXPECT_EQ(slots_.LoadedIndex(kModeWordSlot), 89);
  EXPECT_NE(slots_.List(kModeWordSlot), nullptr);
}

TEST_F(WordListSlotsTest, CountComesFromTheListsHeaderWhateverLoadedIt) {
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 5);
  EXPECT_EQ(slots_.GetWordListCount(kGeneralWordSlot), 3);
  source_.any_list = PlainWords({"いぬ"});
  slots_.LoadWordListFile(kModeWordSlot, 90);
  EXPECT_EQ(slots_.GetWordListCount(kModeWordSlot), 1);
  EXPECT_EQ(slots_.GetWordListCount(4), 0);
}

struct RandomLevelCase {
  int draw;
  int low;
  int high;
  const char* opens;
};

// The draw is a percentage of the way from low to high, and the result divided by ten is the name
// index. Draw 19 gives 30 + 19 * 50 / 100 = 39, so index 3; draw 60 between 110 and 160 gives 140,
// so index 14.
TEST_F(WordListSlotsTest, RandomLevelDrawsBetweenTheBounds) {
  for (const RandomLevelCase& c : {RandomLevelCase{0, 30, 80, "word/general_030.bin"},
                                   RandomLevelCase{100, 30, 80, "word/general_080.bin"},
                                   RandomLevelCase{201, 30, 80, "word/general_080.bin"},  // 201 mod 101 = 100
                                   RandomLevelCase{50, 30, 80, "word/general_050.bin"},
                                   RandomLevelCase{19, 30, 80, "word/general_030.bin"},
                                   RandomLevelCase{100, 20, 10, "word/fix_07.bin"},  // index 1
                                   // Reversed bounds: 20 + 5 * -10 / 100 truncates to 20, not 19.
                                   RandomLevelCase{5, 20, 10, "word/general_020.bin"},
                                   RandomLevelCase{60, 110, 160, "word/general_140.bin"}}) {
    SCOPED_TRACE(c.draw);
    services_.std_draws = {c.draw};
    // Draws 100 and 201 both open general_080 on the same object, so this call reads the file
    // again even for an unchanged name, unlike SetWordListLevel.
    slots_.LoadWordListAtRandomLevel(kGeneralWordSlot, c.low, c.high);
    EXPECT_EQ(TakeOpened(), Paths{c.opens});
  }
}

TEST_F(WordListSlotsTest, PreloadFillsTheFixedSlotsAndFreeEmptiesAll) {
  slots_.SetWordListLevel(kSetWordLevel, kGeneralWordSlot, 5);
  TakeOpened();
  slots_.PreloadFixedWordFiles();
  EXPECT_EQ(TakeOpened(), (Paths{"word/fix_01.bin", "word/fix_02.bin", "word/fix_03.bin", "word/fix_04.bin",
                                 "word/fix_05.bin"}));
  EXPECT_EQ(slots_.List(kGeneralWordSlot), nullptr);
  for (int slot = 0; slot < kWordListSlotCount; ++slot) {
    EXPECT_EQ(slots_.List(slot) != nullptr, slot >= kFirstFixedWordSlot) << slot;
    // The fixed slots hold lists here and still report -1, so -1 does not mean that a slot is
    // empty.
    EXPECT_EQ(slots_.Level(slot), -1);
    EXPECT_EQ(slots_.LoadedIndex(slot), -1);
  }
  slots_.FreeWordLists();
  for (int slot = 0; slot < kWordListSlotCount; ++slot) EXPECT_EQ(slots_.List(slot), nullptr);
}

TEST_F(WordListSlotsTest, EnsureWordListFallsBackByWordMode) {
  for (const auto& [mode, opens] :
       {std::pair{kWordModeMulti, "word/multi_03.bin"}, std::pair{kWordModeQuiz, "word/brain_01.bin"},
        std::pair{kWordModeStaffRoll, "word/drill_E3.bin"}, std::pair{kWordModeNormal, "word/fix_07.bin"}}) {
    SCOPED_TRACE(mode);
    WordListSlots slots(source_, services_);
    EXPECT_TRUE(slots.EnsureWordList(kModeWordSlot, mode));
    EXPECT_EQ(TakeOpened(), Paths{opens});
    EXPECT_EQ(slots.LoadedIndex(kModeWordSlot), -1);
  }
}

TEST_F(WordListSlotsTest, EnsureWordListSkipsListsWithoutWords) {
  source_.any_list.clear();
  // fix_07 has no words to give and general_020 is listed as empty, so the search goes on to
  // general_030 and stops there, at the first list with a word.
  source_.lists["word/general_020.bin"] = {};
  source_.lists["word/general_030.bin"] = PlainWords({"いぬ"});
  EXPECT_TRUE(slots_.EnsureWordList(kGeneralWordSlot, kWordModeNormal));
  EXPECT_EQ(TakeOpened(), (Paths{"word/fix_07.bin", "word/general_020.bin", "word/general_030.bin"}));

  source_.lists.clear();
  // slots_ holds a list by now, so the failing search needs an object with empty slots; it tries
  // 120 files before giving up.
  WordListSlots empty(source_, services_);
  EXPECT_FALSE(empty.EnsureWordList(kGeneralWordSlot, kWordModeNormal));
  EXPECT_EQ(TakeOpened().size(), 120u);
  EXPECT_FALSE(empty.EnsureWordList(kModeWordSlot, kWordModeQuiz));
}

}  // namespace
}  // namespace kwal
