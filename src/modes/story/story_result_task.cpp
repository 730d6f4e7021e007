/*
 * Settles a chapter's ranks, records and totals once in the constructor, then plays them back page
 * by page. Exec is the registered state: it lets StepPages move the page, reacts to the page,
 * draws it and only then advances the reveal through step and step_timer. When the page becomes
 * kResultPageDone, it copies the statistics into the story results area and removes the state. The
 * summary after the last chapter depends on those copies from the earlier chapters, while chapter
 * 5 itself is taken from this task's own fields.
 */
#include "modes/story/story_result_task.h"

#include <algorithm>
#include <cstring>

#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/clone_results.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_commit.h"
#include "modes/mode_carry_record.h"
#include "modes/net/net_jobs.h"
#include "modes/results/clone_battle_outcome.h"
#include "modes/story/story_ctrl_task.h"
#include "modes/story/story_results.h"
#include "platform/log.h"
#include "render2d/name_sheet.h"
#include "render2d/result_sheet.h"
#include "stage/event/event_script_state.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

constexpr std::int32_t kTypingTestVar = 19;
constexpr std::int32_t kStepFrames = 30;
constexpr int kChapterTargetStep = 5;
constexpr int kSummaryTargetStep = 10;
constexpr int kSummaryMusic = 21;
constexpr int kLastChapter = 5;
// The background has the largest depth, panels lie in front of it, and texts and numbers use the
// smallest so that they stay readable on the panels.
constexpr float kBackDepth = 0.0009f;
constexpr float kPanelDepth = 0.0003f;
constexpr float kFrontDepth = 0.0002f;

// Byte offsets into RecordEntry::bytes. The six 4-byte grade counts from byte 36 end exactly at
// byte 60, where the play time starts, so a seventh count would overwrite it.
constexpr std::size_t kEntryWords = 4;
constexpr std::size_t kEntryValue = 16;
constexpr std::size_t kEntryTime = 20;
constexpr std::size_t kEntryGrades = 36;
constexpr std::size_t kEntryPlayTime = 60;

// Copies bytes instead of casting the pointer, so the offset needs no alignment. Nothing checks
// the range: at + 4 must stay inside the entry.
void PutWord(RecordEntry& entry, std::size_t at, std::int32_t value) {
  std::memcpy(entry.bytes + at, &value, sizeof value);
}

std::int32_t GetWord(const RecordEntry& entry, std::size_t at) {
  std::int32_t value = 0;
  std::memcpy(&value, entry.bytes + at, sizeof value);
  return value;
}

// Valid entries first, higher scores first among them.
bool HigherScoreFirst(const RecordEntry& a, const RecordEntry& b) {
  // Two invalid entries compare as equal, false in both directions, which keeps this a strict
  // ordering. The scores of invalid entries are not looked at.
  if (a.bytes[0] == 0 || b.bytes[0] == 0) return a.bytes[0] != 0 && b.bytes[0] == 0;
  return StoryRecordValue(a) > StoryRecordValue(b);
}

bool SidePlays(int side) { return (GetSideRecord(side).flags & 0x1) != 0; }

// The side's stage status of a story stage takes the chapter's rank (0 S to
// 5 E) in place of "entered": the stage grade that the player rank reads.
void WriteStageOutcome(int side, std::int32_t rank) {
  // A stage number outside the status array is ignored, so nothing is written past its ends.
  const int stage = GetStageNumber();
  if (stage >= 0 && stage < kSideStageStatusCount) GetSideRecord(side).stage_statuses[stage] = rank;
}

// The (stage, route) pairs that clear a story stage: -1 stands for any route.
struct ClearPair {
  int stage;
  int route;
};
// MarkChapterCleared searches this list, and a stage or route without a match sets no flag. Stage
// 6 is absent, and stages 1 to 4 need route 0 or 1, so a played route of -1 clears nothing there.
constexpr ClearPair kClearPairs[] = {{0, -1}, {1, 0}, {1, 1}, {2, 0},  {2, 1}, {3, 0},
                                     {3, 1},  {4, 0}, {4, 1}, {5, -1}, {7, -1}};

void MarkChapterCleared(int stage, int route) {
  for (const ClearPair& pair : kClearPairs) {
    if (pair.stage != stage) continue;
    if (pair.route == -1) {
      SetStoryChapterFlag(stage, -1);
      return;
    }
    if (pair.route == route) {
      SetStoryChapterFlag(stage, route);
      return;
    }
  }
}

}  // namespace

