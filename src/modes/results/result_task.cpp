/*
 * Runs a results screen as a page number that decide presses move forward. The constructor settles
 * the play's statistics and awards, StepPages turns pages and counts the timer down, and DrawPages
 * draws whatever page is current. The deviation page depends on a network job: StepPages starts
 * it, NetLoop polls it, and net_state carries the outcome back to StepPages and the drawing. The
 * clone upload uses the same job interface through its own start and step pair. Some animation
 * counters advance while drawing, so drawing is part of the timing.
 */
#include "modes/results/result_task.h"

#include <algorithm>
#include <cmath>

#include "app/input/pads.h"
#include "app/models/bell_curve.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/awards.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_ctrl_task.h"
#include "modes/net/net_jobs.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/system_sheet.h"
#include "stage/event/event_script_state.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::int32_t kPagesVar = 4;
constexpr std::int32_t kTypingTestVar = 19;
// Frames for the graph line to appear or the points to count up; both derive their progress from
// the timer running down to 0.
constexpr std::int32_t kPageTimer = 30;
constexpr int kGraphEntries = 20;
constexpr float kGraphLeft = 64;
constexpr float kGraphWidth = 472;
constexpr float kGraphBase = 343;
constexpr float kGraphSpan = 136;
constexpr float kGraphFlat = 88;
constexpr float kPanelDepth = 0.0004f;
constexpr float kElementDepth = 0.0003f;
constexpr float kFrontDepth = 0.0002f;

// "クローン対戦結果の登録に失敗しました。" in CP932.
constexpr char kUploadFailure[] =
    "\x83\x4e\x83\x8d\x81\x5b\x83\x93\x91\xce\x90\xed\x8c\x8b\x89\xca\x82\xcc\x93\x6f\x98\x5e\x82\xc9"
    "\x8e\xb8\x94\x73\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";

// The server's tables: the first pair of each kind's rows and their count.
struct StatisticsTable {
  int first_pair;
  int rows;
};
// The blocks lie end to end: 19 + 10 = 29 starts the next, and the last ends before pair 77. A
// changed row count shifts every later first_pair.
constexpr StatisticsTable kStatisticsTables[5] = {{19, 10}, {29, 9}, {38, 13}, {51, 16}, {67, 10}};
// The story's row of a chapter and route: T[route + 2 x chapter].
constexpr int kStoryRows[12] = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9};

// Stages where a smaller value is the better result; DeviationFromReply flips its sign for them.
bool LowerIsBetter(int stage) {
  return (stage >= 10 && stage <= 20) || stage == 24 || stage == 30 || (stage >= 53 && stage <= 55) ||
         (stage >= 59 && stage <= 62);
}

bool NetworkAvailable() { return !IsNetJobOffline(); }

bool PadDecidePressed() { return IsPlayerButtonPressed(0, kPadDecideMask); }

ResultDecideSource g_decide_source = &PadDecidePressed;

}  // namespace

// Null restores the pad source, so g_decide_source can be called without a check.
void SetResultDecideSource(ResultDecideSource source) {
  g_decide_source = source != nullptr ? source : &PadDecidePressed;
}

bool ResultDecidePressed() { return g_decide_source(); }

// Month and day take two decimal digits each, so keys sort in calendar order and equal keys mean
// the same day.
std::int32_t SystemTimeDateKey(const LocalTimeRecord& time) {
  return time.year.get() * 10000 + time.month.get() * 100 + time.day.get();
}

// Only the step from 3 to 4 is decided by the context. Every other page simply counts up, so a
// story that reaches 4 goes on through 5 to 6.
int NextResultPage(int page, const ResultPageContext& context) {
  const int next = page + 1;
  if (next != kResultPageFinal) return next;
  if (context.kind != 0) return kResultPageDone;
  if (context.clone_enabled) return kResultPageDone;
  if (context.chapter < 5 && context.play_state != kPlayStateGameOver) return kResultPageDone;
  return next;
}

