/*
 * Carries items from pickup or profile to their effect. A collected item goes into a slot, takes
 * effect at once or adds score; a slot item, once used, only queues a timer on the item host, and
 * the effect itself runs between ApplyItemEffect and EndItemEffect. Slots, pending places and the
 * used-item list live in the side's typing statistics, while the effect flags live in one shared
 * record here. LoadSideBackpack fills the places at the start of a round, and CompactSideItems
 * must follow whatever frees a slot so that a pending item can move up.
 */
#include "gamestate/items.h"

#include <array>

#include "gamestate/genre_run.h"
#include "gamestate/item_host.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"

namespace kwal {
namespace {

// Item ids the rules name.
constexpr int kFireBottle = 21;
constexpr int kAcidWater = 22;
constexpr int kFirstDictionary = 23;
constexpr int kLastDictionary = 28;
constexpr int kGodHand = 29;
constexpr int kPainKiller = 30;
constexpr int kNitroFrog = 31;
constexpr int kStopwatch = 32;
constexpr int kFirstAidKit = 33;
constexpr int kStimulant = 34;
constexpr int kSedative = 35;
constexpr int kDustbin = 9;  // the backpack item that brings used items back

// The genre each dictionary forces, from 23 on.
constexpr std::array<int, 6> kDictionaryGenres = {0, 2, 4, 5, 1, 3};

constexpr int kSlotFullBonus = 1000;
constexpr int kMostLives = 8;  // a first-aid kit gives a life only up to here
constexpr int kTimeSlowSeconds = 5;
// The drill stage whose sides start with three nitro frogs.
constexpr int kNitroDrillStage = 22;
constexpr int kNitroDrillSlots = 3;
// A used item comes back with a chance of 51 in 101.
constexpr int kRefillDraws = 101;
constexpr int kRefillHighestHit = 50;

// Timer length in frames at a time scale of 1, and the colour handed to the timer.
struct TimedUse {
  int item;
  int frames;
  int red, green, blue;
};
constexpr TimedUse kTimedUses[] = {
    {kFireBottle, 60, 255, 0, 0},  {kAcidWater, 60, 255, 0, 255},   {kGodHand, 900, 255, 255, 0},
    {kPainKiller, 900, 0, 255, 0}, {kNitroFrog, 60, 255, 255, 224}, {kStopwatch, 300, 64, 64, 64},
    {kSedative, 60, 0, 0, 255},
};

struct ScoreItem {
  int item;
  int points;
};
constexpr ScoreItem kScoreItems[] = {{36, 1000}, {37, 200}, {38, 300}, {39, 100}, {40, 2000}, {41, 3000}};

// The pending starting items of each backpack item.
struct BackpackStart {
  int backpack;
  int item;
  int count;
};
// Backpack item 4, for example, puts three first-aid kits into the pending places; a backpack id
// without a row gives nothing.
constexpr BackpackStart kBackpackStarts[] = {
    {2, kFirstAidKit, 1}, {3, kStopwatch, 2},    {4, kFirstAidKit, 3}, {6, kFirstAidKit, 2},
    {10, kStopwatch, 1},  {16, kFirstAidKit, 2}, {19, kFireBottle, 2}, {20, kFireBottle, 1},
};

struct SideEffects {
  // On while a timed effect of this side runs; UseSlotItem refuses a new item while either side
  // has it on.
  bool item_in_use = false;
  bool any_key = false;
  bool no_damage = false;
};

struct ItemEffects {
  std::array<SideEffects, 2> sides{};
  bool strong_enemy = false;
  bool weak_enemy = false;
};

ItemEffects g_effects;

bool IsSide(int side) { return side == 0 || side == 1; }

bool GoesIntoASlot(int id) {
  return id == kFireBottle || id == kAcidWater || id == kGodHand || id == kPainKiller || id == kNitroFrog ||
         id == kStopwatch;
}

bool TakesEffectAtOnce(int id) {
  return (id >= kFirstDictionary && id <= kLastDictionary) || id == kStimulant || id == kSedative;
}

// Reads the profile in the current player slot and takes no side; 0 stands for no backpack item or
// no saved profile.
int WornBackpackItem() {
  const int slot = GetPlayerSlot();
  return IsSavedSlot(slot) ? GetPlayerData(slot).backpack_item.get() : 0;
}

// The eight item places of a side: the slots, then the pending places.
std::uint16_t& ItemPlace(PlayerTypingStats& stats, int place) {
  // With four slots, place 2 is item_slots[2] and place 5 is pending_items[1]. The reference lets
  // callers write to the place as well as read it.
  return place < kSideItemSlots ? stats.item_slots[place] : stats.pending_items[place - kSideItemSlots];
}

// Only the slots are searched, not the pending places, so a side with four full slots gets the
// points even when a pending place is free.
void CollectIntoSlot(int id, int side) {
  PlayerTypingStats& stats = GetPlayerTypingStats(side);
  for (std::uint16_t& slot : stats.item_slots) {
    if (slot == 0) {
      slot = static_cast<std::uint16_t>(id);
      return;
    }
  }
  // No room: the item is worth points instead.
  GetItemHost().AddSideScore(side, kSlotFullBonus);
  GetItemHost().PopBonusScore(side, kSlotFullBonus);
}

// Fills empty places from the front and leaves occupied ones alone; whatever part of `count` finds
// no place is dropped.
void AddPending(PlayerTypingStats& stats, int item, int count) {
  for (std::uint16_t& pending : stats.pending_items) {
    if (count == 0) return;
    if (pending == 0) {
      pending = static_cast<std::uint16_t>(item);
      --count;
    }
  }
}

// The use of an item that passed the checks. A first-aid kit on a full side
// only plays the fail sound, and a stopwatch while time runs slow does
// nothing; both are used up all the same.
void StartUse(int id, int side) {
  ItemHost& host = GetItemHost();
  if (id == kFirstAidKit) {
    // The test looks at the lives before the kit: a side with 8 still gets one, a side with 9
    // hears the fail sound.
    if (host.SideLives(side) > kMostLives) {
      PlaySoundId(kFailSoundId);
    } else {
      host.AddSideLife(side);
      PlaySoundId(kLifeSoundId);
    }
    return;
  }
  if (id == kStopwatch && host.IsTimeSlowActive()) return;
  for (const TimedUse& use : kTimedUses) {
    if (use.item != id) continue;
    const float scale = host.TimeScale();
    // A slower stage gets a longer timer: 60 frames at a scale of 0.5 become 120. A scale of 0 or
    // less would break the division, so the plain length is used.
    const int frames = scale > 0.0f ? static_cast<int>(static_cast<float>(use.frames) / scale) : use.frames;
    host.QueueItemTimer(side, id, frames, use.red, use.green, use.blue);
  }
}

}  // namespace

// An id that fits none of the three groups changes nothing but still gets its notice, as does an
// item turned into points because the slots were full.
void CollectBonusItem(int id, int side) {
  if (!IsSide(side)) return;
  if (GoesIntoASlot(id)) {
    CollectIntoSlot(id, side);
  } else if (TakesEffectAtOnce(id)) {
    ApplyItemEffect(id, side);
  } else {
    for (const ScoreItem& item : kScoreItems) {
      if (item.item == id) GetItemHost().AddSideScore(side, item.points);
    }
  }
  GetItemHost().QueueItemNotice(side, id);
}

void UseSlotItem(int side, int slot) {
  if (!IsSide(side) || slot < 0 || slot >= kSideItemSlots) return;
  if (!GetRecordServicesHost().IsTopStateBelow(1)) return;
  PlayerTypingStats& stats = GetPlayerTypingStats(side);
  const int id = stats.item_slots[slot];
  if (id == 0) return;
  // One timed effect at a time for both sides together; the refused item stays in its slot and no
  // sound is played.
  if (g_effects.sides[0].item_in_use || g_effects.sides[1].item_in_use) return;
  ItemHost& host = GetItemHost();
  // Everything but the first-aid kit needs a player and a target to work on.
  if (id != kFirstAidKit && (!host.SideHasPlayerTask(0) || host.CountBehindWordBoxes() == 0)) {
    PlaySoundId(kFailSoundId);
    return;
  }
  StartUse(id, side);
  // Only a worn dustbin records the use, for RefillUsedItems to draw from later. When the list is
  // full the item is still used up, just not recorded.
  if (WornBackpackItem() == kDustbin && stats.used_item_count < kUsedItemCapacity) {
    stats.used_items[stats.used_item_count++] = static_cast<std::uint16_t>(id);
  }
  // The slot has to be emptied before compacting, or the first pending item would find no room in
  // it.
  stats.item_slots[slot] = 0;
  CompactSideItems(side);
}

// Switches the effect on. Each timed slot item also raises the side's item-in-use flag, which
// blocks further use until EndItemEffect lowers it; dictionaries, the stimulant and the sedative
// leave that flag alone.
void ApplyItemEffect(int id, int side) {
  if (!IsSide(side)) return;
  ItemHost& host = GetItemHost();
  if (id >= kFirstDictionary && id <= kLastDictionary) {
    // Item 25 is index 2 in the table and so forces genre 4. The range check above keeps the index
    // within the six entries.
    ForceWordGenre(kDictionaryGenres[static_cast<std::size_t>(id - kFirstDictionary)]);
    return;
  }
  switch (id) {
    case kFireBottle:
      SetSideItemFlag(side, true);
      host.HitAllWordBoxes(side);
      break;
    case kAcidWater:
      SetSideItemFlag(side, true);
      host.HitTargetWordBox(side);
      break;
    case kGodHand:
      SetSideItemFlag(side, true);
      SetAnyKeyFlag(side);
      break;
    case kPainKiller:
      SetSideItemFlag(side, true);
      SetNoDamageFlag(side);
      break;
    case kNitroFrog:
      SetSideItemFlag(side, true);
      host.DrillAnchorOn();
      break;
    case kStopwatch:
      SetSideItemFlag(side, true);
      // At 60 frames a second this is 5 * 60 = 300 frames.
      host.StartTimeSlow(kTimeSlowSeconds * host.FrameRate());
      break;
    case kStimulant:
      SetStrongEnemyFlag();
      break;
    case kSedative:
      SetWeakEnemyFlag();
      break;
    default:
      break;
  }
}

// Has to get the same id and side as the start, since the id picks which flags and host effects
// are undone. The hits of the fire bottle and the acid water are not undone; only the in-use flag
// goes off.
void EndItemEffect(int id, int side) {
  if (!IsSide(side)) return;
  ItemHost& host = GetItemHost();
  if (id >= kFirstDictionary && id <= kLastDictionary) {
    RestoreWordGenre();
    return;
  }
  switch (id) {
    case kFireBottle:
    case kAcidWater:
      SetSideItemFlag(side, false);
      break;
    case kGodHand:
      SetSideItemFlag(side, false);
      ClearAnyKeyFlag(side);
      break;
    case kPainKiller:
      SetSideItemFlag(side, false);
      ClearNoDamageFlag(side);
      break;
    case kNitroFrog:
      SetSideItemFlag(side, false);
      host.DrillAnchorOff();
      break;
    case kStopwatch:
      SetSideItemFlag(side, false);
      host.StopTimeSlow();
      break;
    case kStimulant:
      ClearStrongEnemyFlag();
      break;
    case kSedative:
      ClearWeakEnemyFlag();
      break;
    default:
      break;
  }
}

void LoadSideBackpack(int side) {
  if (!IsSide(side)) return;
  PlayerTypingStats& stats = GetPlayerTypingStats(side);
  const int slot = GetPlayerSlot();
  if (side == 0 && IsSavedSlot(slot)) {
    // Both slots and pending places are emptied first, so nothing from an earlier round mixes with
    // the profile's items.
    for (int place = 0; place < kItemPlaces; ++place) ItemPlace(stats, place) = 0;
    const PlayerData& profile = GetPlayerData(slot);
    for (int i = 0; i < kSideItemSlots; ++i) stats.item_slots[i] = profile.carried_items[i].get();
    const int backpack = profile.backpack_item.get();
    for (const BackpackStart& start : kBackpackStarts) {
      if (start.backpack == backpack) AddPending(stats, start.item, start.count);
    }
    // With two carried items and backpack item 4, two of the three pending kits move into the free
    // slots and the third stays pending.
    CompactSideItems(side);
    SetSideItemFlag(side, false);
  }
  // Runs after the profile is loaded and for either side, so the frogs replace whatever stands in
  // slots 0 to 2; slot 3 keeps its item.
  if (GetStageNumber() == kNitroDrillStage) {
    for (int i = 0; i < kNitroDrillSlots; ++i) stats.item_slots[i] = kNitroFrog;
  }
}

// Moves each pending item into the first empty slot, in pending order. Items already in slots are
// not shifted, and a pending item that finds no empty slot stays where it is.
void CompactSideItems(int side) {
  if (!IsSide(side)) return;
  PlayerTypingStats& stats = GetPlayerTypingStats(side);
  for (std::uint16_t& pending : stats.pending_items) {
    if (pending == 0) continue;
    for (std::uint16_t& slot : stats.item_slots) {
      if (slot == 0) {
        slot = pending;
        pending = 0;
        break;
      }
    }
  }
}

// An item that comes back takes the next free place: one still carried or
// still waiting for a slot is never written over.
void RefillUsedItems() {
  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  if (IsStoryStage() && WornBackpackItem() == kDustbin) {
    // `place` lives outside the lambda so the search resumes where it stopped. It is not advanced
    // after a refill, because the place just filled is no longer 0 and the next search steps past
    // it.
    int place = 0;
    const auto next_free = [&] {
      while (place < kItemPlaces && ItemPlace(stats, place) != 0) ++place;
      return place < kItemPlaces;
    };
    for (int i = 0; i < stats.used_item_count && next_free(); ++i) {
      // A failed draw leaves the place free for the next item: with used items 21 and 29 and
      // remainders 70 and 10, only 29 comes back, into the first free place. Once no place is
      // free, the remaining items get no draw.
      if (GetItemHost().Random() % kRefillDraws <= kRefillHighestHit) {
        ItemPlace(stats, place) = stats.used_items[i];
      }
    }
  }
  // Emptied even when nothing could come back, so uses from one stage do not carry over into a
  // later refill.
  stats.used_item_count = 0;
}

// Clears flags only: item places stay as they are, and time-slow, the drill anchor and a genre run
// are not ended here.
void ResetStageItems() { g_effects = {}; }

// An invalid side is ignored here and in the other setters, and reads as false in the getters, so
// callers may pass a side unchecked.
void SetSideItemFlag(int side, bool on) {
  if (IsSide(side)) g_effects.sides[side].item_in_use = on;
}
bool GetSideItemFlag(int side) { return IsSide(side) && g_effects.sides[side].item_in_use; }

void SetAnyKeyFlag(int side) {
  if (IsSide(side)) g_effects.sides[side].any_key = true;
}
void ClearAnyKeyFlag(int side) {
  if (IsSide(side)) g_effects.sides[side].any_key = false;
}
bool GetAnyKeyFlag(int side) { return IsSide(side) && g_effects.sides[side].any_key; }

void SetNoDamageFlag(int side) {
  if (IsSide(side)) g_effects.sides[side].no_damage = true;
}
void ClearNoDamageFlag(int side) {
  if (IsSide(side)) g_effects.sides[side].no_damage = false;
}
bool GetNoDamageFlag(int side) { return IsSide(side) && g_effects.sides[side].no_damage; }

// The strong and weak enemy flags are shared by both sides and independent of each other: setting
// one does not clear the other, so both can be on.
void SetStrongEnemyFlag() { g_effects.strong_enemy = true; }
void ClearStrongEnemyFlag() { g_effects.strong_enemy = false; }
bool GetStrongEnemyFlag() { return g_effects.strong_enemy; }
void SetWeakEnemyFlag() { g_effects.weak_enemy = true; }
void ClearWeakEnemyFlag() { g_effects.weak_enemy = false; }
bool GetWeakEnemyFlag() { return g_effects.weak_enemy; }

// The run counts words rather than frames, so it can end by itself before RestoreWordGenre is
// called.
void ForceWordGenre(int genre) { StartGenreRun(genre); }
void RestoreWordGenre() { EndGenreRun(); }

}  // namespace kwal
