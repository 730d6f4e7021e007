/*
 * Checks which record WordSelection picks from a list, and what a pick leaves behind. Words go
 * into a fake file source, WordListSlots loads them into a slot, and the selection chooses one and
 * sets a target's two judges to it. Queued draws steer the choice: std_draws for ordinary random
 * picks and the quiz answer's place, game_draws for pairs, word groups and quiz questions. A word
 * from a list holds its first keys until FreeWordJudges gives them back, so PickOnce frees what it
 * picks, while the tests about clashes keep their words.
 */
#include "typing/word_selection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_encoding.h"
#include "typing/typing_test_settings.h"
#include "typing/word_list_fixture.h"

namespace kwal {
namespace {

// A list index with no meaning of its own to selection (general_100).
constexpr int kPlainListIndex = 10;
// Pair picking hangs on the index a list is loaded under, not on its words, so UseList has to pass
// this one; the index after it is special too.
constexpr int kSpecialListIndex = 71;       // brain_04_01
constexpr int kFirstKeyQuizListIndex = 63;  // brain_03_01

class FakeBoxModeHooks : public WordBoxModeHooks {
 public:
  void ResetWordBoxKinds() override { calls.push_back("reset kinds"); }
  void ClearWordEntryLists() override { calls.push_back("clear entries"); }
  void SetZoomBoxKind() override { calls.push_back("zoom"); }
  void SetStaffRollBoxKind() override { calls.push_back("staff roll"); }
  void SetManagerWordEntries(std::span<const WordEntry> words, int count, int time_limit) override {
    entries.assign(words.begin(), words.end());
    entry_count = count;
    entry_time_limit = time_limit;
  }

  std::vector<std::string> calls;
  std::vector<WordEntry> entries;
  int entry_count = -1;
  int entry_time_limit = -1;
};

class WordSelectionTest : public testing::Test {
 protected:
  WordSelectionTest() { selection_.SetBoxModeHooks(&hooks_); }
  // The typing test settings are shared by the whole process, so they go back to their defaults
  // before the next test.
  ~WordSelectionTest() override { GetTypingTestSettings() = TypingTestSettings{}; }

  void UseList(int slot, const std::vector<TestWord>& words, int name_index = kPlainListIndex) {
    // The words have to be registered under the list's path before the load, which reads them from
    // there. Calling UseList again with the same index replaces the slot's words.
    source_.lists[WordListPath(WordListName(name_index))] = words;
    slots_.LoadWordListFile(slot, name_index);
  }

  // The record index a fresh target gets, its word given back at once.
  int PickOnce(int slot = kGeneralWordSlot) {
    WordJudges judges;
    selection_.PickWord(judges, slot);
    // -2 means that no judge was made at all, while -1 is the index of a judge whose pick found no
    // acceptable record.
    const int index = judges.player[0] != nullptr ? judges.player[0]->record_index : -2;
    selection_.FreeWordJudges(judges);
    return index;
  }

  // The records picks can reach: one pick per draw 0, 1, 2, ... so that every
  // position of the list in use is taken once.
  std::set<int> Reachable(int picks) {
    // `picks` has to be at least the record count for each position to be tried. A failed pick
    // adds -1 to the set, so an expected set without -1 also shows that every pick succeeded.
    std::set<int> indexes;
    for (int draw = 0; draw < picks; ++draw) {
      services_.std_draws = {draw};
      indexes.insert(PickOnce());
    }
    return indexes;
  }

  static std::string Reading(const WordJudges& judges) {
    return platform::Cp932ToUtf8(judges.player[0]->reading.data());
  }

