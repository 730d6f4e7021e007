/*
 * Compares drawn pictures with stored PNGs, cuts regions out of screenshots and finds where a
 * colour lies in them. Pixels are read as four bytes each, red, green and blue first, in rows
 * without padding. ScreenRegion goes from the 640 x 480 screen to the picture's size,
 * FindColourColumns the other way.
 */
#include "support/golden_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kwal::testing {

void ExpectMatchesGolden(const platform::RgbaImage& image, const std::string& folder, const std::string& name,
                         uint32_t tolerance, uint32_t allowed_pixels) {
  const std::string golden = std::string(KWAL_TEST_SOURCE_DIR) + "/" + folder + "/goldens/" + name + ".png";
  const char* update = std::getenv("KWAL_UPDATE_GOLDENS");
  // Only the exact value "1" rewrites, and it returns before the comparison, so such a run checks
  // only that the PNG could be written.
  if (update != nullptr && std::strcmp(update, "1") == 0) {
    ASSERT_TRUE(platform::WritePng(golden, image)) << golden;
    return;
  }
  platform::RgbaImage expected;
  ASSERT_TRUE(platform::ReadPng(golden, &expected))
      << "missing golden " << golden << " (run with KWAL_UPDATE_GOLDENS=1)";
  const platform::ImageDifference difference = platform::CompareImages(expected, image, tolerance);
  if (difference.same_size && difference.pixels_over_tolerance <= allowed_pixels) return;
  const std::filesystem::path failures = std::filesystem::path(KWAL_TEST_BINARY_DIR) / "golden-failures";
  std::filesystem::create_directories(failures);
  const std::string actual = (failures / (name + ".png")).string();
  // EXPECT rather than ASSERT, so that the difference below is still reported when the picture
  // cannot be saved.
  EXPECT_TRUE(platform::WritePng(actual, image));
  ADD_FAILURE() << "picture differs from " << golden << ": " << difference.pixels_over_tolerance
                << " pixels off by more than " << tolerance << "; see " << actual;
}

platform::RgbaImage ScreenRegion(const platform::RgbaImage& image, int left, int top, int right, int bottom) {
  // The division truncates: at a width of 800, column 101 becomes 126. Regions sharing an edge
  // therefore meet without gap or overlap. Nothing is clamped, so the edges must be in order and
  // on the screen.
  const auto x0 = static_cast<std::uint32_t>(left * image.width / 640);
  const auto y0 = static_cast<std::uint32_t>(top * image.height / 480);
  const auto x1 = static_cast<std::uint32_t>(right * image.width / 640);
  const auto y1 = static_cast<std::uint32_t>(bottom * image.height / 480);
  platform::RgbaImage region;
  region.width = x1 - x0;
  region.height = y1 - y0;
  for (std::uint32_t y = y0; y < y1; ++y) {
    const auto* row = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x0) * 4;
    region.pixels.insert(region.pixels.end(), row, row + static_cast<std::size_t>(region.width) * 4);
  }
  return region;
}

std::optional<ColourColumns> FindColourColumns(const platform::RgbaImage& image, uint32_t rgb, uint32_t tolerance,
                                               std::size_t at_least) {
  // Masks `wanted` to its low byte, so callers only shift: 0xFF8000 >> 8 is compared as 0x80.
  const auto near = [tolerance](std::uint8_t value, uint32_t wanted) {
    const int difference = static_cast<int>(value) - static_cast<int>(wanted & 0xFFu);
    return static_cast<uint32_t>(difference < 0 ? -difference : difference) <= tolerance;
  };
  std::size_t count = 0;
  std::uint32_t left = image.width;
  std::uint32_t right = 0;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::uint8_t* pixel = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 4;
      if (!near(pixel[0], rgb >> 16) || !near(pixel[1], rgb >> 8) || !near(pixel[2], rgb)) continue;
      ++count;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  // The zero test matters when at_least is 0: without a match, left and right still hold their
  // inverted starting values.
  if (count < at_least || count == 0) return std::nullopt;
  const double scale = 640.0 / static_cast<double>(image.width);
  // One is added to include the last column's width: at 1280 wide, columns 100 to 199 give 50.0
  // and 100.0.
  return ColourColumns{left * scale, (right + 1) * scale};
}

}  // namespace kwal::testing
