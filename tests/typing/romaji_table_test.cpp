/*
 * Checks the tables that cut a kana reading into units and list the key sequences typing each
 * unit: the built romaji table, the JIS kana table and the phone keypad table, together with the
 * weights of single keys. Expected kana are written in UTF-8 and converted to code page 932 before
 * they are compared with the tables. Positions are checked as strictly as contents, because a unit
 * is known by its index, and the order of its spellings decides which one is standard. Most romaji
 * tests read the shared table through RomajiUnits(), while the rebuild test makes and frees a
 * table of its own.
 */
#include "typing/romaji_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "typing/jis_kana_units.h"
#include "typing/key_weights.h"
#include "typing/keypad_units.h"

namespace kwal {
namespace {

using platform::Utf8ToCp932;

// A unit's spellings end at the first null pointer, so the copy stops there and keeps the table's
// order.
std::vector<std::string> Spellings(const KanaUnit& unit) {
  std::vector<std::string> spellings;
  for (const char* spelling : unit.spellings) {
    if (spelling == nullptr) break;
    spellings.emplace_back(spelling);
  }
  return spellings;
}

// Index of the unit whose kana is exactly `utf8`, -1 when none.
int IndexOf(KanaUnitTable table, const std::string& utf8) {
  // These two bytes are the marker kana of unit 0 and already in table form, not UTF-8, so they
  // must skip the conversion.
  const std::string kana = utf8 == "\xFC\x40" ? utf8 : Utf8ToCp932(utf8);
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The first match wins, which decides the answer for a kana that stands in the table twice,
    // such as the full-width tilde.
    if (kana == table[i].kana) return static_cast<int>(i);
  }
  return -1;
}

TEST(RomajiTable, HasTheUnitsAtTheirFixedIndexes) {
  const KanaUnitTable units = RomajiUnits();
  // Stops the test on a wrong size, since the indexes used below reach 823.
  ASSERT_EQ(units.size(), 824u);
  EXPECT_EQ(GetRomajiUnitCount(), 824);
  EXPECT_EQ(GetRomajiUnits(), units.data());

  EXPECT_STREQ(units[0].kana, "\xFC\x40");
  EXPECT_EQ(Spellings(units[0]), std::vector<std::string>{" "});

  // The samples mark the borders of the blocks: っ compounds from 1 to 206, ん compounds from 207 to
  // 412, then っん and んん, the plain units from 415 to 621 and the symbols from 622 to 823. A kana
  // may keep its offset between blocks: っか at 133 and んか at 339 lie 206 apart.
  const struct {
    int index;
    const char* kana;
  } kFixed[] = {
      {1, "っいぇ"}, {122, "っヴょ"}, {123, "っぁ"}, {133, "っか"}, {206, "っー"}, {207, "んいぇ"},
      {339, "んか"}, {412, "んー"},   {413, "っん"}, {414, "んん"}, {415, "いぇ"}, {536, "ヴょ"},
      {537, "ぁ"},   {620, "ヶ"},     {621, "ー"},   {622, "、"},   {822, " "},    {823, "　"},
  };
  for (const auto& fixed : kFixed) {
    EXPECT_EQ(units[fixed.index].kana, Utf8ToCp932(fixed.kana)) << "unit " << fixed.index;
  }
}

TEST(RomajiTable, DerivesSpellingsInTheirFixedOrder) {
  const KanaUnitTable units = RomajiUnits();
  // Each spelling of the following kana is expanded in turn: か has KA and CA, so っか gets KKA,
  // LTUKA and XTUKA before the three forms with CA. A vowel cannot be doubled, so っあ has only the
  // LTU and XTU forms. A single N is left out before a vowel or the な row, where NA would already
  // read as な. しゃ lists its two direct spellings and then three for し times two for ゃ, eight in
  // all.
  const struct {
    const char* kana;
    std::vector<std::string> spellings;
  } kCases[] = {
      {"っか", {"KKA", "LTUKA", "XTUKA", "CCA", "LTUCA", "XTUCA"}},
      {"っあ", {"LTUA", "XTUA"}},
      {"んか", {"NKA", "NNKA", "XNKA", "NCA", "NNCA", "XNCA"}},
      {"んあ", {"NNA", "XNA"}},
      {"んな", {"NNNA", "XNNA"}},
      {"んや", {"NYA", "NNYA", "XNYA"}},
      {"きゃ", {"KYA", "KILYA", "KIXYA"}},
      {"しゃ", {"SHA", "SYA", "SILYA", "SIXYA", "SHILYA", "SHIXYA", "CILYA", "CIXYA"}},
      {"っん", {"LTUNN", "LTUXN", "XTUNN", "XXN", "XTUXN"}},
      {"んん", {"NNNN", "XNNN", "NNXN", "XNXN"}},
      {"ん", {"N", "NN", "XN"}},
  };
  for (const auto& c : kCases) {
    const int index = IndexOf(units, c.kana);
    ASSERT_GE(index, 0) << c.kana;
    EXPECT_EQ(Spellings(units[index]), c.spellings) << c.kana;
  }
  // Slot 0 matters most: it is the standard spelling, shown until the player's habits pick
  // another.
  EXPECT_EQ(units[133].spellings[0], std::string("KKA"));
  EXPECT_EQ(units[339].spellings[0], std::string("NKA"));
}

TEST(RomajiTable, EveryUnitKeepsItsNullEnd) {
  const KanaUnitTable units = RomajiUnits();
  int largest = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const int count = CountSpellings(units[i]);
    EXPECT_GE(count, 1) << "unit " << i;
    // This reads one slot past the last spelling even for the fullest unit, so the array needs
    // room for the null beyond the maximum count.
    EXPECT_EQ(units[i].spellings[count], nullptr) << "unit " << i;
    for (int k = 0; k < count; ++k) EXPECT_GT(std::strlen(units[i].spellings[k]), 0u) << "unit " << i;
    largest = std::max(largest, count);
  }
  // Equality catches a limit that is too low as well as one left higher than the table needs.
  EXPECT_EQ(largest, kMaxUnitSpellings);
  EXPECT_EQ(CountSpellings(units[IndexOf(units, "っくぃ")]), 45);
  EXPECT_EQ(CountSpellings(units[IndexOf(units, "んくぇ")]), 45);
}

