/*
 * Drives the bonus items through their life: pickup, waiting in a side's slots, use, effect and
 * end, and the return of used items between stages. RecordingItemHost answers the questions the
 * item code asks and records what it orders, while slots, pending items and used items are read
 * straight from the side's PlayerTypingStats. Using an item just queues its timer and frees the
 * slot; the effect itself comes with ApplyItemEffect and goes with EndItemEffect. Stage number,
 * player slot, item flags and typing stats are global, so tests put back what they change.
 */
#include "gamestate/items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <string>
#include <vector>

#include "gamestate/genre_run.h"
#include "gamestate/item_host.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_fixture.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"

namespace kwal {
namespace {

// Queries answer from the public fields, which a test sets beforehand. Score and lives are changed
// in place, while the other actions add a line of text to calls, so that one comparison covers
// their order and arguments.
class RecordingItemHost : public ItemHost {
 public:
  void AddSideScore(int side, int points) override { score[side] += points; }
  bool SideHasPlayerTask(int) override { return has_player; }
  int SideLives(int side) override { return lives[side]; }
  void AddSideLife(int side) override { ++lives[side]; }
  int CountBehindWordBoxes() override { return behind_boxes; }
  void HitAllWordBoxes(int side) override { calls.push_back("HitAll " + std::to_string(side)); }
  void HitTargetWordBox(int side) override { calls.push_back("HitTarget " + std::to_string(side)); }
  void QueueItemNotice(int side, int item) override {
    calls.push_back("Notice " + std::to_string(side) + " " + std::to_string(item));
  }
  void QueueItemTimer(int side, int item, int frames, int red, int green, int blue) override {
    calls.push_back("Timer " + std::to_string(side) + " " + std::to_string(item) + " " +
                    std::to_string(frames) + " " + std::to_string(red) + "," + std::to_string(green) + "," +
                    std::to_string(blue));
  }
  void PopBonusScore(int side, int points) override {
    calls.push_back("Bonus " + std::to_string(side) + " " + std::to_string(points));
  }
  float TimeScale() override { return time_scale; }
  bool IsTimeSlowActive() override { return time_slow; }
  void StartTimeSlow(int frames) override { calls.push_back("TimeSlow " + std::to_string(frames)); }
  void StopTimeSlow() override { calls.push_back("TimeSlowOff"); }
  void DrillAnchorOn() override { calls.push_back("AnchorOn"); }
  void DrillAnchorOff() override { calls.push_back("AnchorOff"); }
  // Goes round the list when it runs out. With an empty list it answers 0 and leaves next_random
  // alone, so a list set later still begins with its first value.
  int Random() override { return randoms.empty() ? 0 : randoms[next_random++ % randoms.size()]; }

  int score[2] = {0, 0};
  int lives[2] = {3, 3};
  bool has_player = true;
  int behind_boxes = 1;
  float time_scale = 1.0f;
  bool time_slow = false;
  std::vector<int> randoms;
  std::size_t next_random = 0;
  std::vector<std::string> calls;
};

// Turns a sound id into the key under which the sound recorder lists a played effect; -1 means
// that the table has no row for the id.
std::int32_t SoundKey(int id) {
  for (const SoundIdRow& row : SoundIdTable()) {
    if (row.id == id) return row.key;
  }
  return -1;
}

class ItemsTest : public test::RecordServicesTest {
 protected:
  void SetUp() override {
    RecordServicesTest::SetUp();
    SetItemHost(&items_);
    ResetStageItems();
    ClearSideTypingStats(0);
    ClearSideTypingStats(1);
  }
  void TearDown() override {
    // items_ dies with the fixture, so the global host pointer is taken back before the rest is
    // reset.
    SetItemHost(nullptr);
    ResetStageItems();
    EndGenreRun();
    RecordServicesTest::TearDown();
  }

  static std::vector<int> Slots(int side) {
    const PlayerTypingStats& stats = GetPlayerTypingStats(side);
    return {stats.item_slots, stats.item_slots + kSideItemSlots};
  }
  // Writes all kSideItemSlots slots, so ids must hold at least that many; 0 stands for a free
  // slot.
  static void SetSlots(int side, std::vector<int> ids) {
    PlayerTypingStats& stats = GetPlayerTypingStats(side);
    for (int i = 0; i < kSideItemSlots; ++i) stats.item_slots[i] = static_cast<std::uint16_t>(ids[i]);
  }

