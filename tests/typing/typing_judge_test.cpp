/*
 * Tests the judge that follows a player through a kana word key by key. Setting a word cuts its
 * reading into units of the layout's table; each key fed then narrows the spellings still possible
 * for the current unit and is answered as ignored, missed, correct or completing the word. The
 * display, the preferred spellings, the first keys, the costs and the key log are all read from
 * that same judge. A judge is reset before it gets its word, and each test works on judges of its
 * own. Times are plain millisecond values handed in by the tests, so no result depends on a real
 * clock.
 */
#include "typing/typing_judge.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"
#include "typing/romaji_table.h"

namespace kwal {
namespace {

using platform::Utf8ToCp932;

constexpr InputLayout kRomaji = InputLayout::kRomaji;
constexpr InputLayout kKana = InputLayout::kKanaKeys;
constexpr InputLayout kKeypad = InputLayout::kKeypad;

using Preferences = std::array<std::uint8_t, kPreferredSpellingCount>;

char ResultLetter(JudgeResult result) {
  switch (result) {
    case JudgeResult::kIgnored:
      return 'i';
    case JudgeResult::kMiss:
      return 'm';
    case JudgeResult::kCorrect:
      return 'c';
    case JudgeResult::kComplete:
      return 'C';
  }
  return '?';
}

// Feeds every key of `keys`, 10 ms apart; one letter per key: i ignored,
// m miss, c correct, C word complete.
std::string FeedKeys(TypingJudge& judge, std::string_view keys, std::int32_t& now) {
  std::string results;
  for (char c : keys) {
    // The judge takes the key by reference and may write back the key it resolved to, so it gets a
    // local copy.
    std::uint8_t key = static_cast<std::uint8_t>(c);
    // The clock moves before the key is fed: with `now` at 1000 the first key arrives at 1010. The
    // caller's variable keeps the last time, so a later call can carry on from it.
    now += 10;
    results += ResultLetter(FeedJudgeKey(judge, key, now));
  }
  return results;
}

std::string FeedKeys(TypingJudge& judge, std::string_view keys) {
  // Each call starts at 1000 again, so tests that check times over several calls pass their own
  // clock to the other overload.
  std::int32_t now = 1000;
  return FeedKeys(judge, keys, now);
}

// A heap judge, as the game keeps them, set to a word given in UTF-8.
std::unique_ptr<TypingJudge> JudgeFor(const char* reading, InputLayout layout,
                                      std::span<std::uint8_t> preferred = {}) {
  auto judge = std::make_unique<TypingJudge>();
  ResetTypingJudge(*judge);
  const std::string kana = Utf8ToCp932(reading);
  // The kana serve as both the shown text and the reading. The judge keeps a view of `preferred`
  // and writes to it while keys are typed, so the caller's table must outlive the judge.
  EXPECT_TRUE(SetJudgeWord(*judge, kana, kana, 0, 0, 0, 0, layout, preferred)) << reading;
  return judge;
}

int RomajiIndex(const char* utf8) {
  const std::string kana = Utf8ToCp932(utf8);
  const KanaUnitTable units = RomajiUnits();
  // Unit 0 carries the reserved marker and no real kana, so the search starts behind it. The index
  // found also addresses the player's preference table.
  for (std::size_t i = 1; i < units.size(); ++i) {
    if (kana == units[i].kana) return static_cast<int>(i);
  }
  return -1;
}

std::string Repeat(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

std::string DisplayKeys(const TypingJudge& judge) { return GetJudgeDisplay(judge).keys.data(); }

// `results` holds one letter per key in `keys`. `name` becomes part of the test's name, so it must
// be unique within its suite and made of letters, digits or underscores only.
struct SequenceCase {
  const char* name;
  const char* reading;
  InputLayout layout;
  const char* keys;
  const char* results;
};

// GoogleTest finds this by argument lookup and prints the name of a failing case; without it the
// struct would appear as raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class JudgeSequence : public testing::TestWithParam<SequenceCase> {};

TEST_P(JudgeSequence, AnswersEveryKey) {
  const SequenceCase& c = GetParam();
  auto judge = JudgeFor(c.reading, c.layout);
  EXPECT_EQ(FeedKeys(*judge, c.keys), c.results);
}

INSTANTIATE_TEST_SUITE_P(
    Romaji, JudgeSequence,
    testing::Values(SequenceCase{"ShiBySi", "し", kRomaji, "si", "cC"},
                    SequenceCase{"ShiByShi", "し", kRomaji, "shi", "ccC"},
                    SequenceCase{"ShiByCi", "し", kRomaji, "ci", "cC"},
                    SequenceCase{"ChaByCha", "ちゃ", kRomaji, "cha", "ccC"},
                    SequenceCase{"ChaByCya", "ちゃ", kRomaji, "cya", "ccC"},
                    SequenceCase{"ChaByTya", "ちゃ", kRomaji, "tya", "ccC"},
                    SequenceCase{"ChaByItsTwoKana", "ちゃ", kRomaji, "chixya", "cccccC"},
                    SequenceCase{"UpperCaseKeys", "ちゃ", kRomaji, "CHA", "ccC"},
                    SequenceCase{"MissLeavesTheJudgeWhereItWas", "ちゃ", kRomaji, "ctha", "cmcC"},
                    SequenceCase{"StrayFirstKeyIgnored", "か", kRomaji, "xka", "icC"},
                    SequenceCase{"NBeforeConsonant", "かんじ", kRomaji, "kanji", "ccccC"},
                    SequenceCase{"NnBeforeConsonant", "かんじ", kRomaji, "kannji", "cccccC"},
                    SequenceCase{"NBeforeVowelNeedsNn", "かんい", kRomaji, "kani", "cccm"},
                    SequenceCase{"NnBeforeVowel", "かんい", kRomaji, "kanni", "ccccC"},
                    SequenceCase{"NBeforeNaRowNeedsNn", "かんな", kRomaji, "kanna", "ccccm"},
                    SequenceCase{"NnBeforeNaRow", "かんな", kRomaji, "kannna", "cccccC"},
                    SequenceCase{"NBeforeYaRow", "こんや", kRomaji, "konya", "ccccC"},
                    SequenceCase{"NEndsTheWord", "ほん", kRomaji, "hon", "ccC"},
                    SequenceCase{"KeysAfterCompleteIgnored", "ほん", kRomaji, "honnx", "ccCii"},
                    SequenceCase{"SmallTsuDoubles", "かった", kRomaji, "katta", "ccccC"},
                    SequenceCase{"SmallTsuByLtu", "かった", kRomaji, "kaltuta", "ccccccC"},
                    SequenceCase{"SmallTsuByXtu", "かった", kRomaji, "kaxtuta", "ccccccC"},
                    SequenceCase{"SmallTsuBeforeVowel", "っあ", kRomaji, "aaltua", "iicccC"},
                    SequenceCase{"LongSpellingPastADeadShortOne", "っん", kRomaji, "xtuxn", "ccccC"},
                    SequenceCase{"AsciiTilde", "~", kRomaji, "~", "C"},
                    SequenceCase{"FullWidthTilde", "～", kRomaji, "~", "C"},
                    SequenceCase{"CertainMissBeforeStart", "ちゃ", kRomaji, "\xFE", "i"},
                    SequenceCase{"CertainMissAfterStart", "ちゃ", kRomaji, "c\xFE", "cm"},
                    SequenceCase{"AnyKey", "ちゃ", kRomaji, "\xFF\xFF\xFF", "ccC"}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// Case matters here, unlike in romaji: い wants e and ignores E, which belongs to ぃ. か takes both t
// and T only because its unit lists both. が needs the key of か and then the mark, so a second t
// misses. きゃ has no unit of its own and is typed as き and then ゃ.
INSTANTIATE_TEST_SUITE_P(KanaKeys, JudgeSequence,
                         testing::Values(SequenceCase{"Ka", "か", kKana, "t", "C"},
                                         SequenceCase{"KaShifted", "か", kKana, "T", "C"},
                                         SequenceCase{"GaByDakuten", "が", kKana, "t@", "cC"},
                                         SequenceCase{"GaByShiftedDakuten", "が", kKana, "T`", "cC"},
                                         SequenceCase{"GaMissesWithoutDakuten", "が", kKana, "tt", "cm"},
                                         SequenceCase{"PaByHandakuten", "ぱ", kKana, "f[", "cC"},
                                         SequenceCase{"PaByShiftedHandakuten", "ぱ", kKana, "F{", "cC"},
                                         SequenceCase{"WoByShiftZero", "を", kKana, "\xA6", "C"},
                                         SequenceCase{"RoByItsOwnKey", "ろ", kKana, "\xDB", "C"},
                                         SequenceCase{"LongVowelByYen", "ー", kKana, "\\", "C"},
                                         SequenceCase{"LettersAreNotFolded", "い", kKana, "Ee", "iC"},
                                         SequenceCase{"SmallIByShiftedE", "ぃ", kKana, "E", "C"},
                                         SequenceCase{"CompoundTypedKanaByKana", "きゃ", kKana, "g'", "cC"},
                                         SequenceCase{"RomajiKeysMiss", "かき", kKana, "tka", "cmm"}),
                         [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

// A unit is done as soon as one of its spellings is complete, so the first 7 of "777" finishes あ
// and the other two make い.
INSTANTIATE_TEST_SUITE_P(Keypad, JudgeSequence,
                         testing::Values(SequenceCase{"Ka", "か", kKeypad, "8", "C"},
                                         SequenceCase{"KiByTwoPresses", "き", kKeypad, "88", "cC"},
                                         SequenceCase{"VoicedSharesItsBase", "が", kKeypad, "8", "C"},
                                         SequenceCase{"ShortestSpellingFinishesFirst", "あい", kKeypad, "777",
                                                      "ccC"},
                                         SequenceCase{"N", "ん", kKeypad, "000", "ccC"},
                                         SequenceCase{"WrongKeyAfterStart", "き", kKeypad, "87", "cm"}),
                         [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });

TEST(TypingJudge, ResolvesTheKeyThatMatched) {
  auto judge = JudgeFor("ちゃ", kRomaji);
  std::string typed;
  // 255 stands for any key and is written back as the key it was taken for. CHA is the first
  // spelling, so the first code becomes C; y then rules out CHA, and the last code becomes the A
  // of CYA.
  for (std::uint8_t key : {std::uint8_t{255}, std::uint8_t{'y'}, std::uint8_t{255}}) {
    FeedJudgeKey(*judge, key, 100);
    typed += static_cast<char>(key);
  }
  // The any-key code follows the first spelling still alive (CHA, then CYA).
  EXPECT_EQ(typed, "CYA");

  auto kana = JudgeFor("か", kKana);
  std::uint8_t key = 't';
  EXPECT_EQ(FeedJudgeKey(*kana, key, 100), JudgeResult::kComplete);
  // Kana keys come back as they were typed, while romaji letters come back in upper case, as CYA
  // shows above.
  EXPECT_EQ(key, 't');
}

TEST(TypingJudge, IgnoresKeyZeroAndKeysWithoutAWord) {
  auto judge = JudgeFor("か", kRomaji);
  std::uint8_t key = 0;
  EXPECT_EQ(FeedJudgeKey(*judge, key, 100), JudgeResult::kIgnored);
  EXPECT_EQ(FeedKeys(*judge, "k"), "c");
  // The word has started by now, so any other wrong key would be a miss; zero is ignored all the
  // same.
  key = 0;
  EXPECT_EQ(FeedJudgeKey(*judge, key, 200), JudgeResult::kIgnored);

  // A judge that was only reset holds no word, so even the any-key code has nothing to match.
  TypingJudge empty;
  ResetTypingJudge(empty);
  EXPECT_EQ(FeedKeys(empty, "k \xFF"), "iii");
}

TEST(TypingJudge, AKeyAfterCompletionChangesNothing) {
  auto judge = JudgeFor("ほん", kRomaji);
  std::int32_t now = 1000;
  ASSERT_EQ(FeedKeys(*judge, "hon", now), "ccC");
  const JudgeUnits before = GetJudgeUnits(*judge);
  const std::uint8_t count = judge->log_count;
  // In an unfinished word FE would miss and FF would match, so these keys show that completion is
  // tested before any matching.
  EXPECT_EQ(FeedKeys(*judge, "n \xFF\xFE", now), "iiii");
  EXPECT_EQ(GetJudgeUnits(*judge).unit, before.unit);
  EXPECT_EQ(judge->log_count, count);
  EXPECT_EQ(judge->last_key, 'N');
  // HON took three keys at 1010, 1020 and 1030; the four later keys must not move this time.
  EXPECT_EQ(judge->key_log.complete_time, 1030);
}

TEST(TypingJudge, PreferredSpellingFollowsWhatThePlayerTypes) {
  Preferences preferences{};
  const int shi = RomajiIndex("し");
  auto first = JudgeFor("し", kRomaji, preferences);
  // A table of zeros selects slot 0 of each unit, the standard spelling.
  EXPECT_EQ(DisplayKeys(*first), "SI");
  ASSERT_EQ(FeedKeys(*first, "shi"), "ccC");
  // SHI is the second spelling of し, so finishing the unit with it stores index 1.
  EXPECT_EQ(preferences[shi], 1);

  // The table already prefers SHI when this word is set, so both units show it from the start.
  auto second = JudgeFor("しし", kRomaji, preferences);
  EXPECT_EQ(DisplayKeys(*second), "SHISHI");
  // This finishes the first し but not the word, and the preference is stored as soon as the unit
  // is done.
  ASSERT_EQ(FeedKeys(*second, "si"), "cc");
  // Typing SI again switches every し of the display back.
  EXPECT_EQ(preferences[shi], 0);
  const JudgeDisplay display = GetJudgeDisplay(*second);
  EXPECT_STREQ(display.keys.data(), "SISI");
  EXPECT_EQ(display.typed_length, 2);
  EXPECT_EQ(display.total_length, 4);
}

TEST(TypingJudge, DisplayChangesWithinAUnit) {
  Preferences preferences{};
  auto judge = JudgeFor("ちゃ", kRomaji, preferences);
  ASSERT_EQ(FeedKeys(*judge, "c"), "c");
  // C fits several spellings, and the display shows the first one still possible.
  EXPECT_EQ(DisplayKeys(*judge), "CHA");
  EXPECT_EQ(GetJudgeDisplay(*judge).typed_length, 1);
  ASSERT_EQ(FeedKeys(*judge, "y"), "c");
  // Y leaves CYA, so the display changes in the middle of the unit, before the spelling is
  // finished.
  EXPECT_EQ(DisplayKeys(*judge), "CYA");
  EXPECT_EQ(GetJudgeDisplay(*judge).typed_length, 2);
}

TEST(TypingJudge, PreferredIndexBeyondTheSpellingsCountsAsStandard) {
  Preferences preferences{};
  const int shi = RomajiIndex("し");
  // し has far fewer than 200 spellings, so the stored value cannot be used as an index and slot 0
  // is shown. Typing the word then replaces it with a valid one.
  preferences[shi] = 200;
  auto judge = JudgeFor("し", kRomaji, preferences);
  EXPECT_EQ(DisplayKeys(*judge), "SI");
  ASSERT_EQ(FeedKeys(*judge, "shi"), "ccC");
  EXPECT_EQ(preferences[shi], 1);

  // Without a preference table the standard spellings show and nothing is kept.
  auto plain = JudgeFor("し", kRomaji);
  ASSERT_EQ(FeedKeys(*plain, "shi"), "ccC");
  EXPECT_EQ(DisplayKeys(*plain), "SI");
}

TEST(TypingJudge, PreferencesAreRomajiOnly) {
  Preferences preferences{};
  auto judge = JudgeFor("か", kKana, preferences);
  // T is the second spelling of か in this layout, so a preference kept for it would turn one entry
  // of the table into 1.
  ASSERT_EQ(FeedKeys(*judge, "T"), "C");
  EXPECT_EQ(preferences, Preferences{});
}

TEST(TypingJudge, DisplaysEachLayoutWithItsTypedPart) {
  // Lengths are bytes of the shown string. The kana layout shows the kana themselves at two bytes
  // each, so after か and ん the typed part is 4, and half of a two-key が still counts as 0. The
  // other layouts show keys: かき on the keypad is 8 and then 88, and two presses mark two of the
  // three.
  const struct {
    const char* reading;
    InputLayout layout;
    const char* keys;
    const char* shown_utf8;
    int typed_length;
  } kCases[] = {
      {"かんじ", kRomaji, "", "KANJI", 0},  {"かんじ", kRomaji, "kan", "KANJI", 3},
      {"ちゃ", kRomaji, "chixy", "CHA", 3},  // no preferences: the mark stops at the end
      {"かんじ", kKana, "", "かんじ", 0},   {"かんじ", kKana, "ty", "かんじ", 4},
      {"が", kKana, "t", "が", 0},  // whole kana only
      {"かき", kKeypad, "8", "888", 1},     {"かき", kKeypad, "88", "888", 2},
  };
  for (const auto& c : kCases) {
    auto judge = JudgeFor(c.reading, c.layout);
    FeedKeys(*judge, c.keys);
    const JudgeDisplay display = GetJudgeDisplay(*judge);
    const std::string shown = Utf8ToCp932(c.shown_utf8);
    EXPECT_EQ(std::string(display.keys.data()), shown) << c.reading << " " << c.keys;
    EXPECT_EQ(display.total_length, static_cast<int>(shown.size())) << c.reading;
    EXPECT_EQ(display.typed_length, c.typed_length) << c.reading << " " << c.keys;
    EXPECT_EQ(display.reading, Utf8ToCp932(c.reading));
  }
}

TEST(TypingJudge, CostsTheWordInRomajiAndKanaKeys) {
  // The overall cost is the mean of the romaji and kana-key costs, cut down to a whole number: (10
  // + 15) / 2 = 12 for ぬ and (30 + 35) / 2 = 32 for かんじ.
  const struct {
    const char* reading;
    std::int32_t romaji;
    std::int32_t kana;
    std::uint32_t cost;
  } kCases[] = {
      {"か", 10, 10, 10},   {"ぬ", 10, 15, 12}, {"ー", 18, 18, 18}, {"を", 10, 10, 10},
      {"きゃ", 20, 28, 24}, {"ab", 10, 10, 10}, {"1", 10, 10, 10},  {"かんじ", 30, 35, 32},
  };
  for (const auto& c : kCases) {
    // The costs must not depend on the layout in play, so each word is measured in all three.
    for (InputLayout layout : {kRomaji, kKana, kKeypad}) {
      auto judge = JudgeFor(c.reading, layout);
      EXPECT_EQ(judge->romaji_cost, c.romaji) << c.reading;
      EXPECT_EQ(judge->kana_cost, c.kana) << c.reading;
      EXPECT_EQ(judge->cost, c.cost) << c.reading;
    }
  }
}

TEST(TypingJudge, CollectsTheFirstKeysOfTheFirstUnit) {
  // There is one key per spelling, in table order and with repeats kept: the eight spellings of しゃ
  // begin with S six times and with C twice. Each table makes its own split, so the romaji part
  // for っか comes from the whole compound, and the kana part from っ alone.
  const struct {
    const char* reading;
    const char* romaji;
    const char* kana;
  } kCases[] = {
      {"か", "KC", "tT"},  {"っか", "KLXCLX", "Z"}, {"しゃ", "SSSSSSCC", "dD"},
      {"ん", "NNX", "yY"}, {"a", "Aa", "Aa"},
  };
  for (const auto& c : kCases) {
    // The keypad is used on purpose: the romaji and kana first keys must be there even when
    // neither layout is being played.
    auto judge = JudgeFor(c.reading, kKeypad);
    EXPECT_EQ(GetJudgeRomajiFirstKeys(*judge), c.romaji) << c.reading;
    EXPECT_EQ(GetJudgeKanaFirstKeys(*judge), c.kana) << c.reading;
    EXPECT_EQ(GetJudgeFirstKeys(*judge), std::string(c.romaji) + c.kana) << c.reading;
  }
}

TEST(TypingJudge, RefusesWordsItCannotHold) {
  const std::string valid = Utf8ToCp932("かんじ");
  // The last two readings are short enough in bytes, 254 and 200, and fail on the keys they would
  // need. For し repeated 100 times the standard SI takes 200 keys, but a player who prefers SHI
  // would need 300, more than the limit of 255, so the word is refused in advance.
  const struct {
    const char* name;
    std::string text;
    std::string reading;
    InputLayout layout;
  } kCases[] = {
      {"kanji in the reading", valid, Utf8ToCp932("漢字"), kRomaji},
      {"kana no kana key types, in kana keys", valid, Utf8ToCp932("ヵ"), kKana},
      {"reserved unit bytes", valid, "\xFC\x40", kKana},
      {"empty reading", valid, "", kRomaji},
      {"reading without units", valid, "\n", kRomaji},
      {"reading of 256 bytes", valid, std::string(256, 'a'), kRomaji},
      {"text of 256 bytes", std::string(256, 'a'), valid, kRomaji},
      {"standard keys over 255", valid, Utf8ToCp932(Repeat("ゎ", 127)), kKana},
      {"preferred keys could pass 255", valid, Utf8ToCp932(Repeat("し", 100)), kRomaji},
  };
  for (const auto& c : kCases) {
    TypingJudge judge;
    ResetTypingJudge(judge);
    EXPECT_FALSE(SetJudgeWord(judge, c.text, c.reading, 0, 0, 0, 0, c.layout, {})) << c.name;
    // A refused word leaves nothing to type, show or grade.
    EXPECT_EQ(FeedKeys(judge, "ka\xFF"), "iii") << c.name;
    EXPECT_EQ(GetJudgeDisplay(judge).total_length, 0) << c.name;
    JudgeKeyLog log;
    EXPECT_FALSE(CopyKeyLogIfComplete(judge, log)) << c.name;
    EXPECT_EQ(GetJudgeFirstKeys(judge), "") << c.name;
  }
}

// ヵ and ヶ have no kana keys, so the kana-key table cannot split such a word.
// In the romaji layout the judge keeps it and types it as XKA or LKE, and its
// answer says so; in the kana-key layout it holds nothing, and says that.
TEST(TypingJudge, AWordWithoutKanaKeysIsKeptAndTypedInRomajiOnly) {
  // The any-key code in the refused cases would match if any unit were held, so "ii" shows that
  // the judge is empty.
  const struct {
    const char* reading;
    InputLayout layout;
    bool kept;
    const char* keys;
    const char* results;
  } kCases[] = {
      {"ヵ", kRomaji, true, "XKA", "ccC"},
      {"ヶげつ", kRomaji, true, "lkegetu", "ccccccC"},
      {"いっヵしょ", kRomaji, true, "ixtuxkasho", "cccccccccC"},
      {"ヵ", kKana, false, "t\xFF", "ii"},
      {"ヶげつ", kKana, false, "t\xFF", "ii"},
  };
  for (const auto& c : kCases) {
    TypingJudge judge;
    ResetTypingJudge(judge);
    const std::string kana = Utf8ToCp932(c.reading);
    EXPECT_EQ(SetJudgeWord(judge, kana, kana, 0, 0, 0, 0, c.layout, {}), c.kept) << c.reading;
    // This must agree with the answer of SetJudgeWord, so a caller may ask either one.
    EXPECT_EQ(IsJudgeTypable(judge), c.kept) << c.reading;
    EXPECT_EQ(FeedKeys(judge, c.keys), c.results) << c.reading;
  }
}

TEST(TypingJudge, AcceptsWordsThatJustFit) {
  TypingJudge judge;
  ResetTypingJudge(judge);
  // 255 bytes is the longest text and reading accepted; one byte more is refused. Each letter is a
  // unit of its own, so the unit count reaches 255 too.
  const std::string longest(255, 'a');
  ASSERT_TRUE(SetJudgeWord(judge, longest, longest, 0, 0, 0, 0, kRomaji, {}));
  EXPECT_EQ(GetJudgeUnits(judge).unit_count, 255);
  EXPECT_EQ(FeedKeys(judge, std::string(255, 'a')), std::string(254, 'c') + "C");

  // Too long for every spelling the romaji display might show, but fine
  // when only the kana are shown.
  EXPECT_TRUE(SetJudgeWord(judge, "x", Utf8ToCp932(Repeat("し", 100)), 0, 0, 0, 0, kKana, {}));

  // A reading ends at a line feed.
  ASSERT_TRUE(SetJudgeWord(judge, "x", Utf8ToCp932("か\nき"), 0, 0, 0, 0, kRomaji, {}));
  // Only か is left; the き after the line feed is not part of the word.
  EXPECT_EQ(GetJudgeUnits(judge).unit_count, 1);
}

// Records what is reported for each side. `total` grows with hits and misses alike, `correct_keys`
// with hits alone.
struct CountingSides final : SideKeyCounter {
  void CountJudgedKey(int side, bool correct) override {
    ++total[side];
    if (correct) ++correct_keys[side];
  }
  std::array<int, 2> total{};
  std::array<int, 2> correct_keys{};
};

TEST(TypingJudge, LogsCorrectKeysAndTheMissesBeforeThem) {
  auto judge = JudgeFor("かき", kRomaji);
  CountingSides sides;
  const struct {
    char key;
    std::int32_t time;
    JudgeResult result;
  } kKeys[] = {
      {'x', 50, JudgeResult::kIgnored},   {'k', 100, JudgeResult::kCorrect},
      {'x', 150, JudgeResult::kMiss},     {'q', 170, JudgeResult::kMiss},
      {'a', 200, JudgeResult::kCorrect},  {'k', 260, JudgeResult::kCorrect},
      {'i', 300, JudgeResult::kComplete},
  };
  for (const auto& k : kKeys) {
    std::uint8_t key = static_cast<std::uint8_t>(k.key);
    // JudgeKey feeds the judge and also reports the key to the counter under the given side, here
    // side 1.
    EXPECT_EQ(JudgeKey(sides, 1, *judge, key, k.time), k.result) << k.key << " at " << k.time;
  }
  // Seven keys were sent but six are counted: the x at 50 came before the word had started, and
  // ignored keys are not reported.
  EXPECT_EQ(sides.total, (std::array<int, 2>{0, 6}));
  EXPECT_EQ(sides.correct_keys, (std::array<int, 2>{0, 4}));

  JudgeKeyLog log;
  ASSERT_TRUE(CopyKeyLogIfComplete(*judge, log));
  // The log has an entry per correct key only; misses are folded into the entry of the next
  // correct key.
  EXPECT_EQ(log.count, 4);
  EXPECT_EQ(log.entries[0].key, 'K');
  EXPECT_EQ(log.entries[0].time, 100);
  // The ignored x leaves no trace here either.
  EXPECT_EQ(log.entries[0].misses, 0);
  EXPECT_EQ(log.entries[1].key, 'A');
  EXPECT_EQ(log.entries[1].misses, 2);
  // The delay runs from the last correct key to the last miss before this one: 170 - 100 = 70.
  EXPECT_EQ(log.entries[1].miss_delay, 70);
  EXPECT_EQ(log.entries[3].key, 'I');
  EXPECT_EQ(log.complete_time, 300);

  JudgeLastKey last;
  ASSERT_TRUE(GetJudgeLastKey(*judge, last));
  EXPECT_EQ(last.key, 'I');
  // The time since the previous correct key, 300 - 260.
  EXPECT_EQ(last.interval, 40);
}

TEST(TypingJudge, KeepsTheLastMissedKey) {
  auto judge = JudgeFor("かき", kRomaji);
  JudgeLastKey last;
  // There is no last key to report before anything has been typed.
  EXPECT_FALSE(GetJudgeLastKey(*judge, last));
  ASSERT_EQ(FeedKeys(*judge, "kq"), "cm");
  // The missed key is kept in upper case, as matched romaji keys are, and the next correct key
  // clears it to 0.
  EXPECT_EQ(GetJudgeMissKey(*judge), 'Q');
  ASSERT_EQ(FeedKeys(*judge, "a"), "c");
  EXPECT_EQ(GetJudgeMissKey(*judge), 0);
}

TEST(TypingJudge, CopiesTheLogOnlyOnceComplete) {
  auto judge = JudgeFor("か", kRomaji);
  JudgeKeyLog log;
  // An empty log is not copied. One correct key is enough for CopyJudgeKeyLog, while
  // CopyKeyLogIfComplete waits for the end of the word.
  EXPECT_FALSE(CopyJudgeKeyLog(*judge, log));
  ASSERT_EQ(FeedKeys(*judge, "k"), "c");
  EXPECT_FALSE(CopyKeyLogIfComplete(*judge, log));
  EXPECT_TRUE(CopyJudgeKeyLog(*judge, log));
  EXPECT_EQ(log.count, 1);
  ASSERT_EQ(FeedKeys(*judge, "a"), "C");
  EXPECT_TRUE(CopyKeyLogIfComplete(*judge, log));
}

TEST(TypingJudge, TimesShowingLockingAndCompleting) {
  auto judge = JudgeFor("か", kKana);
  StartJudgeTimer(*judge, false, 500);
  // Starting a timer that already runs changes nothing unless the flag is set, so the first
  // showing of the word counts.
  StartJudgeTimer(*judge, false, 600);
  EXPECT_EQ(judge->key_log.shown_time, 500);
  SetJudgeLocked(*judge, true, 700);
  EXPECT_EQ(judge->locked, 1);
  EXPECT_EQ(judge->key_log.lock_time, 700);
  EXPECT_EQ(judge->key_log.layout, 1);
  // With the flag set the timer starts again at the new time and forgets the lock, whose time
  // belonged to the earlier start.
  StartJudgeTimer(*judge, true, 800);
  EXPECT_EQ(judge->key_log.shown_time, 800);
  EXPECT_EQ(judge->key_log.lock_time, 0);
  SetJudgeLocked(*judge, false, 900);
  EXPECT_EQ(judge->locked, 0);
  // Unlocking stores no time of its own: 900 must not appear here.
  EXPECT_EQ(judge->key_log.lock_time, 0);
}

TEST(TypingJudge, RestartsFromTheFirstUnit) {
  auto judge = JudgeFor("かき", kRomaji);
  SetJudgeLocked(*judge, true, 100);
  // The lock and the step into the second unit give the restart something to undo.
  ASSERT_EQ(FeedKeys(*judge, "kak"), "ccc");
  RestartJudgeWord(*judge);
  EXPECT_EQ(judge->locked, 0);
  EXPECT_EQ(judge->log_count, 0);
  // The plain restart leaves the counter alone; only the counted variant below adds to it.
  EXPECT_EQ(judge->key_log.restarts, 0);
  EXPECT_EQ(FeedKeys(*judge, "i"), "i");  // back at か, so nothing typed yet
  RestartJudgeWordCounted(*judge);
  EXPECT_EQ(judge->key_log.restarts, 1);
  EXPECT_EQ(FeedKeys(*judge, "kaki"), "cccC");
}

TEST(TypingJudge, FindsDigitsAndShiftedSymbolsInSpellings) {
  // Digits and shifted symbols are looked for in the spellings of the chosen layout, so き has a
  // digit only because the keypad types it as 88. The last column also counts shifted letters: ぃ
  // is typed with a capital E, which is a shifted key only for someone using kana keys.
  const struct {
    const char* reading;
    InputLayout layout;
    bool digit;
    bool shift_symbol;
    bool shift_symbol_with_kana_keys;
  } kCases[] = {
      {"か", kRomaji, false, false, false}, {"1", kRomaji, true, false, false},
      {"ぬ", kKana, true, true, true},      {"を", kKana, false, true, true},
      {"ぃ", kKana, false, false, true},    {"？", kRomaji, false, true, true},
      {"き", kKeypad, true, false, false},
  };
  for (const auto& c : kCases) {
    auto judge = JudgeFor(c.reading, c.layout);
    EXPECT_EQ(JudgeWordHasDigit(*judge), c.digit) << c.reading;
    EXPECT_EQ(JudgeWordHasShiftSymbol(*judge, false), c.shift_symbol) << c.reading;
    EXPECT_EQ(JudgeWordHasShiftSymbol(*judge, true), c.shift_symbol_with_kana_keys) << c.reading;
  }
}

TEST(TypingJudge, SplitsByFirstMatchInTableOrder) {
  auto judge = JudgeFor("かんじゃった", kRomaji);
  const JudgeUnits units = GetJudgeUnits(*judge);
  // The compounds stand before the plain units in the table, so んじゃ and った are found whole before
  // ん or っ could match alone.
  ASSERT_EQ(units.unit_count, 3);
  EXPECT_EQ(units.units[0], RomajiIndex("か"));
  EXPECT_EQ(units.units[1], RomajiIndex("んじゃ"));
  EXPECT_EQ(units.units[2], RomajiIndex("った"));
  // Index 0 is never a kana of a word, so it marks the end of the list.
  EXPECT_EQ(units.units[3], 0);
  // The standard spellings of the units joined together: KA, NJA and TTA.
  EXPECT_STREQ(judge->keys.data(), "KANJATTA");
}

}  // namespace
}  // namespace kwal
