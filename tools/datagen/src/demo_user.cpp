#include "demo_user.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "demo_user_clones.h"
#include "gamestate/game_record.h"
#include "gamestate/local_time_record.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/record_tables.h"
#include "gamestate/typing_stats.h"
#include "modes/story/story_result_task.h"

namespace kwal::datagen {
namespace {

constexpr int kSlot = 0;
// "デモ" in CP932.
constexpr char kDemoName[] = "\x83\x66\x83\x82";

LocalTimeRecord Day(int month, int day, int hour) {
  LocalTimeRecord time{};
  time.year = 2026;
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  return time;
}

void FillIdentity(PlayerData& profile) {
  profile.in_use = 1;
  std::memcpy(profile.name, kDemoName, sizeof(kDemoName));
  profile.age = 20;
  profile.birth_year = 2006;
  profile.birth_month = 4;
  profile.birth_day = 1;
  profile.creation_choices[0] = 0;   // male
  profile.creation_choices[1] = 13;  // Tokyo
  profile.profile_code = 52;
  profile.backpack_item = 1;
  profile.play_time_ms = (3 * 3600 + 25 * 60 + 9) * 1000;
  // State bit 12: the profile's set-up is finished, so the profile
  // selection leads to its status rather than back into the creation. The
  // state word is the little-endian word at byte 552 of the progress flags.
  profile.progress_flags[552 + 1] |= 0x10;
  // The bosses met in the story, by boss id (the word at byte 556): the
  // boss battles of the demo's boss stages, ids 1 (stage 10), 2 (stage 12),
  // 4 (stage 14) and 8 (stage 18), are open.
  for (const int boss : {1, 2, 4, 8}) profile.progress_flags[556 + boss / 8] |= static_cast<std::uint8_t>(1u << (boss % 8));
  profile.creation_time = Day(11, 1, 20);
  profile.second_time = Day(12, 14, 21);
}

// Totals of a few hundred words by a fair typist.
void FillTotals(TypingTotals& totals) {
  totals.speed_count = 300;
  totals.adjusted_speed = 210.0;
  totals.speed = 210.0;
  totals.acceleration_count = 300;
  totals.adjusted_first_half_speed = 190.0;
  totals.adjusted_second_half_speed = 230.0;
  totals.first_half_speed = 190.0;
  totals.second_half_speed = 230.0;
  totals.second_half_time = 900.0;
  totals.accuracy_count = 300;
  totals.accuracy = 0.93;
  totals.reaction_count = 300;
  totals.reaction_time = 650.0;
  totals.judgement_count = 40;
  totals.judgement_successes = 31;
  totals.key_run_count = 300;
  totals.longest_run_average = 6.0;
  totals.long_run_keys_average = 4.0;
  totals.weak_keys_average = 1.5;
  const std::uint32_t words[6] = {60, 40, 55, 30, 70, 45};
  for (int genre = 0; genre < 6; ++genre) {
    totals.genres[genre].words = words[genre];
    totals.genres[genre].clean_words = words[genre] * 0.8;
  }
}

void FillPlays() {
  PlayerTypingStats stats{};
  const int scores[3][4] = {{3200, 4100, 3900, 5200}, {2800, 3100, 0, 0}, {6100, 0, 0, 0}};
  for (int table = 0; table < 3; ++table) {
    for (int play = 0; play < 4 && scores[table][play] != 0; ++play) {
      stats.grade_counts[0] = static_cast<std::uint32_t>(4 + play);
      stats.grade_counts[1] = 10;
      stats.grade_counts[2] = 6;
      const RecordEntry entry =
          MakeStoryRecordEntry(stats, scores[table][play], 180000 + play * 5000, Day(12, 1 + play * 3, 19));
      PushHistoryEntry(GetPlayHistoryTable(kSlot, table), entry);
      InsertTopRecord(GetStoryTopRecords(kSlot, table), entry,
                      [](const RecordEntry& a, const RecordEntry& b) {
                        return StoryRecordValue(a) > StoryRecordValue(b);
                      });
    }
  }
}

void FillItems() {
  const int owned[][2] = {{1, 1}, {2, 1}, {5, 1}, {21, 3}, {22, 2}, {23, 1}};
  for (const auto& item : owned) {
    if (LeU16* count = GetProfileValue(kSlot, item[0])) *count = static_cast<std::uint16_t>(item[1]);
  }
}

// The evaluation before the last play: a little weaker everywhere.
void FillSnapshot(PlayerData& profile) {
  AbilityHistoryEntry& snapshot = profile.ability_history[0];
  snapshot.valid = 1;
  snapshot.typing_score = 46.0f;
  const float abilities[9] = {48, 41, 70, 52, 60, 35, 0, 0, 0};
  for (int i = 0; i < 9; ++i) snapshot.abilities[i] = abilities[i];
}

// The time the file is sealed at, so that the same sources give the same
// bytes.
LocalTimeRecord SealTime() { return Day(12, 14, 21); }

}  // namespace

bool WriteDemoUser(const DataFolder& data) {
  const std::filesystem::path folder = data.root() / kDemoUserFolder;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return false;
  std::filesystem::remove(folder / "USER.BIN", error);
  // The generator's own record: it starts from the defaults, as a first run
  // of the game does, and is saved the way the game saves it.
  SetLocalTimeSource(&SealTime);
  loadUserData(folder, {});
  PlayerData& profile = GetSlotPlayerData(kSlot);
  FillIdentity(profile);
  FillTotals(profile.word_totals);
  FillPlays();
  FillItems();
  FillSnapshot(profile);
  FillDemoClones(profile);
  const bool saved = saveUserData();
  SetLocalTimeSource(nullptr);
  return saved;
}

}  // namespace kwal::datagen
