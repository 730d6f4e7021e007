/*
 * Shows the result of a finished drill and stores it in the player's records. The constructor does
 * the gathering: it reads the drill's controller if there is one, takes the typing statistics,
 * then either updates the saved records or only adds the one value to the history shown. Exec
 * drives the pages each frame, uncovering the first in timed steps and running the upload in a
 * two-sided game, and Draw paints what the page and step call for. CreateDrillResultTask chooses
 * between this result and the time-out one.
 */
#include "modes/drill/drill_result_task.h"

#include <algorithm>

#include "app/scenes/game_globals.h"
#include "app/sound/sound_streams.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/clone_results.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_commit.h"
#include "gamestate/typing_readouts.h"
#include "gamestate/typing_stats.h"
#include "modes/drill/drill_mode_task.h"
#include "modes/drill/drill_tables.h"
#include "modes/mode_carry_record.h"
#include "modes/net/net_jobs.h"
#include "modes/results/clone_battle_outcome.h"
#include "modes/story/story_result_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/result_sheet.h"
#include "render2d/sprite_put.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr std::int32_t kTypingTestVar = 19;
constexpr std::int32_t kStepFrames = 30;
constexpr int kLastStep = 6;
constexpr int kDrillTableBase = 33;
constexpr int kEndSprite = 62;
// Music started, turned down, as the result leaves.
constexpr int kLeaveMusic = 37;
constexpr std::int32_t kLeaveMusicVolume = -960;
constexpr float kPanelDepth = 0.0003f;
constexpr float kFrontDepth = 0.0002f;
// One entry per drill, used by DrillResultValue: 0 and 1 give a time, 2 the second count, 3 the
// successes.
constexpr int kValueKinds[kDrillStageCount] = {0, 3, 3, 3, 0, 3, 3, 3, 3, 3, 0, 3, 1, 3, 2, 2};
constexpr std::uint32_t kKeyInk = 0xFFFFFFFF;
constexpr int kKeyCell = 16;
// Result-sheet headings.
constexpr int kClearTimeHeading = 2;
constexpr int kRecordHeading = 5;
constexpr int kResultDataHeading = 6;
constexpr int kScoreHeading = 7;
constexpr int kWordRankHeading = 8;
constexpr int kWeaknessHeading = 9;
// The result data's row of the typing speed.
constexpr std::size_t kSpeedRow = 4;

// A drill that missed its pass line was not cleared: its time is the time
// played, and the panel says the pass line was missed where a pass says
// "合格！". "プレイタイム" and "不合格" in CP932.
constexpr char kPlayTimeCaption[] = "\x83\x76\x83\x8c\x83\x43\x83\x5e\x83\x43\x83\x80";
constexpr char kFailedComment[] = "\x95\x73\x8d\x87\x8a\x69";
constexpr std::uint32_t kCaptionColour = 0xFF60B0F0;
constexpr std::uint32_t kFailedColour = 0xFFFF5050;

// The comparator takes two entries and nothing else, so the direction of the order travels through
// this variable; it must be set before each insertion.
bool g_time_drill_order = false;

bool DrillOrder(const RecordEntry& a, const RecordEntry& b) {
  return DrillRecordBefore(g_time_drill_order, a.bytes[0] != 0, StoryRecordValue(a), b.bytes[0] != 0,
                           StoryRecordValue(b));
}

}  // namespace

int DrillValueKind(int drill) { return drill >= 0 && drill < kDrillStageCount ? kValueKinds[drill] : 3; }

std::int32_t DrillResultValue(const DrillModeTask& mode, int stage) {
  switch (DrillValueKind(stage - kFirstDrillStage)) {
    case 0:
    case 1: {
      const std::int64_t frames = stage == kLastDrillStage ? mode.clock.Elapsed() : mode.clock.stopped_time;
      // Frames at 60 a second become milliseconds: 90 frames give 1500. The product is taken in 64
      // bits and ahead of the division, so part seconds are not lost.
      return static_cast<std::int32_t>(frames * 1000 / 60);
    }
    case 2:
      return mode.counters.second[0];
    default:
      return mode.counters.successes[0];
  }
}

