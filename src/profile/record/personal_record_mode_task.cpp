/*
 * Runs a record page: a list of tables, a graph of the plays in the chosen table, the details of
 * one play and a second view with its deviation score. StartPage sets up the cursor and loads the
 * first table, and has to run before the page is active. From then on Ctrl moves the fade, follows
 * the cursor, reloads what changed and draws the current view. NetLoop runs beside it while the
 * deviations are fetched and withdraws that view on failure. The owner drives the page through the
 * RecordPage functions, which accept null.
 */
#include "profile/record/personal_record_mode_task.h"

#include <algorithm>

#include "app/input/pads.h"
#include "app/menu/menu_cursor_context.h"
#include "app/models/bell_curve.h"
#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "gamestate/player_slot.h"
#include "modes/net/net_jobs.h"
#include "profile/record/record_page_texts.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/story_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = kRecordPageDepth;
constexpr float kFadeStep = 0.05f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kGraphLineColour = 0x80FFFF00;
constexpr std::uint32_t kGridColour = 0x30FFFFFF;
constexpr int kWindowRows = 5;
constexpr int kFailureSeconds = 10;

bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PersonalRecordModeTask*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PersonalRecordModeTask*>(data)->OnCancel();
}

bool DecidePressed() {
  const MenuCursorContext& context = GetMenuCursorContext();
  return context.is_player_button_pressed && context.is_player_button_pressed(0, kPadDecideMask);
}

// The constructor caches and the destructor releases from this one array, so a text added here is
// covered by both.
constexpr const char* kRecordPageTexts[] = {kRecordDateLabel,  kDeviationFailedLine, kServerBusyLine,
                                            kClearTimeHeading, kWordRankHeading,     kRecordHeading};

// A frame rate of zero or less counts as 60, so the failure message cannot end at once: 10 seconds
// are then 600 frames.
std::int32_t FramesPerSecond() { return FrameRate > 0 ? FrameRate : 60; }

}  // namespace

PersonalRecordModeTask::PersonalRecordModeTask(RecordMode page_mode) : mode(page_mode) {
  cursor.Init();
  AcquirePersonalSheet();
  AcquireMenuSheet();
  AcquireNameSheet();
  AcquireGraphSheet();
  AcquireResultSheet();
  AcquireStorySheet();
  AcquireKeyInfoSheet();
  AcquireSystemSheet();
  AcquireSurvivalSheet();
  CreateNetJobManager();
  if (!IsNetJobOffline()) {
    SetNetJobPanel(1);
    // An idle manager at this point means no download is started and the deviation view stays
    // closed.
    if (GetNetJobState() != kNetJobIdle) {
      StartNetJob(kNetJobDeviation, 0);
      failFrames = 0;
      netLoopRunning = 1;
      AddState(this, &PersonalRecordModeTask::NetLoop, 0, "&PersonalRecordModeTask::NetLoop", this);
    } else {
      deviationAvailable = 0;
    }
    // Read again because StartNetJob may have changed the state. The view is open from here on,
    // even before the reply is in; NetLoop closes it if the job fails.
    if (GetNetJobState() != kNetJobIdle) deviationAvailable = 1;
  }
  for (const char* text : kRecordPageTexts) FontCacheString(0, text, false);
  FontUpdateTexture(0);
  AddState(this, &PersonalRecordModeTask::Ctrl, 0, "&PersonalRecordModeTask::Ctrl", this);
}

PersonalRecordModeTask::~PersonalRecordModeTask() {
  RecordPageClose(this);
  for (const char* text : kRecordPageTexts) FontReleaseString(0, text);
  ReleaseSurvivalSheet();
  ReleaseSystemSheet();
  ReleaseKeyInfoSheet();
  ReleaseStorySheet();
  ReleaseResultSheet();
  ReleaseGraphSheet();
  ReleaseNameSheet();
  ReleaseMenuSheet();
  ReleasePersonalSheet();
}

void PersonalRecordModeTask::StartPage(int rows) {
  rowCount = static_cast<std::int16_t>(rows);
  // The cursor's axes are crossed: its column picks the table, which the list shows as a row, and
  // its row picks the play within that table.
  cursor.columnCount = rows;
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;
  cursor.columnWrap = 0;
  table = 0;
  windowPos = 0;
  cursor.column = 0;
  // Needs mode and table settled, and sets the cursor's row count and row itself.
  Load(0);
  frameCount = 0;
}

