/*
 * Runs the result shown after a boss battle. CreateBossResult picks the full result or the short
 * game-over picture; each is a task that takes hold with Begin, works through its Exec state and
 * lets go in its destructor. The full result does its bookkeeping in the constructor, before the
 * first Exec: it copies the typing statistics, then either adds this run to the graph or updates
 * the saved records. Exec afterwards steps the pages, draws, and moves the reveal on. The drawing
 * reads the same fields that the bookkeeping filled, so that order matters.
 */
#include "modes/boss_mode/boss_result_task.h"

#include "modes/results/clone_battle_outcome.h"

#include <algorithm>

#include "app/scenes/game_globals.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/clone_results.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/record_tables.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_commit.h"
#include "gamestate/typing_stats.h"
#include "modes/boss_mode/boss_mode_task.h"
#include "modes/net/net_jobs.h"
#include "modes/results/clone_battle_outcome.h"
#include "modes/story/story_result_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/result_sheet.h"
#include "render2d/sprite_put.h"

namespace kwal {
namespace {

constexpr std::int32_t kTypingTestVar = 19;
constexpr std::int32_t kRevealFrames = 30;
constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kPanelColour = 0x99FFFFFF;
constexpr int kVsBossTableBase = 23;
constexpr int kGameOverBank = 12;
constexpr int kGameOverSprite = 163;
constexpr char kGlyphs[] = "0123456789ms/SABCDE\x8c\x76";  // the last two bytes: 計

bool BossOrder(const RecordEntry& a, const RecordEntry& b) {
  return BossRecordBefore(a.bytes[0] != 0, StoryRecordValue(a), b.bytes[0] != 0, StoryRecordValue(b));
}

}  // namespace

// When either entry is empty the times are not looked at. Two empty entries, like two equal times,
// compare false both ways, which keeps this a strict order.
bool BossRecordBefore(bool a_has, std::int32_t a, bool b_has, std::int32_t b) {
  if (!a_has || !b_has) return a_has && !b_has;
  return a < b;
}

int BossClearSlot(int stage) {
  // The first two stages are swapped: stage 10 has slot 1 and stage 11 slot 0. From stage 12 on
  // the slot is the stage less 10, so 19 gives 9.
  constexpr int kSlots[10] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
  return stage >= 10 && stage <= 19 ? kSlots[stage - 10] : -1;
}

// The caller starts with key 0 and group 0, so the first real date opens group 1. Entries dated A,
// A, B get groups 1, 1, 2. The key is remembered through the pointer between calls.
std::uint8_t NextDayGroup(std::int32_t date_key, std::int32_t* previous_key, std::uint8_t group) {
  if (date_key == *previous_key) return group;
  *previous_key = date_key;
  return static_cast<std::uint8_t>(group + 1);
}

BossResultTask::BossResultTask() {
  Begin();
  reveal_page = 0;
  // The destructor releases the same string from the same font, so both calls have to go on using
  // kGlyphs.
  FontCacheString(0, kGlyphs, false);
  kind = kBossResultKind;
  stage = GetStageNumber();
  record_row = GetStageRecordIndex(GetSubStageNumber());
  // A stage without a record row keeps row -1: its tables read as empty and
  // its deviation as the neutral value.
  row = record_row >= 0 ? (record_row & 0xFFFF) : -1;
  if (IsCloneEnabled()) {
    two_sided = 1;
    // A clone battle comes here even when neither side survived. There is no clear time then, and
    // the -1 goes on into every time set below.
    if (!IsAnyBossSideAlive()) play_time_ms = -1;
  }
  // This run starts out as the best time and as a new record; UpdateRecords takes that back if the
  // table holds a faster one.
  run_time = best_time = totals[0] = play_time_ms;
  previous_time = 0;
  new_record = 1;
  comment = 1;
  const int sides = two_sided != 0 ? 2 : 1;
  for (int side = 0; side < sides; ++side) {
    PlayerTypingStats& stats = GetPlayerTypingStats(side);
    stats.play_time_ms = run_time;
    totals[side] = run_time;
    for (int g = 0; g < kBossGradeCount; ++g)
      rank_counts[side][g] = static_cast<std::uint8_t>(stats.grade_counts[g]);
  }
  // Without a saved profile, or in the typing test, the graph gets this one run and no table is
  // touched.
  if (!IsSavedSlot(GetPlayerSlot()) || GetGameVar(kTypingTestVar) != kGameVarAbsent) {
    AddHistory(1, run_time);
  } else {
    UpdateRecords();
  }
  value = run_time;
  reveal_timer = kRevealFrames;
  AddState(this, &BossResultTask::Exec, 0, "&BossResultTask::Exec", this);
  platform::LogInfo("boss result: stage %d, time %d ms (best %d, previous %d)%s", stage, run_time, best_time,
                    previous_time, two_sided != 0 ? ", clone battle" : "");
}

BossResultTask::~BossResultTask() {
  FontReleaseString(0, kGlyphs);
  GameFlags |= kGameFlag010;
  Leave();
}

// The order of steps matters here: the run enters the top table before the best is read from it,
// and the previous time is read before the run is pushed onto the history. A clone battle reads
// both tables but adds to neither.
void BossResultTask::UpdateRecords() {
  const int slot = GetPlayerSlot();
  CommitTypingStats();
  const RecordEntry entry =
      MakeStoryRecordEntry(GetPlayerTypingStats(0), run_time, run_time, ReadLocalTime());
  const std::span<RecordEntry> top = row >= 0 ? GetVsBossTopRecords(slot, row) : std::span<RecordEntry>{};
  if (two_sided == 0) InsertTopRecord(top, entry, &BossOrder);
  // The comparison is strict, so a run that now heads the table, or ties with the head, keeps the
  // new-record mark. With 60000 ms at the top, a run of 62000 sets best_time to 60000 and clears
  // the mark.
  if (!top.empty() && top[0].bytes[0] != 0 && StoryRecordValue(top[0]) < best_time) {
    best_time = StoryRecordValue(top[0]);
    new_record = 0;
  }
  const RecordEntry* last = GetVsBossHistoryEntry(slot, row, 0);
  if (last != nullptr && last->bytes[0] != 0) previous_time = StoryRecordValue(*last);
  if (two_sided == 0 && row >= 0) PushHistoryEntry(GetPlayHistoryTable(slot, kVsBossTableBase + row), entry);
  history_count = 0;
  std::int32_t previous_key = 0;
  std::uint8_t group = 0;
  // Entry 0 is the newest, so counting down feeds the graph from oldest to newest, as the day
  // groups need. Empty entries are skipped.
  for (int n = kHistoryCapacity - 1; n >= 0; --n) {
    const RecordEntry* old = GetVsBossHistoryEntry(slot, row, n);
    if (old == nullptr || old->bytes[0] == 0) continue;
    group = NextDayGroup(SystemTimeDateKey(StoryRecordTime(*old)), &previous_key, group);
    // Negated, a shorter time becomes the larger value: -60000 lies above -75000.
    AddHistory(group, -StoryRecordValue(*old));
  }
  if (two_sided != 0) {
    CountCloneBattle();
  } else if (BossClearSlot(stage) >= 0) {
    SetGradeFlag(GetUserData().difficulty, BossClearSlot(stage));
  }
}

// Replaces the times in totals with the number of words over all six grades. Counts of 5, 3, 0, 1,
// 0 and 2 make 11. The outcome, the upload argument and the pictures are then worked out from
// these sums.
void BossResultTask::CountCloneBattle() {
  for (int side = 0; side < 2; ++side) {
    totals[side] = 0;
    for (int g = 0; g < kBossGradeCount; ++g) totals[side] += rank_counts[side][g];
  }
  if (IsCloneActive()) CountSelectedCloneResult(totals[0], totals[1]);
  if (IsCloneRivalOn()) upload_argument = CloneUploadArgument(totals[0], totals[1]);
}

void BossResultTask::Exec() {
  StepPages();
  if (page == kResultPageIntro) {
    if (reveal_page >= kBossRevealLast) {
      armed = 1;
    } else if (ResultDecidePressed()) {
      // A press during the reveal finishes it instead of arming the page. With the timer at 0 the
      // last block is at its full slide, and armed follows on the next frame.
      reveal_page = kBossRevealLast;
      reveal_timer = 0;
    }
  } else if (page == kResultPageData) {
    if (two_sided != 0) {
      StartCloneUpload();
    } else {
      armed = 1;
    }
  } else if (page == kResultPageDeviation) {
    if (two_sided != 0) {
      StepCloneUpload();
    } else {
      armed = 1;
    }
  } else if (page != kResultPageDone) {
    // A clone battle has no pages after the deviation. Draw shows nothing for the done page, and
    // the state is removed further down in this same call.
    if (two_sided != 0) page = kResultPageDone;
    armed = 1;
  }
  Draw();
  // Drawing comes first, so a block's opening frame has slide 0. A block lasts 31 frames, the
  // timer running from 30 to 0. On the last block the timer goes on below 0, which Slide clamps.
  if (reveal_timer <= 0 && reveal_page < kBossRevealLast) {
    ++reveal_page;
    reveal_timer = kRevealFrames;
  } else {
    --reveal_timer;
  }
  if (page == kResultPageDone) {
    platform::LogInfo("boss result of stage %d ends", stage);
    RemoveState(this);
  }
}

// Gives 0 with 30 frames left, 0.5 with 15 and 1 at 0. A block not yet reached would get the
// running timer's value too, so callers that must hide it test reveal_page first.
float BossResultTask::Slide(int block) const {
  if (reveal_page > block) return 1.0f;
  return std::clamp(1.0f - static_cast<float>(reveal_timer) / kRevealFrames, 0.0f, 1.0f);
}

void BossResultTask::DrawModePanel() {
  DrawResultModeBase(346, 102, kDepth);
  if (row >= 0) {
    DrawResultBossModeName(row, 338, 102, kDepth);
    DrawResultVsBossFilm(row, 564, 130, kDepth);
  }
}

void BossResultTask::Draw() {
  switch (page) {
    case kResultPageIntro:
      if (two_sided != 0) {
        DrawCloneBattlePage(1.0f);
      } else {
        DrawOneSidePage(1.0f);
      }
      DrawPages();
      break;
    // The later pages stand alone: the first page's texts under their
    // see-through panels would read through them, text over text.
    case kResultPageData:
      DrawPages();
      DrawTimes(Slide(kBossRevealLast));
      break;
    case kResultPageDeviation:
    case kResultPagePoints:
      DrawPages();
      break;
    default:
      break;
  }
}

// Positions are multiplied by the slide, so blocks come in from the left edge: the time at x 166
// stands at 83 halfway. Reveal step 3 adds nothing, which leaves a pause before the best time.
void BossResultTask::DrawOneSidePage(float) {
  DrawResultBaseBox(15, 87, 608, 350, kDepth, kPanelColour);
  DrawModePanel();
  const float a0 = Slide(0);
  DrawResultCategoryLabel(2, 47 * a0, 105, kDepth);
  DrawResultTimeLarge(run_time, 166 * a0, 117, kDepth);
  DrawResultLine(75 * a0, 141, kDepth);
  if (reveal_page >= 1) {
    const float a = Slide(1);
    // The story's frames are not drawn here: sized for the chapter page's
    // film, they would cross the player's name, the blocks below and the
    // new-record comment.
    DrawResultPlayerName(0, 40 * a, 161, kDepth);
    DrawResultCategoryLabel(8, 47 * a, 190, kDepth);
    DrawResultWordRankCounts(rank_counts[0], 73 * a, 209, kDepth);
    DrawResultLine(75 * a, 246, kDepth);
  }
  if (reveal_page >= 2) {
    const float a = Slide(2);
    DrawResultCategoryLabel(5, 47 * a, 256, kDepth);
    if (comment != 0) DrawResultComment(0, 128 * a, 296, kDepth);
    DrawResultTime24(static_cast<std::int32_t>(static_cast<float>(totals[0]) * a), 156 * a, 269, kDepth);
    DrawResultLine(75 * a, 294, kDepth);
  }
  if (reveal_page >= 4) {
    const float a = Slide(4);
    DrawResultCategoryLabel(0, 47 * a, 385, kDepth);
    if (new_record != 0) DrawResultComment(1, 199 * a, 412, kDepth);
    DrawResultTime16(static_cast<std::int32_t>(static_cast<float>(best_time) * a), 196 * a, 393, kDepth);
    DrawResultLine(75 * a, 410, kDepth);
  }
}

void BossResultTask::DrawCloneBattlePage(float) {
  DrawResultBaseBox(15, 87, 608, 350, kDepth, kPanelColour);
  DrawModePanel();
  if (row >= 0) DrawResultBossModeName(row, 392, 108, kDepth);
  const float a = Slide(1);
  DrawResultWordRankCounts(rank_counts[0], 73 * a, 209, kDepth);
  // The right side mirrors the left by starting at the screen's right edge: x is 640 at slide 0
  // and 377 at slide 1.
  DrawResultWordRankCounts(rank_counts[1], 640 - 263 * a, 209, kDepth);
  const float b = Slide(2);
  DrawResultNumber24(totals[0], 156 * b, 269, kDepth);
  DrawResultNumber24(totals[1], 640 - 180 * b, 269, kDepth);
  if (reveal_page >= 4) {
    const float c = Slide(4);
    const CloneMatchPictures pictures = CloneBattlePictures(totals[0], totals[1]);
    DrawResultMatchOutcome(pictures.left, 87 * c, 377, kDepth);
    DrawResultMatchOutcome(pictures.right, 640 - 249 * c, 377, kDepth);
  }
}

// The slide scales the values, not the positions, so the times count up: 60000 ms reads 30000 at
// 0.5.
void BossResultTask::DrawTimes(float a) {
  DrawResultBestLabel(1, 57, 374, kDepth);
  DrawResultTimeLarge(static_cast<std::int32_t>(static_cast<float>(best_time) * a), 151, 396, kDepth);
  DrawResultRecentLabel(1, 352, 374, kDepth);
  DrawResultTimeLarge(static_cast<std::int32_t>(static_cast<float>(totals[0]) * a), 446, 396, kDepth);
}

// The countdown falls, so read the cases from high to low. In languages 1 and 2 the frame is 170
// until c reaches 43, then runs from 164 to 170, two counts each, and stays at 170 below 30. The
// picture has full size down to 30, flattens to height 0.05 while widening to 2.1 at 22, then
// narrows to 0.105 at 3.
GameOverPose BossGameOverPose(std::int32_t c, int language) {
  GameOverPose pose;
  pose.frame = kGameOverSprite;
  if (language == 1 || language == 2) {
    const std::int32_t frame = 170 - (c - 30) / 2;
    pose.frame = frame >= 164 && frame <= 170 ? frame : 170;
  }
  if (c >= 30) {
    pose.scale_x = pose.scale_y = 1.0f;
  } else if (c >= 22) {
    pose.scale_x = static_cast<float>(30 - c) * 1.1f / 8.0f + 1.0f;
    pose.scale_y = static_cast<float>(c - 22) * 0.95f / 8.0f + 0.05f;
  } else {
    pose.scale_x = static_cast<float>(c - 2) * 2.1f / 20.0f;
    pose.scale_y = 0.05f;
  }
  return pose;
}

BossGameOverResultTask::BossGameOverResultTask() {
  // Play holds while the picture runs, as under every result; the end's
  // Leave undoes it.
  Begin();
  // Four and a half seconds: 270 frames at 60, 225 at 50. An unset frame rate counts as 60.
  countdown = static_cast<std::int32_t>(static_cast<float>(FrameRate > 0 ? FrameRate : 60) * 4.5f);
  RequestSprBankLoad(kGameOverBank);
  AddState(this, &BossGameOverResultTask::Exec, 0, "&BossGameOverResultTask::Exec", this);
  platform::LogInfo("boss result: game over on stage %d", GetStageNumber());
}

BossGameOverResultTask::~BossGameOverResultTask() {
  GameFlags |= kGameFlag010;
  Leave();
  RequestSprBankRelease(kGameOverBank);
}

void BossGameOverResultTask::Exec() {
  const std::int32_t c = countdown;
  // At 2 the width would be 0, so the last counts pass with nothing drawn before the task ends.
  if (c > 2) {
    const GameOverPose pose = BossGameOverPose(c, GetUserData().texture_language);
    PutSprite(0, 10, pose.frame, 320, 248, kDepth, pose.scale_x, pose.scale_y, 1.0f);
  }
  if (c <= 0) {
    platform::LogInfo("boss game-over result ends");
    RemoveState(this);
    return;
  }
  --countdown;
}

void CreateBossResult() {
  if (IsAnyBossSideAlive() || IsCloneEnabled()) {
    CreateNetJobManager();
    SpawnTask<BossResultTask>();
    return;
  }
  SpawnTask<BossGameOverResultTask>();
}

}  // namespace kwal