  FakeWordFileSource source_;
  FakeWordServices services_;
  FakeBoxModeHooks hooks_;
  WordListSlots slots_{source_, services_};
  WordSelection selection_{slots_, services_};
};

TEST_F(WordSelectionTest, PickSetsBothJudgesToTheRecord) {
  UseList(kGeneralWordSlot, {{"桜", "さくら", 2, 24, 0x10, 0, 0}});
  WordJudges judges;
  selection_.PickWord(judges, kGeneralWordSlot);
  for (const auto& judge : judges.player) {
    ASSERT_NE(judge, nullptr);
    EXPECT_EQ(platform::Cp932ToUtf8(judge->text.data()), "桜");
    EXPECT_EQ(judge->genre, 2);
    EXPECT_EQ(judge->category, 24);
    EXPECT_EQ(judge->attributes, 0x10);
    EXPECT_EQ(judge->record_index, 0);
  }
  EXPECT_EQ(Reading(judges), "さくら");
}

struct FlagsCase {
  std::uint32_t flags;
  std::set<int> reachable;
};

// A flag has to be present on the record, and 0x101 needs both of its bits, so only record 4 is
// left. Matching is not a plain bit test: 0x001 leaves out record 7, whose 0x2001 has that bit.
// 0x4000 matches no record and then filters nothing.
TEST_F(WordSelectionTest, FlagsFilterMatchesAttributesByGroup) {
  const std::vector<std::uint32_t> attributes = {0x000, 0x001,  0x002,  0x100, 0x101,
                                                 0x200, 0x2000, 0x2001, 0x10};
  std::vector<TestWord> words = PlainWords({"あ", "い", "う", "え", "お", "か", "さ", "た", "な"});
  for (std::size_t i = 0; i < words.size(); ++i) words[i].attributes = attributes[i];
  UseList(kGeneralWordSlot, words);
  for (const FlagsCase& c :
       {FlagsCase{0x001, {1, 4}}, FlagsCase{0x100, {3, 4}}, FlagsCase{0x101, {4}}, FlagsCase{0x2000, {6, 7}},
        FlagsCase{0x2001, {7}}, FlagsCase{0x010, {8}}, FlagsCase{0x4000, {0, 1, 2, 3, 4, 5, 6, 7, 8}}}) {
    SCOPED_TRACE(c.flags);
    selection_.SetWordSelectFlags(c.flags);
    EXPECT_EQ(Reachable(9), c.reachable);
  }
}

struct FilterCase {
  const char* name;
  int genre;
  int category;
  std::uint32_t flags;
  std::int32_t low;
  std::int32_t high;
  std::set<int> reachable;
};

// The order is flags, value range, category, genre, and a filter that matches nothing passes the
// choice on. With category 5 and genre 1, category alone decides and reaches records 0 and 2,
// although 2 has genre 2. The range 15 to 35 takes values 20 and 30, so records 1 and 2, and wins
// over that same category.
TEST_F(WordSelectionTest, FirstFilterWithCandidatesDecides) {
  UseList(kGeneralWordSlot, {{"犬", "いぬ", 1, 5, 0, 10},
                             {"猫", "ねこ", 1, 6, 0, 20},
                             {"鳥", "とり", 2, 5, 1, 30},
                             {"牛", "うし", 3, 7, 0, 40}});
  for (const FilterCase& c : {
           FilterCase{"flags before category", 1, 5, 1, -1, -1, {2}},
           FilterCase{"range before category", 1, 5, 0, 15, 35, {1, 2}},
           FilterCase{"category before genre", 1, 5, 0, -1, -1, {0, 2}},
           FilterCase{"genre alone", 1, 61, 0, -1, -1, {0, 1}},
           FilterCase{"genre without words means any", 4, 61, 0, -1, -1, {0, 1, 2, 3}},
           FilterCase{"category without words means any", 7, 30, 0, -1, -1, {0, 1, 2, 3}},
           FilterCase{"range needs both bounds above 0", 7, 61, 0, 0, 35, {0, 1, 2, 3}},
           FilterCase{"empty range falls to the next filter", 3, 61, 0, 50, 60, {3}},
       }) {
    SCOPED_TRACE(c.name);
    // All four filters are set each time, because selection_ keeps them and one left from an
    // earlier case could decide this one.
    selection_.SetWordGenre(c.genre);
    selection_.SetWordCategory(c.category);
    selection_.SetWordSelectFlags(c.flags);
    selection_.SetWordValueRange(c.low, c.high);
    EXPECT_EQ(Reachable(4), c.reachable);
  }
}

TEST_F(WordSelectionTest, NotRandomWordsComeOnlyBySequentialPick) {
  UseList(kGeneralWordSlot, {{"犬", "いぬ", 0, 0, 0, 0, kWordNotRandom}, {"猫", "ねこ"}});
  selection_.SetWordGenre(0);
  EXPECT_EQ(Reachable(4), std::set<int>{1});
  selection_.SetWordPickIndex(0);
  EXPECT_EQ(PickOnce(), 0);
}

TEST_F(WordSelectionTest, WordsOnScreenNeverRepeatUntilTheListIsUsedUp) {
  const std::vector<std::string> readings = {"あめ", "かさ", "すし", "たこ", "なす", "はな", "まめ"};
  UseList(kGeneralWordSlot, PlainWords(readings));
  std::vector<WordJudges> targets(readings.size() + 1);
  std::set<int> picked;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    services_.std_draws = {3, 3, 3, 3, 3, 3, 3};  // keep aiming at words already shown
    selection_.PickWord(targets[i], kGeneralWordSlot);
    picked.insert(targets[i].player[0]->record_index);
  }
  EXPECT_EQ(picked.size(), readings.size());

