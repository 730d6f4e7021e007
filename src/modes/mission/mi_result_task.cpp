/*
 * Works out a mission's result and then reveals it bit by bit. The constructor does the reckoning
 * in one go: it judges the visible commands, saves their flags, adds the bonus and files or merely
 * lists the score. Exec then moves two separate counters, `revealed` for the command lines and
 * `step` for the other parts of the panel, and Draw shows whatever they have reached. Font strings
 * cached in the constructor are released in the destructor, so the two lists have to match.
 */
#include "modes/mission/mi_result_task.h"

#include <algorithm>
#include <cstring>

#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_tables.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_commit.h"
#include "gamestate/typing_stats.h"
#include "modes/mission/mission_check.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_ctrl_task.h"
#include "modes/net/net_jobs.h"
#include "modes/story/story_result_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/result_sheet.h"
#include "render2d/sprite_put.h"

namespace kwal {
namespace {

constexpr std::int32_t kTypingTestVar = 19;
constexpr std::int32_t kRevealSound = 0x10EA9;
constexpr std::int32_t kStepFrames = 30;
constexpr int kLastStep = 6;
constexpr int kStampStep = 3;
constexpr int kMissionTableBase = 10;
// Where a mission's play entry keeps the count of its commands met.
constexpr std::size_t kEntryCommandsMet = 64;
constexpr int kEndSprite = 62;
constexpr float kPanelDepth = 0.0003f;
constexpr float kFrontDepth = 0.0002f;
// Result-sheet headings.
constexpr int kWordRankHeading = 8;
// The sheet's headings over the bonus and the total read "score" and "best
// record", which those numbers are not: they get captions of their own, in
// the headings' colour.
// "ボーナス" and "トータルスコア" in CP932.
constexpr char kBonusCaption[] = "\x83\x7b\x81\x5b\x83\x69\x83\x58";
constexpr char kTotalCaption[] = "\x83\x67\x81\x5b\x83\x5e\x83\x8b\x83\x58\x83\x52\x83\x41";
constexpr std::uint32_t kCaptionColour = 0xFF60B0F0;

bool HigherScoreFirst(const RecordEntry& a, const RecordEntry& b) {
  // A first byte of 0 marks an empty entry. Empty entries sort behind filled ones and two empty
  // ones rank equal, which keeps the ordering strict.
  if (a.bytes[0] == 0 || b.bytes[0] == 0) return a.bytes[0] != 0 && b.bytes[0] == 0;
  return StoryRecordValue(a) > StoryRecordValue(b);
}

std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

}  // namespace

std::int32_t MissionResultBonus(bool progressive, int passed) {
  // Three commands met give 1800, or 3000 in a progressive mission.
  return passed * (progressive ? kProgressiveBonus : kMissionBonus);
}

MiResultTask::MiResultTask() {
  Begin();
  kind = kMissionResultKind;
  stage = GetStageNumber();
  // MissionIndexOf can be negative for a stage without a mission; 0 keeps the artwork and name
  // lookups in range.
  mission = std::max(0, MissionIndexOf(stage));
  // Stages outside 37 to kLastMissionStage share record row 0.
  row = stage >= 37 && stage <= kLastMissionStage ? mission : 0;
  // What was shown during play, before this play's outcome opens more.
  visible = std::min(CountVisibleMissionCommands(stage), kMaxCommandsPerStage);
  count = MissionCommandCount(stage);
  for (int i = 0; i < visible; ++i) command_passed[i] = MissionCommandPassed(stage, i);
  // Has to follow the count and the checks above. In a progressive mission with two of five
  // commands achieved, three are visible; once the third is saved a new count would give four, and
  // the result would list a command the player never saw.
  RecordMissionResults(stage);
  for (int i = 0; i < visible; ++i) {
    texts_[i] = GetMissionCommandText(stage, i);
    if (texts_[i] != nullptr) FontCacheString(0, texts_[i], false);
  }
  FontCacheString(0, kBonusCaption, false);
  FontCacheString(0, kTotalCaption, false);
  // Comes after all the cache calls, so one update serves the command texts and both captions.
  FontUpdateTexture(0);
  passed = static_cast<std::int32_t>(std::count(command_passed, command_passed + visible, true));
  const PlayerTypingStats& stats = GetPlayerTypingStats(0);
  base_score = static_cast<std::int32_t>(stats.score);
  for (std::size_t i = 0; i < grade_counts.size(); ++i)
    grade_counts[i] = static_cast<std::int32_t>(stats.grade_counts[i]);
  bonus = MissionResultBonus(IsProgressiveMission(stage), passed);
  score = base_score + bonus;
  // Taken as the best until UpdateRecords finds a higher stored score.
  best = score;
  new_record = 1;
  // Without a saved slot, or with this variable set to anything but -1, nothing is stored and the
  // history holds this play alone.
  if (!IsSavedSlot(GetPlayerSlot()) || GetGameVar(kTypingTestVar) != -1) {
    AddHistory(1, score);
  } else {
    UpdateRecords();
  }
  value = score;
  step_timer = kStepFrames;
  AddState(this, &MiResultTask::Exec, 0, "&MiResultTask::Exec", this);
  platform::LogInfo("mission result: stage %d, %d of %d shown commands met, score %d + bonus %d = %d", stage,
                    passed, visible, base_score, bonus, score);
}

MiResultTask::~MiResultTask() {
  for (int i = 0; i < visible; ++i) {
    // Mirrors the constructor, which skipped null texts when caching.
    if (texts_[i] != nullptr) FontReleaseString(0, texts_[i]);
  }
  FontReleaseString(0, kBonusCaption);
  FontReleaseString(0, kTotalCaption);
  GameFlags |= kGameFlag010;
  Leave();
}

void MiResultTask::UpdateRecords() {
  const int slot = GetPlayerSlot();
  CommitTypingStats();
  RecordEntry entry = MakeStoryRecordEntry(GetPlayerTypingStats(0), score, play_time_ms, ReadLocalTime());
  // The profile's mission record page shows the commands met from here.
  std::memcpy(entry.bytes + kEntryCommandsMet, &passed, sizeof passed);
  const std::span<RecordEntry> top = GetMissionTopRecords(slot, row);
  InsertTopRecord(top, entry, &HigherScoreFirst);
  // The comparison is strict, so a tie still counts as a new record: a top score of 9000 against
  // 8200 gives `best` 9000 and no record, while 8200 against 8200 leaves the record standing.
  if (!top.empty() && top[0].bytes[0] != 0 && StoryRecordValue(top[0]) > score) {
    best = StoryRecordValue(top[0]);
    new_record = 0;
  }
  PushHistoryEntry(GetPlayHistoryTable(slot, kMissionTableBase + row), entry);
  std::int32_t previous_key = 0;
  std::uint8_t colour = 0;
  for (int n = kHistoryCapacity - 1; n >= 0; --n) {
    const RecordEntry* old = GetMissionHistoryEntry(slot, row, n);
    if (old == nullptr || old->bytes[0] == 0) continue;
    const std::int32_t key = SystemTimeDateKey(StoryRecordTime(*old));
    // Entries in a row with the same date key share a colour: keys 5, 5, 6 give colours 1, 1, 2.
    // Empty entries were skipped above and do not break a run.
    if (key != previous_key) {
      ++colour;
      previous_key = key;
    }
    AddHistory(colour, StoryRecordValue(*old));
  }
}

void MiResultTask::Exec() {
  StepPages();
  if (page == kResultPageIntro) {
    if (revealed < visible) {
      // The first command appears at once and the others a second apart: at 60 frames a second, at
      // reveal frames 0, 60 and 120.
      if (reveal_frames % Fps() == 0) {
        PlaySeByKey(kRevealSound);
        ++revealed;
      }
      ++reveal_frames;
      // A press during the reveal brings out all commands and jumps to the last step, so marks,
      // bonus and total appear in this same call.
      if (ResultDecidePressed()) {
        revealed = visible;
        step = kLastStep;
      }
    }
    // On the intro page this waits for the last command; with no visible commands it is set in the
    // first call.
    if (revealed >= visible) armed = 1;
  } else if (page != kResultPageDone) {
    armed = 1;
  }
  Draw();
  // The timer needs 30 calls to reach 0 and the next call raises `step`, so a step lasts 31 calls.
  // It runs independently of the command reveal.
  if (step_timer > 0) {
    --step_timer;
  } else if (step < kLastStep) {
    ++step;
    step_timer = kStepFrames;
  }
  // Draw shows nothing on this page, so the closing sprite is put here before the task is removed.
  if (page == kResultPageDone) {
    PutSprite(0, 0x4005, kEndSprite, 320, 240, kFrontDepth, 1.0f, 1.0f, 1.0f);
    platform::LogInfo("mission result of stage %d ends", stage);
    RemoveState(this);
  }
}

void MiResultTask::Draw() {
  // Three cases: the intro page gets the full mission panel below, the data page adds best and
  // recent scores to the common drawing, and other pages use the common drawing alone.
  if (page != kResultPageIntro && page != kResultPageData) {
    if (page != kResultPageDone) DrawPages();
    return;
  }
  if (page == kResultPageData) {
    DrawPages();
    DrawResultBestLabel(0, 57, 374, kFrontDepth);
    DrawResultNumberLarge(best, 151, 396, kFrontDepth);
    DrawResultRecentLabel(0, 352, 374, kFrontDepth);
    DrawResultNumberLarge(score, 446, 396, kFrontDepth);
    return;
  }
  DrawPages();
  DrawResultBaseBox(15, 87, 608, 350, kPanelDepth, 0x99FFFFFF);
  DrawModePanel();
  DrawResultCategoryLabel(2, 47, 105, kFrontDepth);
  DrawResultTimeLarge(play_time_ms, 166, 117, kFrontDepth);
  if (step >= 1) {
    // Under the word-rank heading the words of each grade, as on the other
    // results.
    DrawResultCategoryLabel(kWordRankHeading, 47, 169, kFrontDepth);
    DrawResultWordRankCounts(grade_counts.data(), 101, 188, kFrontDepth);
  }
  if (step >= 2) DrawResultCategoryLabel(3, 47, 253, kFrontDepth);
  // Lines are 28 pixels apart, so the third sits at y 286.
  for (int i = 0; i < revealed && i < visible; ++i) {
    const float y = 230.0f + 28.0f * static_cast<float>(i);
    // In 16-pixel cells beside their 16-pixel boxes: the longest command
    // (15 full-width characters) then ends at x 620, inside the panel.
    if (texts_[i] != nullptr)
      FontDrawStringSized(0xFFFFFFFF, 380, static_cast<int>(y), kFrontDepth, 16, 16, texts_[i]);
    // The box stays unmarked until the stamp step, even for a command that was met, so the texts
    // can be read before the outcome shows.
    DrawResultCheckBox(0xFFFFFFFF, step >= kStampStep && command_passed[i], 358, y, kFrontDepth);
  }
  // The commands' bonus, then this play's total (its score with the bonus);
  // the best score waits for the next page.
  if (step >= 4) {
    FontDrawStringSized(kCaptionColour, 47, 320, kFrontDepth, 16, 16, kBonusCaption);
    DrawResultNumberLarge(bonus, 177, 332, kFrontDepth);
  }
  if (step >= 5) {
    FontDrawStringSized(kCaptionColour, 47, 381, kFrontDepth, 16, 16, kTotalCaption);
    DrawResultNumberLarge(score, 196, 393, kFrontDepth);
    if (new_record != 0) DrawResultComment(1, 400, 393, kFrontDepth);
  }
}

void MiResultTask::DrawModePanel() {
  DrawResultModeBase(338, 102, kFrontDepth);
  DrawResultMissionModeName(mission, 338, 102, kFrontDepth);
  DrawResultAreaFilm(mission, 556, 130, kFrontDepth);
}

void CreateMiResultTask() {
  CreateNetJobManager();
  SpawnTask<MiResultTask>();
}

}  // namespace kwal
