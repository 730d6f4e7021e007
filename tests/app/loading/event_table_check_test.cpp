/*
 * Feeds small word images to CheckEventTableImage and checks that its verdict and its problem text
 * agree: an accepted image leaves the text empty, a refused one fills it.
 */
#include "app/loading/event_table_check.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace kwal {
namespace {

// An image of 32-bit little-endian words.
std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> image;
  for (const std::int32_t word : words) {
    // The cast to unsigned keeps the shifts well defined for negative words; -1 becomes four 0xFF
    // bytes and 8 becomes 08 00 00 00.
    const auto value = static_cast<std::uint32_t>(word);
    for (int shift = 0; shift < 32; shift += 8) image.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  return image;
}

TEST(EventTableCheck, TheStageTableMustPointInsideTheFile) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> image;
    std::size_t file_bytes;
    bool usable;
  };
  // The first positive offset ends the stage table: with 8 in word 0 only words 0 and 1 are
  // entries, so 0x7fffffff in word 2 passes. Offsets are held against file_bytes, not the image
  // size, so 12 fails for 8 bytes.
  const Case cases[] = {
      {"the demo placeholder: stages without tables", Words({0, 0, 0, 0}), 16, true},
      {"two stages, then their tables", Words({8, 12, -1, -1}), 16, true},
      {"the table ends where the first stage's table begins", Words({8, 0, 0x7fffffff, -1}), 16, true},
      {"stages without scripts", Words({-1, 12, -1, -1}), 16, true},
      {"empty", {}, 0, false},
      {"shorter than one entry", {0x10, 0x00, 0x00}, 3, false},
      {"an entry at the file's end", Words({8, 8}), 8, false},
      {"a negative entry", Words({-2, -1}), 8, false},
      {"no stage at all, and words that cannot be offsets", Words({-1, 0x7fffffff}), 8, false},
      {"an entry into the last sector's padding", Words({12, 0, 0, 0}), 8, false},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(CheckEventTableImage(c.image, c.file_bytes, &problem), c.usable) << c.what;
    EXPECT_EQ(problem.empty(), c.usable) << c.what << ": " << problem;
  }
}

}  // namespace
}  // namespace kwal
