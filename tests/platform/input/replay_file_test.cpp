/*
 * Checks the text format of key replays, first as a string through ParseReplayText and then as a
 * file through LoadReplayFile, which puts the file name in front of the parser's message. A header
 * with the version comes first, then one event on each line, with frame numbers that may repeat
 * but not go back. Key events and text events end up in separate lists of the ReplayScript. A
 * failed parse returns false with a message and leaves the script as it was.
 */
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
  // The comment, the header and the blank line give no events, and the last line counts although
  // no line break ends it.
  ASSERT_EQ(script.events.size(), 4u);
  EXPECT_EQ(script.events[0].frame, 0u);
  EXPECT_EQ(script.events[0].channel, 0);
  EXPECT_EQ(script.events[0].key_code, 0x2A);
  EXPECT_TRUE(script.events[0].down);
  // Written as 30 in the text: codes without 0x are decimal, so this is the same key as the 0x1e
  // on the next line.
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
      {"empty", "", "header \"kwal-replay 2\" is missing"},
      {"only comments", "# nothing\n\n", "header \"kwal-replay 2\" is missing"},
      {"other file", "P3\n0 0 30 down\n", "line 1: not a key replay"},
      {"newer version", "kwal-replay 3\n", "line 1: unsupported replay version \"3\""},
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
      {"too many fields", "kwal-replay 1\n0 0 30 down up up\n", "line 2: too many fields"},
      {"text in version 1", "kwal-replay 1\n0 text a\n", "line 2: text events need version 2"},
      {"text without text", "kwal-replay 2\n0 text\n", "line 2: expected 3 fields"},
      {"edit without length", "kwal-replay 2\n0 text-edit 0\n", "line 2: expected 4 or 5 fields"},
      {"edit bad start", "kwal-replay 2\n0 text-edit x 0 a\n", "line 2: bad start or length"},
      {"text frames backwards", "kwal-replay 2\n5 0 30 down\n4 text a\n", "line 3: frame 4 comes after"},
      {"escaped control byte", "kwal-replay 2\n0 text a%0Ab\n", "line 2: control character in the text"},
      {"short escape", "kwal-replay 2\n0 text a%4\n", "line 2: bad escape"},
      {"not utf-8", "kwal-replay 2\n0 text %82%A0\n", "line 2: the text is not UTF-8"},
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

// Text events keep their frame, kind, cursor and target, and their text
// with the escapes undone.
TEST(ReplayFile, ReadsTextEvents) {
  // A blank ends a field, # starts a comment and % starts an escape, so inside a text they are
  // written %20, %23 and %25. "a%23b%25" therefore reads as "a#b%".
  const std::string text =
      "kwal-replay 2\n"
      "4 0 30 down\n"
      "5 text-edit 2 1 \xE3\x81\xAD\xE3\x81\x93%20\xE7\x8C\xAB  # ねこ 猫\n"
      "6 text-edit 0 0\n"
      "6 text a%23b%25\n";
  ReplayScript script;
  std::string error;
  ASSERT_TRUE(ParseReplayText(text, &script, &error)) << error;
  // The only key event is the one in frame 4; the three text lines go to text_events.
  ASSERT_EQ(script.events.size(), 1u);
  ASSERT_EQ(script.text_events.size(), 3u);
  const ReplayTextEvent& edit = script.text_events[0];
  EXPECT_EQ(edit.frame, 5u);
  EXPECT_EQ(edit.kind, ReplayTextEvent::Kind::kEdit);
  // Start and length are kept as the numbers given in the line.
  EXPECT_EQ(edit.start, 2);
  EXPECT_EQ(edit.length, 1);
  EXPECT_EQ(edit.utf8, "\xE3\x81\xAD\xE3\x81\x93 \xE7\x8C\xAB");
  EXPECT_EQ(script.text_events[1].kind, ReplayTextEvent::Kind::kEdit);
  EXPECT_EQ(script.text_events[1].utf8, "") << "no text: the conversion ended";
  // A plain text line is a commit, and it has no start or length field.
  EXPECT_EQ(script.text_events[2].kind, ReplayTextEvent::Kind::kCommit);
  EXPECT_EQ(script.text_events[2].utf8, "a#b%");
}

TEST(ReplayFile, LoadsAFileAndNamesItInErrors) {
  const std::filesystem::path folder = std::filesystem::path(KWAL_TEST_BINARY_DIR) / "replay-file-test";
  // Succeeds when the folder is left from an earlier run, so the test can be repeated in the same
  // build folder.
  std::filesystem::create_directories(folder);
  const std::string good = (folder / "good.txt").string();
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before LoadReplayFile opens it.
  std::ofstream(good) << "kwal-replay 1\n3 0 57 down\n";
  ReplayScript script;
  std::string error;
  ASSERT_TRUE(LoadReplayFile(good, &script, &error)) << error;
  ASSERT_EQ(script.events.size(), 1u);
  EXPECT_EQ(script.events[0].key_code, 57);

  const std::string bad = (folder / "bad.txt").string();
  std::ofstream(bad) << "kwal-replay 1\n3 0 57 sideways\n";
  EXPECT_FALSE(LoadReplayFile(bad, &script, &error));
  // Compared in full: path, colon, and the parser's message with its line number and the words it
  // accepts.
  EXPECT_EQ(error, bad + ": line 2: bad key state \"sideways\" (down or up)");

  const std::string missing = (folder / "missing.txt").string();
  EXPECT_FALSE(LoadReplayFile(missing, &script, &error));
  // rfind with position 0 can match only at the very start, so this tests the beginning of the
  // message and leaves open what follows it.
  EXPECT_EQ(error.rfind(missing + ": cannot open", 0), 0u) << error;
}

}  // namespace
}  // namespace kwal::platform