// The entry starts zeroed, so bytes outside the fields written here stay 0. Byte 0 marks it valid:
// the sort and the history loop both treat an entry with 0 there as empty.
RecordEntry MakeStoryRecordEntry(const PlayerTypingStats& stats, std::int32_t score,
                                 std::int32_t play_time_ms, const LocalTimeRecord& time) {
  RecordEntry entry{};
  entry.bytes[0] = 1;
  PutWord(entry, kEntryWords, static_cast<std::int32_t>(stats.words_completed));
  PutWord(entry, kEntryValue, score);
  std::memcpy(entry.bytes + kEntryTime, &time, sizeof time);
  for (int i = 0; i < 6; ++i)
    PutWord(entry, kEntryGrades + 4 * i, static_cast<std::int32_t>(stats.grade_counts[i]));
  PutWord(entry, kEntryPlayTime, play_time_ms);
  return entry;
}

std::int32_t StoryRecordValue(const RecordEntry& entry) { return GetWord(entry, kEntryValue); }

LocalTimeRecord StoryRecordTime(const RecordEntry& entry) {
  LocalTimeRecord time;
  std::memcpy(&time, entry.bytes + kEntryTime, sizeof time);
  return time;
}

StoryResultTask::StoryResultTask() {
  Begin();
  kind = kStoryResultKind;
  const StagePosition& position = GetStagePosition();
  // The clamp keeps the chapter usable as an index into the six chapter ranks, and the film and
  // rank row below are derived from the clamped value.
  chapter = std::clamp<std::int32_t>(position.chapter_counter, 0, kLastChapter);
  row = chapter;
  step = 0;
  target_step = kChapterTargetStep;
  film = StoryFilmOf(chapter, position.played_route);
  rank_row = StoryRankRow(chapter, position.played_route);
  // The chapter's own time: the global play time since its controller began
  // (the global play time itself when no story controller runs).
  const StoryCtrlTask* story = CurrentModeAs<StoryCtrlTask>();
  const std::uint32_t frames_played =
      PlayTimeFrames[0] - (story != nullptr ? story->chapter_start_frames : 0u);
  // Converts frames at 60 a second to milliseconds: 5400 frames give 90000. The product is formed
  // in 64 bits because frames * 1000 passes the 32-bit range after 4294967 frames.
  play_time_ms = static_cast<std::int32_t>(static_cast<std::int64_t>(frames_played) * 1000 / 60);

  two_sides = GetSideGlobals().playing_side_count == 2 ? 1 : 0;
  for (int side = 0; side < 2; ++side) {
    // With one side playing, the second side's result keeps its defaults, including rank -1.
    if (side == 1 && two_sides == 0) break;
    const PlayerTypingStats& stats = GetPlayerTypingStats(side);
    sides[side].score = static_cast<std::int32_t>(stats.score);
    for (int i = 0; i < 6; ++i) sides[side].word_counts[i] = static_cast<std::int32_t>(stats.grade_counts[i]);
    // Every side that played is ranked, the guest and the second side too:
    // the rank is the chapter's outcome, not only a profile record.
    sides[side].rank = StoryRankOf(rank_row, sides[side].score);
    WriteStageOutcome(side, sides[side].rank);
  }
  // The score just played stands as the best until UpdateRecords finds a higher one in the table.
  best_score = sides[0].score;
  new_record = 0;

  // An unsaved slot, or a typing test variable other than -1, bypasses UpdateRecords altogether:
  // no record, clear flag or clone result is written, and the graph gets this one score as its
  // single point.
  if (!IsSavedSlot(GetPlayerSlot()) || GetGameVar(kTypingTestVar) != -1) {
    AddHistory(1, sides[0].score);
  } else {
    UpdateRecords();
  }
  value = sides[0].score;
  // Must follow the loop over the sides, since the sum takes the last chapter's score from there.
  if (chapter == kLastChapter) SumUpTheRun();

  step_timer = kStepFrames;
  bgm_started = 0;
  AddState(this, &StoryResultTask::Exec, 0, "&StoryResultTask::Exec", this);
  platform::LogInfo("story result: chapter %d, row %d, score %d, rank %d, best score %d%s", chapter, rank_row,
                    sides[0].score, sides[0].rank, best_score, new_record != 0 ? " (new record)" : "");
}