bool DrillRecordBefore(bool time_drill, bool a_has, std::int32_t a, bool b_has, std::int32_t b) {
  // A filled entry goes before an empty one, and two empty ones count as equal, which keeps the
  // order consistent for sorting.
  if (!a_has || !b_has) return a_has && !b_has;
  return time_drill ? a < b : a > b;
}

DrillResultTask::DrillResultTask() {
  Begin();
  kind = kDrillResultKind;
  stage = GetStageNumber();
  drill = std::clamp(stage - kFirstDrillStage, 0, kDrillStageCount - 1);
  row = drill;
  const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  // One playing side short of its commands fails the whole drill; side 1 is asked only with the
  // clone enabled.
  mission_passed = 1;
  for (int side = 0; side < kPlaySideCount; ++side) {
    if ((side == 0 || IsCloneEnabled()) && !DrillSidePasses(side, stage)) mission_passed = 0;
  }
  if (stage == 35 && mode != nullptr) play_time_ms = mode->clock.Elapsed() * 1000 / 60;
  if (IsCloneEnabled()) {
    two_sided = 1;
    for (int side = 0; side < kPlaySideCount; ++side) {
      if (mode == nullptr) continue;
      // The first drill compares its sides by the tally's net count, the others by successes.
      side_values[side] = stage == kFirstDrillStage ? mode->tally.Net(side) : mode->counters.successes[side];
    }
    shown = side_values[0];
  } else if (mode != nullptr) {
    shown = DrillResultValue(*mode, stage);
  } else {
    // Without a controller a time drill falls back on the play time and a counted one on 0.
    shown = DrillValueKind(drill) <= 1 ? play_time_ms : 0;
  }
  if (mode != nullptr) {
    total = mode->counters.total;
    words = mode->counters.completed_words[0];
  }
  TakePlayStatistics();
  // The destructor asks Failed again before releasing these strings, so `mission_passed` and
  // `two_sided` must keep their values for as long as the task lives.
  if (Failed()) {
    FontCacheString(0, kPlayTimeCaption, false);
    FontCacheString(0, kFailedComment, false);
    FontUpdateTexture(0);
  }
  // The value counts as a new best until UpdateRecords finds a better one in the table.
  best = shown;
  new_record = 1;
  // Without a saved slot, or in the typing test, UpdateRecords is passed over and the history gets
  // this single value.
  if (!IsSavedSlot(GetPlayerSlot()) || GetGameVar(kTypingTestVar) != kGameVarAbsent) {
    AddHistory(1, shown);
  } else {
    UpdateRecords();
  }
  value = shown;
  step_timer = kStepFrames;
  AddState(this, &DrillResultTask::Exec, 0, "&DrillResultTask::Exec", this);
  if (two_sided != 0) {
    platform::LogInfo("drill result: stage %d, two sides %d to %d", stage, side_values[0], side_values[1]);
  } else {
    platform::LogInfo("drill result: stage %d, value %d (best %d), words %d of %d, speed %d keys a minute%s",
                      stage, shown, best, words, total, data_values[kSpeedRow],
                      mission_passed != 0 ? ", passed" : ", failed");
  }
  platform::LogDebug("drill result: words by grade S..E %d %d %d %d %d %d", grade_counts[0], grade_counts[1],
                     grade_counts[2], grade_counts[3], grade_counts[4], grade_counts[5]);
}

DrillResultTask::~DrillResultTask() {
  for (std::size_t i = 0; i < weak_keys.size(); ++i) {
    if (weak_keys[i] != 0) FontReleaseString(0, weak_key_text[i].data());
  }
  if (Failed()) {
    FontReleaseString(0, kPlayTimeCaption);
    FontReleaseString(0, kFailedComment);
  }
  GameFlags |= kGameFlag010;
  Leave();
}

// The typing test has no pass line of its own; a clone battle shows its
// outcome instead.
bool DrillResultTask::Failed() const {
  return mission_passed == 0 && two_sided == 0 && GetGameVar(kTypingTestVar) == kGameVarAbsent;
}

