/*
 * Checks reading and writing of INI files against real files in a temporary folder, one folder per
 * test or per case. Callers pass and receive CP932 strings, while the file may be UTF-8 or
 * Shift-JIS and is written back as UTF-8. Reads fall back to the caller's default, and writes
 * change single lines or refuse and leave the file alone. The write tests compare the whole file,
 * so line order, blank lines and line breaks count as part of the result.
 */
#include "platform/private_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

// Shared by both read tests. The doubled [font] section and the doubled timeout key are there on
// purpose: their second values differ, so a reader that lets the last one win is caught.
constexpr const char* kSettings =
    "; settings\r\n"
    "[font]\r\n"
    "appearance = IPAGothic \r\n"
    "Input=\"  quoted  \"\r\n"
    ";input=commented out\r\n"
    "empty=\r\n"
    "\r\n"
    "[NETWORK]\r\n"
    "NETWORK_DEFAULT=1\r\n"
    "timeout=0x1F\r\n"
    "retry=-3\r\n"
    "junk=12abc\r\n"
    "word=abc\r\n"
    "timeout=99\r\n"
    "[font]\r\n"
    "appearance=second section loses\r\n"
    // CP932: 0x83 0x5D is one character whose second byte is ']'.
    "[\x83\x5D\x83\x41]\r\n"
    "k=kana\r\n";

TEST(PrivateProfile, ReadsStringsWithWindowsRules) {
  TempFolder folder;
  ASSERT_TRUE(folder.Write("kwal.ini", kSettings));
  const std::filesystem::path file = folder.path() / "kwal.ini";
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  // The kana section name needs a parser that steps over two-byte characters. Taken byte by byte,
  // the header would end at 0x5D, and folding letter case would make 0x41 and 0x61 equal, so the
  // last case would find "kana" instead of the default.
  const Case cases[] = {
      {"font", "appearance", "IPAGothic"},  // blanks around the value go
      {"FONT", "APPEARANCE", "IPAGothic"},  // names ignore letter case; the first section wins
      {"font", "input", "  quoted  "},      // one pair of quotes goes, blanks inside stay
      {"font", "empty", ""},
      {"font", "missing", "dflt"},
      {"missing", "appearance", "dflt"},
      {"network", "timeout", "0x1F"},  // the first of two equal keys wins
      {"\x83\x5D\x83\x41", "k", "kana"},
      {"\x83\x5D\x83\x61", "k", "dflt"},  // second bytes 0x41 and 0x61 are not the letters A and a
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", file), c.expected)
        << c.section << "." << c.key;
  }
  // The default loses its trailing blanks too, just as a value from the file does.
  EXPECT_EQ(GetPrivateProfileString("font", "missing", "dflt  ", file), "dflt");
  EXPECT_EQ(GetPrivateProfileString("font", "appearance", "dflt", folder.path() / "none.ini"), "dflt");
}

TEST(PrivateProfile, ReadsNumbersWithWindowsRules) {
  TempFolder folder;
  ASSERT_TRUE(folder.Write("kwal.ini", kSettings));
  const std::filesystem::path file = folder.path() / "kwal.ini";
  struct Case {
    const char* key;
    int expected;
  };
  // "0x1F" is read as hexadecimal, 1 * 16 + 15 = 31, and comes from the first timeout line, not
  // the later 99. "12abc" counts up to its first non-digit. "abc" has no digits and gives 0, not
  // the default of 77, which is kept for a missing key.
  const Case cases[] = {
      {"NETWORK_DEFAULT", 1}, {"timeout", 31}, {"retry", -3}, {"junk", 12}, {"word", 0}, {"missing", 77},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileInt("NETWORK", c.key, 77, file), c.expected) << c.key;
  }
  // An empty value counts as missing for numbers, although the string reader returns it as an
  // empty string.
  EXPECT_EQ(GetPrivateProfileInt("font", "empty", 77, file), 77);
  EXPECT_EQ(GetPrivateProfileInt("NETWORK", "timeout", 77, folder.path() / "none.ini"), 77);
}

// The calls build on each other: the second expected text starts from the file that the first four
// writes left behind.
TEST(PrivateProfile, WritesOnlyTheLinesItChanges) {
  TempFolder folder;
  ASSERT_TRUE(folder.Write("kwal.ini",
                           "; keep me\r\n"
                           "[font]\r\n"
                           "Appearance=old\r\n"
                           "\r\n"
                           "[NETWORK]\r\n"
                           "a=1\r\n"));
  const std::filesystem::path file = folder.path() / "kwal.ini";
  ASSERT_TRUE(WritePrivateProfileString("FONT", "appearance", "new", file));   // key keeps its spelling
  ASSERT_TRUE(WritePrivateProfileString("font", "input", "2", file));          // before the blank line
  // A missing value means "remove this key". The [NETWORK] header stays although its last key is
  // gone.
  ASSERT_TRUE(WritePrivateProfileString("NETWORK", "a", std::nullopt, file));  // removes the key
  ASSERT_TRUE(WritePrivateProfileString("extra", "k", "v", file));             // new section at the end
  EXPECT_EQ(folder.Read("kwal.ini"),
            "; keep me\r\n"
            "[font]\r\n"
            "Appearance=new\r\n"
            "input=2\r\n"
            "\r\n"
            "[NETWORK]\r\n"
            "[extra]\r\n"
            "k=v\r\n");
  // With the key missing as well, the header goes too. The section is found despite the different
  // letter case.
  ASSERT_TRUE(WritePrivateProfileString("network", std::nullopt, std::nullopt, file));  // removes the section
  ASSERT_TRUE(WritePrivateProfileString("font", "appearance", std::nullopt, file));
  EXPECT_EQ(folder.Read("kwal.ini"),
            "; keep me\r\n"
            "[font]\r\n"
            "input=2\r\n"
            "\r\n"
            "[extra]\r\n"
            "k=v\r\n");
}

