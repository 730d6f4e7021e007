/*
 * Writes a profile's results into an upload form: scores and points first, then typing fields, key
 * lists and genres, and last the stage records that exist. ReadStageRecord decides which stages
 * are sent, and the closing count grows with them.
 */
#include "net/game_record_form.h"

#include <cstring>

#include "engine/float_to_int.h"
#include "gamestate/ability_rating.h"
#include "gamestate/le_field.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_tables.h"
#include "gamestate/typing_commit.h"
#include "net/record_keys.h"
#include "net/request_forms.h"

namespace kwal {
namespace {

// The fields every upload sends before the stage records.
constexpr std::int32_t kFixedFieldCount = 32;
constexpr std::size_t kRecordValueOffset = 16;

}  // namespace

// The empty test must come before the look at entries[0]. When false is returned, `value` is left
// as it was.
bool ReadStageRecord(int slot, int table, std::int32_t& value) {
  const std::span<RecordEntry> entries = GetTopRecordTable(slot, table);
  if (entries.empty() || entries[0].bytes[0] == 0) return false;
  LeI32 stored;
  // Copying into LeI32 avoids an unaligned read and leaves the byte order to get().
  std::memcpy(&stored, entries[0].bytes + kRecordValueOffset, sizeof stored);
  value = stored.get();
  return true;
}

void AddGameRecordFields(FormBuilder& form, int slot) {
  const PlayerData& profile = GetPlayerData(slot);
  form.AddDecimal(RecordFieldName("PL", "VAL"), TruncateToInt32(ComputeTypingScore(profile)));
  form.AddDecimal(RecordFieldName("PL", "TP_"), static_cast<std::int32_t>(profile.experience_points.get()));

  const AbilityRecord summary = GetProfileAbilityRecord(slot);
  AddTypingFields(form, profile.word_totals, summary.abilities);
  for (int i = 0; i < kRankedKeyCount; ++i) {
    form.AddDecimal(RecordFieldName("TA", "FK" + std::to_string(i + 1)), summary.weakest_keys[i]);
  }
  for (int i = 0; i < kRankedKeyCount; ++i) {
    form.AddDecimal(RecordFieldName("TA", "WK" + std::to_string(i + 1)), summary.strongest_keys[i]);
  }
  const GenreScores genre_scores = ComputeGenreScores(profile.word_totals);
  float genres[6];
  // The array holds six floats, so the computed scores must not number more than that.
  std::copy(genre_scores.begin(), genre_scores.end(), genres);
  AddGenreFields(form, genres);

  // Starts from the fixed fields; each record sent adds one, and each category with at least one
  // record adds one more. Three records in one category and none elsewhere give 32 + 3 + 1 = 36.
  std::int32_t count = kFixedFieldCount;
  for (const StageRecordCategory& stage_category : StageRecordCategories()) {
    const RecordCategory* category = FindRecordCategory(stage_category.name);
    bool any = false;
    for (std::size_t k = 0; k < category->keys.size(); ++k) {
      std::int32_t value = 0;
      // A category's tables lie in the order of its keys: with first_table 10, key 2 is read from
      // table 12. Stages without a record send no field.
      if (!ReadStageRecord(slot, stage_category.first_table + static_cast<int>(k), value)) continue;
      form.AddDecimal(RecordFieldName(category->name, category->keys[k]), value);
      ++count;
      any = true;
    }
    if (any) ++count;
  }
  form.AddDecimal("rcnt", count);
}

}  // namespace kwal