// What side 0 typed, taken before the records' commit and the result's end
// clear its statistics.
void DrillResultTask::TakePlayStatistics() {
  const PlayerTypingStats& stats = GetPlayerTypingStats(0);
  for (std::size_t i = 0; i < grade_counts.size(); ++i)
    grade_counts[i] = static_cast<std::int32_t>(stats.grade_counts[i]);
  // An average of 200 ms a key becomes 300 keys a minute; an average of zero gives 0 instead of a
  // division by zero.
  const float ms_per_key = GetStatSpeed(stats.totals);
  data_values = {total, words, static_cast<std::int32_t>(GetStatAccuracy(stats.totals) * 100.0f),
                 static_cast<std::int32_t>(GetStatReflex(stats.totals)),
                 ms_per_key > 0.0f ? static_cast<std::int32_t>(60000.0f / ms_per_key) : 0};
  weak_keys = GetWeakestKeys(stats.keys);
  for (std::size_t i = 0; i < weak_keys.size(); ++i) {
    // Each key is kept in the task as a one-letter string, since drawing and releasing need the
    // same text later.
    weak_key_text[i] = {static_cast<char>(weak_keys[i]), '\0'};
    if (weak_keys[i] != 0) FontCacheString(0, weak_key_text[i].data(), false);
  }
  FontUpdateTexture(0);
}

void DrillResultTask::UpdateRecords() {
  const int slot = GetPlayerSlot();
  const bool time_drill = IsTimeDrill(stage);
  CommitTypingStats();
  const RecordEntry entry =
      MakeStoryRecordEntry(GetPlayerTypingStats(0), best, play_time_ms, ReadLocalTime());
  const std::span<RecordEntry> top = GetDrillTopRecords(slot, drill);
  // A game with the clone enabled adds to neither table, but its value is still measured against
  // the stored best below.
  if (!IsCloneEnabled()) {
    g_time_drill_order = time_drill;
    InsertTopRecord(top, entry, &DrillOrder);
    PushHistoryEntry(GetPlayHistoryTable(slot, kDrillTableBase + drill), entry);
  }
  if (!top.empty() && top[0].bytes[0] != 0) {
    const std::int32_t stored = StoryRecordValue(top[0]);
    // In a time drill with 42000 stored and 45000 played, best becomes 42000 and the new-record
    // mark goes. When the entry just inserted leads the table the values are equal and the mark
    // stays.
    if (time_drill ? stored < best : stored > best) {
      best = stored;
      new_record = 0;
    }
  }
  const RecordEntry* last = GetDrillHistoryEntry(slot, drill, 0);
  if (last != nullptr && last->bytes[0] != 0) previous = StoryRecordValue(*last);
  // Times are negated so that a better result is the larger number in both sorts of drill: 40 s at
  // -40000 lies above 50 s at -50000.
  const std::int32_t sign = time_drill ? -1 : 1;
  std::int32_t previous_key = 0;
  std::uint8_t colour = 0;
  for (int n = kHistoryCapacity - 1; n >= 0; --n) {
    const RecordEntry* old = GetDrillHistoryEntry(slot, drill, n);
    if (old == nullptr || old->bytes[0] == 0) continue;
    const std::int32_t key = SystemTimeDateKey(StoryRecordTime(*old));
    // Values of one date share a colour and a change of date moves on to the next: entries dated
    // A, A, B get 1, 1, 2.
    if (key != previous_key) {
      ++colour;
      previous_key = key;
    }
    AddHistory(colour, StoryRecordValue(*old) * sign);
  }
  if (two_sided != 0) {
    if (IsCloneActive()) CountSelectedCloneResult(side_values[0], side_values[1]);
    if (IsCloneRivalOn()) upload_argument = CloneUploadArgument(side_values[0], side_values[1]);
  } else if (mission_passed != 0) {
    SetDrillClearFlag(drill);
  }
}

