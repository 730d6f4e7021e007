#pragma once
// The byte layout of a clone record (8,152 bytes, little-endian). The record
// travels to and from the event server as it is, so every offset here is
// shared with the server and must not move.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gamestate/le_field.h"
#include "gamestate/player_data.h"

namespace kwal::clone_layout {

inline constexpr std::size_t kInUse = 0;
inline constexpr std::size_t kVersion = 4;
inline constexpr std::size_t kCode = 8;
inline constexpr std::size_t kCodeField = 32;
inline constexpr std::size_t kCodeMaxLength = 20;
inline constexpr std::size_t kName = 40;
inline constexpr std::size_t kNameField = 34;
inline constexpr std::size_t kNameMaxLength = 32;
inline constexpr std::size_t kBirthYear = 74;
inline constexpr std::size_t kBirthMonth = 76;
inline constexpr std::size_t kBirthDay = 77;
inline constexpr std::size_t kSex = 82;
inline constexpr std::size_t kLocation = 83;
inline constexpr std::size_t kCharacter = 86;
inline constexpr std::size_t kEquipment = 594;  // five 16-bit items
inline constexpr std::size_t kModel = 606;
inline constexpr std::size_t kRegYear = 616;
inline constexpr std::size_t kRegMonth = 618;
inline constexpr std::size_t kRegDay = 619;
inline constexpr std::size_t kRegTail = 620;  // four bytes that travel with the date
inline constexpr std::size_t kRegTailSize = 4;
inline constexpr std::size_t kDna = 624;
inline constexpr std::size_t kLocalWins = 628;
inline constexpr std::size_t kLocalLosses = 630;
inline constexpr std::size_t kLocalDraws = 632;
inline constexpr std::size_t kWins = 640;
inline constexpr std::size_t kLosses = 642;
inline constexpr std::size_t kDraws = 644;
inline constexpr std::size_t kWinRatio = 648;
inline constexpr std::size_t kKeyStats = 656;  // 256 entries of 24 bytes
inline constexpr std::size_t kKeyStatsEntry = 24;
inline constexpr std::size_t kKeyTimeInEntry = 8;   // double, ms
inline constexpr std::size_t kKeyMissInEntry = 16;  // double, 0 to 1
inline constexpr std::size_t kTypingStats = 6824;   // a TypingTotals block
inline constexpr std::size_t kScore = 7064;
inline constexpr std::size_t kAbilities = 7068;  // nine floats
inline constexpr std::size_t kAbilityCount = 9;
inline constexpr std::size_t kGenres = 7104;  // six floats
inline constexpr std::size_t kGenreCount = 6;
inline constexpr std::size_t kKeyTable = 7128;
inline constexpr std::size_t kKeyTableSize = 1024;

inline constexpr std::uint32_t kServerVersion = 0x20071130;
inline constexpr std::uint16_t kFirstDna = 42;
inline constexpr std::uint16_t kPlainDna = 50;
inline constexpr std::uint8_t kLastLocation = 48;

static_assert(kKeyTable + kKeyTableSize == sizeof(CloneRecord));
static_assert(kTypingStats + sizeof(TypingTotals) == kScore);

template <class T>
T Load(const CloneRecord& clone, std::size_t offset) {
  LeField<T> field;
  std::memcpy(&field, clone.bytes + offset, sizeof field);
  return field.get();
}

template <class T>
void Store(CloneRecord& clone, std::size_t offset, T value) {
  LeField<T> field;
  field = value;
  std::memcpy(clone.bytes + offset, &field, sizeof field);
}

}  // namespace kwal::clone_layout