// With 0 the table's whole history is read and its last play selected; otherwise only the details
// of the selected play are read again.
void PersonalRecordModeTask::Load(int selectedOnly) {
  const int slot = GetPlayerSlot();
  if (selectedOnly == 0) {
    history = LoadRecordHistory(mode, slot, table);
    entryCount = static_cast<std::int16_t>(history.count);
    cursor.rowCount = entryCount;
    cursor.rowWrap = 0;
    // With 12 plays this selects entry 11; with none it gives -1, which the rest of the page takes
    // as no selection.
    selectedEntry = static_cast<std::int16_t>(entryCount - 1);
    cursor.row = selectedEntry;
  }
  // Cleared first, so an empty table or an entry that cannot be found does not keep the details of
  // the play shown before.
  details = RecordPlayDetails{};
  if (selectedEntry < 0 || selectedEntry >= entryCount) return;
  // The lookup takes the play's stored index, not its position in the history.
  const RecordEntry* entry =
      RecordHistoryEntry(mode, slot, table, history.plays[static_cast<std::size_t>(selectedEntry)].index);
  if (entry != nullptr) details = ReadRecordPlay(*entry);
}

bool PersonalRecordModeTask::OnDecide() {
  // Decide switches between the two views; opening the deviation needs both a selected play and
  // deviations that have not failed.
  if (view == kRecordDeviationView) {
    view = kRecordPageView;
  } else if (deviationAvailable == 1 && selectedEntry >= 0) {
    view = kRecordDeviationView;
  }
  return true;
}

bool PersonalRecordModeTask::OnCancel() {
  // Cancel first leaves the deviation view; only on the page itself does it set the result that
  // the owner polls.
  if (view == kRecordDeviationView) {
    view = kRecordPageView;
  } else {
    result = 1;
  }
  return true;
}

// As the profile screens' fade: the step is tested before it is taken and
// the end is clamped to exactly 1 or 0.
void PersonalRecordModeTask::StepFade() {
  if (fading == 0) return;
  if (fadeIn != 0) {
    if (fadeAlpha < 1.0f) {
      fadeAlpha = static_cast<float>(static_cast<double>(fadeAlpha) + static_cast<double>(kFadeStep));
      return;
    }
    fadeAlpha = 1.0f;
    fading = 0;
    return;
  }
  if (fadeAlpha > 0.0f) {
    fadeAlpha = static_cast<float>(static_cast<double>(fadeAlpha) - static_cast<double>(kFadeStep));
    return;
  }
  fadeAlpha = 0.0f;
  fading = 0;
  // An inactive page neither reads the cursor nor draws, but its task lives on until it is closed.
  if (deactivateOnFadeOut != 0) active = 0;
}

void PersonalRecordModeTask::Ctrl() {
  StepFade();
  // Tested before active, since a page that has faded out is inactive and would otherwise never be
  // killed. StepFade runs first so that a fade under way can end.
  if (closing != 0) {
    if (fading == 0) KillSelf();
    return;
  }
  if (active == 0) return;
  // Updated in both views, as Decide and Cancel reach the page through the cursor; moves change
  // the table or play only in the page view.
  cursor.Update();
  if (view == kRecordPageView) {
    if (cursor.column != table) {
      // The list window follows the cursor's move; the cursor also moves by
      // key repeat and the typing keys, so the move itself is what counts.
      if (cursor.lastMove == kMenuMoveUp && windowPos > 0) {
        --windowPos;
      } else if (cursor.lastMove == kMenuMoveDown && windowPos < kWindowRows - 1) {
        // The window has positions 0 to 4. Moving down from table 4 at position 4 gives table 5
        // still at position 4, so the list scrolls and its first row becomes table 1.
        ++windowPos;
      }
      table = static_cast<std::int16_t>(std::clamp(cursor.column, 0, rowCount - 1));
      // Keeps the window's first table, table - windowPos, from falling below 0: a jump to table 0
      // from position 2 puts the position at 0.
      windowPos = static_cast<std::int16_t>(std::min<int>(windowPos, table));
      Load(0);
    }
    // After a table change Load has already set both to the same row, so this catches only a move
    // between plays. The count test keeps the clamp's range valid for an empty table.
    if (cursor.row != selectedEntry && entryCount > 0) {
      selectedEntry = static_cast<std::int16_t>(std::clamp(cursor.row, 0, entryCount - 1));
      Load(1);
    }
  }
  DrawTitle();
  if (view == kRecordPageView) {
    DrawPage();
  } else {
    DrawDeviation();
  }
  ++frameCount;
}