TEST(PrivateProfile, WriteCreatesTheFileInUtf8AndReadsBack) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "kwal.ini";
  ASSERT_TRUE(WritePrivateProfileString("font", "appearance", "\x83\x51", file));  // ゲ in CP932
  // The two CP932 bytes become the UTF-8 form of the same character, and the read below turns them
  // back.
  EXPECT_EQ(folder.Read("kwal.ini"), "[font]\r\nappearance=ゲ\r\n");
  EXPECT_EQ(GetPrivateProfileString("font", "appearance", "", file), "\x83\x51");
}

// "ＭＳ ゴシック" as the game holds it.
constexpr const char* kFaceCp932 = "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E";

TEST(PrivateProfile, ReadsUtf8AndShiftJisFilesAlike) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // All three files must give the same CP932 bytes. The second one also has bare "\n" line ends,
  // and its byte-order mark stands right before "[font]", so a reader that keeps the mark would
  // miss the section.
  const Case cases[] = {
      {"UTF-8", "[font]\r\nappearance=ＭＳ ゴシック\r\n"},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[font]\nappearance=ＭＳ ゴシック\n"},
      {"Shift-JIS", std::string("[font]\r\nappearance=") + kFaceCp932 + "\r\n"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    ASSERT_TRUE(folder.Write("kwal.ini", c.bytes));
    EXPECT_EQ(GetPrivateProfileString("font", "appearance", "", folder.path() / "kwal.ini"), kFaceCp932)
        << c.name;
  }
}

TEST(PrivateProfile, AShiftJisFileIsRewrittenInUtf8) {
  TempFolder folder;
  ASSERT_TRUE(folder.Write("kwal.ini", std::string("[font]\r\nappearance=") + kFaceCp932 + "\r\n"));
  const std::filesystem::path file = folder.path() / "kwal.ini";
  // The write touches only the input key, yet the appearance line must be converted too, or the
  // file would mix two encodings.
  ASSERT_TRUE(WritePrivateProfileString("font", "input", "1", file));
  EXPECT_EQ(folder.Read("kwal.ini"), "[font]\r\nappearance=ＭＳ ゴシック\r\ninput=1\r\n");
}

TEST(PrivateProfile, AUtf8FileWithCharactersTheGameCannotHoldIsNotRewritten) {
  TempFolder folder;
  // 😀 has no CP932 form: rewriting would turn it into '?'.
  const std::string text = "[EVENTSERVER]\nnote=😀\n";
  ASSERT_TRUE(folder.Write("kwal.ini", text));
  // The refusal covers the whole file: the emoji sits in another section than the one being
  // written.
  EXPECT_FALSE(WritePrivateProfileString("font", "input", "1", folder.path() / "kwal.ini"));
  EXPECT_EQ(folder.Read("kwal.ini"), text);
}

TEST(PrivateProfile, WriteAddsKeyToSectionAtTheEndOfAFileWithoutFinalLineBreak) {
  TempFolder folder;
  ASSERT_TRUE(folder.Write("kwal.ini", "[font]\nappearance=1"));
  const std::filesystem::path file = folder.path() / "kwal.ini";
  ASSERT_TRUE(WritePrivateProfileString("font", "input", "2", file));
  // The old last line first gets a line break, otherwise the new key would run into its value.
  // Added breaks are "\r\n", while the first line keeps its bare "\n".
  EXPECT_EQ(folder.Read("kwal.ini"), "[font]\nappearance=1\r\ninput=2\r\n");
}

TEST(PrivateProfile, RefusesLineBreaksAndUnreadableFiles) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "kwal.ini";
  // Written as it stands, this value would put a section header of its own into the file. The
  // check comes before the file is made, so nothing exists afterwards.
  EXPECT_FALSE(WritePrivateProfileString("font", "appearance", "a\r\n[evil]", file));
  EXPECT_FALSE(WritePrivateProfileString("font\n", "appearance", "a", file));
  EXPECT_FALSE(std::filesystem::exists(file));
  // A folder where the file should be cannot be read, so it is not overwritten.
  std::filesystem::create_directory(file);
  EXPECT_FALSE(WritePrivateProfileString("font", "appearance", "a", file));
}

}  // namespace
}  // namespace kwal::platform