  WordJudges& extra = targets.back();
  selection_.PickWord(extra, kGeneralWordSlot);
  EXPECT_EQ(extra.player[0]->record_index, -1);
  EXPECT_FALSE(Reading(extra).empty());  // the last candidate stays set

  for (WordJudges& target : targets) {
    // `extra` may carry すし as its last candidate too, so it is left out of the search and freed on
    // its own. After that すし is the single word whose keys are free.
    if (&target != &extra && Reading(target) == "すし") selection_.FreeWordJudges(target);
  }
  selection_.FreeWordJudges(extra);
  WordJudges again;
  selection_.PickWord(again, kGeneralWordSlot);
  EXPECT_EQ(Reading(again), "すし");
}

TEST_F(WordSelectionTest, FirstKeysOfTheRecordsLayoutKeepWordsApart) {
  UseList(kGeneralWordSlot, PlainWords({"かさ", "くつ", "いぬ"}));
  WordJudges first, second;
  selection_.PickWord(first, kGeneralWordSlot);
  selection_.PickWord(second, kGeneralWordSlot);  // かさ and くつ both start with K
  EXPECT_EQ(Reading(first), "かさ");
  EXPECT_EQ(Reading(second), "いぬ");
  EXPECT_TRUE(selection_.UsedKeys().Contains('K'));
  EXPECT_FALSE(selection_.UsedKeys().Contains('t'));  // か's kana key was never held

  selection_.RepickWord(first, kGeneralWordSlot);
  EXPECT_EQ(Reading(first), "かさ");  // its own keys were given back first

  services_.layout = InputLayout::kKanaKeys;  // か is t, く is h: no clash
  WordJudges kana_first, kana_second;
  selection_.FreeWordJudges(first);
  selection_.FreeWordJudges(second);
  selection_.PickWord(kana_first, kGeneralWordSlot);
  selection_.PickWord(kana_second, kGeneralWordSlot);
  EXPECT_EQ(Reading(kana_second), "くつ");
}

TEST_F(WordSelectionTest, ReleasingAWordKeepsKeysAnotherWordStillHolds) {
  UseList(kGeneralWordSlot, PlainWords({"かさ", "いぬ"}));
  WordJudges shown;
  selection_.PickWord(shown, kGeneralWordSlot);
  // Staff-roll random picks skip the first-key check but hold their keys.
  selection_.SetStaffRollWordMode();
  // Staff-roll mode sets a sequential walk that begins at record 1, which would give いぬ; -1
  // returns to random picks, so that a second かさ can share K with the first.
  selection_.SetWordPickIndex(-1);
  WordJudges rolled;
  selection_.PickWord(rolled, kGeneralWordSlot);
  ASSERT_EQ(Reading(rolled), "かさ");

  selection_.FreeWordJudges(rolled);
  EXPECT_TRUE(selection_.UsedKeys().Contains('K'));
  selection_.FreeWordJudges(shown);
  EXPECT_FALSE(selection_.UsedKeys().Contains('K'));
  // か can also be typed as ca, so C is checked along with K.
  EXPECT_FALSE(selection_.UsedKeys().Contains('C'));
}

TEST_F(WordSelectionTest, StaffRollWalksFromRecordOneAndWraps) {
  UseList(kGeneralWordSlot, PlainWords({"おわり", "きかく", "てすと"}));
  selection_.SetStaffRollWordMode();
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"staff roll"});
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) order.push_back(PickOnce());
  // The walk starts at index 1 and counts on modulo the three records: 1, 2, 3 mod 3 = 0, 4 mod 3
  // = 1.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
}