void PersonalRecordModeTask::NetLoop() {
  // netLoopRunning is cleared before the state is removed, so a further call would do nothing.
  if (closing != 0 || netLoopRunning == 0) return;
  const std::int32_t state = GetNetJobState();
  bool failed = false;
  if (state == kNetJobFinished) {
    if (GetNetJobResultCode() == 0) {
      netLoopRunning = 0;
      netMessage = kRecordNoMessage;
      RemoveState(this);
      return;
    }
    failed = true;
  } else if (state == kNetJobIdle) {
    // A job that has gone back to idle without finishing counts as failed, like one that finished
    // with a code other than 0.
    failed = true;
  }
  if (!failed) {
    netMessage = kRecordServerBusy;
    DrawMenuMesY(64.0f, 208.0f, 512.0f, 64.0f, 0.000005f, 1.0f);
    FontDrawStringCentered(kWhite, 320, 232, 0.000005f, 16, 16, kServerBusyLine);
    return;
  }
  // Runs each frame while the failure is shown, which ends by Decide or after 10 seconds; the
  // deviation view stays closed afterwards.
  deviationAvailable = 0;
  netMessage = kRecordDownloadFailed;
  DrawFailure();
  ++failFrames;
  if (DecidePressed() || failFrames >= kFailureSeconds * FramesPerSecond()) {
    netLoopRunning = 0;
    netMessage = kRecordNoMessage;
    RemoveState(this);
  }
}

void PersonalRecordModeTask::DrawFailure() {
  DrawMenuMesY(64.0f, 208.0f, 512.0f, 64.0f, 0.000005f, 1.0f);
  FontDrawStringCentered(kWhite, 320, 232, 0.000005f, 16, 16, kDeviationFailedLine);
}

float PersonalRecordModeTask::Pulse() const {
  // 64 steps of 1024 make one full turn of 65536. The sine is shifted into 0 to 1: a counter of 0
  // gives 0.5, 16 gives 1 and 48 gives 0.
  return (KzSin(static_cast<Angle16>(pulseCounter_ * 1024)) + 1.0f) / 2.0f;
}

std::int32_t PersonalRecordModeTask::SelectedValue() const {
  if (selectedEntry < 0 || selectedEntry >= entryCount) return 0;
  const std::int32_t plotted = history.plays[static_cast<std::size_t>(selectedEntry)].value;
  // Some tables are plotted with the sign turned, and the score needs the real value: a plotted
  // -4500 becomes 4500.
  const int sign = mode == RecordMode::kVsBoss ? -1 : RecordValueSign(mode, table);
  // The plotted value was negated without overflow, so it negates back.
  return sign < 0 ? -plotted : plotted;
}

void PersonalRecordModeTask::DrawListFrame() {
  DrawMenuMesBoxW(47.0f, 100.0f, 286.0f, 114.0f, kDepth, fadeAlpha, true);
  // The pulse gives an alpha of 0 to 127, at most about half opaque, which goes into the top byte
  // above white.
  const std::uint32_t alpha = static_cast<std::uint32_t>(Pulse() * 127.5f);
  DrawPersonalWhiteCursor(51.0f, 98.0f + 21.0f * static_cast<float>(windowPos), 278.0f, 21.0f, kDepth,
                          (alpha << 24) | 0x00FFFFFFu);
}

void PersonalRecordModeTask::DrawListArrows() {
  // The table in the window's top row. With 8 tables, table 5 at position 4 gives 1: one table is
  // hidden above, and 1 + 5 is below 8, so both arrows show.
  const int first = table - windowPos;
  if (first > 0) DrawMenuCursorArrow(1, 160.0f, 74.0f, Pulse(), kDepth, 0x8005);
  if (first + kWindowRows < rowCount) DrawMenuCursorArrow(3, 160.0f, 206.0f, Pulse(), kDepth, 0x8005);
}

void PersonalRecordModeTask::DrawGraph() {
  // The pulse moves on only here, so the list cursor and arrows blink only on pages that draw the
  // graph, and it must be drawn once a frame.
  ++pulseCounter_;
  DrawMenuMesBoxW(25.0f, 232.0f, 304.0f, 188.0f, kDepth, fadeAlpha, false);
  DrawGraphFrame(40.0f, 248.0f, 274.0f, 140.0f, kDepth);
  const RecordGraphScale graph = ScaleRecordGraph(history);
  DrawGraphGridLines(40.0f, 248.0f, 274.0f, 128.0f, RecordGridStepX(history, graph), 10.0f, kDepth,
                     kGridColour);
  for (int i = 0; i < entryCount; ++i) {
    const float x = graph.PointX(i);
    const float y = graph.PointY(history.plays[static_cast<std::size_t>(i)].value);
    // The first play has no predecessor to be joined to, so a single play shows as a point alone.
    if (i > 0) {
      DrawGraphLine(kGraphLineColour, graph.PointX(i - 1),
                    graph.PointY(history.plays[static_cast<std::size_t>(i - 1)].value), x, y, kDepth);
    }
    DrawGraphPoint(1, x, y, kDepth);
    if (i == selectedEntry) {
      const std::uint32_t alpha = static_cast<std::uint32_t>(Pulse() * 255.0f);
      DrawPersonalWhiteCursor(x - 5.0f, 248.0f, 10.0f, 128.0f, kDepth, (alpha << 24) | 0x00FFFFFFu);
    }
  }
  if (history.rangeHigh >= 1) {
    const float top = graph.PointY(history.bestMark);
    DrawGraphLine(kGraphLineColour, 294.0f, top, 294.0f, 374.0f, kDepth);
    DrawGraphPoint(0, 294.0f, top, kDepth);
  }
  DrawKeyInfoBar(deviationAvailable != 0 ? 10 : 16, fadeAlpha, 0.0f, 449.0f);
}

