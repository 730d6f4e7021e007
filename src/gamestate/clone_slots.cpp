/*
 * Reads and writes clone records as raw bytes, reaching their fields through fixed offsets. Access
 * by index goes through GetCurrentCloneRecord, which rejects an index out of range with null, and
 * the clearing, emptiness and readiness functions build on that answer. The selected index is
 * stored in the current slot's player data, while the enabled and active flags are globals shared
 * by all profiles.
 */
#include "gamestate/clone_slots.h"

#include <cstring>

#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"

namespace kwal {
namespace {

// Offsets inside a clone record (the record is also the clone upload's wire
// format).
constexpr std::size_t kCharacterOffset = 86;
constexpr std::size_t kHeldItemOffset = 602;
constexpr std::size_t kDnaOffset = 624;
// The speed, acceleration, accuracy and reaction counts of the record's
// typing statistics.
constexpr std::size_t kRequiredCountOffsets[] = {6824, 6848, 6896, 6912};

constexpr std::uint16_t kDefaultCharacter = 1;
constexpr std::uint16_t kDefaultHeldItem = 1;
constexpr std::uint16_t kDefaultDna = 50;

bool g_clone_enabled = false;
bool g_clone_active = false;

// Copying the bytes out, instead of casting a pointer into the record, means the offset needs no
// particular alignment.
std::uint16_t Load16(const CloneRecord& clone, std::size_t offset) {
  LeU16 value;
  std::memcpy(&value, clone.bytes + offset, sizeof(value));
  return value;
}

void Store16(CloneRecord& clone, std::size_t offset, std::uint16_t value) {
  LeU16 field;
  field = value;
  std::memcpy(clone.bytes + offset, &field, sizeof(field));
}

std::uint32_t Load32(const CloneRecord& clone, std::size_t offset) {
  LeU32 value;
  std::memcpy(&value, clone.bytes + offset, sizeof(value));
  return value;
}

// Zero counts as unset, so a nonzero value is kept and a second call changes nothing.
void DefaultIfZero(CloneRecord& clone, std::size_t offset, std::uint16_t value) {
  if (Load16(clone, offset) == 0) Store16(clone, offset, value);
}

}  // namespace

// The player slot is looked up at each call, so a pointer kept across a change of slot may belong
// to another profile.
CloneRecord* GetCurrentCloneRecord(int k) {
  if (k < 0 || k >= kCloneSlotCount) return nullptr;
  return &GetPlayerData(GetPlayerSlot()).clones[k];
}

void ClearCloneRecord(int k) {
  if (CloneRecord* clone = GetCurrentCloneRecord(k)) std::memset(clone, 0, sizeof(*clone));
}

bool IsCloneSlotEmpty(int k) {
  const CloneRecord* clone = GetCurrentCloneRecord(k);
  return clone == nullptr || clone->bytes[0] == 0;
}

bool IsCloneReady(int k) {
  if (IsCloneSlotEmpty(k)) return false;
  const CloneRecord& clone = *GetCurrentCloneRecord(k);
  // A single zero is enough to fail: counts of 5, 0, 7 and 9 stop at the second offset.
  for (std::size_t offset : kRequiredCountOffsets) {
    if (Load32(clone, offset) == 0) return false;
  }
  return true;
}

std::uint16_t CloneHeldItem(const CloneRecord& clone) { return Load16(clone, kHeldItemOffset); }

std::uint16_t CloneCharacter(const CloneRecord& clone) { return Load16(clone, kCharacterOffset); }

void FillCloneDefaults(CloneRecord& clone) {
  DefaultIfZero(clone, kCharacterOffset, kDefaultCharacter);
  DefaultIfZero(clone, kHeldItemOffset, kDefaultHeldItem);
  DefaultIfZero(clone, kDnaOffset, kDefaultDna);
}

void SetSelectedCloneIndex(int k) {
  // The cast keeps the low 8 bits and no range is applied here: -1 is stored as 255, for which
  // GetCurrentCloneRecord gives null.
  GetPlayerData(GetPlayerSlot()).selected_clone_index = static_cast<std::uint8_t>(k);
}

std::uint8_t GetSelectedCloneIndex() { return GetPlayerData(GetPlayerSlot()).selected_clone_index; }

bool IsTextEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

void SetCloneEnabled(bool enabled) { g_clone_enabled = enabled; }
bool IsCloneEnabled() { return g_clone_enabled; }
void SetCloneActive(bool active) { g_clone_active = active; }
bool IsCloneActive() { return g_clone_active; }

// Slot 0 is the player's own clone and so does not count as a rival. The enabled flag has no part
// in this answer.
bool IsCloneRivalOn() { return !IsOfflineMode() && g_clone_active && GetSelectedCloneIndex() != 0; }

}  // namespace kwal