StoryResultTask::~StoryResultTask() {
  // The music is stopped only if the summary page started it, so leaving after an earlier chapter
  // does not touch whatever track is playing.
  if (bgm_started != 0) StopBgmTrack();
  Leave();
}

// Commits the typing statistics and brings the profile's tables for this rank row up to date, then
// fills the history graph from them. One side playing alone adds a top record, a history entry and
// a clear flag. With two sides those three are left out, and the clone battle is counted instead.
void StoryResultTask::UpdateRecords() {
  const int slot = GetPlayerSlot();
  CommitTypingStats();
  const RecordEntry entry =
      MakeStoryRecordEntry(GetPlayerTypingStats(0), sides[0].score, play_time_ms, ReadLocalTime());
  const std::span<RecordEntry> top = GetStoryTopRecords(slot, rank_row);
  if (two_sides == 0) InsertTopRecord(top, entry, &HigherScoreFirst);
  // The insertion comes first, so a best play can meet its own entry at the top. That is why an
  // equal score takes the else branch and counts as a new record.
  if (!top.empty() && top[0].bytes[0] != 0) {
    if (StoryRecordValue(top[0]) > sides[0].score) {
      best_score = StoryRecordValue(top[0]);
    } else {
      PutWord(top[0], kEntryValue, sides[0].score);
      new_record = 1;
    }
  }
  if (two_sides == 0) PushHistoryEntry(GetPlayHistoryTable(slot, rank_row), entry);
  std::int32_t previous_key = 0;
  std::uint8_t colour = 0;
  // Runs from the highest index down to 0 and moves to the next colour whenever the date key
  // changes, so plays of one day share a colour. Three entries with keys D1, D1, D2 (D1 not 0) get
  // colours 1, 1 and 2. Empty slots are skipped and do not end a group.
  for (int n = kHistoryEntriesPerTable - 1; n >= 0; --n) {
    const RecordEntry* old = GetStoryHistoryEntry(slot, rank_row, n);
    if (old == nullptr || old->bytes[0] == 0) continue;
    const std::int32_t key = SystemTimeDateKey(StoryRecordTime(*old));
    if (key != previous_key) {
      ++colour;
      previous_key = key;
    }
    AddHistory(colour, StoryRecordValue(*old));
  }
  if (two_sides != 0) {
    const std::int32_t mine = sides[0].score;
    const std::int32_t theirs = sides[1].score;
    if (IsCloneActive()) {
      CountSelectedCloneResult(mine, theirs);
      platform::LogInfo("story result: clone battle %d to %d counted in clone slot %d", mine, theirs,
                        GetSelectedCloneIndex());
    }
    // The argument is prepared only when the clone rival is on. The return that follows keeps a
    // two-sided play from reaching the clear flag.
    if (IsCloneRivalOn()) upload_argument = CloneUploadArgument(mine, theirs);
    return;
  }
  MarkChapterCleared(GetStageNumber(), GetStagePosition().played_route);
}

// Adds to totals that start at 0 in StorySideResult, so it may run only once per task.
void StoryResultTask::SumUpTheRun() {
  for (int side = 0; side < 2; ++side) {
    if (side == 1 && two_sides == 0) break;
    StorySideResult& result = sides[side];
    for (int c = 0; c < kLastChapter; ++c) {
      const StoryChapterResult& saved = GetStoryChapterResult(side, c);
      // A chapter the side did not play adds neither score nor time, but its -1 still weighs on
      // the total rank as an E.
      if (saved.stats.played == 0) {
        result.chapter_ranks[c] = -1;
        continue;
      }
      const std::int32_t score = static_cast<std::int32_t>(saved.stats.score);
      // The saved result holds no route, so the first variant's row is used. For chapters 1 to 4
      // both rows have the same thresholds, so the rank comes out the same for either route.
      result.chapter_ranks[c] = StoryRankOf(StorySummaryRow(c), score);
      result.total_score += score;
      result.total_time_ms += saved.play_time_ms;
    }
    result.chapter_ranks[kLastChapter] = StoryRankOf(StoryRankRow(kLastChapter, 0), result.score);
    result.total_score += result.score;
    result.total_time_ms += play_time_ms;
    result.total_rank = StoryTotalRank(result.chapter_ranks);
  }
}

