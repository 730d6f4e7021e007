// The rules of the clone screens that need no screen: when a search may
// start, what the conditions keep when one changes, the DNA items listed,
// the menus' entries, a move between slots, and the checks a downloaded or
// refreshed record must pass.
#include <gtest/gtest.h>

#include <cstring>

#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_slots.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "net/clone/clone_card.h"
#include "net/clone/clone_data_main.h"
#include "net/clone/clone_dna_window.h"
#include "net/clone/clone_download.h"
#include "net/clone/clone_item_models.h"
#include "net/clone/clone_other_menu.h"
#include "net/clone/clone_own_menu.h"
#include "net/clone/clone_search_conditions.h"
#include "net/clone/clone_slot_change.h"
#include "net/clone_record_builders.h"
#include "net/clone_record_fields.h"
#include "net/clone_record_fixture.h"
#include "support/game_record_scope.h"

namespace kwal {
namespace {

using namespace clone_layout;

// Sets the row states directly instead of through the Choose calls, so SearchAllowed is tested
// apart from the code that normally moves the rows. value2 keeps its default.
CloneSearchConditions With(std::int32_t kind, std::array<std::int32_t, 3> rows, std::int32_t value1 = 0) {
  CloneSearchConditions conditions;
  conditions.kind = kind;
  conditions.rowState = rows;
  conditions.value1 = value1;
  return conditions;
}

TEST(CloneSearchConditionsTest, SearchAllowedByKindAndChosenRows) {
  constexpr std::int32_t D = kRowDisabled;
  constexpr std::int32_t E = kRowEnabled;
  constexpr std::int32_t C = kRowChosen;
  struct Case {
    std::int32_t kind;
    std::array<std::int32_t, 3> rows;
    std::int32_t value1;
    bool allowed;
  };
  // One rule fits the whole table: a row that is enabled but not yet chosen blocks the search, and
  // a disabled row does not. Kind 1 with C C E is refused and with C C C allowed, while kind 6
  // passes with C C D because its third row is not asked for.
  const Case cases[] = {
      {0, {E, D, D}, -1, false},  // nothing chosen yet
      {0, {C, D, D}, -1, true},   // "no condition" once chosen
      {1, {C, C, E}, 3, false},   {1, {C, C, C}, 3, true},  {2, {C, C, E}, 4, false},
      {2, {C, C, C}, 4, true},    {2, {C, C, D}, 8, true},  // region 8 has no prefecture list
      {3, {C, E, D}, -1, false},  {3, {C, C, D}, 2, true},  {4, {C, C, E}, 1, false},
      {4, {C, C, C}, 1, true},    {5, {C, C, C}, 1, true},  {6, {C, C, D}, 1, true},
      {7, {C, C, D}, 1, true},    {8, {C, E, D}, -1, false}, {8, {C, C, D}, 4, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(With(c.kind, c.rows, c.value1).SearchAllowed(), c.allowed)
        << "kind " << c.kind << " rows " << c.rows[0] << c.rows[1] << c.rows[2];
  }
}

TEST(CloneSearchConditionsTest, AnotherKindClearsBothValuesAndAnotherFirstValueOnlyTheSecond) {
  CloneSearchConditions conditions;
  conditions.ChooseKind(1, "birthday");
  // Choosing a kind opens the first value only; the second stays disabled until the first is
  // known.
  EXPECT_EQ(conditions.rowState, (std::array<std::int32_t, 3>{kRowChosen, kRowEnabled, kRowDisabled}));
  conditions.ChooseFirstValue(3, "April");
  EXPECT_EQ(conditions.rowState[kSecondValueRow], kRowEnabled);
  // Entry 6 of the list is stored as 5, one less than its place.
  conditions.ChooseSecondValue(6, "5th");
  EXPECT_EQ(conditions.value2, 5) << "the day list starts with any day of the month";
  EXPECT_TRUE(conditions.SearchAllowed());

  // Choosing the value already held must not count as a change, or reopening the list and
  // confirming it would lose the day.
  conditions.ChooseFirstValue(3, "April");
  EXPECT_EQ(conditions.value2, 5) << "the same month keeps the day";
  // A real change sets the second value back to -1, clears its text and returns its row from
  // chosen to enabled, which blocks the search until a day is chosen again.
  conditions.ChooseFirstValue(4, "May");
  EXPECT_EQ(conditions.value2, -1);
  EXPECT_EQ(conditions.rowState[kSecondValueRow], kRowEnabled);
  EXPECT_TRUE(conditions.texts[kSecondValueRow].empty());

  conditions.ChooseKind(2, "area");
  EXPECT_EQ(conditions.value1, -1);
  EXPECT_EQ(conditions.value2, -1);
  EXPECT_TRUE(conditions.texts[kFirstValueRow].empty());
  // This region disables the third row instead of enabling it, so two chosen rows are enough to
  // search.
  conditions.ChooseFirstValue(kRegionWithoutPrefectures, "outside");
  EXPECT_EQ(conditions.rowState[kSecondValueRow], kRowDisabled);
  EXPECT_TRUE(conditions.SearchAllowed());

  conditions.ChooseKind(6, "age");
  conditions.ChooseFirstValue(2, "20s");
  EXPECT_EQ(conditions.rowState[kSecondValueRow], kRowDisabled) << "an age needs no second value";
  EXPECT_FALSE(conditions.RowHasList(kSecondValueRow));
  // Going back to no condition also has to disable the first value row, which the age search had
  // left chosen. An enabled row there would block the search.
  conditions.ChooseKind(0, "none");
  EXPECT_EQ(conditions.rowState[kFirstValueRow], kRowDisabled);
  EXPECT_TRUE(conditions.SearchAllowed());
}

// Gives the tests a player in slot 0 and selects that slot. record_ is constructed before SetUp
// and destroyed after TearDown, so both run inside its scope.
class CloneSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GetPlayerData(0).in_use = 1;
    SelectPlayerSlot(0);
  }
  void TearDown() override { SelectGuestDefaults(); }
  testing::GameRecordScope record_;
};

TEST_F(CloneSlotsTest, TheDnaListHasThePlainDnaAlwaysAndTheOthersWhenOwned) {
  // No DNA count has been set yet, and item 50 is still listed, with a count of 1.
  std::vector<DnaListEntry> list = BuildDnaItemList(0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].item, 50);
  EXPECT_EQ(list[0].count, 1);
  *GetProfileValue(0, 44) = 2;
  *GetProfileValue(0, 47) = 1;
  *GetProfileValue(0, 50) = 0;  // the plain DNA needs no count
  // The list is a snapshot, so it has to be built again after the counts change. Entries come in
  // ascending item order, which puts 50 last even though its own count is 0.
  list = BuildDnaItemList(0);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].item, 44);
  EXPECT_EQ(list[0].count, 2);
  EXPECT_EQ(list[1].item, 47);
  EXPECT_EQ(list[2].item, 50);
}