  RecordingItemHost items_;
};

TEST_F(ItemsTest, APickedUpItemGoesIntoASlotTakesEffectOrScores) {
  struct Case {
    int item;
    std::vector<int> slots_after;  // side 1's, starting with one item
    int score;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {21, {35, 21, 0, 0}, 0, {"Notice 1 21"}},   {32, {35, 32, 0, 0}, 0, {"Notice 1 32"}},
      {33, {35, 0, 0, 0}, 0, {"Notice 1 33"}},  // only the notice
      {36, {35, 0, 0, 0}, 1000, {"Notice 1 36"}}, {37, {35, 0, 0, 0}, 200, {"Notice 1 37"}},
      {38, {35, 0, 0, 0}, 300, {"Notice 1 38"}},  {39, {35, 0, 0, 0}, 100, {"Notice 1 39"}},
      {40, {35, 0, 0, 0}, 2000, {"Notice 1 40"}}, {41, {35, 0, 0, 0}, 3000, {"Notice 1 41"}},
      {35, {35, 0, 0, 0}, 0, {"Notice 1 35"}},  // its effect at once
  };
  for (const Case& c : cases) {
    // Slot 0 is taken from the start, so a stored item has to land in slot 1, the first free one.
    SetSlots(1, {35, 0, 0, 0});
    items_.score[1] = 0;
    items_.calls.clear();
    CollectBonusItem(c.item, 1);
    EXPECT_EQ(Slots(1), c.slots_after) << c.item;
    EXPECT_EQ(items_.score[1], c.score) << c.item;
    EXPECT_EQ(items_.calls, c.calls) << c.item;
  }
  // Still on from the last case: picking up item 35 applied its effect without using a slot, and
  // nothing has ended it since.
  EXPECT_TRUE(GetWeakEnemyFlag());
}

// With no free slot the bottle turns into points, shown as a bonus before the usual notice, and
// the four stored items stay as they are.
TEST_F(ItemsTest, AFireBottleFindingFourFullSlotsIsWorthAThousand) {
  SetSlots(0, {22, 29, 30, 31});
  CollectBonusItem(21, 0);
  EXPECT_EQ(Slots(0), (std::vector<int>{22, 29, 30, 31}));
  EXPECT_EQ(items_.score[0], 1000);
  EXPECT_EQ(items_.calls, (std::vector<std::string>{"Bonus 0 1000", "Notice 0 21"}));
}

TEST_F(ItemsTest, ADictionaryForcesItsGenreForARunOfWords) {
  // Indexed by item - 23, so item 25 forces genre 4. The effect starts with the pickup, without
  // UseSlotItem, and ending it sets the forced genre back to -1.
  const int genres[] = {0, 2, 4, 5, 1, 3};
  for (int item = 23; item <= 28; ++item) {
    CollectBonusItem(item, 0);
    EXPECT_EQ(GetForcedWordGenre(), genres[item - 23]) << item;
    EXPECT_EQ(GenreRunLeft(), kGenreRunWords) << item;
    EndItemEffect(item, 0);
    EXPECT_EQ(GetForcedWordGenre(), -1) << item;
  }
}

TEST_F(ItemsTest, UsingAnItemStartsItsTimerByTheTimeScaleAndFreesItsSlot) {
  struct Case {
    int item;
    std::string timer;
  };
  const Case cases[] = {
      {21, "Timer 0 21 30 255,0,0"},  {22, "Timer 0 22 30 255,0,255"},   {29, "Timer 0 29 450 255,255,0"},
      {30, "Timer 0 30 450 0,255,0"}, {31, "Timer 0 31 30 255,255,224"}, {32, "Timer 0 32 150 64,64,64"},
      {35, "Timer 0 35 30 0,0,255"},
  };
  // The frame counts in the table hold for this scale.
  items_.time_scale = 2.0f;
  for (const Case& c : cases) {
    // The item sits in slot 1 with slot 0 free, so the pending 38 shows which place is filled: the
    // first free slot, not the one just emptied. The uses can follow one another because
    // UseSlotItem doesn't raise the in-use flag that would block the next one.
    SetSlots(0, {0, c.item, 0, 0});
    GetPlayerTypingStats(0).pending_items[0] = 38;
    items_.calls.clear();
    UseSlotItem(0, 1);
    EXPECT_EQ(items_.calls, (std::vector<std::string>{c.timer})) << c.item;
    // The slot is free, and the pending item moved into the first free one.
    EXPECT_EQ(Slots(0), (std::vector<int>{38, 0, 0, 0})) << c.item;
    EXPECT_EQ(GetPlayerTypingStats(0).pending_items[0], 0) << c.item;
  }
}

TEST_F(ItemsTest, AFirstAidKitGivesALifeUpToEight) {
  struct Case {
    int lives;
    int lives_after;
    int sound_id;
  };
  // The limit shows at nine lives: 8 goes to 9 with the life sound, while 9 stays 9 with the fail
  // sound.
  for (const Case c : {Case{8, 9, kLifeSoundId}, Case{9, 9, kFailSoundId}}) {
    SetSlots(0, {33, 0, 0, 0});
    items_.lives[0] = c.lives;
    items_.behind_boxes = 0;  // a first-aid kit needs no target
    sound_.effects.clear();
    UseSlotItem(0, 0);
    EXPECT_EQ(items_.lives[0], c.lives_after) << c.lives;
    EXPECT_EQ(sound_.effects, (std::vector<std::int32_t>{SoundKey(c.sound_id)})) << c.lives;
    EXPECT_EQ(Slots(0), (std::vector<int>{0, 0, 0, 0})) << "used up either way";
  }
}

TEST_F(ItemsTest, WithoutATargetOrAPlayerAnItemFailsAndIsKept) {
  struct Case {
    bool player;
    int boxes;
  };
  // Each case lacks one condition: first there is a player but no word box to hit, then three
  // boxes but no player. Unlike the first-aid kit at full lives, the item stays in its slot.
  for (const Case c : {Case{true, 0}, Case{false, 3}}) {
    SetSlots(1, {21, 0, 0, 0});
    items_.has_player = c.player;
    items_.behind_boxes = c.boxes;
    sound_.effects.clear();
    UseSlotItem(1, 0);
    EXPECT_EQ(sound_.effects, (std::vector<std::int32_t>{SoundKey(kFailSoundId)}));
    EXPECT_EQ(Slots(1), (std::vector<int>{21, 0, 0, 0}));
  }
}

TEST_F(ItemsTest, NoItemIsUsedWhileOneWorksOrTheGameIsPaused) {
  SetSlots(0, {21, 0, 0, 0});
  // The flag is raised on side 1 and the use is tried on side 0: an item at work on one side
  // blocks the other side too.
  SetSideItemFlag(1, true);
  UseSlotItem(0, 0);
  SetSideItemFlag(1, false);
  // Top state 3 counts as paused, and 0 as play going on.
  host_.top_state = 3;
  UseSlotItem(0, 0);
  EXPECT_TRUE(items_.calls.empty());
  EXPECT_EQ(Slots(0), (std::vector<int>{21, 0, 0, 0}));
  // A stopwatch while time already runs slow is used up without a timer.
  host_.top_state = 0;
  items_.time_slow = true;
  SetSlots(0, {32, 0, 0, 0});
  UseSlotItem(0, 0);
  EXPECT_TRUE(items_.calls.empty());
  EXPECT_EQ(Slots(0), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(ItemsTest, EachEffectStartsAndEndsWhatItChanges) {
  struct Case {
    int item;
    std::vector<std::string> start_calls;
    std::vector<std::string> end_calls;
    bool in_use;
  };
  const Case cases[] = {
      {21, {"HitAll 1"}, {}, true},
      {22, {"HitTarget 1"}, {}, true},
      {29, {}, {}, true},
      {30, {}, {}, true},
      {31, {"AnchorOn"}, {"AnchorOff"}, true},
      {32, {"TimeSlow 300"}, {"TimeSlowOff"}, true},
      {34, {}, {}, false},
      {35, {}, {}, false},
  };
  for (const Case& c : cases) {
    items_.calls.clear();
    // Called directly, without a slot or timer. Items 34 and 35 set a flag that belongs to no side
    // and leave the side's in-use flag off; the other items in the table raise it until
    // EndItemEffect.
    ApplyItemEffect(c.item, 1);
    EXPECT_EQ(items_.calls, c.start_calls) << c.item;
    EXPECT_EQ(GetSideItemFlag(1), c.in_use) << c.item;
    // Comparing with the item number checks both ways: the flag is on for its own item and off for
    // the others.
    EXPECT_EQ(GetAnyKeyFlag(1), c.item == 29) << c.item;
    EXPECT_EQ(GetNoDamageFlag(1), c.item == 30) << c.item;
    EXPECT_EQ(GetStrongEnemyFlag(), c.item == 34) << c.item;
    EXPECT_EQ(GetWeakEnemyFlag(), c.item == 35) << c.item;
    items_.calls.clear();
    EndItemEffect(c.item, 1);
    EXPECT_EQ(items_.calls, c.end_calls) << c.item;
    EXPECT_FALSE(GetSideItemFlag(1) || GetAnyKeyFlag(1) || GetNoDamageFlag(1) || GetStrongEnemyFlag() ||
                 GetWeakEnemyFlag())
        << c.item;
  }
  EXPECT_FALSE(GetAnyKeyFlag(0)) << "the other side is untouched";
}

TEST_F(ItemsTest, ASavedProfileStartsWithItsCarriedAndBackpackItems) {
  SelectPlayerSlot(0);
  PlayerData& profile = GetPlayerData(0);
  // The zeros leave slots 1 and 3 open between carried items, to show that the backpack's kits
  // fill gaps. Kits one and two go there, and the third is left in pending_items[2].
  profile.carried_items[0] = 21;
  profile.carried_items[1] = 0;
  profile.carried_items[2] = 22;
  profile.carried_items[3] = 0;
  profile.backpack_item = 4;  // three first-aid kits
  SetSideItemFlag(0, true);
  GetPlayerTypingStats(0).item_slots[1] = 40;  // whatever was there goes
  LoadSideBackpack(0);
  EXPECT_EQ(Slots(0), (std::vector<int>{21, 33, 22, 33}));
  const std::uint16_t* pending = GetPlayerTypingStats(0).pending_items;
  EXPECT_EQ(std::vector<int>(pending, pending + kSideItemSlots), (std::vector<int>{0, 0, 33, 0}))
      << "the third waits for a free slot";
  EXPECT_FALSE(GetSideItemFlag(0));

  ClearSideTypingStats(1);
  LoadSideBackpack(1);
  EXPECT_EQ(Slots(1), (std::vector<int>{0, 0, 0, 0})) << "only side 0 carries the profile's items";
  SelectPlayerSlot(kGuestSlot);
  ClearSideTypingStats(0);
  LoadSideBackpack(0);
  EXPECT_EQ(Slots(0), (std::vector<int>{0, 0, 0, 0})) << "the guest carries nothing";

  // In stage 22 side 1 gets three drills whatever the profile, here with the guest selected.
  SetStageNumber(22);
  LoadSideBackpack(1);
  EXPECT_EQ(Slots(1), (std::vector<int>{31, 31, 31, 0})) << "the nitro drill";
  SetStageNumber(0);
}

// Items that come back take the free places only: an item still carried or
// still waiting for a slot stays; once the eight places are full the rest
// are lost with the list.
TEST_F(ItemsTest, UsedItemsComeBackIntoTheFreePlacesOnly) {
  SelectPlayerSlot(1);
  // Backpack item 9 is the dustbin, which makes used items come back.
  GetPlayerData(1).backpack_item = 9;
  SetStageNumber(3);
  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  SetSlots(0, {33, 0, 32, 0});
  stats.pending_items[1] = 30;
  // Seven items meet five free places. 21 and 22 take slots 1 and 3; 29, 31 and 35 take pending
  // places 0, 2 and 3 around the waiting 30; the second 21 and 22 find no room and are dropped.
  const std::uint16_t used[] = {21, 22, 29, 31, 35, 21, 22};
  std::copy(std::begin(used), std::end(used), stats.used_items);
  stats.used_item_count = 7;
  items_.randoms = {0};  // every draw brings its item back
  RefillUsedItems();
  EXPECT_EQ(Slots(0), (std::vector<int>{33, 21, 32, 22}));
  EXPECT_EQ(std::vector<int>(stats.pending_items, stats.pending_items + 4), (std::vector<int>{29, 30, 31, 35}));
  EXPECT_EQ(stats.used_item_count, 0);
  SetStageNumber(0);
  SelectPlayerSlot(kGuestSlot);
}

TEST_F(ItemsTest, TheDustbinKeepsUsedItemsAndSomeComeBackAfterAStoryStage) {
  SelectPlayerSlot(1);
  GetPlayerData(1).backpack_item = 9;
  // Each use empties slot 0 and, with the dustbin carried, appends the item to used_items in order
  // of use.
  for (int item : {21, 22, 29}) {
    SetSlots(0, {item, 0, 0, 0});
    UseSlotItem(0, 0);
  }
  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  ASSERT_EQ(stats.used_item_count, 3);
  EXPECT_EQ(std::vector<int>(stats.used_items, stats.used_items + 3), (std::vector<int>{21, 22, 29}));
  // 51 in 101: a draw of 50 or less brings the item back.
  items_.randoms = {50, 51, 101 + 3};
  SetStageNumber(2);
  RefillUsedItems();
  EXPECT_EQ(Slots(0), (std::vector<int>{21, 29, 0, 0}));
  EXPECT_EQ(stats.used_item_count, 0);
  SetStageNumber(0);
  SelectPlayerSlot(kGuestSlot);
}

}  // namespace
}  // namespace kwal