void StoryResultTask::SaveChapterResults() {
  for (int side = 0; side < 2; ++side) {
    if (side == 1 && two_sides == 0) break;
    StoryChapterResult& saved = GetStoryChapterResult(side, chapter);
    saved.stats = GetPlayerTypingStats(side);
    // Has to come after the whole statistics are copied, or the copy would overwrite the flag that
    // SumUpTheRun tests later.
    saved.stats.played = SidePlays(side) ? 1 : 0;
    saved.play_time_ms = play_time_ms;
  }
}

void StoryResultTask::Exec() {
  StepPages();
  if (page != shown_page_) {
    platform::LogDebug("story result: page %d", page);
    shown_page_ = page;
  }
  const bool decide = ResultDecidePressed();
  switch (page) {
    case kResultPageIntro:
      // A press during the reveal jumps to the last step instead of leaving the page. The page is
      // armed on a later call, once step has reached the target.
      if (step >= target_step) {
        armed = 1;
      } else if (decide) {
        step = target_step;
      }
      break;
    case kResultPageData:
      if (two_sides != 0) {
        StartCloneUpload();
      } else {
        armed = 1;
      }
      break;
    case kResultPageDeviation:
      if (two_sides != 0) {
        StepCloneUpload();
      } else {
        armed = 1;
      }
      break;
    case kResultPageFinal:
      // Raises the target from the chapter page's 5 steps to the summary's 10, so the step counter
      // below starts moving again.
      target_step = kSummaryTargetStep;
      if (step >= kSummaryTargetStep) armed = 1;
      break;
    default:
      if (page == kResultPagePoints || page > kResultPageFinal) {
        // With two sides the result ends here: the page set now is seen by the check at the bottom
        // of this same call.
        if (two_sides != 0) {
          page = kResultPageDone;
        } else {
          armed = 1;
          if (page == kResultPagePoints) {
            // Repeated on each call while the points page is up, which holds step at 0 so that the
            // summary begins its reveal from the start.
            step_timer = kStepFrames;
            step = 0;
          }
        }
      }
      break;
  }
  Draw();
  // A full timer takes 30 calls to reach 0 and one more to advance the step. At the target step it
  // rests at 0, which leaves the reveal complete.
  if (step_timer > 0) {
    --step_timer;
  } else if (step < target_step) {
    ++step;
    step_timer = kStepFrames;
  }
  if (page == kResultPageDone) {
    ResultFlags& flags = GetResultFlags();
    flags.leave_notice = 1;
    flags.display_mode = kDisplayModeAfterStory;
    SaveChapterResults();
    platform::LogInfo("story result of chapter %d ends", chapter);
    RemoveState(this);
  }
}

void StoryResultTask::Draw() {
  // Grows from 0 to 1 within a step: 0 at timer 30, 0.5 at 15, 1 at 0.
  const float reveal = 1.0f - static_cast<float>(step_timer) / kStepFrames;
  switch (page) {
    case kResultPageIntro:
      DrawChapterPanel(reveal);
      DrawPages();
      break;
    case kResultPageData:
      // The pages after the first stand alone on the background: the
      // chapter's texts under their see-through panels would read through
      // them, text over text.
      DrawResultStoryBack(0, 0, kBackDepth);
      DrawPages();
      DrawResultBestLabel(0, 57, 374, kFrontDepth);
      DrawResultNumberLarge(static_cast<std::int32_t>(static_cast<float>(best_score) * reveal), 151, 396,
                            kFrontDepth);
      DrawResultRecentLabel(0, 352, 374, kFrontDepth);
      DrawResultNumberLarge(static_cast<std::int32_t>(static_cast<float>(sides[0].score) * reveal), 446, 396,
                            kFrontDepth);
      break;
    case kResultPageDeviation:
    case kResultPagePoints:
      DrawResultStoryBack(0, 0, kBackDepth);
      DrawPages();
      break;
    case 4:
    case 5:
      // Draw runs on each call, so the flag keeps the track from being restarted on the next one.
      if (bgm_started == 0) {
        StartBgmById(kSummaryMusic);
        bgm_started = 1;
      }
      DrawSummary();
      DrawPages();
      break;
    default:
      break;
  }
}