TEST(CloneDnaWindowTest, TheTopRowFollowsTheCursorInAWindowOfFive) {
  struct Case {
    std::int16_t top;
    std::int32_t cursor;
    std::int32_t count;
    std::int16_t next;
  };
  // Rows top to top + 4 are visible. A cursor below them pulls the top to cursor - 4, so 5 gives 1
  // and 8 gives 4; a cursor above them becomes the top itself. Inside the window, as with top 2
  // and cursor 3, nothing scrolls.
  const Case cases[] = {
      {0, 0, 3, 0},  // fewer than five: the top stays 0, also on the last item
      {0, 2, 3, 0}, {0, 4, 9, 0}, {0, 5, 9, 1}, {1, 0, 9, 0},
      {0, 8, 9, 4},  // wrapped to the last item
      {4, 0, 9, 0},  // wrapped to the first
      {2, 3, 9, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FollowDnaListTop(c.top, c.cursor, c.count), c.next) << c.top << " " << c.cursor << " " << c.count;
  }
}

TEST(CloneMenuEntriesTest, EntriesEnabledBySlotAndServer) {
  // register, move, refresh, new download, delete
  const bool full_online[] = {true, true, true, true, true};
  // A filled slot loses only the two entries that need the server, refresh and new download.
  const bool full_offline[] = {true, true, false, false, true};
  // An empty slot has nothing to register, move, refresh or delete, so a new download is all that
  // remains, and offline not even that.
  const bool empty_online[] = {false, false, false, true, false};
  const bool empty_offline[] = {false, false, false, false, false};
  for (int entry = 0; entry < kOtherMenuEntries; ++entry) {
    EXPECT_EQ(OtherMenuEntryEnabled(entry, true, true), full_online[entry]) << entry;
    EXPECT_EQ(OtherMenuEntryEnabled(entry, true, false), full_offline[entry]) << entry;
    EXPECT_EQ(OtherMenuEntryEnabled(entry, false, true), empty_online[entry]) << entry;
    EXPECT_EQ(OtherMenuEntryEnabled(entry, false, false), empty_offline[entry]) << entry;
  }
  // The second argument of both menu functions tells whether there is a clone, the third whether
  // the server can be used. Entry 2 works offline but goes away without a clone, even when the
  // server is there.
  EXPECT_TRUE(OwnMenuEntryEnabled(0, true, false));
  EXPECT_FALSE(OwnMenuEntryEnabled(1, true, false)) << "no upload without the server";
  EXPECT_TRUE(OwnMenuEntryEnabled(1, true, true));
  EXPECT_TRUE(OwnMenuEntryEnabled(2, true, false));
  EXPECT_FALSE(OwnMenuEntryEnabled(2, false, true));
}

