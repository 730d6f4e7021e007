// A new profile made from the boot on, as the program runs (headless and
// unpaced) on replayed keys: the main menu's personal data, the profile
// selection's empty second slot, the name, the birthday, the sex and the
// region, the card, the measurement skipped, the profile mode select and
// the story's prologue with its result. The save file then holds the
// profile, its record and its award, and not the guest's; a second run
// starts the profile selection on that profile.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"
#include "gamestate/record_clock.h"
#include "gamestate/record_tables.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "stage/time_slow_overlay.h"
#include "support/game_record_scope.h"
#include "support/golden_image.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kSlot = 1;
// "猫だ"
const char kName[] = "\x94\x4c\x82\xbe";

LocalTimeRecord FixedNow() {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = 12;
  time.day = 15;
  time.hour = 10;
  return time;
}

class NewProfileWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_backup_done = false;
    ClearGameVars();
    // The age, the creation time and the words of the profile's genre of
    // the day follow the clock: the day is fixed.
    SetLocalTimeSource(&FixedNow);
    SetSystemTimeSource(&FixedNow);
  }
  void TearDown() override {
    SetSystemTimeSource(nullptr);
    SetLocalTimeSource(nullptr);
  }
  int Run(std::vector<std::string> arguments) { return program_.Run(std::move(arguments)); }
  void ExpectShot(const std::string& name) { program_.ExpectShot(name); }
  std::string Shot(int frame, const std::string& name) const { return program_.Shot(frame, name); }
  const std::string& log() const { return program_.log(); }
  const std::filesystem::path& user_folder() const { return program_.user().path(); }

  testing::WholeProgramRun program_;
};

TEST_F(NewProfileWalkTest, ANewProfilePlaysThePrologueAndKeepsItsRecordAndAward) {
  const int status =
      Run({"--frames", "2760", "--replay", KWAL_TEST_SOURCE_DIR "/game/fixtures/new_profile_story.replay",
           "--screenshot", Shot(480, "profile_selection"), "--screenshot", Shot(1000, "profile_card"),
           "--screenshot", Shot(1300, "measurement_question"), "--screenshot", Shot(1500, "profile_mode_select")});
  ASSERT_EQ(status, 0) << log();
  EXPECT_EQ(log().find("KZ_ERROR"), std::string::npos) << log();
  const char* const steps[] = {
      "scene 22 (",
      "player selection: slot 0 pre-selected",
      "player selection: the new profile's name in slot 1 answered 0",
      "scene 24 (",
      "player creation: slot 1 starts at step 0",
      "player creation: slot 1 written (born 1990-12-1, sex 0, prefecture 1)",
      "player creation: the measurement is skipped",
      "scene 26 (",
      "player mode select: game variable 4 is -1, menu state 0",
      "player mode select: the story selection opens",
      "mode selection: stage 0, event scene 0",
      "story result: chapter 0, row 0",
      "story result of chapter 0 ends",
      "scene 26 (",
      "player mode select: game variable 4 is -1, menu state 0",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log().find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << step << "\n" << log();
    at = found;
  }
  // Two stages played (the prologue, the mode select's board) and the game
  // shut down: nothing holds the time-slow pictures into a next run, whose
  // new device would find them cached without their device textures.
  EXPECT_EQ(GetTimeSlowTextureReferences(), 0);
  EXPECT_EQ(log().find("a stand-in"), std::string::npos)
      << "the profile screens of this road are the game's own";
  ExpectShot("profile_selection");
  ExpectShot("profile_card");
  ExpectShot("profile_mode_select");
  // The question whether to take the measurement reads white on its frame,
  // not dimmed under the frame's see-through panel.
  {
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng(program_.ShotPath("measurement_question").string(), &image));
    const platform::RgbaImage line = testing::ScreenRegion(image, 200, 196, 440, 218);
    int white = 0;
    for (std::uint32_t y = 0; y < line.height; ++y) {
      for (std::uint32_t x = 0; x < line.width; ++x) {
        const std::uint32_t argb = line.At(x, y);
        if (((argb >> 16) & 0xFF) > 200 && ((argb >> 8) & 0xFF) > 200 && (argb & 0xFF) > 200) ++white;
      }
    }
    EXPECT_GT(white, 40) << "the measurement question's letters";
  }

  // What the save file holds.
  {
    testing::GameRecordScope saved;
    ASSERT_TRUE(loadUserData(user_folder(), {}));
    const PlayerData& profile = GetPlayerData(kSlot);
    EXPECT_EQ(profile.in_use, 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(profile.name), kName);
    EXPECT_EQ(profile.age, 36);
    EXPECT_EQ(profile.birth_year.get(), 1990);
    EXPECT_EQ(profile.birth_month, 12);
    EXPECT_EQ(profile.birth_day, 1);
    EXPECT_EQ(GetProfileSexCode(profile), 0);
    EXPECT_EQ(GetProfilePrefectureCode(profile), 1);
    EXPECT_EQ(profile.profile_code.get(), 0x34);
    EXPECT_EQ(profile.creation_time.year.get(), 2026);
    EXPECT_EQ(profile.creation_time.day.get(), 15);
    EXPECT_EQ(std::memcmp(&profile.creation_time, &profile.second_time, sizeof(LocalTimeRecord)), 0);
    EXPECT_NE(GetStoryTopRecords(kSlot, 0)[0].bytes[0], 0) << "the prologue's record, in the profile";
    int awards = 0;
    for (const AwardRecord& award : profile.achievements) awards += award.state != 0 ? 1 : 0;
    EXPECT_GT(awards, 0) << "the prologue's award, in the profile";
    EXPECT_EQ(GetPlayerData(0).in_use, 0);
    EXPECT_EQ(std::memcmp(&GetGuestPlayerData(), &GetDefaultUserData().guest, sizeof(PlayerData)), 0)
        << "the guest keeps nothing of the run";
  }

  // A second run starts the profile selection on the profile.
  program_.ClearLog();
  ClearGameVars();
  SelectGuestDefaults();
  ASSERT_EQ(Run({"--scene", "22", "--frames", "30"}), 0) << log();
  EXPECT_NE(log().find("player selection: slot 1 pre-selected"), std::string::npos) << log();
  SetSceneAfterBoot(-1);
}

}  // namespace
}  // namespace kwal