// The chapter page: its frame, the chapter's name and film, then step by
// step the player captions, the score and its rank letter.
void StoryResultTask::DrawChapterPanel(float reveal) {
  DrawResultStoryBack(0, 0, kBackDepth);
  DrawResultStoryFrame(0, 32, 80, kPanelDepth);
  DrawNameChapterLabelG(chapter, 48, 96, kPanelDepth, 1.0f);
  DrawResultChapterFilm(rank_row, 160, 208, kPanelDepth);
  const int sides_shown = two_sides != 0 ? 2 : 1;
  for (int side = 0; side < sides_shown; ++side) {
    const float x = 304.0f + 160.0f * static_cast<float>(side);
    if (step >= 1) DrawResultPlayerName(side, x, 96, kFrontDepth);
    if (step >= 2) DrawResultRowLabel16(225, x, 136, kFrontDepth);
    if (step >= 3) {
      // The score counts up during step 3 only: 200000 shows as 100000 at timer 15, and in full
      // from step 4 on.
      const float shown = step == 3 ? reveal : 1.0f;
      DrawResultNumber24(static_cast<std::int32_t>(static_cast<float>(sides[side].score) * shown), x, 152,
                         kFrontDepth);
    }
    if (step >= 4) DrawResultRowLabel16(224, x, 200, kFrontDepth);
    if (step >= 5) DrawResultRank(sides[side].rank, x + 16, 216, kFrontDepth);
  }
  DrawResultWordRankCounts(sides[0].word_counts, 304, 300, kFrontDepth);
  DrawResultTime22(play_time_ms, 304, 340, kFrontDepth);
}

void StoryResultTask::DrawSummary() {
  DrawResultStoryBack(0, 0, kBackDepth);
  DrawResultStoryMessageBoxG(64, 96, kPanelDepth);
  const int sides_shown = two_sides != 0 ? 2 : 1;
  for (int side = 0; side < sides_shown; ++side) {
    const StorySideResult& result = sides[side];
    const float column = 280.0f * static_cast<float>(side);
    DrawResultStoryTotalTime(80 + column, 120, kFrontDepth);
    DrawResultTime22(result.total_time_ms, 130 + column, 150, kFrontDepth);
    if (step >= 1 && step <= 2) DrawResultPlayerName(side, 109 + column, 170, kFrontDepth);
    if (step >= 2) {
      // Adds one chapter row per step: one row at step 2, all six at step 7, where the limit stops
      // further growth.
      const int rows = std::min(step - 1, kStoryChapters);
      for (int c = 0; c < rows; ++c) {
        const float y = 193.0f + 24.0f * static_cast<float>(c);
        DrawNameChapterLabel(c, 109 + column, y, kFrontDepth, 1.0f);
        DrawResultPlayerRank(result.chapter_ranks[c], 246 + column, y - 8, kFrontDepth);
      }
    }
    if (step >= 9) {
      DrawResultNumberLarge(result.total_score, 170 + column - 90, 360, kFrontDepth);
      if (two_sides != 0) {
        const std::int32_t other = sides[1 - side].total_score;
        // 0 is a tie, 1 means this side has the higher total, 2 the lower, so the two sides show
        // opposite outcomes unless they tie.
        const int outcome = result.total_score == other ? 0 : result.total_score > other ? 1 : 2;
        // Moves the outcome in from 40 pixels to the left as the timer runs down; at timer 15 it
        // is still 20 pixels short.
        const float slide = std::min(1.0f, static_cast<float>(kStepFrames - step_timer) / kStepFrames);
        DrawResultMatchOutcome(outcome, 60 + column - 40.0f * (1.0f - slide), 400, kFrontDepth);
      }
    }
    if (page == 5) {
      DrawResultStoryYouAre(109 + column, 420, kFrontDepth);
      DrawResultTotalRank(result.total_rank, 109 + column, 430, kFrontDepth);
    }
  }
}

void StoryResultTask::DrawModePanel() {
  DrawResultModeBase(346, 102, kFrontDepth);
  DrawResultChapterModeName(rank_row, 338, 102, kFrontDepth);
  DrawResultChapterFilm(rank_row, 564, 130, kFrontDepth);
}

void CreateStoryResultTask() {
  CreateNetJobManager();
  SpawnTask<StoryResultTask>();
}

}  // namespace kwal
