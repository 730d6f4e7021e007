/*
 * Turns a fixed table of invented players into clone records inside a profile. FillDemoClones
 * hands each row to FillClone, which clears the record and writes identity, equipment and results
 * at the byte offsets of clone_layout; only complete rows go on to FillStatistics. Finally the
 * profile's selected clone and progress flags are set, the flags by OR so that bits the caller has
 * already set survive.
 */
#include "demo_user_clones.h"

#include <cstring>

#include "gamestate/clone_record_layout.h"
#include "gamestate/clone_results.h"

namespace kwal::datagen {
namespace {

using namespace clone_layout;

constexpr std::size_t kFirstChapterFlags = 0;
constexpr std::uint8_t kPrologueCleared = 0x03;

// One row of the table. `slot` is the index into the profile's clones and also varies the
// registration date and the preferred spellings, so it must be unique. `accuracy` is a share from
// 0 to 1. When `complete` is false, speed, accuracy, reaction and score are not written to the
// record.
struct DemoClone {
  int slot;
  const char* code;
  const char* name;  // CP932
  std::uint16_t birth_year;
  std::uint8_t birth_month;
  std::uint8_t birth_day;
  std::uint8_t sex;
  std::uint8_t location;
  std::uint16_t character;
  std::uint16_t held_item;
  std::uint16_t dna;
  std::uint16_t wins, losses, draws;  // at the server
  double speed;                       // keys a minute
  double accuracy;
  double reaction_ms;
  float score;
  bool complete;
};

// The own clone has the demo profile's name; the others are invented
// players.
constexpr DemoClone kClones[] = {
    {0, "DEMO0OWN0CLONE", "\x83\x66\x83\x82", 2006, 4, 1, 0, 13, 1, 1, 50, 2, 3, 0, 210.0, 0.93, 650.0, 48.0f,
     true},
    {1, "MINAMI7Q2K", "\x83\x7e\x83\x69\x83\x7e", 1998, 7, 21, 1, 27, 3, 5, 50, 12, 8, 1, 190.0, 0.91, 700.0,
     52.5f, true},
    {2, "KENTA4R8ZP", "\x83\x50\x83\x93\x83\x5e", 2001, 2, 9, 0, 1, 2, 7, 44, 30, 4, 2, 260.0, 0.88, 520.0,
     71.0f, true},
    {3, "SAKURA3M5W", "\x83\x54\x83\x4e\x83\x89", 1995, 11, 3, 1, 40, 4, 15, 46, 5, 11, 0, 170.0, 0.95, 820.0,
     39.0f, true},
    {4, "HARUKA9T1B", "\x83\x6e\x83\x8b\x83\x4a", 2003, 5, 30, 2, 48, 5, 1, 45, 0, 0, 0, 0.0, 0.0, 0.0, 20.0f,
     false},
};

// Derives a whole set of statistics from the row's few figures. The speed must not be 0, because
// the key times divide by it. The preferred spellings start at the slot number and step by 5, so
// slots 0 to 4 would mark no unit in common.
void FillStatistics(CloneRecord& clone, const DemoClone& demo) {
  TypingTotals totals{};
  totals.speed_count = 280;
  totals.speed = demo.speed;
  totals.adjusted_speed = demo.speed;
  totals.acceleration_count = 280;
  // The halves lie a tenth either side of the speed: 190 gives 171 and 209.
  totals.first_half_speed = demo.speed * 0.9;
  totals.second_half_speed = demo.speed * 1.1;
  totals.second_half_time = 800.0;
  totals.accuracy_count = 280;
  totals.accuracy = demo.accuracy;
  totals.reaction_count = 280;
  totals.reaction_time = demo.reaction_ms;
  totals.judgement_count = 36;
  totals.judgement_successes = 27;
  std::memcpy(clone.bytes + kTypingStats, &totals, sizeof totals);

  // Letters a little slower and less sure than the average; the rest of the
  // keys were never measured.
  for (std::size_t key = 0x10; key <= 0x32; ++key) {
    const std::size_t entry = kKeyStats + key * kKeyStatsEntry;
    // Varies the keys in a repeating pattern of 0 to 6. At speed 190 and accuracy 0.91, key 0x10
    // has spread 2: 60000 / 190 + 24 is about 340 ms, and the miss share is 0.09 * 0.833 = 0.075.
    const double spread = static_cast<double>(key % 7);
    Store<std::uint32_t>(clone, entry, 40 + static_cast<std::uint32_t>(key));
    Store<double>(clone, entry + kKeyTimeInEntry, 60000.0 / demo.speed + spread * 12.0);
    Store<double>(clone, entry + kKeyMissInEntry, (1.0 - demo.accuracy) * (0.5 + spread / 6.0));
  }

  Store<float>(clone, kScore, demo.score);
  // Offsets around the score give an uneven profile: 48 becomes 52, 42, 58, 46, 49, 39.
  const float abilities[6] = {demo.score + 4, demo.score - 6, demo.score + 10,
                              demo.score - 2, demo.score + 1, demo.score - 9};
  for (std::size_t i = 0; i < 6; ++i) Store<float>(clone, kAbilities + 4 * i, abilities[i]);
  for (std::size_t i = 0; i < kGenreCount; ++i)
    Store<float>(clone, kGenres + 4 * i, demo.score + static_cast<float>(i) * 3.0f - 7.0f);
  // Preferred spellings: the second spelling of every fifth unit.
  for (std::size_t unit = static_cast<std::size_t>(demo.slot); unit < 200; unit += 5)
    clone.bytes[kKeyTable + unit] = 1;
}

void FillClone(CloneRecord& clone, const DemoClone& demo) {
  // Must come first, as it wipes the record. The zeros also end the code and name, which are
  // copied without their terminators, and stand as the statistics of an incomplete clone.
  std::memset(&clone, 0, sizeof clone);
  clone.bytes[kInUse] = 1;
  Store<std::uint32_t>(clone, kVersion, kServerVersion);
  std::memcpy(clone.bytes + kCode, demo.code, std::strlen(demo.code));
  std::memcpy(clone.bytes + kName, demo.name, std::strlen(demo.name));
  Store<std::uint16_t>(clone, kBirthYear, demo.birth_year);
  clone.bytes[kBirthMonth] = demo.birth_month;
  clone.bytes[kBirthDay] = demo.birth_day;
  clone.bytes[kSex] = demo.sex;
  clone.bytes[kLocation] = demo.location;
  Store<std::uint16_t>(clone, kCharacter, demo.character);
  for (std::size_t i = 0; i < 4; ++i)
    Store<std::uint16_t>(clone, kEquipment + 2 * i, static_cast<std::uint16_t>(21 + i));
  // The fifth 16-bit entry, straight after the four filled with 21 to 24.
  Store<std::uint16_t>(clone, kEquipment + 8, demo.held_item);
  Store<std::uint16_t>(clone, kModel, 52);
  Store<std::uint16_t>(clone, kRegYear, 2026);
  clone.bytes[kRegMonth] = static_cast<std::uint8_t>(10 + demo.slot % 3);
  // Slot 4 gives day 23; a slot above 5 would run past the end of the month.
  clone.bytes[kRegDay] = static_cast<std::uint8_t>(3 + demo.slot * 5);
  Store<std::uint16_t>(clone, kDna, demo.dna);
  SetCloneServerResults(clone, demo.wins, demo.losses, demo.draws);
  if (demo.complete) FillStatistics(clone, demo);
}

}  // namespace

void FillDemoClones(PlayerData& profile) {
  // Records are placed by the row's slot, not its position in the table; slots without a row are
  // left as they were.
  for (const DemoClone& demo : kClones) FillClone(profile.clones[demo.slot], demo);
  profile.selected_clone_index = 1;
  // The prologue cleared (both of its marks), so that chapter 1, the first
  // that offers a clone battle, can be chosen.
  profile.progress_flags[kFirstChapterFlags] |= kPrologueCleared;
}

}  // namespace kwal::datagen