// Records 2n and 2n + 1 form a pair, question first, so five words make two pairs and the last
// word belongs to none. Draw 1 gives the question at 2 and its answer at 3. Without a pick flag
// such a list gives no word.
TEST_F(WordSelectionTest, SpecialListsPickPairs) {
  UseList(kGeneralWordSlot, PlainWords({"うえ", "した", "みぎ", "ひだり", "まえ"}), kSpecialListIndex);
  selection_.SetWordSelectFlags(kPickQuestion);
  services_.game_draws = {1};  // pair 1 of 2
  EXPECT_EQ(PickOnce(), 2);
  selection_.SetWordSelectFlags(kPickCorrect);
  EXPECT_EQ(PickOnce(), 3);
  selection_.SetWordSelectFlags(0);
  EXPECT_EQ(PickOnce(), -1);

  UseList(kGeneralWordSlot, PlainWords({"うえ"}), kSpecialListIndex + 1);
  selection_.SetWordSelectFlags(kPickQuestion);
  EXPECT_EQ(PickOnce(), -1);  // no pair to draw from
}

TEST_F(WordSelectionTest, TypingTestStageTakesEveryRecordThroughItsOwnFilter) {
  UseList(kGeneralWordSlot, {{"犬", "いぬ", 0, 0, 0, 0, kWordNotRandom},
                             {"猫", "ねこ", 2, 0, 0, 0, 0},
                             {"一番", "１ばん", 4, 0, 0, 0, 0}});
  services_.stage = kTypingTestStage;
  selection_.SetWordGenre(2);  // ignored on this stage
  // The stage's own filter replaces the usual ones: record 0 comes up despite kWordNotRandom, and
  // the genre set above has no effect.
  EXPECT_EQ(Reachable(3), (std::set<int>{0, 1, 2}));

  GetTypingTestSettings().genre_choice = 2;  // genre 2
  EXPECT_EQ(Reachable(3), std::set<int>{1});
  GetTypingTestSettings() = TypingTestSettings{0, 1, 0};  // no digits
  EXPECT_EQ(Reachable(3), (std::set<int>{0, 1}));

  // An installed source is what the filter reads, not the record.
  SetTypingTestSettingsSource([] { return TypingTestSettings{2, 0, 0}; });
  EXPECT_EQ(Reachable(3), std::set<int>{1});
  SetTypingTestSettingsSource(nullptr);
  EXPECT_EQ(Reachable(3), (std::set<int>{0, 1}));
}

TEST_F(WordSelectionTest, GenreRunTakesTheDaysRunWordsAndEnds) {
  UseList(kGeneralWordSlot,
          {{"烏", "からす", 3, 0, 0, 0, kWordNotRandom}, {"犬", "いぬ", 3}, {"桃", "もも", 1}});
  services_.today_genre = 3;
  services_.genre_run = 2;
  // Record 0 is marked kWordNotRandom and would be passed over by an ordinary random pick, but the
  // run gives it. Each pick lowers genre_run, 2 to 1 to 0, and the end is reported at the pick
  // that reaches 0.
  EXPECT_EQ(PickOnce(), 0);
  EXPECT_EQ(services_.genre_run, 1);
  EXPECT_EQ(services_.genre_runs_ended, 0);
  EXPECT_EQ(PickOnce(), 0);
  EXPECT_EQ(services_.genre_run, 0);
  EXPECT_EQ(services_.genre_runs_ended, 1);
}

// A sequential walk longer than its list starts the list over, so a target
// is never left without a word.
TEST_F(WordSelectionTest, SequentialPickPastTheListsEndStartsItOver) {
  UseList(kGeneralWordSlot, PlainWords({"いぬ", "ねこ", "とり"}));
  // The index is taken modulo the list length: 3 mod 3 = 0 and 7 mod 3 = 1.
  for (const auto& [pick_index, expected] : {std::pair{2, 2}, {3, 0}, {7, 1}}) {
    selection_.SetWordPickIndex(pick_index);
    EXPECT_EQ(PickOnce(), expected) << pick_index;
  }
}