TEST(RomajiTable, TypesTheAsciiTildeWithItsOwnUnit) {
  const KanaUnitTable units = RomajiUnits();
  EXPECT_EQ(IndexOf(units, "～"), 634);  // the full-width tilde, first of the two
  // The ASCII tilde is a separate unit from the full-width one, although the same key types both.
  EXPECT_STREQ(units[734].kana, "~");
  EXPECT_EQ(Spellings(units[734]), std::vector<std::string>{"~"});
}

TEST(RomajiTable, RebuildsAndFrees) {
  RomajiTable table;
  EXPECT_TRUE(table.Units().empty());
  table.Build();
  ASSERT_EQ(table.Units().size(), 824u);
  EXPECT_EQ(table.BaseUnits().size(), 207u);
  // Base unit i becomes final unit 415 + i: 0 lands on 415, and 122 (ぁ) on 537.
  EXPECT_EQ(table.BaseUnits()[0].kana, Utf8ToCp932("いぇ"));
  EXPECT_EQ(table.BaseUnits()[122].kana, Utf8ToCp932("ぁ"));
  // The intermediate units are shared, not copied, by the final list.
  EXPECT_EQ(table.Units()[415].kana, table.BaseUnits()[0].kana);
  // A second build must start over instead of adding to the first, so the size stays at 824.
  table.Build();
  EXPECT_EQ(table.Units().size(), 824u);
  EXPECT_EQ(Spellings(table.Units()[133]), Spellings(RomajiUnits()[133]));
  table.Free();
  EXPECT_TRUE(table.Units().empty());
  EXPECT_TRUE(table.BaseUnits().empty());
}