void DrillResultTask::Exec() {
  StepPages();
  if (page == kResultPageIntro) {
    // Tested before the key press, so the press that skips the uncovering does not also arm the
    // page on the same frame.
    if (step >= kLastStep) armed = 1;
    if (ResultDecidePressed()) step = kLastStep;
  } else if (page == kResultPageData && two_sided != 0) {
    StartCloneUpload();
  } else if (page == kResultPageDeviation && two_sided != 0) {
    StepCloneUpload();
  } else if (page != kResultPageDone) {
    // A two-sided game stays only on the intro, data and deviation pages; reaching another one
    // ends the result.
    if (two_sided != 0) page = kResultPageDone;
    armed = 1;
  }
  Draw();
  // The timer falls from 30 to 0 and the frame after that moves the step on, so a step lasts 31
  // frames unless a press skips ahead; at step 6 the timer just runs out.
  if (step_timer < 1 && step < kLastStep) {
    ++step;
    step_timer = kStepFrames;
  } else if (step_timer > 0) {
    --step_timer;
  }
  if (page == kResultPageDone) {
    PutSprite(0, 0x4005, kEndSprite, 320, 240, kFrontDepth, 1.0f, 1.0f, 1.0f);
    StopBgm();
    StartBgmById(kLeaveMusic);
    SetBgmVolume(kLeaveMusicVolume);
    platform::LogInfo("drill result of stage %d ends", stage);
    RemoveState(this);
  }
}

void DrillResultTask::Draw() {
  const bool as_time = IsDrillShownAsTime(stage);
  if (page != kResultPageIntro && page != kResultPageData) {
    if (page != kResultPageDone) DrawPages();
    return;
  }
  if (page == kResultPageData) {
    DrawPages();
    // A two-sided game keeps no best; its page shows the upload.
    if (two_sided != 0) return;
    DrawResultBestLabel(as_time ? 1 : 0, 57, 374, kFrontDepth);
    DrawResultRecentLabel(as_time ? 1 : 0, 352, 374, kFrontDepth);
    if (as_time) {
      DrawResultTimeLarge(best, 151, 396, kFrontDepth);
      DrawResultTimeLarge(shown, 446, 396, kFrontDepth);
    } else {
      DrawResultNumberLarge(best, 151, 396, kFrontDepth);
      DrawResultNumberLarge(shown, 446, 396, kFrontDepth);
    }
    return;
  }
  DrawPages();
  DrawResultBaseBox(15, 87, 608, 350, kPanelDepth, 0x99FFFFFF);
  DrawModePanel();
  if (Failed()) {
    FontDrawStringSized(kCaptionColour, 47, 105, kFrontDepth, 16, 16, kPlayTimeCaption);
  } else {
    DrawResultCategoryLabel(kClearTimeHeading, 47, 105, kFrontDepth);
  }
  DrawResultTime22(play_time_ms, 166, 117, kFrontDepth);
  DrawResultLine(99, 141, kFrontDepth);
  if (two_sided != 0) {
    // The timer counts down, so its share is turned round: 30 left gives 0, 15 gives 0.5 and 0
    // gives 1.
    DrawTwoSides(1.0f - static_cast<float>(step_timer) / static_cast<float>(kStepFrames));
    return;
  }
  if (step >= 1) {
    DrawResultCategoryLabel(kWordRankHeading, 47, 187, kFrontDepth);
    DrawResultWordRankCounts(grade_counts.data(), 101, 206, kFrontDepth);
    DrawResultLine(99, 243, kFrontDepth);
  }
  if (step >= 2) {
    // A time drill's value is its time: its heading says record, not score.
    DrawResultCategoryLabel(as_time ? kRecordHeading : kScoreHeading, 47, 288, kFrontDepth);
    if (as_time) {
      DrawResultTime24(shown, 156, 301, kFrontDepth);
    } else {
      DrawResultNumber24(shown, 180, 301, kFrontDepth);
    }
    DrawResultLine(99, 326, kFrontDepth);
    // The two lines are not opposites: a typing test that misses its commands shows neither
    // comment.
    if (mission_passed != 0) DrawResultComment(0, 128, 328, kFrontDepth);
    if (Failed()) FontDrawStringSized(kFailedColour, 128, 328, kFrontDepth, 16, 16, kFailedComment);
  }
  if (step >= 3) DrawResultData();
  if (step >= 4) DrawWeakKeys();
  if (step >= 5) {
    DrawResultBestLabel(as_time ? 1 : 0, 47, 385, kFrontDepth);
    if (as_time) {
      DrawResultTime16(best, 196, 393, kFrontDepth);
    } else {
      DrawResultNumber16(best, 196, 393, kFrontDepth);
    }
    DrawResultLine(99, 410, kFrontDepth);
    if (new_record != 0) DrawResultComment(1, 199, 412, kFrontDepth);
  }
}

