/*
 * Builds a test record from zeroed memory, cutting an overlong code or name at its limit, and
 * gives each of the four typing counts 10 entries. Shorter texts end in the zeros already there.
 */
#include "net/clone_record_fixture.h"

#include <algorithm>
#include <cstring>

#include "gamestate/clone_record_layout.h"

namespace kwal::test {

CloneRecord MakeReadyClone(const CloneOwner& owner, const std::string& code) {
  using namespace clone_layout;
  CloneRecord clone{};
  clone.bytes[kInUse] = 1;
  Store<std::uint32_t>(clone, kVersion, kServerVersion);
  std::memcpy(clone.bytes + kCode, code.data(), std::min(code.size(), kCodeMaxLength));
  std::memcpy(clone.bytes + kName, owner.name.data(), std::min(owner.name.size(), kNameMaxLength));
  Store<std::uint16_t>(clone, kBirthYear, owner.birth_year);
  clone.bytes[kBirthMonth] = owner.birth_month;
  clone.bytes[kBirthDay] = owner.birth_day;
  clone.bytes[kSex] = owner.sex;
  clone.bytes[kLocation] = 13;
  Store<std::uint16_t>(clone, kDna, kPlainDna);
  Store<float>(clone, kScore, 72.5f);
  TypingTotals totals{};
  totals.speed_count = 10;
  totals.acceleration_count = 10;
  totals.accuracy_count = 10;
  totals.reaction_count = 10;
  // Copied as bytes because the record is a raw byte array, which cannot be written through a
  // TypingTotals pointer without breaking aliasing rules.
  std::memcpy(clone.bytes + kTypingStats, &totals, sizeof totals);
  return clone;
}

}  // namespace kwal::test