float DeviationFromReply(const DeviationTable& reply, int kind, int row, int route, int stage,
                         std::int32_t value) {
  constexpr float kNeutral = 50.0f;
  if (reply.valid == 0 || kind < 0 || kind > 4) return kNeutral;
  int table_row = row;
  if (kind == 0) {
    // A negative route counts as route 0. Chapter 2 with route 1 gives index 5 and so table row 4.
    // The row is tested separately because a large route could lift a negative row back to a valid
    // index.
    const int index = std::max(route, 0) + 2 * row;
    if (row < 0 || index < 0 || index >= 12) return kNeutral;
    table_row = kStoryRows[index];
  }
  const StatisticsTable& table = kStatisticsTables[kind];
  if (table_row < 0 || table_row >= table.rows) return kNeutral;
  const DeviationPair& pair = reply.pairs[static_cast<std::size_t>(table.first_pair + table_row)];
  // Avoids a division by zero when the server has no spread for this row.
  if (pair.deviation == 0.0f) return kNeutral;
  // Ten points per standard deviation: value 300 with mean 250 and deviation 50 gives a step of
  // 10, so 60, or 40 where lower is better. The result is not clamped here.
  const float step = (static_cast<float>(value) - pair.mean) * 10.0f / pair.deviation;
  return LowerIsBetter(stage) ? kNeutral - step : kNeutral + step;
}

float HistoryGraphLayout::ValueY(std::int32_t v) const {
  // Equal limits would divide by zero below. With a range of 0 to 100, a value of 50 lands at 343
  // - 68 = 275.
  if (max == min) return kGraphBase - kGraphFlat;
  return kGraphBase - kGraphSpan * static_cast<float>(v - min) / static_cast<float>(max - min);
}

HistoryGraphLayout LayoutHistoryGraph(const ResultHistoryEntry* entries, int count) {
  HistoryGraphLayout layout;
  layout.shown = std::clamp(count, 0, kGraphEntries);
  // Skips the oldest entries: a count of 25 shows 20, starting at index 5.
  layout.first = std::max(count, 0) - layout.shown;
  // With nothing to show, entries is not read, so it may be null.
  if (layout.shown == 0) return layout;
  layout.max = layout.min = entries[layout.first].value;
  for (int i = layout.first; i < layout.first + layout.shown; ++i) {
    layout.max = std::max(layout.max, entries[i].value);
    layout.min = std::min(layout.min, entries[i].value);
  }
  if (layout.shown == 1) {
    layout.column_width = 236;
  } else if (layout.shown == 2) {
    layout.column_width = 157;
  } else {
    // Integer division rounds the width down to a multiple of 10: 20 entries give 472 / 20 = 23,
    // so 20 pixels each. The 72 pixels left over are split evenly, putting the first column at x
    // 100.
    layout.column_width = static_cast<float>(static_cast<int>(kGraphWidth) / layout.shown / 10 * 10);
  }
  layout.left = kGraphLeft + (kGraphWidth - layout.column_width * static_cast<float>(layout.shown)) / 2;
  return layout;
}

std::uint32_t HistoryColumnColour(int colour_kind) {
  constexpr std::uint32_t kColours[5] = {0xFFFFFFFF, 0xFF0000FF, 0xFFFF0000, 0xFFD200FF, 0xFFFF7DFF};
  // In C++ the remainder of a negative number is negative, hence the added 5: kind 0 gives index
  // 4, not -1.
  const int index = ((colour_kind - 1) % 5 + 5) % 5;
  return kColours[index];
}

// Acquires the sheets and strings, then settles the play before any page shows. The statistics are
// written to the player's record ahead of the award.
ResultTask::ResultTask() {
  AcquireResultSheet();
  AcquireMenuSheet();
  AcquireSystemSheet();
  AcquireGraphSheet();
  AcquireNameSheet();
  AcquireKeyInfoSheet();
  AcquirePersonalSheet();
  FontCacheString(0, " ", false);
  FontCacheString(0, kUploadFailure, false);

  const ModeCtrlTask* mode = GetModeCarryRecord().current;
  const std::int64_t frames_played =
      mode != nullptr ? mode->clock.stopped_time : static_cast<std::int64_t>(PlayTimeFrames[0]);
  // The multiplication is done in 64 bits, since frames times 1000 passes the 32-bit limit after
  // about ten hours of play. 600 frames become 10,000 ms.
  play_time_ms = static_cast<std::int32_t>(frames_played * 1000 / 60);

  PlayerTypingStats& stats = GetPlayerTypingStats(0);
  stats.play_time_ms = play_time_ms;
  // The graded words are the default count; a mode with its own non-zero question counts overrides
  // them, and zero leaves the earlier figure in place.
  std::uint32_t words = 0;
  for (std::uint32_t count : stats.grade_counts) words += count;
  stats.words_completed = words;
  if (mode != nullptr && mode->questions.correct != 0)
    stats.words_completed = static_cast<std::uint32_t>(mode->questions.correct);
  if (mode != nullptr && mode->questions.missed != 0)
    stats.miss_total = static_cast<std::uint32_t>(mode->questions.missed);

  SetNetJobPanel(1);
  // Offline play starts as passed, so no statistics request is made.
  net_state = NetworkAvailable() ? kResultNetIdle : kResultNetPassed;

  // A value other than -1 here ends the screen at once and skips the award. Otherwise points are
  // awarded only to a saved slot; without one, both point fields stay 0.
  if (GetGameVar(kTypingTestVar) != -1) {
    page = kResultPageDone;
  } else if (IsSavedSlot(GetPlayerSlot())) {
    const int slot = GetPlayerSlot();
    // Read before the award, because the points page counts up from the old total.
    points_before = static_cast<std::int32_t>(GetPlayerData(slot).experience_points.get());
    points_gained = AwardStageResults(slot);
  }
}

