/*
 * Checks what selecting a player slot sets in motion: the global options and key table become
 * active, the day's genre is chosen, the play-time clock changes owner, and missing values in the
 * profile and its ready clones are filled in. SelectPlayerSlot is the centre, and most tests
 * prepare the global UserData, select a slot and read the record back. Ticks and system time come
 * from the test fixture, so times are exact. The guest slot has no saved profile: its time is not
 * counted and its genre is random.
 */
#include "gamestate/player_slot.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/random.h"
#include "gamestate/clone_slots.h"
#include "gamestate/genre_of_day.h"
#include "gamestate/pulse_values.h"
#include "gamestate/record_fixture.h"

namespace kwal {
namespace {

using PlayerSlotTest = test::RecordServicesTest;

void UseProfile(int slot) { GetPlayerData(slot).in_use = 1; }

TEST_F(PlayerSlotTest, SelectingAProfileMakesTheGlobalOptionsActive) {
  UserData& record = GetUserData();
  OptionBlock& options = record.options;
  // The values differ enough to trace: game rules {4, 4, 9} give difficulty 4 and 9 continues, and
  // copying the middle one would turn the starting life of 77 into 4.
  options = {{1, 3, 1, 0, 4}, {4, 4, 9}, {10, 20, 30}, {1, 1, 2, 3}};
  record.starting_life = 77;
  UseProfile(1);
  std::memcpy(GetPlayerData(1).key_table, "asdf", 5);

  SelectPlayerSlot(1);

  EXPECT_EQ(GetPlayerSlot(), 1);
  EXPECT_EQ(record.input_method, 1);
  EXPECT_EQ(record.word_box_distance, 3);
  EXPECT_EQ(record.keyboard_layout, 1);
  EXPECT_EQ(record.support, 0);
  EXPECT_EQ(record.general_option_4, 4);
  EXPECT_EQ(record.difficulty, 4);
  EXPECT_EQ(record.continues, 9);
  EXPECT_EQ(record.starting_life, 77) << "game-rule option 1 is not copied";
  EXPECT_EQ(record.volumes[0], 10);
  EXPECT_EQ(record.volumes[2], 30);
  EXPECT_STREQ(reinterpret_cast<const char*>(record.active_key_table), "asdf");
  EXPECT_EQ(sound_.volumes, (std::vector<std::uint8_t>{10, 20, 30}));
}

TEST_F(PlayerSlotTest, InputLayoutOfTheSelectedSlot) {
  struct Case {
    std::uint8_t slot;
    bool in_use;
    std::uint8_t option;
    std::uint8_t stored;
    std::uint8_t layout;
    std::uint8_t option_after;
  };
  constexpr Case kCases[] = {
      {0, true, 1, 0, 1, 1},   // a profile in use takes the option
      {0, true, 2, 0, 0, 0},   // the keypad layout turns back to romaji
      {0, false, 0, 1, 1, 0},  // an empty slot keeps the stored layout
      {0, false, 0, 2, 0, 0},  // ... unless it is the keypad layout
      {4, false, 1, 0, 1, 1},  // the guest takes the option
  };
  for (const Case& c : kCases) {
    // Four of the cases select slot 0, so the slot state is reset to make each one a new
    // selection.
    ResetPlayerSlotState();
    UserData& record = GetUserData();
    GetPlayerData(0).in_use = c.in_use ? 1 : 0;
    record.options.general[0] = c.option;
    record.input_method = c.stored;
    SelectPlayerSlot(c.slot);
    EXPECT_EQ(record.input_method, c.layout) << int{c.slot} << " in use " << c.in_use;
    EXPECT_EQ(record.options.general[0], c.option_after);
  }
}

TEST_F(PlayerSlotTest, TheGuestGetsAnEmptyKeyTableAndARandomGenre) {
  // A profile with keys comes first, so the guest's empty table must come from the switch and not
  // from the start state.
  UseProfile(2);
  std::memcpy(GetPlayerData(2).key_table, "jkl", 4);
  SelectPlayerSlot(2);
  StdSrand(99);
  const int expected_genre = StdRand() % 6;
  // Seeding again replays the draw above, so the genre matches as long as the selection takes it
  // from the first StdRand call.
  StdSrand(99);

  SelectPlayerSlot(kGuestSlot);

  EXPECT_EQ(GetUserData().active_key_table[0], 0);
  EXPECT_EQ(GetTodayGenre(), expected_genre);
}

TEST_F(PlayerSlotTest, GenreOfTheDay) {
  PlayerData& profile = GetPlayerData(0);
  struct Case {
    std::uint16_t year;
    std::uint8_t month, day, choice;
    std::uint8_t first_name_byte;
    int day_of_month;
    int genre;
  };
  // The sum of birth date, choice and first name byte picks the column: choice 4 instead of 3
  // makes 2081 and moves from column 0 to column 1. The day of the month picks the row, where 14
  // and 24 fall together, as do 1 and 31.
  constexpr Case kCases[] = {
      // 17 + 3 + 5 + 1990 + 65 = 2080: column 0; day 14: row 3.
      {1990, 5, 17, 3, 'A', 14, 5},
      {1990, 5, 17, 3, 'A', 24, 5},
      {1990, 5, 17, 4, 'A', 14, 2},  // column 1
      {1990, 5, 17, 3, 'A', 1, 0},   // row 0
      {1990, 5, 17, 3, 'A', 31, 0},  // row 0 again
      // A name's Shift-JIS lead byte counts negative: -126 leaves remainder 4.
      {0, 0, 0, 0, 0x82, 1, 5},
      {0, 0, 0, 0, 0x82, 10, 2},
  };
  for (const Case& c : kCases) {
    profile.birth_year = c.year;
    profile.birth_month = c.month;
    profile.birth_day = c.day;
    profile.creation_choices[1] = c.choice;
    profile.name[0] = c.first_name_byte;
    EXPECT_EQ(ComputeGenreOfTheDay(profile, c.day_of_month), c.genre) << c.year << " day " << c.day_of_month;
  }

  // Selecting the profile takes the system date (UTC).
  profile.birth_year = 1990;
  profile.birth_month = 5;
  profile.birth_day = 17;
  profile.creation_choices[1] = 3;
  profile.name[0] = 'A';
  // One second before midnight UTC on the 14th, which gives row 3 and genre 5 as in the first
  // case; a local date ahead of UTC would already be the 15th.
  test::SetTestSystemTime(test::MakeTime(2008, 3, 14, 23, 59, 59));
  SelectPlayerSlot(0);
  EXPECT_EQ(GetTodayGenre(), 5);
}

TEST_F(PlayerSlotTest, PlayTimeRunsForEveryCurrentSavedProfile) {
  UseProfile(0);
  UseProfile(1);
  test::SetTestTicks(1000);
  SelectPlayerSlot(0);
  test::SetTestTicks(6000);
  AccruePlayTime();
  EXPECT_EQ(GetPlayerData(0).play_time_ms, 5000u);

  // Straight from one saved profile to another: the time up to the switch
  // is the first one's, the clock keeps running for the second.
  test::SetTestTicks(8000);
  SelectPlayerSlot(1);
  EXPECT_EQ(GetPlayerData(0).play_time_ms, 7000u);
  EXPECT_EQ(GetPlayTimeStart(), 8000u);
  test::SetTestTicks(10000);
  // StepPulseValues adds play time as well, here 10000 - 8000 for profile 1.
  StepPulseValues();
  EXPECT_EQ(GetPlayerData(1).play_time_ms, 2000u);

  // Reselecting the current slot does not restart the clock.
  test::SetTestTicks(11000);
  SelectPlayerSlot(1);
  AccruePlayTime();
  EXPECT_EQ(GetPlayerData(1).play_time_ms, 3000u);

  // The guest's time is nobody's.
  SelectPlayerSlot(kGuestSlot);
  EXPECT_EQ(GetPlayTimeStart(), kPlayTimeStopped);
  test::SetTestTicks(20000);
  AccruePlayTime();
  EXPECT_EQ(GetPlayerData(1).play_time_ms, 3000u);
  EXPECT_EQ(GetGuestPlayerData().play_time_ms, 0u);

  // The clock starts again at tick 20000, so profile 0 gains 500 on top of its 7000; the time
  // played by others is not added.
  SelectPlayerSlot(0);
  test::SetTestTicks(20500);
  AccruePlayTime();
  EXPECT_EQ(GetPlayerData(0).play_time_ms, 7500u);
}

TEST_F(PlayerSlotTest, PlayTimeStandsStillWhileAMenuIsOpen) {
  SelectPlayerSlot(0);
  host_.top_state = 3;
  test::SetTestTicks(4000);
  StepPulseValues();
  // While the menu is open the time is neither added nor is the start moved, so the next step in
  // play counts the whole stretch: 4000 less a start at 1000.
  EXPECT_EQ(GetPlayerData(0).play_time_ms, 0u);
  host_.top_state = 0;
  StepPulseValues();
  EXPECT_EQ(GetPlayerData(0).play_time_ms, 3000u) << "the paused time is counted once play goes on";
}

TEST_F(PlayerSlotTest, SelectionRepairsProfileValuesAndReadyClones) {
  PlayerData& profile = GetPlayerData(3);
  std::memset(&profile, 0, sizeof(profile));
  CloneRecord& ready = profile.clones[1];
  ready.bytes[0] = 1;
  // A clone is ready when its first byte and these four are set. Clone 2 has just one of the four,
  // so selection leaves its zeros alone, while clone 1 gets a 1 in place of each zero checked
  // below.
  for (std::size_t offset : {6824, 6848, 6896, 6912}) ready.bytes[offset] = 1;
  ready.bytes[624] = 44;  // a DNA type that is kept
  CloneRecord& incomplete = profile.clones[2];
  incomplete.bytes[0] = 1;
  incomplete.bytes[6824] = 1;

  SelectPlayerSlot(3);

  EXPECT_EQ(profile.profile_values[1], 1);
  EXPECT_EQ(profile.backpack_item, 1);
  EXPECT_TRUE(IsCloneReady(1));
  EXPECT_EQ(ready.bytes[86], 1);    // character
  EXPECT_EQ(ready.bytes[602], 1);   // held item
  EXPECT_EQ(ready.bytes[624], 44);  // DNA type
  EXPECT_FALSE(IsCloneReady(2));
  EXPECT_EQ(incomplete.bytes[86], 0);
  EXPECT_EQ(incomplete.bytes[624], 0);
}

TEST_F(PlayerSlotTest, CloneSlotTests) {
  SelectPlayerSlot(0);
  // The record is cleared in place, so this reference still shows its bytes after
  // ClearCloneRecord.
  CloneRecord& clone = *GetCurrentCloneRecord(4);
  for (std::size_t offset : {6824, 6848, 6896, 6912}) clone.bytes[offset] = 9;
  EXPECT_TRUE(IsCloneSlotEmpty(4));
  EXPECT_FALSE(IsCloneReady(4)) << "an empty slot is never ready, whatever its other fields";
  clone.bytes[0] = 1;
  EXPECT_TRUE(IsCloneReady(4));
  ClearCloneRecord(4);
  EXPECT_TRUE(IsCloneSlotEmpty(4));
  EXPECT_EQ(clone.bytes[6824], 0);
  EXPECT_EQ(GetCurrentCloneRecord(9), nullptr);
  // An index outside the range counts as an empty slot, and GetCurrentCloneRecord answers it with
  // null.
  EXPECT_TRUE(IsCloneSlotEmpty(-1));

  SetSelectedCloneIndex(3);
  EXPECT_EQ(GetSelectedCloneIndex(), 3);
  SetCloneActive(true);
  // A rival needs both the active flag and a selected index other than 0.
  EXPECT_TRUE(IsCloneRivalOn());
  SetSelectedCloneIndex(0);
  EXPECT_FALSE(IsCloneRivalOn()) << "the player's own clone is no rival";
  SetCloneActive(false);

  EXPECT_TRUE(IsTextEmpty(nullptr));
  EXPECT_TRUE(IsTextEmpty(""));
  EXPECT_FALSE(IsTextEmpty("a"));
}

TEST_F(PlayerSlotTest, GuestDefaultsTurnCloneOffAndResetTheSubstitutions) {
  SetCloneEnabled(true);
  SetCloneActive(true);
  // A wrong bank, so that the 52 below proves the row was rewritten.
  GetUserData().model_substitution[1].replacement_bank = 7;
  SelectGuestDefaults();
  EXPECT_EQ(GetPlayerSlot(), kGuestSlot);
  EXPECT_FALSE(IsCloneEnabled());
  EXPECT_FALSE(IsCloneActive());
  const ModelSubstitutionRow& row = GetUserData().model_substitution[1];
  EXPECT_EQ(row.placeholder_model, 103);
  EXPECT_EQ(row.replacement_bank, 52);
  EXPECT_EQ(row.further_ids[0], 65);
  EXPECT_EQ(row.further_ids[1], 66);
  EXPECT_EQ(row.row_index, 2);
}

TEST_F(PlayerSlotTest, SlotResetLeavesTheRepairedValuesToSelection) {
  PlayerData& profile = GetPlayerData(2);
  profile.in_use = 1;
  profile.key_table[0] = 'x';
  ResetSlotPlayerData(2);
  EXPECT_EQ(profile.in_use, 0);
  EXPECT_EQ(profile.key_table[0], 0);
  // Zero here, although selecting the slot would raise both values to 1; the reset does set option
  // defaults, such as 3 continues.
  EXPECT_EQ(profile.profile_values[1], 0);
  EXPECT_EQ(profile.backpack_item, 0);
  EXPECT_EQ(profile.options.game_rules[2], 3);
}

}  // namespace
}  // namespace kwal
