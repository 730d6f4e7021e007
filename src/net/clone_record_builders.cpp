/*
 * Builds and repairs clone records from what the event server sends. A search hit becomes a
 * preview written field by field into a zeroed record, while a download is copied whole, given the
 * hit's date and counts, and then sanitized. The own clone takes only its code or its counts, with
 * its other fields left alone. Values are read and written at byte offsets through Load and Store.
 */
#include "net/clone_record_builders.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_results.h"
#include "net/clone_record_fields.h"

namespace kwal {
namespace {

using namespace clone_layout;

// The negated comparison is true for NaN, which std::min would not reliably catch. So -2 and NaN
// give 0, and 103.5 gives 100.
float Percent(float value) {
  if (!(value >= 0.0f)) return 0.0f;  // NaN as well
  return std::min(value, 100.0f);
}

// Each byte is judged alone: month 0 becomes 1 and 13 becomes 12, but day 31 passes whatever the
// month.
void ClampByte(CloneRecord& clone, std::size_t offset, std::uint8_t low, std::uint8_t high) {
  clone.bytes[offset] = std::clamp(clone.bytes[offset], low, high);
}

// Sets no upper limit, unlike Percent: a finite 250 stays, while -1, NaN and infinity become 0.
void ZeroBadFloat(CloneRecord& clone, std::size_t offset) {
  const float value = Load<float>(clone, offset);
  if (!std::isfinite(value) || value < 0.0f) Store<float>(clone, offset, 0.0f);
}

void ZeroBadDouble(CloneRecord& clone, std::size_t offset) {
  const double value = Load<double>(clone, offset);
  if (!std::isfinite(value) || value < 0.0) Store<double>(clone, offset, 0.0);
}

// The doubles of a typing statistics block, by their offsets in it.
constexpr std::size_t kStatsDoubles[] = {8, 16, 32, 40, 48, 56, 64, 80, 96, 120, 128, 136};
// The genre entries start at 144 with their double 8 bytes in. At 16 bytes an entry, the six
// doubles lie at 152, 168 and so on to 232.
constexpr std::size_t kStatsGenreDouble = 144 + 8;
constexpr std::size_t kStatsGenreSize = 16;

void WriteRegistration(CloneRecord& clone, const CloneSummary& summary) {
  Store<std::uint16_t>(clone, kRegYear, summary.reg_year);
  clone.bytes[kRegMonth] = summary.reg_month;
  clone.bytes[kRegDay] = summary.reg_day;
  // The search hit carries nothing for the bytes after the date.
  std::memset(clone.bytes + kRegTail, 0, kRegTailSize);
}

}  // namespace

CloneRecord BuildClonePreview(const CloneSummary& summary) {
  // Zeroed first, so fields the hit does not carry read as zero and texts shorter than their
  // fields are ended.
  CloneRecord clone{};
  clone.bytes[kInUse] = summary.valid;
  Store<std::uint32_t>(clone, kVersion, kServerVersion);
  // The hit's code fills its 20 bytes, with or without a zero at the end.
  std::memcpy(clone.bytes + kCode, summary.code, std::min(sizeof summary.code, kCodeMaxLength));
  // Taking the smaller size keeps the copy inside both the hit's array and the text part of the
  // field.
  std::memcpy(clone.bytes + kName, summary.name, std::min(sizeof summary.name, kNameMaxLength));
  Store<std::uint16_t>(clone, kBirthYear, summary.birth_year);
  clone.bytes[kBirthMonth] = summary.birth_month;
  clone.bytes[kBirthDay] = summary.birth_day;
  clone.bytes[kSex] = summary.sex;
  clone.bytes[kLocation] = summary.location;
  Store<std::uint16_t>(clone, kModel, summary.model);
  WriteRegistration(clone, summary);
  SetCloneServerResults(clone, summary.wins, summary.losses, summary.draws);
  Store<float>(clone, kScore, Percent(summary.score));
  // The hit has six of each score, stored as 4-byte floats; ability slots past the sixth stay
  // zero.
  for (std::size_t i = 0; i < 6; ++i) {
    Store<float>(clone, kAbilities + 4 * i, Percent(summary.abilities[i]));
    Store<float>(clone, kGenres + 4 * i, Percent(summary.genres[i]));
  }
  return clone;
}

void SanitizeCloneRecord(CloneRecord& clone) {
  // Zeroing what follows the longest allowed text ends it even when the server sent no zero byte;
  // the text itself is not changed.
  std::memset(clone.bytes + kCode + kCodeMaxLength, 0, kCodeField - kCodeMaxLength);
  std::memset(clone.bytes + kName + kNameMaxLength, 0, kNameField - kNameMaxLength);
  ClampByte(clone, kLocation, 0, kLastLocation);
  ClampByte(clone, kBirthMonth, 1, 12);
  ClampByte(clone, kBirthDay, 1, 31);
  ClampByte(clone, kRegMonth, 1, 12);
  ClampByte(clone, kRegDay, 1, 31);
  const std::uint16_t dna = Load<std::uint16_t>(clone, kDna);
  // Both sides fall back to the plain type instead of the nearest one: 41 becomes 50, not 42.
  if (dna < kFirstDna || dna > kPlainDna) Store<std::uint16_t>(clone, kDna, kPlainDna);

  ZeroBadFloat(clone, kWinRatio);
  ZeroBadFloat(clone, kScore);
  for (std::size_t i = 0; i < kAbilityCount; ++i) ZeroBadFloat(clone, kAbilities + 4 * i);
  for (std::size_t i = 0; i < kGenreCount; ++i) ZeroBadFloat(clone, kGenres + 4 * i);
  // All 256 key entries are checked, each with a time and a miss double.
  for (std::size_t key = 0; key < 256; ++key) {
    ZeroBadDouble(clone, kKeyStats + key * kKeyStatsEntry + kKeyTimeInEntry);
    ZeroBadDouble(clone, kKeyStats + key * kKeyStatsEntry + kKeyMissInEntry);
  }
  for (std::size_t offset : kStatsDoubles) ZeroBadDouble(clone, kTypingStats + offset);
  for (std::size_t genre = 0; genre < 6; ++genre)
    ZeroBadDouble(clone, kTypingStats + kStatsGenreDouble + genre * kStatsGenreSize);
}

bool AcceptDownloadedClone(CloneRecord& slot, const CloneRecord& downloaded, const CloneSummary& summary) {
  // Must come before the slot is touched, as a refused download has to leave the old clone in
  // place.
  if (Load<std::uint32_t>(downloaded, kVersion) != kServerVersion) return false;
  slot = downloaded;
  // The hit's date and counts go in before sanitizing, so they are checked too: a registration
  // month of 0 from the hit ends as 1.
  WriteRegistration(slot, summary);
  SetCloneServerResults(slot, summary.wins, summary.losses, summary.draws);
  SanitizeCloneRecord(slot);
  return true;
}

bool StoreOwnCloneCode(CloneRecord& own, std::string_view code) {
  if (!IsValidCloneCode(code)) return false;
  // The whole field is cleared so that a shorter code leaves no end of a longer old one. The check
  // above has already limited the size, so the copy fits.
  std::memset(own.bytes + kCode, 0, kCodeField);
  std::memcpy(own.bytes + kCode, code.data(), code.size());
  return true;
}

void RefreshOwnCloneResults(CloneRecord& own, const CloneSummary& summary) {
  SetCloneServerResults(own, summary.wins, summary.losses, summary.draws);
}

}  // namespace kwal