// Column 0 is the own clone's slot 0 in both rows. The other columns give slots 1 to 4 in the
// first row and 4 more in the second, so column 1 there is slot 5 and column 4 is slot 8.
TEST(CloneMainMenuTest, CursorPositionsGiveSlots) {
  EXPECT_EQ(CloneMainSlotAt(0, 0), 0);
  EXPECT_EQ(CloneMainSlotAt(0, 1), 0);
  EXPECT_EQ(CloneMainSlotAt(1, 0), 1);
  EXPECT_EQ(CloneMainSlotAt(4, 0), 4);
  EXPECT_EQ(CloneMainSlotAt(1, 1), 5);
  EXPECT_EQ(CloneMainSlotAt(4, 1), 8);
}

TEST_F(CloneSlotsTest, AMoveCopiesTheWholeRecordEmptiesTheSourceAndKeepsTheSelection) {
  // A copy kept outside the slots, because the source is emptied by the move and could not be
  // compared afterwards.
  const CloneRecord moved = test::MakeReadyClone({}, "CL000007");
  *GetCurrentCloneRecord(2) = moved;
  *GetCurrentCloneRecord(6) = test::MakeReadyClone({"\x82\xa0", 2001, 1, 2, 0}, "CL000009");
  SetSelectedCloneIndex(2);
  ASSERT_TRUE(MoveCloneToSlot(2, 6));
  EXPECT_EQ(std::memcmp(GetCurrentCloneRecord(6)->bytes, moved.bytes, sizeof moved.bytes), 0)
      << "the former occupant is lost";
  EXPECT_TRUE(IsCloneSlotEmpty(2));
  EXPECT_EQ(GetSelectedCloneIndex(), 6) << "the opponent moves with its clone";

  // Slot 1 takes no part in the move from 6 to 3, so the selection must not follow it.
  SetSelectedCloneIndex(1);
  ASSERT_TRUE(MoveCloneToSlot(6, 3));
  EXPECT_EQ(GetSelectedCloneIndex(), 1) << "another clone's selection stays";
  // A move empties its source, so a move onto the same slot would destroy the record. Slot 9 is
  // past the last slot, 8.
  EXPECT_FALSE(MoveCloneToSlot(3, 3));
  EXPECT_FALSE(MoveCloneToSlot(3, 0)) << "the own clone's slot is no target";
  EXPECT_FALSE(MoveCloneToSlot(9, 3));
}