void PersonalRecordModeTask::DrawDate(int label_x, int label_y, int date_x, int date_y) const {
  FontDrawStringSized(kYellow, label_x, label_y, kDepth, 16, 16, kRecordDateLabel);
  // The label stays, but without a selected play the details are blank and no date is drawn.
  if (selectedEntry < 0) return;
  ResultDateStamp stamp;
  stamp.year = details.playDate[0];
  stamp.month = details.playDate[1];
  stamp.day = details.playDate[2];
  stamp.hour = details.playDate[3];
  stamp.minute = details.playDate[4];
  DrawResultDateTime(stamp, static_cast<float>(date_x), static_cast<float>(date_y), kDepth);
}

void PersonalRecordModeTask::DrawDeviation() {
  const DeviationTable& table_reply = GetNetJobDeviations();
  const int pair_index = RecordDeviationPair(mode, table);
  // Keeps its default values when the table has no valid pair index, so nothing is read outside
  // the reply's array.
  DeviationPair pair;
  if (pair_index >= 0 && pair_index < kDeviationPairCount)
    pair = table_reply.pairs[static_cast<std::size_t>(pair_index)];
  const float z = RecordStandardScore(SelectedValue(), pair);
  DrawMenuMesBoxW(48.0f, 136.0f, 544.0f, 256.0f, kDepth, fadeAlpha, false);
  DrawGraphFrame(88.0f, 168.0f, 464.0f, 192.0f, kDepth);
  DrawGraphDeviationValue(320.0f, 102.0f, kDepth, kWhite);
  // 51 points trace the curve, with scores 0 to 100 mapped to -4 to 4: score 50 becomes 0, at x
  // 320, the middle of the frame.
  for (int k = 0; k <= 100; k += 2) {
    const float s = static_cast<float>(k);
    DrawGraphPoint(1, 94.0f + s * 452.0f / 100.0f, 358.0f - 228.0f * BellCurve(s * 8.0f / 100.0f - 4.0f),
                   kDepth);
  }
  // Uses the same mapping as the curve, so the player's point lies on it: a score of 60 gives x
  // 365.2 and the curve's height at 0.8.
  DrawGraphPoint(4, 94.0f + z * 452.0f / 100.0f, 358.0f - 228.0f * BellCurve(z * 8.0f / 100.0f - 4.0f),
                 kDepth);
  DrawGraphNetworkDeviation(std::clamp(z, 0.0f, 100.0f), 470.0f, 190.0f, kDepth, kWhite);
  DrawKeyInfoBar(0, fadeAlpha, 0.0f, 449.0f);
  DrawDate(60, 150, 126, 152);
}

void RecordPageFadeIn(PersonalRecordModeTask* page) {
  if (page == nullptr) return;
  // Restarts from invisible whatever the alpha was, and sets active, without which Ctrl would stop
  // before drawing.
  page->fadeAlpha = 0.0f;
  page->fadeIn = 1;
  page->fading = 1;
  page->active = 1;
}

void RecordPageFadeOut(PersonalRecordModeTask* page) {
  if (page == nullptr) return;
  // Starts from full alpha, so calling it during a fade-in makes the page jump to full first. It
  // stays active until StepFade reaches the end.
  page->fadeAlpha = 1.0f;
  page->fadeIn = 0;
  page->fading = 1;
  page->deactivateOnFadeOut = 1;
}

std::int16_t RecordPageResult(const PersonalRecordModeTask* page) {
  // A null page reads as still running, so an owner that polls one gets no answer from it.
  return page == nullptr ? kRecordPageRunning : page->result;
}

void RecordPageClose(PersonalRecordModeTask* page) {
  // Only marks the page: its own Ctrl kills the task once no fade is running, and draws nothing
  // more from then on.
  if (page != nullptr) page->closing = 1;
}

}  // namespace kwal
