#include "frontend/popups/ng_words.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kwal {
namespace {

// "ばか", "バカ", "あ", "ソ" (whose second byte is a backslash's).
const std::string kBaka = "\x82\xce\x82\xa9";
const std::string kKatakanaBaka = "\x83\x6f\x83\x4a";
const std::string kA = "\x82\xa0";
const std::string kSo = "\x83\x5c";

NgWordList FixtureList() {
  NgWordList list;
  std::string error;
  EXPECT_TRUE(
      ParseNgWordList("# groups in order\r\n"
                      "[1]\r\n"
                      "SEX\r\n"
                      "\\\r\n"
                      "\r\n"
                      "[2]\r\n" +
                          kBaka +
                          "\r\n"
                          "[3]\r\n" +
                          kKatakanaBaka + "\r\nSE\r\n",
                      &list, &error))
      << error;
  return list;
}

TEST(NgWords, MasksEachGroupByItsRule) {
  const NgWordList list = FixtureList();
  struct Case {
    const char* name;
    std::string text;
    std::string masked;
  };
  const Case cases[] = {
      {"group 1 inside a longer word", "ESSEXES", "ESxxxES"},
      {"group 1 before group 3 at one place", "SEXY", "xxxY"},
      {"a group 3 entry", "aSEb", "axxb"},
      {"group 3 in katakana", "a" + kKatakanaBaka, "axxxx"},
      {"group 2 standing alone", kBaka, "xxxx"},
      {"group 2 after half-width text", "ab" + kBaka + "c", "abxxxxc"},
      {"group 2 after a full-width character", kA + kBaka, kA + kBaka},
      {"group 2 before a full-width character", kBaka + kA, kBaka + kA},
      {"a backslash", "a\\b", "axb"},
      {"a trail byte is never read as a character", kSo + "a", kSo + "a"},
      {"nothing to mask", "name", "name"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskNgWords(c.text, list), c.masked) << c.name;
}

TEST(NgWords, ReadsNoFurtherThanTheTextAndItsLimit) {
  const NgWordList list = FixtureList();
  // The entry "SEX" would match with the byte after the text's end.
  EXPECT_EQ(MaskNgWords(std::string_view("SEX", 2), list), "xx") << "SE of group 3, never SEX";
  const std::string long_text = std::string(300, 'a') + "SEX";
  EXPECT_EQ(MaskNgWords(long_text, list), std::string(255, 'a'));
}

TEST(NgWords, CheckProfileNameMasksInPlace) {
  const NgWordList list = FixtureList();
  SetNgWordListForTests(&list);
  char name[32] = "SEXY";
  CheckProfileName(name, sizeof(name));
  EXPECT_STREQ(name, "xxxY");
  SetNgWordListForTests(nullptr);
}

// The demo data's list, as the game reads it.
TEST(NgWords, TheDemoListHasItsThreeGroups) {
  std::ifstream in(std::string(KWAL_TEST_DATA_DIR) + "/ngword.txt", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  NgWordList list;
  std::string error;
  ASSERT_TRUE(ParseNgWordList(bytes, &list, &error)) << error;
  for (const std::vector<std::string>& group : list.groups) EXPECT_FALSE(group.empty());
  EXPECT_EQ(MaskNgWords("ESSEX", list), "ESxxx");
  EXPECT_EQ(MaskNgWords("\x82\x72\x82\x64\x82\x77", list), "xxxxxx") << "full-width SEX";
  EXPECT_EQ(MaskNgWords(kBaka, list), "xxxx");
}

TEST(NgWords, DamagedListsAreRefused) {
  NgWordList list;
  std::string error;
  EXPECT_FALSE(ParseNgWordList("SEX\n[1]\n", &list, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_FALSE(ParseNgWordList("[1]\nA\n[4]\nB\n", &list, &error));
  EXPECT_NE(error.find("line 3: no group [4]"), std::string::npos) << error;
}

}  // namespace
}  // namespace kwal
