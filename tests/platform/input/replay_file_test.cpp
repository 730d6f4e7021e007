#include "platform/input/replay_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace kwal::platform {
namespace {

TEST(ReplayFile, ReadsEventsCommentsHexAndCrLf) {
  const std::string text =
      "# typed by a test\r\n"
      "kwal-replay 1\r\n"
      "\r\n"
      "0 0 0x2A down   # shift\r\n"
      "0\t0\t30\tdown\r\n"
      "2 1 0x1e up\r\n"
      "2 0 255 up";
  ReplayScript script;
  std::string error;
  ASSERT_TRUE(ParseReplayText(text, &script, &error)) << error;
  ASSERT_EQ(script.events.size(), 4u);
  EXPECT_EQ(script.events[0].frame, 0u);
  EXPECT_EQ(script.events[0].channel, 0);
  EXPECT_EQ(script.events[0].key_code, 0x2A);
  EXPECT_TRUE(script.events[0].down);
  EXPECT_EQ(script.events[1].key_code, 30);
  EXPECT_EQ(script.events[2].frame, 2u);
  EXPECT_EQ(script.events[2].channel, 1);
  EXPECT_EQ(script.events[2].key_code, 0x1E);
  EXPECT_FALSE(script.events[2].down);
  EXPECT_EQ(script.events[3].key_code, 255);
}

struct DamagedCase {
  const char* name;
  std::string text;
  const char* error;
};

TEST(ReplayFile, DamagedFilesGiveAClearError) {
  const DamagedCase cases[] = {
      {"empty", "", "header \"kwal-replay 1\" is missing"},
      {"only comments", "# nothing\n\n", "header \"kwal-replay 1\" is missing"},
      {"other file", "P3\n0 0 30 down\n", "line 1: not a key replay"},
      {"newer version", "kwal-replay 2\n", "line 1: unsupported replay version \"2\""},
      {"bad frame", "kwal-replay 1\nx 0 30 down\n", "line 2: bad frame \"x\""},
      {"frame too large", "kwal-replay 1\n100000000 0 30 down\n", "line 2: bad frame"},
      {"frame overflow", "kwal-replay 1\n99999999999999999999 0 30 down\n", "line 2: bad frame"},
      {"frames backwards", "kwal-replay 1\n5 0 30 down\n4 0 30 up\n", "line 3: frame 4 comes after frame 5"},
      {"bad channel", "kwal-replay 1\n0 2 30 down\n", "line 2: bad channel \"2\""},
      {"key zero", "kwal-replay 1\n0 0 0 down\n", "line 2: bad key code \"0\""},
      {"key too large", "kwal-replay 1\n0 0 0x100 down\n", "line 2: bad key code \"0x100\""},
      {"bare hex prefix", "kwal-replay 1\n0 0 0x down\n", "line 2: bad key code"},
      {"negative key", "kwal-replay 1\n0 0 -1 down\n", "line 2: bad key code"},
      {"bad state", "kwal-replay 1\n0 0 30 pressed\n", "line 2: bad key state \"pressed\""},
      {"too few fields", "kwal-replay 1\n0 0 30\n", "line 2: expected 4 fields"},
      {"too many fields", "kwal-replay 1\n0 0 30 down up\n", "line 2: too many fields"},
      {"control byte", std::string("kwal-replay 1\n0 0 30 do\0wn\n", 27), "line 2: control character"},
      {"long line", "kwal-replay 1\n" + std::string(201, ' ') + "\n", "line 2: line longer than 200"},
  };
  for (const DamagedCase& c : cases) {
    ReplayScript script;
    script.events.push_back({});
    std::string error;
    EXPECT_FALSE(ParseReplayText(c.text, &script, &error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(script.events.size(), 1u) << c.name << ": the output changed on failure";
  }
}

TEST(ReplayFile, LoadsAFileAndNamesItInErrors) {
  const std::filesystem::path folder = std::filesystem::path(KWAL_TEST_BINARY_DIR) / "replay-file-test";
  std::filesystem::create_directories(folder);
  const std::string good = (folder / "good.txt").string();
  std::ofstream(good) << "kwal-replay 1\n3 0 57 down\n";
  ReplayScript script;
  std::string error;
  ASSERT_TRUE(LoadReplayFile(good, &script, &error)) << error;
  ASSERT_EQ(script.events.size(), 1u);
  EXPECT_EQ(script.events[0].key_code, 57);

  const std::string bad = (folder / "bad.txt").string();
  std::ofstream(bad) << "kwal-replay 1\n3 0 57 sideways\n";
  EXPECT_FALSE(LoadReplayFile(bad, &script, &error));
  EXPECT_EQ(error, bad + ": line 2: bad key state \"sideways\" (down or up)");

  const std::string missing = (folder / "missing.txt").string();
  EXPECT_FALSE(LoadReplayFile(missing, &script, &error));
  EXPECT_EQ(error.rfind(missing + ": cannot open", 0), 0u) << error;
}

}  // namespace
}  // namespace kwal::platform
