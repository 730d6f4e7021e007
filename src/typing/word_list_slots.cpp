/*
 * Decides which named word list sits in each numbered slot and loads it through the file source.
 * Level changes, direct loads, random levels and the fallback search all end in LoadNamed, which
 * replaces the slot's list. A slot's loaded_index lets a level change that lands on the same name
 * skip the reload. The free functions at the end drive one shared WordListSlots object.
 */
#include "typing/word_list_slots.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/log.h"
#include "typing/random_draw.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

int g_word_display_flag = 0;

}  // namespace

// Only the addresses are kept, so both objects must outlive the slots.
WordListSlots::WordListSlots(WordFileSource& source, WordRecordServices& services)
    : source_(&source), services_(&services) {}

WordListSlots::Slot* WordListSlots::SlotAt(int slot) {
  if (slot < 0 || slot >= kWordListSlotCount) return nullptr;
  return &slots_[static_cast<std::size_t>(slot)];
}

const WordList* WordListSlots::List(int slot) const {
  if (slot < 0 || slot >= kWordListSlotCount) return nullptr;
  return slots_[static_cast<std::size_t>(slot)].list.get();
}

int WordListSlots::Level(int slot) const {
  if (slot < 0 || slot >= kWordListSlotCount) return -1;
  return slots_[static_cast<std::size_t>(slot)].level;
}

int WordListSlots::LoadedIndex(int slot) const {
  if (slot < 0 || slot >= kWordListSlotCount) return -1;
  return slots_[static_cast<std::size_t>(slot)].loaded_index;
}

int WordListSlots::GetWordListCount(int slot) const {
  const WordList* list = List(slot);
  return list != nullptr ? list->size() : 0;
}

// The old list is destroyed before the new one is read, so pointers and string views taken from it
// end here. If the load gives null, the slot is left without a list.
void WordListSlots::LoadNamed(Slot& slot, std::string_view list_name) {
  slot.list.reset();
  slot.list = source_->Load(WordListPath(list_name));
}

// Every slot is emptied first, not just the fixed ones. The fixed slots keep a loaded_index of -1,
// as LoadNamed does not set it.
void WordListSlots::PreloadFixedWordFiles() {
  FreeWordLists();
  for (std::size_t i = 0; i < kPreloadedWordLists.size(); ++i) {
    LoadNamed(slots_[kFirstFixedWordSlot + i], kPreloadedWordLists[i]);
  }
}

void WordListSlots::FreeWordLists() {
  for (Slot& slot : slots_) {
    slot.list.reset();
    slot.level = -1;
    slot.loaded_index = -1;
  }
}

// The general slot's level counts from 1 while its bounds are name indices: with bounds 2 and 21,
// level 5 gives index 4, "general_040", and level 1 gives 0, raised to 2. In the other slots the
// level is itself the name index.
void WordListSlots::SetWordListLevel(int mode, int slot_number, int value) {
  Slot* slot = SlotAt(slot_number);
  if (slot == nullptr) return;
  std::int64_t name_index = 0;
  if (slot_number == kGeneralWordSlot) {
    if (mode == kSetWordLevel) slot->level = value;
    if (mode == kSetWordLevelHighest) highest_general_ = value;
    if (mode == kSetWordLevelLowest) lowest_general_ = value;
    // A bound changes the list but not the stored level: level 15 under a highest index of 10
    // loads index 10, and raising the bound to 21 brings back index 14. The 64-bit subtraction
    // cannot overflow for the smallest int.
    name_index = std::int64_t{slot->level} - 1;
    if (name_index < lowest_general_) {
      name_index = lowest_general_;
    } else if (name_index > highest_general_) {
      name_index = highest_general_;
    }
  } else {
    const int general_index = slots_[kGeneralWordSlot].loaded_index;
    if (mode == kSetWordLevel) slot->level = value;
    // Here the bound modes compare the value with the general slot's loaded index: if that is 14,
    // a highest of 20 gives 14 and a lowest of 20 gives 20.
    if (mode == kSetWordLevelHighest) slot->level = std::min(value, general_index);
    if (mode == kSetWordLevelLowest) slot->level = std::max(value, general_index);
    name_index = slot->level;
  }
  if (name_index == slot->loaded_index) return;
  const std::string_view name =
      name_index < kWordListNameCount && name_index >= 0 ? WordListName(static_cast<int>(name_index)) : "";
  if (name.empty()) {
    // Bounds and levels come from scripts; one outside the table keeps the
    // list the slot has.
    platform::LogWarning("word slot %d: no word list for name index %lld", slot_number,
                         static_cast<long long>(name_index));
    // The slot's new level stays stored, although its list and loaded_index do not change.
    return;
  }
  LoadNamed(*slot, name);
  slot->loaded_index = static_cast<int>(name_index);
}

