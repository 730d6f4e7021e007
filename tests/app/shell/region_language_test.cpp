/*
 * Checks, through tables of region, input and expected code, how a language code is derived from
 * the region and the language setting, and which codes are kept at start-up.
 */
#include "app/shell/region_language.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

TEST(RegionLanguage, LanguageCodeComesFromTheSettingOnlyInRegion4) {
  struct Case {
    int region;
    int setting;
    int expected;
  };
  // In region 4 the settings 0 to 3 give 1, 4, 6 and 5, and values outside that range give 1.
  // Regions 1 and 2 give 2.
  const Case cases[] = {
      {2, 0, 2}, {2, 3, 2}, {1, 1, 2}, {4, 0, 1}, {4, 1, 4}, {4, 2, 6}, {4, 3, 5}, {4, 4, 1}, {4, -1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLanguageCodeFor(c.region, c.setting), c.expected) << c.region << "/" << c.setting;
  }
  EXPECT_EQ(GetRegionCode(), 2);
}

TEST(RegionLanguage, StartUpKeepsOnlyKnownEuropeanLanguages) {
  struct Case {
    int region;
    int language_code;
    int expected;
  };
  // Region 4 keeps 3 and 6 and turns 0, 2 and 7 into 1.
  const Case cases[] = {
      {2, 1, 2}, {2, 5, 2}, {4, 1, 1}, {4, 2, 1}, {4, 3, 3},
      {4, 6, 6}, {4, 7, 1}, {4, 0, 1}, {1, 4, 1}, {3, 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StartUpLanguageFor(c.region, c.language_code), c.expected)
        << c.region << "/" << c.language_code;
  }
}

}  // namespace
}  // namespace kwal