// Copies name, birthday and sex from the record, so the hit matches its owner by construction. The
// code is passed separately so that a test can make it differ from the record's own.
CloneSummary HitOf(const CloneRecord& clone, const char* code) {
  CloneSummary hit{};
  hit.valid = 1;
  // strncpy pads a short code with zeros to the end of the field, and leaves a code that fills the
  // field without a terminator.
  std::strncpy(hit.code, code, sizeof hit.code);
  std::memcpy(hit.name, clone.bytes + kName, kNameMaxLength);
  hit.birth_year = Load<std::uint16_t>(clone, kBirthYear);
  hit.birth_month = clone.bytes[kBirthMonth];
  hit.birth_day = clone.bytes[kBirthDay];
  hit.sex = clone.bytes[kSex];
  hit.reg_year = 2024;
  hit.reg_month = 1;
  hit.reg_day = 2;
  hit.wins = 3;
  hit.losses = 2;
  hit.draws = 1;
  return hit;
}

TEST(CloneDownloadCheckTest, OnlyTheHitsOwnerOfTheServersVersionIsTakenUnderTheSearchedCode) {
  // The record carries another code than the hit. That alone is no reason to refuse it, as the
  // accepted case at the end shows.
  const CloneRecord received = test::MakeReadyClone({}, "OTHER1");
  const CloneSummary hit = HitOf(received, "CL000001");
  const CloneRecord preview = BuildClonePreview(hit);
  struct Case {
    const char* name;
    void (*spoil)(CloneRecord&);
  };
  // Each entry changes one field and leaves the others matching, so every check has to refuse by
  // itself. The default name is 6 bytes long: writing to byte 6 replaces its terminator, and a
  // comparison of just the first 6 bytes would miss it.
  const Case refusals[] = {
      {"version", [](CloneRecord& c) { Store<std::uint32_t>(c, kVersion, 0x20071129); }},
      {"name", [](CloneRecord& c) { c.bytes[kName + 1] ^= 1; }},
      {"longer name", [](CloneRecord& c) { c.bytes[kName + 6] = 'x'; }},
      {"birth year", [](CloneRecord& c) { Store<std::uint16_t>(c, kBirthYear, 1991); }},
      {"birth month", [](CloneRecord& c) { c.bytes[kBirthMonth] = 5; }},
      {"birth day", [](CloneRecord& c) { c.bytes[kBirthDay] = 6; }},
      {"sex", [](CloneRecord& c) { c.bytes[kSex] = 0; }},
  };
  for (const Case& c : refusals) {
    CloneRecord spoiled = received;
    c.spoil(spoiled);
    CloneRecord accepted{};
    // A mark in the target shows a write that happened before the refusal, which the return value
    // would not reveal.
    accepted.bytes[0] = 0x5A;
    EXPECT_FALSE(AcceptSearchedClone(accepted, spoiled, hit, preview)) << c.name;
    EXPECT_EQ(accepted.bytes[0], 0x5A) << c.name << ": nothing written";
  }
  CloneRecord accepted{};
  ASSERT_TRUE(AcceptSearchedClone(accepted, received, hit, preview));
  EXPECT_EQ(CloneCodeText(accepted), "CL000001") << "the searched code, not the record's";
  // The fixture leaves wins and registration date at 0, so 3 and 2024 can only come from the hit.
  EXPECT_EQ(Load<std::uint16_t>(accepted, kWins), 3);
  EXPECT_EQ(Load<std::uint16_t>(accepted, kRegYear), 2024);
}

