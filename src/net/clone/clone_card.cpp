/*
 * Builds and draws the information card of one clone from the raw bytes of its record. The
 * constructor, or `SetRecord` later, copies the record and derives the name, date and result
 * strings, which are cached as long as they are shown. Each `Exec` advances the model's angle and
 * draws the panel, the model, both charts and then the texts. Text caching is paired: what is
 * cached for one record has to be released before the strings change.
 */
#include "net/clone/clone_card.h"

#include <cstdio>

#include "gamestate/ability_rating.h"
#include "gamestate/clone_record_layout.h"
#include "net/clone/clone_item_models.h"
#include "net/clone/clone_screen_texts.h"
#include "net/clone/clone_slot_draw.h"
#include "profile/status/ability_chart_draw.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/status_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"

namespace kwal {
namespace {

using namespace clone_layout;

constexpr float kDepth = 0.0001f;
// The turning model of the clone's DNA item, beside the card.
constexpr float kModelX = 185.0f;
constexpr float kModelY = 250.0f;
constexpr float kModelSize = 110.0f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr const char* kDateSample = "2007/08/08";
constexpr const char* kCloneDataSuffix = "'s clone data";
// Maps a drawn axis to the index of its stored float. Axis 2, for example, reads stored value 5,
// at `kAbilities` + 20.
constexpr int kAbilityOrder[kChartAxes] = {0, 1, 5, 2, 3, 4};
constexpr int kGenreOrder[kChartAxes] = {4, 5, 3, 2, 1, 0};

// Clamps a stored float to 0..100 and drops the fraction, so 73.9 gives 73. The negated test also
// sends NaN to 0, which keeps it away from the integer cast, where it would be undefined.
std::int32_t ChartValue(const CloneRecord& clone, std::size_t offset) {
  const float value = Load<float>(clone, offset);
  if (!(value > 0.0f)) return 0;
  return value >= 100.0f ? 100 : static_cast<std::int32_t>(value);
}

void CacheText(const std::string& text, bool cache) {
  if (cache) {
    CacheCloneText(text);
  } else {
    ReleaseCloneText(text);
  }
}

}  // namespace

ChartValues CloneCardAbilities(const CloneRecord& clone) {
  ChartValues values{};
  if (clone.bytes[kInUse] == 0) return values;
  for (int axis = 0; axis < kChartAxes; ++axis)
    values[static_cast<std::size_t>(axis)] = ChartValue(clone, kAbilities + 4 * kAbilityOrder[axis]);
  return values;
}

ChartValues CloneCardGenres(const CloneRecord& clone) {
  ChartValues values{};
  if (clone.bytes[kInUse] == 0) return values;
  for (int axis = 0; axis < kChartAxes; ++axis)
    values[static_cast<std::size_t>(axis)] = ChartValue(clone, kGenres + 4 * kGenreOrder[axis]);
  return values;
}

// "%03d" is only a minimum width: a count of 7 prints as 007, but a 16-bit count can take five
// digits. `snprintf` cuts the text at the buffer's end.
std::string CloneCardResults(const CloneRecord& clone, bool local) {
  char text[64];
  if (local) {
    std::snprintf(text, sizeof text, kCardLocalResults, Load<std::uint16_t>(clone, kLocalWins),
                  Load<std::uint16_t>(clone, kLocalLosses), Load<std::uint16_t>(clone, kLocalDraws));
  } else {
    std::snprintf(text, sizeof text, kCardResults, Load<std::uint16_t>(clone, kWins),
                  Load<std::uint16_t>(clone, kLosses), Load<std::uint16_t>(clone, kDraws));
  }
  return text;
}

CloneDataInfoClass::CloneDataInfoClass(const CloneRecord& shown, bool search_form, bool show_local)
    : searchForm(search_form ? 1 : 0), showLocal(show_local ? 1 : 0), record(shown) {
  active = 1;
  AcquirePersonalSheet();
  AcquireGraphSheet();
  AcquireStatusSheet();
  CacheCloneText(kCardSample);
  CacheCloneText(kDateSample);
  CacheCloneText(kCloneDataSuffix);
  CacheRecordTexts(true);
}

CloneDataInfoClass::~CloneDataInfoClass() {
  CacheRecordTexts(false);
  ReleaseCloneText(kCardSample);
  ReleaseCloneText(kDateSample);
  ReleaseCloneText(kCloneDataSuffix);
  ReleaseStatusSheet();
  ReleaseGraphSheet();
  ReleasePersonalSheet();
}

// With `cache` set the strings are rebuilt from `record` first. Without it the stored strings are
// released as they are, so the release names exactly the texts that were cached, whatever `record`
// holds by then.
void CloneDataInfoClass::CacheRecordTexts(bool cache) {
  if (cache) {
    name_ = CloneNameText(record);
    date_ = CloneDateText(record);
    results_ = CloneCardResults(record, false);
    localResults_ = CloneCardResults(record, true);
  }
  CacheText(name_, cache);
  CacheText(date_, cache);
  CacheText(results_, cache);
  CacheText(localResults_, cache);
}

// The old texts must go before the new ones are built, since rebuilding overwrites the only copy
// of the strings to release.
void CloneDataInfoClass::SetRecord(const CloneRecord& shown) {
  CacheRecordTexts(false);
  record = shown;
  CacheRecordTexts(true);
}

// While `active` is 0 the card is not drawn and the model's angle stands still. The mask wraps the
// angle at 65,536.
void CloneDataInfoClass::Exec() {
  if (active == 0) return;
  modelYaw_ = (modelYaw_ + kCloneModelTurnPerFrame) & 0xFFFF;
  Draw();
}

void CloneDataInfoClass::Draw() const {
  if (searchForm != 0) {
    DrawMenuMesG(300.0f, 70.0f, 300.0f, 300.0f, kDepth, 1.0f);
  } else {
    DrawMenuMesY(300.0f, 70.0f, 300.0f, 300.0f, kDepth, 1.0f);
  }
  const std::uint16_t dna = Load<std::uint16_t>(record, kDna);
  if (searchForm == 0 && showPreview == 1 && dna != 0) {
    const CloneItemModelBox model{dna, kModelX, kModelY, kModelSize, kModelSize, modelYaw_};
    DrawCloneItemModels({&model, 1}, kDepth);
  }
  const bool empty = record.bytes[kInUse] == 0;
  const std::array<std::string, kChartAxes> noTexts{};
  // The charts are drawn for an empty record too, with all values 0. Only the rank and the texts
  // below are left out.
  DrawAbilityChart(kAbilitySet, CloneCardAbilities(record), noTexts, {366.0f, 199.0f, 0.45f}, 1.0f, 1.0f);
  DrawAbilityChart(kGenreSet, CloneCardGenres(record), noTexts, {366.0f, 309.0f, 0.45f}, 1.0f, 1.0f);
  if (empty) return;
  DrawPersonalCloneRank(ScoreToRank(Load<float>(record, kScore)), 542.0f, 103.0f, kDepth);
  // The left edge comes from the sample's length, not from the actual results, so the line starts
  // at the same place for all clones. A sample of 18 bytes would start at 367 - 45 = 322.
  const int sampleLeft = 367 - static_cast<int>(5 * std::char_traits<char>::length(kCardSample) / 2);
  FontDrawStringSized(kYellow, sampleLeft, 135, kDepth, 12, 12, results_.c_str());
  if (showLocal != 0) {
    // The start moves 6 pixels left of 470 for each byte of the text.
    FontDrawStringSized(kRed, 470 - 6 * static_cast<int>(localResults_.size()), 149, kDepth, 12, 12,
                        localResults_.c_str());
  }
  FontDrawStringCentered(kWhite, 367, 121, kDepth, 12, 12, date_.c_str());
  FontDrawStringSized(kWhite, 322, 83, kDepth, 16, 16, name_.c_str());
  // The suffix follows the name at 8 pixels per byte, half the font size: a name of 10 bytes puts
  // it at 322 + 80 = 402. The length is in bytes, not characters.
  FontDrawStringSized(kWhite, 322 + 8 * static_cast<int>(name_.size()), 83, kDepth, 16, 16, kCloneDataSuffix);
}

}  // namespace kwal
