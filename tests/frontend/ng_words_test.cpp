/*
 * Checks the parsing of a word list kept in three numbered groups and the masking of text against
 * it, which overwrites matched bytes with x. Several tests parse a list from literal text and hand
 * it straight to the masker. Two go through the shared list behind the profile name check instead:
 * one installs its own list by pointer, the other points the data folder at a temporary directory
 * so that the list is loaded from disk. Both change global state and put it back at the end, after
 * their checks.
 */
#include "frontend/popups/ng_words.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/unusable_data_files.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// "ばか", "バカ", "あ", "ソ" (whose second byte is a backslash's).
const std::string kBaka = "\x82\xce\x82\xa9";
const std::string kKatakanaBaka = "\x83\x6f\x83\x4a";
const std::string kA = "\x82\xa0";
const std::string kSo = "\x83\x5c";

// Group 1 holds SEX and a lone backslash, group 2 kBaka, group 3 kKatakanaBaka and SE. SE is a
// prefix of SEX, which shows which group is tried first, and the backslash equals the trail byte
// of kSo. The comment line, the empty line and the CRLF endings must not turn into entries.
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
                          kKatakanaBaka + "\r\nSE\r\n[end]\r\n",
                      &list, &error))
      << error;
  return list;
}

// A group 2 entry is left alone when a full-width character touches it on either side. An x
// replaces a byte rather than a character, so the two characters of kBaka become four x and the
// text keeps its length.
TEST(NgWords, MasksEachGroupByItsRule) {
  const NgWordList list = FixtureList();
  struct Case {
    const char* name;
    std::string text;
    std::string masked;
  };
  // In "SEXY" both SEX of group 1 and SE of group 3 fit at offset 0. Group 1 wins and gives xxxY;
  // the other order would give xxXY.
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
  // The word starts at offset 300, past the limit of 255 bytes, so neither it nor its mask appears
  // in the result.
  const std::string long_text = std::string(300, 'a') + "SEX";
  EXPECT_EQ(MaskNgWords(long_text, list), std::string(255, 'a'));
}

TEST(NgWords, CheckProfileNameMasksInPlace) {
  const NgWordList list = FixtureList();
  // The installed pointer refers to the local list, so it has to be cleared before this function
  // returns. The check in between is an EXPECT, which carries on after a failure and still reaches
  // the clearing call.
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
  struct Case {
    const char* list;
    const char* error;
  };
  // A header cut in the middle, such as "[en", counts as truncation and not as an unknown group.
  // The line numbers in the messages start at 1.
  const Case cases[] = {
      {"SEX\n[1]\n[end]\n", "line 1: an entry before the first group header"},
      {"[1]\nA\n[4]\nB\n[end]\n", "line 3: no group [4]"},
      {"[1]\nA\n[2]\nB\n", "it ends without its [end] line (cut short)"},
      {"[1]\nA\n[2]\nB\n[en", "it ends without its [end] line (cut short)"},
      {"[1]\nA\n[end]\n[2]\nB\n", "line 4: text after the [end] line"},
  };
  for (const Case& c : cases) {
    NgWordList list;
    std::string error;
    EXPECT_FALSE(ParseNgWordList(c.list, &list, &error)) << c.list;
    EXPECT_EQ(error, c.error) << c.list;
  }
  NgWordList list;
  std::string error;
  // Blank and comment lines may still follow [end], and a list may leave out groups 2 and 3
  // altogether.
  EXPECT_TRUE(ParseNgWordList("[1]\r\nA\r\n[end]\r\n\r\n# the end\r\n", &list, &error)) << error;
}

// The game's list fails closed: a list that is missing or cannot be read
// whole stops the run as unusable data, once, naming the file, and the name
// checked meanwhile is masked whole, never let through.
TEST(NgWords, AGameListThatCannotBeReadWholeIsReportedAndLetsNoNameThrough) {
  TempFolder data;
  const std::filesystem::path previous = platform::GetDataFolder();
  platform::SetDataFolder(data.path());
  // Static storage lets the handler below reach the vector without a capture.
  static std::vector<std::string> reported;
  reported.clear();
  SetUnusableDataFileHandler([](const std::string& message) { reported.push_back(message); });
  platform::SetLogSink([](platform::LogLevel, std::string_view) {});
  const std::string whole = "[1]\r\nSEX\r\n[2]\r\n[3]\r\n[end]\r\n";
  struct Case {
    const char* name;
    std::optional<std::string> file;
    const char* problem;
  };
  // Half of the 27 bytes is 13, which cuts the text right after "[2]", so the missing [end] line
  // is what gives the damage away.
  const Case cases[] = {
      {"missing", std::nullopt, "it is missing"},
      {"cut short", whole.substr(0, whole.size() / 2), "cut short"},
      {"damaged", "[1]\r\nSEX\r\n[9]\r\n[end]\r\n", "line 3: no group [9]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases use the same path and a file is reported once, so the record is wiped before each
    // case to let the next problem be reported.
    ForgetUnusableDataFiles();
    reported.clear();
    std::filesystem::remove(data.path() / kNgWordFile);
    if (c.file) ASSERT_TRUE(data.Write(kNgWordFile, *c.file));
    // "Nice" holds no listed word, so its mask can come only from the failed load.
    char name[32] = "Nice";
    CheckProfileName(name, sizeof(name));
    EXPECT_STREQ(name, "xxxx");
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find("\"" + (data.path() / kNgWordFile).string() + "\""), std::string::npos)
        << reported[0];
    EXPECT_NE(reported[0].find(c.problem), std::string::npos) << reported[0];
  }
  ForgetUnusableDataFiles();
  reported.clear();
  // The same path now holds a good list, and the earlier failures must not stick. Its groups 2 and
  // 3 are empty, which is no damage.
  ASSERT_TRUE(data.Write(kNgWordFile, whole));
  char name[32] = "SEXY";
  CheckProfileName(name, sizeof(name));
  EXPECT_STREQ(name, "xxxY");
  EXPECT_TRUE(reported.empty());

  platform::SetLogSink({});
  SetUnusableDataFileHandler(nullptr);
  ForgetUnusableDataFiles();
  // The folder is put back before data, the temporary one, is destroyed at the end of the
  // function.
  platform::SetDataFolder(previous);
}

}  // namespace
}  // namespace kwal