TEST(CloneRefreshCheckTest, ARefreshNeedsAHitOfTheSlotsCodeAndKeepsTheCode) {
  CloneRecord slot = test::MakeReadyClone({}, "CL000004");
  const CloneRecord before = slot;
  // Code and DNA differ from the slot's: after a refresh the DNA must be the new one and the code
  // still the old one.
  CloneRecord received = test::MakeReadyClone({}, "ZZ999");
  Store<std::uint16_t>(received, kDna, 44);
  CloneSummaryList hits;
  EXPECT_FALSE(RefreshDownloadedClone(slot, received, hits)) << "an empty reply";
  hits.count = 1;
  // The owner matches and just the code differs, so the code alone must cause the refusal.
  hits.items[0] = HitOf(received, "CL000005");
  EXPECT_FALSE(RefreshDownloadedClone(slot, received, hits)) << "another clone's hit";
  EXPECT_EQ(std::memcmp(slot.bytes, before.bytes, sizeof slot.bytes), 0);
  hits.items[0] = HitOf(received, "CL000004");
  // The hit is right by now, which leaves the version as the sole reason to refuse.
  CloneRecord old_version = received;
  Store<std::uint32_t>(old_version, kVersion, 1);
  EXPECT_FALSE(RefreshDownloadedClone(slot, old_version, hits));
  EXPECT_EQ(std::memcmp(slot.bytes, before.bytes, sizeof slot.bytes), 0);
  ASSERT_TRUE(RefreshDownloadedClone(slot, received, hits));
  EXPECT_EQ(CloneCodeText(slot), "CL000004");
  EXPECT_EQ(Load<std::uint16_t>(slot, kDna), 44);
  EXPECT_EQ(Load<std::uint16_t>(slot, kLosses), 2);
}

TEST(CloneItemModelsTest, AScreenPointMapsToThePreviewCamerasViewAtItsDistance) {
  struct Case {
    float x, y;
    PreviewPoint expected;
  };
  // 320 pixels (half the screen's width) span the distance; up is +y.
  const Case cases[] = {{320.0f, 240.0f, {0.0f, 0.0f, -80.0f}},
                        {0.0f, 0.0f, {-80.0f, 60.0f, -80.0f}},
                        {640.0f, 480.0f, {80.0f, -60.0f, -80.0f}},
                        {97.5f, 272.5f, {-55.625f, -8.125f, -80.0f}}};
  for (const Case& c : cases) {
    const PreviewPoint at = PreviewPointAt(c.x, c.y, 80.0f);
    EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(at.z, c.expected.z) << c.x << ", " << c.y;
  }
}

TEST(CloneCardTest, ChartsInTheCardsAxisOrderAndFlatForAnEmptyRecord) {
  CloneRecord clone = test::MakeReadyClone();
  // Rising values make each stored position recognisable in the charts.
  for (int i = 0; i < 6; ++i) {
    Store<float>(clone, kAbilities + 4 * static_cast<std::size_t>(i), 10.0f * static_cast<float>(i + 1));
    Store<float>(clone, kGenres + 4 * static_cast<std::size_t>(i), static_cast<float>(i + 1));
  }
  // The charts reorder the stored values: abilities are taken from positions 0, 1, 5, 2, 3, 4 and
  // genres from 4, 5, 3, 2, 1, 0.
  EXPECT_EQ(CloneCardAbilities(clone), (ChartValues{10, 20, 60, 30, 40, 50}));
  EXPECT_EQ(CloneCardGenres(clone), (ChartValues{5, 6, 4, 3, 2, 1}));
  Store<std::uint16_t>(clone, kLocalWins, 12);
  Store<std::uint16_t>(clone, kWins, 7);
  // The literals are split because a hex escape takes in every hex digit that follows; joined,
  // \x9f would swallow the zeros of the next count.
  EXPECT_EQ(CloneCardResults(clone, false), "007\x8f\x9f" "000\x95\x89" "000\x95\xaa");
  // With true the card shows the local counts in brackets, here 12 wins, instead of the server's
  // 7.
  EXPECT_EQ(CloneCardResults(clone, true), "(012\x8f\x9f" "000\x95\x89" "000\x95\xaa)");
  // The chart values are still stored, so the flat charts must come from the in-use flag.
  clone.bytes[kInUse] = 0;
  EXPECT_EQ(CloneCardAbilities(clone), ChartValues{});
  EXPECT_EQ(CloneCardGenres(clone), ChartValues{});
}

}  // namespace
}  // namespace kwal
