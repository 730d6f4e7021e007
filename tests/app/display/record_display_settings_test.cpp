/*
 * Checks how the display bytes of a user record turn into DisplaySettings, first with bytes set by
 * hand and then with the ones a default record holds once its options are mirrored.
 */
#include "app/display/record_display_settings.h"

#include <gtest/gtest.h>

#include <memory>

#include "gamestate/game_record.h"

namespace kwal {
namespace {

TEST(RecordDisplaySettingsTest, EachSettingComesFromItsByte) {
  auto record = std::make_unique<UserData>();
  record->display_option_0 = 4;      // 2302
  record->display_option_1 = 0;      // 2303
  record->display_setting_2304 = 2;  // 2304
  record->display_option_2 = 1;      // 2305
  record->display_setting_2306 = 0;  // 2306
  record->display_option_3 = 2;      // 2307
  const DisplaySettings settings = DisplaySettingsFromRecord(*record);
  EXPECT_EQ(settings.resolution_index, 4);
  EXPECT_EQ(settings.windowed, 0);
  EXPECT_EQ(settings.frame_rate, 2);
  EXPECT_EQ(settings.texture_quality, 1);
  // The 0 stored in display_setting_2306 arrives as a false flag, while the other five bytes
  // arrive as plain numbers, such as 4 for the resolution index.
  EXPECT_FALSE(settings.colour_depth_32);
  EXPECT_EQ(settings.antialiasing, 2);
}

TEST(RecordDisplaySettingsTest, TheDefaultRecordRunsInAWindowAt32BitsWithoutAntialiasing) {
  auto record = std::make_unique<UserData>();
  BuildDefaultUserData(*record);
  // Runs between building and reading, so the settings come from the record as both steps leave
  // it.
  MirrorDisplayOptions(*record);
  const DisplaySettings settings = DisplaySettingsFromRecord(*record);
  EXPECT_EQ(settings.windowed, 1);
  EXPECT_EQ(settings.resolution_index, 1);
  EXPECT_TRUE(settings.colour_depth_32);
  EXPECT_EQ(settings.antialiasing, 3);
  EXPECT_EQ(settings.texture_quality, 2);
}

}  // namespace
}  // namespace kwal
