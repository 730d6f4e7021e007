// The personal information hub opened from the profile mode select (the
// current profile, started there, is the guest): the item change page from
// the status drum, the story records from the record drum, and back, as the
// program runs (headless and unpaced) on the demo user folder with replayed
// keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/record_clock.h"
#include "platform/gfx/screenshot.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

// A fixed clock, so that the dates the pages show stay the same.
LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  time.hour = 22;
  return time;
}

class PlayerInfoWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearGameVars();
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
    testing::CopyDemoProfile(program_.user().path());
  }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
    SetSceneAfterBoot(-1);
  }

  testing::WholeProgramRun program_;
};

TEST_F(PlayerInfoWalkTest, TheHubOpensTheItemChangeAndStoryRecordPagesAndReturnsToTheModeSelect) {
  const int status = program_.Run({"--scene", "26", "--frames", "1000", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/player_info_walk.replay",
                                   "--screenshot", program_.Shot(490, "profile_info_hub"), "--screenshot",
                                   program_.Shot(690, "profile_info_record_drum"), "--screenshot",
                                   program_.Shot(710, "profile_info_drum_turning")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  const char* const steps[] = {
      "scene 26 (",
      "player mode select: on to the personal data",
      "scene 29 (",
      "personal info: the hub opens",
      "personal info: status page 2 opens",
      "personal info: status page 2 ends with 1",
      "personal info: record page 0 opens",
      "personal info: record page 0 ends with 1",
      "personal info: back to the profile mode select",
      "scene 26 (",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    at = found;
  }
  EXPECT_EQ(GetGameVar(6), -1) << "the hub marks that it has ended";
  program_.ExpectShot("profile_info_hub");
  // The records' subtitle stands under the title plate, clear of it and of
  // the drum's top panel, also while a panel enters there.
  program_.ExpectShot("profile_info_record_drum");
  program_.ExpectShot("profile_info_drum_turning");
}

TEST_F(PlayerInfoWalkTest, TheTypingPointPageCountsUpAndOpensItsListBeforeItIsLeft) {
  const int status = program_.Run({"--scene", "26", "--frames", "1000", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/typing_point_walk.replay",
                                   "--screenshot", program_.Shot(610, "profile_typing_point_opening"),
                                   "--screenshot", program_.Shot(760, "profile_typing_point_list")});
  const std::string& log = program_.log();
  ASSERT_EQ(status, 0) << log;
  const char* const steps[] = {
      "personal info: status page 3 opens",
      "typing point page: the achievement list opens with 0 entries",
      "personal info: status page 3 ends with 1",
      "personal info: back to the profile mode select",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log;
    at = found;
  }
  program_.ExpectShot("profile_typing_point_opening");
  program_.ExpectShot("profile_typing_point_list");
}

// The demo profile registers its acid water, a purple bottle, into the first
// slot: the page's models stand beside their rows and over their keys, so
// the bottle turns left of its name in the list's first row and in the
// first function key's place, and nowhere else.
TEST_F(PlayerInfoWalkTest, TheItemPageShowsEachModelBesideItsRowAndOverItsKey) {
  const int status = program_.Run({"--scene", "22", "--frames", "1751", "--replay",
                                   KWAL_TEST_SOURCE_DIR "/game/fixtures/item_change_models.replay",
                                   "--screenshot", program_.Shot(1750, "item_page_models")});
  ASSERT_EQ(status, 0) << program_.log();
  ASSERT_TRUE(program_.Logged("personal info: status page 2 opens")) << program_.log();
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("item_page_models").string(), &image));
  const auto purple_pixels = [&](int left, int top, int right, int bottom) {
    const platform::RgbaImage part = testing::ScreenRegion(image, left, top, right, bottom);
    int count = 0;
    for (std::uint32_t y = 0; y < part.height; ++y) {
      for (std::uint32_t x = 0; x < part.width; ++x) {
        const std::uint32_t argb = part.At(x, y);
        const int red = static_cast<int>((argb >> 16) & 0xFF);
        const int green = static_cast<int>((argb >> 8) & 0xFF);
        const int blue = static_cast<int>(argb & 0xFF);
        if (red > green + 60 && blue > green + 60) ++count;
      }
    }
    return count;
  };
  // Left of the first row's name (x 266, y 90 to 134), and the first key's
  // place in the item box (from x 454, y 282).
  const int in_row = purple_pixels(212, 90, 266, 134);
  const int on_key = purple_pixels(454, 282, 496, 330);
  EXPECT_GT(in_row, 40);
  EXPECT_GT(on_key, 40);
  EXPECT_EQ(purple_pixels(0, 0, 640, 480), in_row + on_key) << "a bottle drawn elsewhere";
}

}  // namespace
}  // namespace kwal
