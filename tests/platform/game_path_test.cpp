/*
 * Exercises the path rules between names spelled the Windows way and files on a case-sensitive
 * disk. The first test checks pure string work: separators become slashes, dot parts vanish, and
 * names that could leave the root give nullopt. The next two build a temporary folder and check
 * which existing file a name resolves to. The last goes through OpenDataFile, which takes its root
 * from the process-wide data folder, so the test sets that folder first and puts the old one back.
 */
#include "platform/game_path.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

TEST(GamePath, NormalisesWindowsSpellingAndRefusesEscapes) {
  struct Case {
    // A std::string rather than a C string, because one case holds a zero byte in the middle that
    // a C string would cut off.
    std::string spelled;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {".\\fs2\\x.zip", "fs2/x.zip"},
      {"FS\\EVTBL.BIN", "FS/EVTBL.BIN"},
      {".//fs2//spr_pauseextras.zip", "fs2/spr_pauseextras.zip"},
      {"media\\\\a.aif", "media/a.aif"},
      {"fs2\\.\\x.zip", "fs2/x.zip"},
      {"dstart.txt", "dstart.txt"},
      // 0x95 0x5C is one CP932 character whose second byte is a backslash.
      {"word\\\x95\x5C.bin", "word/表.bin"},
      {"..\\x", std::nullopt},
      {"fs2\\..\\..\\etc\\passwd", std::nullopt},
      {"fs2/../x", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"\\x.zip", std::nullopt},
      {"\\\\server\\share\\x", std::nullopt},
      {"C:\\x.zip", std::nullopt},
      {"c:x.zip", std::nullopt},
      {"", std::nullopt},
      {".\\", std::nullopt},
      {std::string("a\0b", 3), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NormaliseGameName(c.spelled), c.expected) << c.spelled;
  }
}

TEST(GamePath, FallsBackToCaseInsensitiveMatchPerPart) {
  TempFolder root;
  ASSERT_TRUE(root.Write("FS/EVTBL.BIN", "e"));
  ASSERT_TRUE(root.Write("fs2/Ktk_Common.zip", "k"));
  ASSERT_TRUE(root.Write("MVI/title.sfd", "m"));

  EXPECT_EQ(ResolveGamePath(root.path(), "FS\\EVTBL.BIN"), root.path() / "FS/EVTBL.BIN");
  EXPECT_EQ(ResolveGamePath(root.path(), "fs\\evtbl.bin"), root.path() / "FS/EVTBL.BIN");
  EXPECT_EQ(ResolveGamePath(root.path(), ".\\FS2\\ktk_common.ZIP"), root.path() / "fs2/Ktk_Common.zip");
  EXPECT_EQ(ResolveGamePath(root.path(), "MVI\\TITLE.SFD"), root.path() / "MVI/title.sfd");
  // Nothing matches: the spelling stays, so a file can be created under it.
  EXPECT_EQ(ResolveGamePath(root.path(), "fs\\NEW.BIN"), root.path() / "FS/NEW.BIN");
  EXPECT_EQ(ResolveGamePath(root.path(), "none\\x.bin"), root.path() / "none/x.bin");
  EXPECT_EQ(ResolveGamePath(root.path(), "..\\x.bin"), std::nullopt);
}

TEST(GamePath, ExactNameWinsOverOtherCaseAndChoiceIsStable) {
  TempFolder root;
  ASSERT_TRUE(root.Write("a/X.bin", "upper"));
  ASSERT_TRUE(root.Write("a/x.bin", "lower"));
  EXPECT_EQ(ResolveGamePath(root.path(), "a\\x.bin"), root.path() / "a/x.bin");
  EXPECT_EQ(ResolveGamePath(root.path(), "a\\X.bin"), root.path() / "a/X.bin");
  // Neither entry of the folder matches X.BIN exactly, so both are candidates; upper case X (0x58)
  // sorts before x (0x78), which makes the pick independent of directory order.
  EXPECT_EQ(ResolveGamePath(root.path(), "A\\X.BIN"), root.path() / "a/X.bin");  // first in name order
}

TEST(GamePath, OpenDataFileReadsUnderTheDataFolderOnly) {
  TempFolder root;
  ASSERT_TRUE(root.Write("FS/EVTBL.BIN", "event"));
  const std::filesystem::path previous = GetDataFolder();
  SetDataFolder(root.path());

  std::FILE* file = OpenDataFile("fs\\evtbl.bin", "rb");
  ASSERT_NE(file, nullptr);
  // Eight zeroed bytes for a five-byte file leave a terminating zero for the string comparison.
  char bytes[8] = {};
  EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, file), 5u);
  std::fclose(file);
  EXPECT_EQ(std::string(bytes), "event");
  EXPECT_EQ(OpenDataFile("..\\FS\\EVTBL.BIN", "rb"), nullptr);
  EXPECT_EQ(OpenDataFile("FS\\MISSING.BIN", "rb"), nullptr);

  SetDataFolder(previous);
}

}  // namespace
}  // namespace kwal::platform