TEST(JisKanaUnits, HasKanaThenTheSharedSymbols) {
  ASSERT_EQ(JisKanaUnits.size(), 286u);
  EXPECT_STREQ(JisKanaUnits[0].kana, "\xFC\x40");
  // A voiced kana takes two keys, each accepted with or without shift: two forms of the か key
  // times two of the mark give が its four spellings.
  const struct {
    int index;
    const char* kana;
    std::vector<std::string> spellings;
  } kCases[] = {
      {1, "ぁ", {"#"}},
      {12, "が", {"t@", "t`", "T@", "T`"}},
      {49, "ぱ", {"f[", "f{", "F[", "F{"}},
      {77, "ろ", {"\xDB", "_"}},
      {80, "を", {"\xA6"}},
      {82, "ヴ", {"4@", "4`"}},
      {83, "ー", {"-", "\\"}},
      {84, "、", {","}},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(JisKanaUnits[c.index].kana, Utf8ToCp932(c.kana)) << c.index;
    EXPECT_EQ(Spellings(JisKanaUnits[c.index]), c.spellings) << c.index;
  }
  // Neither has an entry here: a word with ヵ is refused in the kana-key layout, and きゃ is typed as
  // two separate kana.
  EXPECT_EQ(IndexOf(JisKanaUnits, "ヵ"), -1);
  EXPECT_EQ(IndexOf(JisKanaUnits, "きゃ"), -1);

  const KanaUnitTable romaji = RomajiUnits();
  // The 202 symbols match the romaji table one for one, from 84 against 622 up to 285 against 823.
  for (int i = 0; i < 202; ++i) {
    EXPECT_STREQ(JisKanaUnits[84 + i].kana, romaji[622 + i].kana) << i;
    EXPECT_EQ(Spellings(JisKanaUnits[84 + i]), Spellings(romaji[622 + i])) << i;
  }
}

TEST(KeypadUnits, SpellsKanaAndSymbolsOnThePhoneKeys) {
  ASSERT_EQ(KeypadUnits.size(), 286u);
  EXPECT_STREQ(KeypadUnits[0].kana, "\xFC\x40");
  // Repeated presses of one digit pick the kana, so っ is 444, and a voiced kana shares the key of
  // its base. The order differs from the JIS table: 、 is at 83 here and at 84 there.
  const struct {
    int index;
    const char* kana;
    const char* spelling;
  } kCases[] = {
      {1, "ぁ", "7"},      {2, "あ", "7"},   {11, "か", "8"},   {12, "が", "8"},    {35, "っ", "444"},
      {49, "ぱ", "6"},     {80, "を", "00"}, {81, "ん", "000"}, {82, "ヴ", "777"},  {83, "、", "0"},
      {93, "＿", "0"},     {94, "ー", "0"},  {121, "０", "0"},  {131, "ａ", "8"},   {149, "ｓ", "1111"},
      {182, "Ｚ", "3333"}, {194, "ｰ", "0"},  {229, "7", "7"},   {250, "s", "1111"}, {284, " ", " "},
      {285, "　", " "},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(KeypadUnits[c.index].kana, Utf8ToCp932(c.kana)) << c.index;
    EXPECT_EQ(Spellings(KeypadUnits[c.index]), std::vector<std::string>{c.spelling}) << c.index;
  }
  for (const KanaUnit& unit : KeypadUnits) EXPECT_EQ(CountSpellings(unit), 1);
}

TEST(KeyWeights, WeighLettersSymbolsAndHighBytes) {
  const struct {
    // Unsigned, so that the key codes 0xA6 and 0xDB stay positive instead of turning into negative
    // numbers.
    unsigned char key;
    int weight;
  } kCases[] = {
      {'A', 0}, {'z', 0}, {' ', 5}, {'0', 5}, {':', 5}, {'@', 5}, {'\\', 5}, {'^', 5},  {'`', 5},
      {'!', 8}, {'-', 8}, {'/', 8}, {'?', 8}, {'_', 8}, {'~', 8}, {'\n', 0}, {0xA6, 0}, {0xDB, 0},
  };
  for (const auto& c : kCases) EXPECT_EQ(KeyWeight(c.key), c.weight) << int(c.key);
}

}  // namespace
}  // namespace kwal