// The five rows beside their names. Only the drills of rounds count the
// words they asked.
void DrillResultTask::DrawResultData() {
  DrawResultCategoryLabel(kResultDataHeading, 351, 176, kFrontDepth);
  data_rows_.Draw(data_values, kResultDataRowCount, data_values[0] != 0, kFrontDepth);
}

// Each weakest key's letter on its cap.
void DrillResultTask::DrawWeakKeys() {
  DrawResultCategoryLabel(kWeaknessHeading, 351, 308, kFrontDepth);
  DrawResultKey(357, 334, kFrontDepth);
  // Each letter is moved up and left by a quarter of its cell, 4 of 16, so the first starts at
  // 375, 363 and the second at 423, 363.
  constexpr int kShift = kKeyCell / 4;
  for (std::size_t i = 0; i < weak_keys.size(); ++i) {
    if (weak_keys[i] == 0) continue;
    FontDrawStringSized(kKeyInk, 379 + 48 * static_cast<int>(i) - kShift, 367 - kShift, kFrontDepth, kKeyCell,
                        kKeyCell, weak_key_text[i].data());
  }
}

// The newest step grows in by `scale`; the earlier ones stand at full size.
void DrillResultTask::DrawTwoSides(float scale) {
  const auto scale_of = [&](int from) { return step == from ? scale : 1.0f; };
  if (step >= 2) {
    // Heading and number slide in from the edges: the left pair goes from 0 to 160, the right from
    // 640 to 344, and at scale 0.5 they stand at 80 and 492.
    const float a = scale_of(2);
    DrawResultCategoryLabel(6, 160 * a, 246, kFrontDepth);
    DrawResultNumber24(side_values[0], 160 * a, 270, kFrontDepth);
    DrawResultCategoryLabel(6, 640 - 296 * a, 246, kFrontDepth);
    DrawResultNumber24(side_values[1], 640 - 296 * a, 270, kFrontDepth);
  }
  if (step >= 4) {
    const float b = scale_of(4);
    const CloneMatchPictures pictures = CloneBattlePictures(side_values[0], side_values[1]);
    DrawResultMatchOutcome(pictures.left, 100 * b, 358, kFrontDepth);
    DrawResultMatchOutcome(pictures.right, 640 - 240 * b, 358, kFrontDepth);
  }
}

void DrillResultTask::DrawModePanel() {
  DrawResultModeBase(338, 102, kFrontDepth);
  const std::int32_t film = GetGameVar(3);
  DrawResultDrillModeName(drill, 338, 102, kFrontDepth);
  // A film variable, when set, chooses the film shown; without it the drill's own number does.
  DrawResultDrillFilm(film != kGameVarAbsent ? film : drill, 564, 130, kFrontDepth);
}

void CreateDrillResultTask() {
  CreateNetJobManager();
  const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  const int stage = GetStageNumber();
  // In these two stages a clone battle that runs out of time still gets the full result with its
  // outcome; otherwise a clock that is over leads to the time-out result.
  const bool clone_battle = (stage == 29 || stage == 31) && IsCloneEnabled() && IsCloneActive();
  if (mode != nullptr && mode->clock.IsOver() && !clone_battle) {
    platform::LogInfo("drill result: stage %d ran out of time", stage);
    SpawnTask<TimeOutResultTask>();
    return;
  }
  SpawnTask<DrillResultTask>();
}

}  // namespace kwal