// The bounds are set before the level so that the stage's level is clamped by the full general
// range and not by bounds left from earlier. In the mode slot, 10 is a name index, "general_100".
void WordListSlots::ResetWordLevels() {
  SetWordListLevel(kSetWordLevelHighest, kGeneralWordSlot, kLastGeneralListIndex);
  SetWordListLevel(kSetWordLevelLowest, kGeneralWordSlot, kFirstGeneralListIndex);
  SetWordListLevel(kSetWordLevel, kGeneralWordSlot, services_->ComputeStageWordLevel());
  SetWordListLevel(kSetWordLevel, kModeWordSlot, 10);
}

// Reloads even when the index is already loaded, and leaves the slot's level alone.
void WordListSlots::LoadWordListFile(int slot_number, int name_index) {
  Slot* slot = SlotAt(slot_number);
  const std::string_view name = WordListName(name_index);
  if (slot == nullptr || name.empty()) {
    platform::LogWarning("word slot %d: no word list for name index %d", slot_number, name_index);
    return;
  }
  LoadNamed(*slot, name);
  slot->loaded_index = name_index;
}

void WordListSlots::LoadWordListAtRandomLevel(int slot, int low, int high) {
  const std::int64_t d = DrawBelow(services_->StdRandom(), 101);
  // The bounds are ten times a name index. With low 20, high 210 and a draw of 50 the value is 20
  // + 50 * 190 / 100 = 115, which gives index 11, "general_110".
  const std::int64_t value = low + d * (std::int64_t{high} - low) / 100;
  const std::int64_t name_index = value / 10;
  LoadWordListFile(slot,
                   name_index >= 0 && name_index < kWordListNameCount ? static_cast<int>(name_index) : -1);
}

bool WordListSlots::EnsureWordList(int slot_number, int word_mode) {
  Slot* slot = SlotAt(slot_number);
  if (slot == nullptr) return false;
  // A loaded list without records counts as missing, so it is replaced as well.
  if (slot->list != nullptr && !slot->list->empty()) return true;
  switch (word_mode) {
    case kWordModeMulti:
      LoadNamed(*slot, kMultiWordDefaultList);
      break;
    case kWordModeQuiz:
      LoadNamed(*slot, kQuizDefaultList);
      break;
    case kWordModeStaffRoll:
      LoadNamed(*slot, kStaffRollDefaultList);
      break;
    default:
      // Starts at 1 because entries 0 and 1 name the same list, and stops at the first one that
      // holds a record.
      for (int index = 1; index < kWordListNameCount; ++index) {
        LoadNamed(*slot, WordListName(index));
        if (slot->list != nullptr && !slot->list->empty()) break;
      }
      break;
  }
  return slot->list != nullptr && !slot->list->empty();
}

WordListSlots& GetWordListSlots() {
  // The source is declared first so that it is built before the slots that point to it and
  // destroyed after them.
  static SealedWordFileSource source;
  static WordListSlots slots(source, GetWordRecordServices());
  return slots;
}

void PreloadFixedWordFiles() {
  GetWordSelection().ClearUsedFirstKeys();
  GetWordListSlots().PreloadFixedWordFiles();
}

void FreeWordLists() {
  GetWordSelection().ClearUsedFirstKeys();
  GetWordListSlots().FreeWordLists();
}

void SetWordListLevel(int mode, int slot, int value) {
  GetWordListSlots().SetWordListLevel(mode, slot, value);
}
void ResetWordLevels() { GetWordListSlots().ResetWordLevels(); }
void LoadWordListFile(int slot, int name_index) { GetWordListSlots().LoadWordListFile(slot, name_index); }
void LoadWordListAtRandomLevel(int slot, int low, int high) {
  GetWordListSlots().LoadWordListAtRandomLevel(slot, low, high);
}
bool EnsureWordList(int slot) { return GetWordListSlots().EnsureWordList(slot, GetWordSelection().Mode()); }
int GetGeneralWordListIndex() { return GetWordListSlots().GetGeneralWordListIndex(); }
int GetWordListCount(int slot) { return GetWordListSlots().GetWordListCount(slot); }

void SetWordDisplayFlag(int value) { g_word_display_flag = value; }
int GetWordDisplayFlag() { return g_word_display_flag; }

}  // namespace kwal