TEST_F(WordSelectionTest, UntypeableWordIsARejectedCandidate) {
  UseList(kGeneralWordSlot, {{"カタカナ", "カタカナ"}, {"ひらがな", "ひらがな"}});
  EXPECT_EQ(Reachable(2), std::set<int>{1});
  selection_.SetWordPickIndex(0);
  // A random pick goes on to another candidate, as above, but a sequential pick names one record
  // and ends with -1 when it cannot be typed.
  EXPECT_EQ(PickOnce(), -1);
}

// ヵ and ヶ have no kana keys, but the romaji layout types them: such a word
// is picked, at random or in sequence, and both judges can type it.
TEST_F(WordSelectionTest, AWordWithSmallKaIsPickedAndTypedInRomaji) {
  UseList(kGeneralWordSlot, {{"ヵ月", "ヵげつ"}});
  EXPECT_EQ(Reachable(1), std::set<int>{0});
  selection_.SetWordPickIndex(0);
  WordJudges judges;
  selection_.PickWord(judges, kGeneralWordSlot);
  ASSERT_TRUE(judges.BothExist());
  EXPECT_EQ(judges.player[0]->record_index, 0);
  EXPECT_TRUE(IsJudgeTypable(*judges.player[0]));
  EXPECT_TRUE(IsJudgeTypable(*judges.player[1]));
  selection_.FreeWordJudges(judges);
}

// Random, sequential and staff-roll picks each have to cope with a length of 0, where a modulo
// would divide by zero. The result is -1, not -2: the judges exist but hold no record.
TEST_F(WordSelectionTest, EmptyListsPickNothing) {
  UseList(kGeneralWordSlot, {});
  EXPECT_EQ(PickOnce(), -1);
  selection_.SetWordPickIndex(3);
  EXPECT_EQ(PickOnce(), -1);
  selection_.SetStaffRollWordMode();
  EXPECT_EQ(PickOnce(), -1);
}

TEST_F(WordSelectionTest, EmptySlotTakesAFallbackList) {
  source_.any_list = PlainWords({"いぬ"});
  EXPECT_EQ(PickOnce(kModeWordSlot), 0);
  EXPECT_EQ(source_.opened, std::vector<std::string>{"word/fix_07.bin"});
}

// Three records make a group, so seven words give two groups and draw 1 selects records 3 to 5.
// The value 300 on the group's first record arrives as a time limit of 600.
TEST_F(WordSelectionTest, MultiWordModeHandsGroupsToTheManager) {
  std::vector<TestWord> words = PlainWords({"あさ", "ぱん", "みるく", "うみ", "すな", "なみ", "やま"});
  words[3].value = 300;
  UseList(kGeneralWordSlot, words);
  selection_.SetMultiWordMode(2, 0);
  EXPECT_EQ(hooks_.calls, std::vector<std::string>{"clear entries"});
  services_.game_draws = {1};  // group 1 of 2 (the seventh word makes no group)
  WordJudges judges;
  selection_.PickWord(judges, kGeneralWordSlot);
  ASSERT_EQ(hooks_.entries.size(), 3u);
  EXPECT_EQ(platform::Cp932ToUtf8(hooks_.entries[0].reading), "うみ");
  EXPECT_EQ(platform::Cp932ToUtf8(hooks_.entries[2].reading), "なみ");
  EXPECT_EQ(hooks_.entry_count, 2);
  EXPECT_EQ(hooks_.entry_time_limit, 600);
  // group_base counts the targets served from the group. With two targets it goes 0, 1, 0, and the
  // entries are handed over only when it starts from 0.
  EXPECT_EQ(selection_.State().group_base, 1);

  hooks_.entries.clear();
  selection_.PickWord(judges, kGeneralWordSlot);  // the group's second target
  EXPECT_TRUE(hooks_.entries.empty());
  EXPECT_EQ(selection_.State().group_base, 0);

  UseList(kGeneralWordSlot, PlainWords({"あさ", "ぱん"}));
  selection_.PickWord(judges, kGeneralWordSlot);  // no whole group in the list
  EXPECT_TRUE(hooks_.entries.empty());
}

