/*
 * Runs the result screen shown after a quiz stage. The constructor reads the play's record, judges
 * the value against the clear and pass lines, stores the play where that is allowed and registers
 * `Exec` as a state. `Exec` then steps the pages, draws the current one and advances `reveal_step`
 * and `reveal_timer`, the pair of counters by which the intro page uncovers its lines one after
 * another. The drawing methods only read those counters and the values the constructor left, and
 * the destructor gives back the font strings cached at the start.
 */
#include "modes/brain_shock/brain_shock_result_task.h"

#include <algorithm>
#include <array>

#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/kana_key_labels.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_commit.h"
#include "gamestate/typing_stats.h"
#include "modes/brain_shock/brain_result_records.h"
#include "modes/brain_shock/brain_shock_mode_task.h"
#include "modes/brain_shock/brain_shock_rules.h"
#include "modes/net/net_jobs.h"
#include "modes/story/story_result_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/result_sheet.h"

namespace kwal {
namespace {

// While this variable holds any value other than absent, the play is shown but not stored.
constexpr std::int32_t kTypingTestVar = 19;
constexpr float kPanelDepth = 0.0003f;
constexpr float kFrontDepth = 0.0002f;

// Scales a number so that it counts up as its line fades in: 12000 at fade 0.5 shows 6000. The
// product is cut toward zero, and at fade 1 it is exact up to 16777216, the range a float holds
// whole.
std::int32_t Faded(std::int32_t value, float fade) { return static_cast<std::int32_t>(value * fade); }

// The panel's own characters in the first font: digits, units, the grade
// letters and "計" (CP932).
constexpr const char kPanelGlyphs[] = "0123456789ms/SABCDE\x8C\x76";
constexpr std::uint32_t kGlyphInk = 0xFFFFFFFF;
constexpr int kKeyCell = 16;
// The key display setting is the record's input layout byte: a player on the
// JIS kana keys (value 1) reads a key by the kana on its cap, as the drill's
// result does.
constexpr std::uint8_t kKeysShownFullWidth = 1;

// What the first font draws of a weak key: its byte or its full-width form.
std::array<char, 3> WeakKeyText(std::uint8_t key, bool full_width) {
  // Zero-filled, so the text stays terminated: two bytes at most are written, enough for one
  // double-byte character, and the third remains 0.
  std::array<char, 3> text{};
  if (!full_width) {
    text[0] = static_cast<char>(key);
    return text;
  }
  const char* label = ToFullWidthChar(key);
  for (std::size_t i = 0; i + 1 < text.size() && label[i] != '\0'; ++i) text[i] = label[i];
  return text;
}

}  // namespace

BrainShockResultTask::BrainShockResultTask() {
  Begin();
  stage = GetStageNumber();
  // The clamp comes before the narrowing, so a stage below the first gives 0 instead of wrapping
  // round to a large byte.
  stage_index = static_cast<std::uint8_t>(std::clamp(stage - kFirstBrainStage, 0, kBrainStageCount - 1));
  kind = kBrainResultKind;
  row = stage_index;
  const BrainShockRecord& record = GetBrainShockRecord();
  time_ms = record[kBrainRecordTimeMs];
  play_time_ms = time_ms;
  // One number stands for the play from here on, points or milliseconds by stage; the clear test,
  // the pass test, the history and the best value all use that same unit.
  play_value = IsBrainPointsStage(stage) ? record[kBrainRecordPoints] : time_ms;
  cleared = IsBrainResultCleared(stage, play_value) ? 1 : 0;
  passed = MeetsBrainPassLine(stage, play_value) ? 1 : 0;
  // Defaults for a play that is not stored: it is its own best and counts as new. `StoreRecords`
  // overwrites `best_value` and `new_record` otherwise.
  best_value = shown_value = play_value;
  new_record = 1;
  const PlayerTypingStats& stats = GetPlayerTypingStats(0);
  for (std::size_t i = 0; i < grade_counts.size(); ++i)
    grade_counts[i] = static_cast<std::int32_t>(stats.grade_counts[i]);
  FontCacheString(0, kPanelGlyphs, false);
  weak_keys_full_width = GetUserData().input_method == kKeysShownFullWidth ? 1 : 0;
  for (std::size_t i = 0; i < weak_keys.size(); ++i) {
    // A 0 marks an empty place: it is neither cached, drawn nor released.
    weak_keys[i] = static_cast<std::uint8_t>(record[kBrainRecordWeakKeys + i]);
    weak_key_text[i] = WeakKeyText(weak_keys[i], weak_keys_full_width != 0);
    if (weak_keys[i] != 0) FontCacheString(0, weak_key_text[i].data(), false);
  }
  FontUpdateTexture(0);
  // A play without a saved slot, or one made under the typing test variable, puts its single point
  // on the graph and leaves records and unlocks alone.
  if (!IsSavedSlot(GetPlayerSlot()) || GetGameVar(kTypingTestVar) != kGameVarAbsent) {
    AddHistory(1, play_value);
  } else {
    StoreRecords();
    if (cleared != 0) SetBrainUnlocks(stage, GetBrainPlayFacts());
  }
  value = play_value;
  reveal_timer = kBrainRevealFrames;
  AddState(this, &BrainShockResultTask::Exec, 0, "&BrainShockResultTask::Exec", this);
  platform::LogInfo("word quiz result: stage %d, value %d (best %d)%s%s", stage, play_value, best_value,
                    cleared != 0 ? ", cleared" : "", passed != 0 ? ", passed" : "");
}

BrainShockResultTask::~BrainShockResultTask() {
  // Mirrors the constructor's caching string for string, so `weak_keys` and `weak_key_text` must
  // not change during the task's life.
  FontReleaseString(0, kPanelGlyphs);
  for (std::size_t i = 0; i < weak_keys.size(); ++i) {
    if (weak_keys[i] != 0) FontReleaseString(0, weak_key_text[i].data());
  }
  GameFlags |= kGameFlag010;
  Leave();
}

void BrainShockResultTask::StoreRecords() {
  const int slot = GetPlayerSlot();
  CommitTypingStats();
  const RecordEntry entry =
      MakeStoryRecordEntry(GetPlayerTypingStats(0), play_value, time_ms, ReadLocalTime());
  // Stored before the history is loaded, so the graph is read from the slot as this play left it.
  const BrainStoredPlay stored = StoreBrainPlay(slot, stage, entry);
  best_value = stored.best_value;
  new_record = stored.new_record ? 1 : 0;
  for (const BrainHistoryPoint& point : LoadBrainHistory(slot, stage)) AddHistory(point.colour, point.value);
}

void BrainShockResultTask::Exec() {
  StepPages();
  // `armed` is set once the reveal is complete or the intro is left. A press during the reveal
  // only completes it: that frame takes the other branch, and arming waits for the next one.
  if (page != kResultPageIntro || reveal_step >= kBrainRevealSteps) {
    if (page != kResultPageDone) armed = 1;
  } else if (ResultDecidePressed()) {
    reveal_step = kBrainRevealSteps;
    reveal_timer = 0;
  }
  // Runs from 0 with a full timer to 1 at timer 0. The cast keeps the division from being done in
  // integers, which would drop the steps between.
  const float fade = 1.0f - static_cast<float>(reveal_timer) / kBrainRevealFrames;
  switch (page) {
    case kResultPageIntro:
      DrawPanel(fade);
      DrawValueLines(fade);
      DrawPages();
      break;
    case kResultPageData: {
      // The graph's see-through panel stands where this page's own panel
      // would show through it, caption over caption: the graph page alone,
      // as every other result draws it.
      DrawPages();
      const bool points = IsBrainPointsStage(stage);
      DrawResultBestLabel(points ? 0 : 1, 57, 374, kFrontDepth);
      DrawResultRecentLabel(points ? 0 : 1, 352, 374, kFrontDepth);
      if (points) {
        DrawResultNumberLarge(best_value, 151, 396, kFrontDepth);
        DrawResultNumberLarge(shown_value, 446, 396, kFrontDepth);
      } else {
        DrawResultTimeLarge(best_value, 151, 396, kFrontDepth);
        DrawResultTimeLarge(shown_value, 446, 396, kFrontDepth);
      }
      break;
    }
    // The deviation and the typing points stand alone on their pages, as
    // every other result draws them.
    case kResultPageDeviation:
    case kResultPagePoints:
      DrawPages();
      break;
    default:
      break;
  }
  // Counted after drawing, so a line is drawn once at full fade, with the timer at 0, before the
  // next step begins.
  if (reveal_timer > 0) {
    --reveal_timer;
  } else if (reveal_step < kBrainRevealSteps) {
    ++reveal_step;
    reveal_timer = kBrainRevealFrames;
  }
  // Kept last, so nothing in `Exec` touches the task after its state is removed.
  if (page == kResultPageDone) {
    platform::LogInfo("word quiz result of stage %d ends", stage);
    RemoveState(this);
  }
}

// The line being revealed fades in; the lines before it stand at full.
void BrainShockResultTask::DrawPanel(float fade) {
  // With `reveal_step` at 3, steps 0 to 2 give 1 and step 3 gives `fade`; later lines are held
  // back by the checks below.
  const auto line_fade = [&](int step) { return reveal_step > step ? 1.0f : fade; };
  DrawResultBaseBox(15, 87, 608, 350, kPanelDepth, 0x99FFFFFF);
  DrawModePanel();
  DrawResultCategoryLabel(2, 47, 105, kFrontDepth);
  DrawResultTime22(Faded(time_ms, line_fade(0)), 166, 117, kFrontDepth);
  DrawResultLine(99, 141, kFrontDepth);
  if (reveal_step >= 1) {
    DrawResultCategoryLabel(8, 47, 187, kFrontDepth);
    DrawResultWordRankCounts(grade_counts.data(), 101, 206, kFrontDepth);
    DrawResultLine(99, 243, kFrontDepth);
  }
  if (reveal_step >= 2) {
    DrawResultCategoryLabel(5, 47, 288, kFrontDepth);
    DrawResultLine(99, 326, kFrontDepth);
    // The pass comment answers the rules page's promise; the stricter clear
    // line only opens the next quizzes.
    if (passed != 0) DrawResultComment(0, 128, 328, kFrontDepth);
  }
  if (reveal_step >= 3) {
    DrawResultCategoryLabel(6, 351, 176, kFrontDepth);
    const BrainShockRecord& record = GetBrainShockRecord();
    std::array<std::int32_t, kResultDataRowCount> values{};
    // The data rows are the record's leading fields in order, so reordering those fields would
    // change what each row shows.
    std::copy_n(record.begin(), kResultDataRowCount, values.begin());
    // The fade becomes a whole level from 0 to 5; 0.5 gives 2, as 2.5 is cut.
    data_rows_.Draw(values, static_cast<int>(line_fade(3) * 5.0f), true, kFrontDepth);
  }
  if (reveal_step >= 4) {
    DrawResultCategoryLabel(9, 351, 308, kFrontDepth);
    DrawResultKey(357, 334, kFrontDepth);
    for (std::size_t i = 0; i < weak_keys.size(); ++i) {
      if (weak_keys[i] == 0) continue;
      // Centred on its place: a full-width character is twice as wide.
      const int shift = (weak_keys_full_width != 0 ? 2 * kKeyCell : kKeyCell) / 4;
      // The shift is 8 for full-width text and 4 otherwise, so the second key starts at x 419 or
      // 423. Places are 48 apart by index, and an empty one leaves a gap.
      FontDrawStringSized(kGlyphInk, 379 + 48 * static_cast<int>(i) - shift, 367 - shift, kFrontDepth,
                          kKeyCell, kKeyCell, weak_key_text[i].data());
    }
  }
  if (reveal_step >= 5) {
    DrawResultCategoryLabel(0, 47, 385, kFrontDepth);
    if (new_record != 0) DrawResultComment(1, 199, 412, kFrontDepth);
    DrawResultLine(99, 410, kFrontDepth);
  }
}

// Draws the numbers for steps 2 and 5, whose captions `DrawPanel` puts up; the step numbers in
// both must agree. Each counts up during its own step and then stands at its full value.
void BrainShockResultTask::DrawValueLines(float fade) {
  const bool points = IsBrainPointsStage(stage);
  if (reveal_step >= 2) {
    const std::int32_t shown = Faded(play_value, reveal_step > 2 ? 1.0f : fade);
    if (points) {
      DrawResultNumber24(shown, 156, 301, kFrontDepth);
    } else {
      DrawResultTime24(shown, 156, 301, kFrontDepth);
    }
  }
  if (reveal_step >= 5) {
    const std::int32_t best = Faded(best_value, reveal_step > 5 ? 1.0f : fade);
    if (points) {
      DrawResultNumber16(best, 196, 393, kFrontDepth);
    } else {
      DrawResultTime16(best, 196, 393, kFrontDepth);
    }
  }
}

void BrainShockResultTask::DrawModePanel() {
  DrawResultModeBase(338, 102, kFrontDepth);
  DrawResultBrainModeName(stage_index, 338, 102, kFrontDepth);
  DrawResultBrainFilm(stage_index, 564, 130, kFrontDepth);
}

void CreateBrainShockResultTask() {
  // Comes before the spawn, so the manager has been requested by the time the result task starts.
  CreateNetJobManager();
  SpawnTask<BrainShockResultTask>();
}

}  // namespace kwal