// Undoes the constructor in reverse order. Each acquire and cached string needs its partner here.
ResultTask::~ResultTask() {
  FontReleaseString(0, kUploadFailure);
  FontReleaseString(0, " ");
  ReleasePersonalSheet();
  ReleaseKeyInfoSheet();
  ReleaseNameSheet();
  ReleaseGraphSheet();
  ReleaseSystemSheet();
  ReleaseMenuSheet();
  ReleaseResultSheet();
}

void ResultTask::Begin() {
  frames = 0;
  Enter();
}

// Read afresh at each page turn, so a kind set after construction still counts.
ResultPageContext ResultTask::PageContext() const {
  return {kind, IsCloneEnabled(), GetStagePosition().chapter_counter, GetPlayState().state};
}

void ResultTask::AddHistory(std::uint8_t colour, std::int32_t v) {
  // A full history drops the new entry, not the oldest. The graph highlights the last stored entry
  // as this play, so it has to be added last and still fit.
  if (history_count >= kHistoryCapacity) return;
  history[history_count++] = {colour, v};
}

// Advances the screen by one frame. A press counts only while armed is non-zero, and each page
// turn clears it, so it must be set again before the next press is taken.
void ResultTask::StepPages() {
  // Presses are ignored while the statistics request runs.
  if (net_state == kResultNetBusy) armed = 0;
  // A failed request moves on from the deviation page by itself. Changing the state to passed
  // makes this happen once.
  if (net_state == kResultNetFailed) {
    ++page;
    net_state = kResultNetPassed;
  }
  if (armed != 0 && ResultDecidePressed()) {
    // With this variable at -1 the first press finishes the screen.
    if (GetGameVar(kPagesVar) == -1) {
      page = kResultPageDone;
    } else if (page == kResultPagePoints && timer > 0) {
      timer = 0;
      return;
    } else {
      page = NextResultPage(page, PageContext());
      if (page == kResultPageDeviation) {
        // Offline, the deviation page is skipped for the points page. Online, a request starts
        // only from the idle state.
        if (!NetworkAvailable()) {
          page = kResultPagePoints;
        } else if (net_state == kResultNetIdle) {
          SetNetJobPanel(1);
          StartStatisticsRequest();
          request_frame = frames;
        }
      }
    }
    // Restarts the new page's animation, here and not on the early return above.
    timer = kPageTimer;
    armed = 0;
  }
  if (timer > 0) --timer;
  ++frames;
}

void ResultTask::StartStatisticsRequest() {
  // requested becomes 1 once a job has finished, so a later call starts no second job.
  if (requested == 0) {
    if (HasNetJobManager()) {
      StartNetJob(kNetJobDeviation, 0);
    } else {
      // Without a job manager the request fails immediately, and the next StepPages moves past the
      // deviation page.
      net_state = kResultNetFailed;
      timer = kPageTimer;
      return;
    }
  }
  net_state = kResultNetBusy;
  AddState(this, &ResultTask::NetLoop, 0, "&ResultTask::NetLoop", this);
}

// Polled as a task state until the job ends. Every ending removes the state; a job still running
// just returns and is looked at again.
void ResultTask::NetLoop() {
  const std::int32_t job = GetNetJobState();
  // An idle job at this point means the request is no longer running and left no result, so it
  // counts as failed.
  if (job == kNetJobIdle) {
    net_state = kResultNetFailed;
    timer = kPageTimer;
    RemoveState(this);
    return;
  }
  if (job != kNetJobFinished) return;
  if (GetNetJobResultCode() == 0) {
    if (requested == 0) ApplyReply();
  } else {
    // Only the state is set; StepPages does the page turn. The fresh timer gives the points page
    // its full count-up.
    net_state = kResultNetFailed;
    timer = kPageTimer;
  }
  requested = 1;
  RemoveState(this);
}

void ResultTask::ApplyReply() {
  net_state = kResultNetReceived;
  page = kResultPageDeviation;
  deviation = DeviationFromReply(GetNetJobDeviations(), kind, row, GetStagePosition().played_route,
                                 GetStageNumber(), value);
}

