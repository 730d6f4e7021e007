#include "support/golden_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace kwal::testing {

void ExpectMatchesGolden(const platform::RgbaImage& image, const std::string& folder, const std::string& name,
                         uint32_t tolerance, uint32_t allowed_pixels) {
  const std::string golden = std::string(KWAL_TEST_SOURCE_DIR) + "/" + folder + "/goldens/" + name + ".png";
  const char* update = std::getenv("KWAL_UPDATE_GOLDENS");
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
  EXPECT_TRUE(platform::WritePng(actual, image));
  ADD_FAILURE() << "picture differs from " << golden << ": " << difference.pixels_over_tolerance
                << " pixels off by more than " << tolerance << "; see " << actual;
}

}  // namespace kwal::testing
