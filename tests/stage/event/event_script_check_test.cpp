/*
 * Checks the test that an event file must pass before its scripts are used. Small images built by
 * hand each hold one layout, sound or broken, and CheckEventScripts must accept it or name the
 * problem. The demo's real file is then checked whole and cut in half.
 */
#include "stage/event/event_script_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace kwal {
namespace {

// An image of 32-bit little-endian words.
std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> image;
  for (const std::int32_t word : words) {
    const auto value = static_cast<std::uint32_t>(word);
    // Lowest byte first, so 20 is stored as 14 00 00 00 and -1 as four FF bytes.
    for (int shift = 0; shift < 32; shift += 8) image.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return image;
}

// Stage 0's event-scene table is at 4, its variant table at 12 and its
// script at 20.
TEST(EventScriptCheck, EveryScriptTheTablesReachMustRunInsideTheFileToItsEnd) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
    const char* problem;  // empty: usable
  };
  // Offsets count bytes, so word 5 is offset 20. In the call case, 129 at 20 calls offset 32,
  // where 130 returns, and 68 at 28 halts. When the word at 32 is 0 instead, the caller still
  // halts but the called code runs off the end, so the check has to follow calls. The item jump
  // back to 20 needs a check that does not circle forever.
  const Case cases[] = {
      {"a script that halts", Words({4, 12, -1, 20, -1, 68}), ""},
      {"a stage without scripts beside one with", Words({-1, 12, -1, 20, -1, 28, -1, 68}), ""},
      {"no stage with scripts", Words({-1, 8, -1}), "no stage has a script"},
      {"a zeroed file", Words({0, 0, 0, 0, 0, 0}), "no stage has a script"},
      {"a call and its return", Words({4, 12, -1, 20, -1, 129, 32, 68, 130}), ""},
      {"an item jump back to its own start", Words({4, 12, -1, 20, -1, 142, 0, 20, 68}), ""},
      {"a script that runs off the end", Words({4, 12, -1, 20, -1, 0}), "runs past the end"},
      {"a record cut by the end", Words({4, 12, -1, 20, -1, 60}), "runs past the end"},
      {"an opcode above 142", Words({4, 12, -1, 20, -1, 143}), "outside 0 to 142"},
      {"a list without its -1", Words({4, 12, -1, 20, -1, 1, 7, 7}), "no -1"},
      {"a call past the end", Words({4, 12, -1, 20, -1, 129, 9999, 68}), "runs past the end"},
      {"a call to a negative offset", Words({4, 12, -1, 20, -1, 129, -8, 68}), "jumps to offset -8"},
      {"a script behind a call that never ends", Words({4, 12, -1, 20, -1, 129, 32, 68, 0}),
       "runs past the end"},
      {"a variant table past the end", Words({4, 12, -1, 4000, -1}), "runs past the end"},
      {"an event-scene table without its -1", Words({4, 8}), "event-scene table runs past"},
      {"a variant table without its -1", Words({4, 12, -1, 20}), "variant table runs past"},
  };
  for (const Case& c : cases) {
    std::string problem;
    const bool usable = std::string(c.problem).empty();
    EXPECT_EQ(CheckEventScripts(c.image, &problem), usable) << c.what;
    // The text is looked at only for rejected images; for usable ones the return value alone
    // counts.
    if (!usable) EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

// The demo's event file as the boot reads it (whole sectors, the tail zero):
// whole it passes; cut to half, the scripts of its later stages lie in the
// zeros past the cut and never reach their ends.
TEST(EventScriptCheck, TheDemoFilePassesAndItsFirstHalfDoesNot) {
  std::ifstream in(KWAL_TEST_DATA_DIR "/FS/EVTBL.BIN", std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that cannot be opened reads as empty, and the test ends here instead of checking
  // nothing.
  ASSERT_GT(file.size(), 64u);
  const auto as_read = [](std::vector<std::uint8_t> bytes) {
    // Rounds up to whole sectors of 2048 bytes, and resize fills the new bytes with zero: 5000
    // bytes become 6144.
    bytes.resize((bytes.size() + 2047) / 2048 * 2048);
    return bytes;
  };
  std::string problem;
  EXPECT_TRUE(CheckEventScripts(as_read(file), &problem)) << problem;
  const std::vector<std::uint8_t> half(file.begin(),
                                       file.begin() + static_cast<std::ptrdiff_t>(file.size() / 2));
  EXPECT_FALSE(CheckEventScripts(as_read(half), &problem));
  EXPECT_NE(problem.find("stage"), std::string::npos) << problem;
}

}  // namespace
}  // namespace kwal