// The upload needs both a clone rival and a job manager. With a manager but no rival there is
// nothing to send, and the page goes directly to the final one.
void ResultTask::StartCloneUpload() {
  const bool manager = HasNetJobManager();
  if (IsCloneRivalOn() && manager) {
    StartNetJob(kNetJobCloneResult, upload_argument);
    page = kResultPageDeviation;
  } else {
    page = manager ? kResultPageFinal : kResultPageDeviation;
  }
}

// Call once per frame while the upload page is up: it draws the failure message and counts its
// frames itself.
void ResultTask::StepCloneUpload() {
  const std::int32_t job = GetNetJobState();
  if (job == kNetJobFinished && GetNetJobResultCode() == 0) {
    page = kResultPageDone;
    return;
  }
  // Still running: wait, with no message.
  if (job != kNetJobFinished && job != kNetJobIdle) return;
  DrawUploadFailure();
  ++failure_frames;
  // The message leaves on a press or after ten seconds, which is 600 frames at a rate of 60.
  if (ResultDecidePressed() || failure_frames >= FrameRate * 10) page = kResultPageDone;
}

void ResultTask::DrawUploadFailure() {
  DrawMenuMesBox(64, 208, 512, 64, kFrontDepth, 1.0f, false);
  FontDrawStringCentered(0xFFFFFFFF, 320, 232, kFrontDepth, 16, 16, kUploadFailure);
}

// Pages 4 and 5 get only the title plate here, and page 6 draws nothing.
void ResultTask::DrawPages() {
  switch (page) {
    case kResultPageIntro:
      DrawKeyInfoBar(3, 1.0f, 0, 448);
      DrawNameTitlePlateG(1, 16, 16, kElementDepth, 1.0f);
      break;
    case kResultPageData:
      DrawResultData();
      break;
    case kResultPageDeviation:
      DrawDeviationPage();
      break;
    case kResultPagePoints:
      DrawPointsPage();
      break;
    case 4:
    case 5:
      DrawNameTitlePlateG(1, 16, 16, kElementDepth, 1.0f);
      break;
    default:
      break;
  }
}

void ResultTask::DrawResultData() {
  DrawMenuMesBox(32, 87, 576, 352, kPanelDepth, 1.0f, false);
  DrawGraphFrame(64, 167, 512, 176, kElementDepth);
  DrawResultCategoryLabel(6, 48, 96, kElementDepth);
  DrawResultModeBase(339, 107, kElementDepth);
  DrawHistoryGraph();
  DrawKeyInfoBar(3, 1.0f, 0, 448);
  DrawModePanel();
  DrawNameTitlePlateG(1, 16, 16, kElementDepth, 1.0f);
}

void ResultTask::DrawHistoryGraph() {
  DrawGraphGridLines(64, 167, 512, 176, 10, 10, kElementDepth, 0x40FFFFFF);
  const HistoryGraphLayout layout = LayoutHistoryGraph(history, history_count);
  // Stored before the empty check, so an empty history leaves both limits at 0.
  graph_max = layout.max;
  graph_min = layout.min;
  if (layout.shown == 0) return;
  // The line is revealed over the page timer.
  const float reveal = 1.0f - static_cast<float>(timer) / kPageTimer;
  int best = layout.first;
  for (int i = layout.first; i < layout.first + layout.shown; ++i) {
    // The strict comparison keeps the earliest entry when several share the highest value.
    if (history[i].value > history[best].value) best = i;
  }
  for (int k = 0; k < layout.shown; ++k) {
    const int i = layout.first + k;
    const float x = layout.left + layout.column_width * static_cast<float>(k);
    // Keeps the kind's colour but replaces its opaque alpha with a faint one, so the grid stays
    // visible.
    const std::uint32_t colour = (HistoryColumnColour(history[i].colour) & 0x00FFFFFF) | 0x30000000;
    DrawSystemMaskRect(colour, x, 169, kElementDepth, layout.column_width, 172);
    const float cx = x + layout.column_width / 2;
    const float cy = layout.ValueY(history[i].value);
    // The last point has no successor, so the test on k + 1 also keeps history[i + 1] within the
    // shown entries.
    if (k + 1 < layout.shown && static_cast<float>(k + 1) <= reveal * static_cast<float>(layout.shown)) {
      const float nx = cx + layout.column_width;
      DrawGraphLine(0xFFFFE040, cx, cy, nx, layout.ValueY(history[i + 1].value), kFrontDepth);
    }
    DrawGraphPoint(i == best ? 2 : 0, cx, cy, kFrontDepth);
  }
  // The last entry is this play: a pulsing highlight column.
  const float last_x = layout.left + layout.column_width * static_cast<float>(layout.shown - 1);
  // The sine is moved into 0 to 1, giving an alpha from 0 to 96 that repeats about every 31
  // frames.
  const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(frames) * 0.2f);
  DrawSystemMaskRect((static_cast<std::uint32_t>(pulse * 96.0f) << 24) | 0xFFFFFF, last_x, 169, kFrontDepth,
                     layout.column_width, 172);
}