// Four records form a question: the question itself (0x1000), the correct answer (0x2000) and two
// wrong ones (0x4000). Draw 1 selects records 4 to 7, and the answer position 2, counted from 0,
// puts 0x2000 into targets[3].
TEST_F(WordSelectionTest, QuizAnswerPositionChoosesWhichTargetGetsTheCorrectAnswer) {
  UseList(kModeWordSlot,
          {{"りんごのいろは", "", 1, 0, 0x1000},
           {"あか", "", 1, 0, 0x2000},
           {"あお", "", 1, 0, 0x4000},
           {"くろ", "", 1, 0, 0x4000},
           {"そらのいろは", "", 2, 0, 0x1000},
           {"みずいろ", "", 2, 0, 0x2000},
           {"きいろ", "", 2, 0, 0x4000},
           {"しろ", "", 2, 0, 0x4000}},
          kFirstKeyQuizListIndex);
  selection_.SetBrainWordMode(1, 1, 0, 2);
  services_.game_draws = {1};  // the second question
  services_.std_draws = {2};   // the correct answer goes to the third answer target

  std::vector<WordJudges> targets(4);
  selection_.PrepareQuizPick(22);
  selection_.PickWord(targets[0], kModeWordSlot);
  std::vector<std::int32_t> attributes;
  for (int i = 1; i < 4; ++i) {
    selection_.PrepareQuizPick(7);
    selection_.PickWord(targets[static_cast<std::size_t>(i)], kModeWordSlot);
  }
  for (const WordJudges& target : targets) attributes.push_back(target.player[0]->attributes);
  EXPECT_EQ(Reading(targets[0]), "そらのいろは");
  EXPECT_EQ(attributes, (std::vector<std::int32_t>{0x1000, 0x4000, 0x4000, 0x2000}));
  std::set<std::string> answers;
  for (int i = 1; i < 4; ++i) answers.insert(Reading(targets[static_cast<std::size_t>(i)]));
  EXPECT_EQ(answers, (std::set<std::string>{"みずいろ", "きいろ", "しろ"}));
}

TEST_F(WordSelectionTest, QuizWithoutAWholeQuestionPicksNothing) {
  UseList(kModeWordSlot, PlainWords({"あか", "あお"}), kFirstKeyQuizListIndex);
  selection_.SetBrainWordMode(1, 1, 0, 2);
  EXPECT_EQ(PickOnce(kModeWordSlot), -1);
}

// The argument matters in normal mode, where 0 gives three targets and 2 gives four. Multi-word
// mode returns the count it was set up with, and quiz mode returns four, room for a question and
// its three answers.
TEST_F(WordSelectionTest, MaxWordTargetsByModeAndPlayStyle) {
  EXPECT_EQ(selection_.GetMaxWordTargets(0), 3);
  EXPECT_EQ(selection_.GetMaxWordTargets(2), 4);
  selection_.SetMultiWordMode(5, 0);
  EXPECT_EQ(selection_.GetMaxWordTargets(2), 5);
  selection_.SetBrainWordMode(1, 1, 0, 2);
  EXPECT_EQ(selection_.GetMaxWordTargets(0), 4);
}

TEST_F(WordSelectionTest, ModeSettersReachTheManagerAndTheModeList) {
  selection_.SetZoomWordMode();
  EXPECT_EQ(selection_.Mode(), kWordModeZoom);
  selection_.SetNormalWordMode();
  EXPECT_EQ(selection_.Mode(), kWordModeNormal);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"zoom", "reset kinds"}));
  EXPECT_EQ(source_.opened, std::vector<std::string>{"word/general_100.bin"});
}

TEST_F(WordSelectionTest, TargetWordFromNoListHoldsNoFirstKeys) {
  WordJudges judges;
  selection_.SetTargetWord(judges, platform::Utf8ToCp932("猫"), platform::Utf8ToCp932("ねこ"), 2, 20, 0, 0);
  EXPECT_EQ(Reading(judges), "ねこ");
  EXPECT_EQ(judges.player[1]->category, 20);
  // ねこ would start with N, but a word set directly reserves nothing and so does not block picks
  // from a list.
  EXPECT_FALSE(selection_.UsedKeys().Contains('N'));
}

}  // namespace
}  // namespace kwal