// Each call after the reply stage advances the animation by one frame, so drawing twice in a frame
// would double its speed.
void ResultTask::DrawDeviationPage() {
  DrawMenuMesBox(32, 87, 576, 352, kPanelDepth, 1.0f, false);
  DrawKeyInfoBar(3, 1.0f, 0, 448);
  DrawNameTitlePlateG(1, 16, 16, kElementDepth, 1.0f);
  DrawModePanel();
  // While idle or busy, the job's reply text, if there is one, stands in for the curve.
  if (net_state < kResultNetReceived) {
    const char* reply = GetNetJobReply();
    if (reply != nullptr) FontDrawStringZ(0, 64, 200, kElementDepth, reply, 0xFFFFFFFF);
    return;
  }
  DrawMenuMesBox(64, 167, 512, 272, kElementDepth, 1.0f, false);
  DrawGraphGridLines(64, 167, 512, 272, 10, 10, kElementDepth, 0x30FFFFFF);
  // The stages run one after another: at 60 frames per second the curve takes 45 frames, the
  // caption 15 and the value 30. The rate is held to at least 1, and the divisors below are too,
  // since a low rate can make a stage 0 frames long.
  const std::int32_t fps = std::max(FrameRate, 1);
  const std::int32_t curve_end = fps * 3 / 4;
  const std::int32_t caption_end = fps / 4;
  const std::int32_t value_end = fps / 2;
  if (curve_frames < curve_end) {
    ++curve_frames;
  } else if (caption_frames < caption_end) {
    ++caption_frames;
  } else if (value_frames < value_end) {
    ++value_frames;
  }
  // Only the curve position is clamped to 0 to 100; the printed number uses the deviation as it
  // is.
  const float fraction = std::clamp(deviation, 0.0f, 100.0f) / 100.0f;
  const float t = fraction * static_cast<float>(curve_frames) / static_cast<float>(std::max(curve_end, 1));
  constexpr int kTrail = 24;
  // The whole trail is redrawn each frame from the left end to t. The curve's input runs from -4
  // to 4, so a deviation of 50 ends at input 0 and x 320.
  for (int k = 0; k <= kTrail; ++k) {
    const float s = t * static_cast<float>(k) / kTrail;
    DrawGraphPoint(1, 94 + 452 * s, 413 - 228 * BellCurve(8 * s - 4), kFrontDepth);
  }
  DrawGraphPoint(4, 94 + 452 * t, 413 - 228 * BellCurve(8 * t - 4), kFrontDepth);
  const float caption_alpha =
      static_cast<float>(caption_frames) / static_cast<float>(std::max(caption_end, 1));
  DrawGraphDeviationValue(320, 200, kElementDepth,
                          (static_cast<std::uint32_t>(caption_alpha * 255.0f) << 24) | 0xFFFFFF);
  const float value_alpha = static_cast<float>(value_frames) / static_cast<float>(std::max(value_end, 1));
  DrawGraphNetworkDeviation(deviation, 450, 200, kFrontDepth,
                            (static_cast<std::uint32_t>(value_alpha * 255.0f) << 24) | 0xFFFFFF);
}

void ResultTask::DrawPointsPage() {
  // The page waits for Return like the others: it says so.
  DrawKeyInfoBar(3, 1.0f, 0, 448);
  DrawNameTitlePlateG(1, 16, 16, kElementDepth, 1.0f);
  DrawSystemShadeRect(0, 0, kPanelDepth, 640, 480, 0.5f);
  DrawMenuMesBox(100, 146, 440, 200, kElementDepth, 1.0f, false);
  // With 1,000 points before, 200 gained and the timer at 15, the page shows 1,100. At timer 0 it
  // reaches the full total, which is why StepPages can finish the count by clearing the timer.
  const float progress = 1.0f - static_cast<float>(timer) / kPageTimer;
  DrawResultTypingPoint(
      points_before + static_cast<std::int32_t>(progress * static_cast<float>(points_gained)), 170, 200,
      kFrontDepth, false);
}

}  // namespace kwal
