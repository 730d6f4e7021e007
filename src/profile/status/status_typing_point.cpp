/*
 * Shows the player's typing points as a pulsing gauge, with a menu leading to the achievement
 * list, the bonus list and a standard score worked out from a downloaded table. Ctrl is a state
 * machine on the sub-state: cursor callbacks move it between view and menu, and the other steps
 * poll buttons, windows or a countdown. Two counters are shared by all steps: frameCount drives
 * the pulse, and countdown holds the cursor or times a pause. Both are advanced at the end of
 * Ctrl, after the drawing. List rows hold cached font strings, so they are released before they
 * are filled again.
 */
#include "profile/status/status_typing_point.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/menu/menu_cursor_context.h"
#include "app/models/bell_curve.h"
#include "app/pause/game_state_stack.h"
#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/pulse_values.h"
#include "modes/net/net_jobs.h"
#include "platform/log.h"
#include "profile/dialogs/message_dialogs.h"
#include "profile/status/typing_point_net_calls.h"
#include "profile/status/typing_point_texts.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr float kDepth = kStatusPageDepth;
constexpr float kMarkerDepth = 0.00002f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kGreyedText = 0xFF808080;
constexpr std::uint32_t kMenuBarColour = 0x7FFFFFFF;
constexpr float kGaugeX = 320.0f;
constexpr float kGaugeY = 260.0f;
constexpr std::int32_t kPulseFrames = 40;
constexpr std::int32_t kMenuFreezeFrames = 20;
constexpr std::uint32_t kLeaveViewBits = 0x0400 | 0x0800;
constexpr std::uint32_t kUpBit = 0x8000;
constexpr std::uint32_t kDownBit = 0x4000;
constexpr int kScrollSound = 1;
constexpr int kLeaveSound = 3;
constexpr float kPi = std::numbers::pi_v<float>;

constexpr const char* kMenuTexts[] = {kAchievementListEntry, kBonusListEntry, kNetworkDeviationEntry, kBackEntry};

bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusTypingPointClass*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusTypingPointClass*>(data)->OnCancel();
}

// Reads player 0's buttons; without a callback nothing counts as pressed, so the list and score
// views stay as they are.
bool Pressed(std::uint32_t bits) {
  const MenuCursorContext& context = GetMenuCursorContext();
  return context.is_player_button_pressed && context.is_player_button_pressed(0, bits);
}

void PlaySound(int id) {
  const MenuCursorContext& context = GetMenuCursorContext();
  if (context.play_sound_id) context.play_sound_id(id);
}

std::uint32_t WithAlpha(std::uint32_t argb, std::uint32_t alpha) {
  // Replaces the old alpha instead of scaling it, and caps the new one so it cannot spill past its
  // byte: 300 becomes 0xFF.
  return (std::min<std::uint32_t>(alpha, 0xFF) << 24) | (argb & 0x00FFFFFFu);
}

// The constructor asks this once and keeps the answer in online, so the greyed menu entry does not
// change while the page is open.
bool NetworkUsable() { return !IsNetJobOffline() && GetNetJobState() != kNetJobIdle; }

}  // namespace

StatusTypingPointClass::StatusTypingPointClass() {
  result = kStatusPageRunning;
  active = 0;
  pageWords = {};
  subState() = kPointOpening;
  frameCount = 0;
  const LocalTimeRecord now = ReadLocalTime();
  // The date is taken once, so a page left open past midnight goes on showing the day it was
  // opened.
  today = {now.year.get(), now.month.get(), now.day.get(), -1, -1};
  total = ShownTypingPoints(GetPlayerData(GetPlayerSlot()));
  online = NetworkUsable() ? 1 : 0;
  for (const char* text : kMenuTexts) FontCacheString(0, text, false);
  FontUpdateTexture(0);
  // The menu is drawn top to bottom but handled as one row of four columns, so cursor.column is
  // the entry number, 0 to 3.
  cursor.rowCount = 1;
  cursor.columnCount = 4;
  cursor.columnWrap = 0;
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;
  AddState(this, &StatusTypingPointClass::Ctrl, 0, "&StatusTypingPointClass::Ctrl", this);
}

// The windows and rows may still be in use if the page is closed in the middle of a download or a
// list, so both are cleaned up here whatever the sub-state.
StatusTypingPointClass::~StatusTypingPointClass() {
  CloseWindows();
  for (const char* text : kMenuTexts) FontReleaseString(0, text);
  ReleaseRows();
  StatusPageClose(this);
  entryList.clear();
}

void StatusTypingPointClass::CloseWindows() {
  if (netWindow != nullptr) PersonalCloneModeTask::Close(netWindow);
  if (messageWindow != nullptr) PersonalCloneModeTask::Close(messageWindow);
  // Clearing the pointers lets this run again without closing a window twice.
  netWindow = nullptr;
  messageWindow = nullptr;
  requestId = -1;
}

// Acts only in the view and the menu; in other sub-states a decide changes nothing. From the view
// it opens the menu with the cursor frozen for 20 counts, so the same press does not also pick an
// entry.
bool StatusTypingPointClass::OnDecide() {
  if (subState() == kPointView) {
    subState() = kPointMenu;
    countdown = kMenuFreezeFrames;
    cursorFrozen = 1;
  } else if (subState() == kPointMenu) {
    const std::int32_t entry = cursor.column;
    // Offline the standard score is greyed out and its entry does nothing.
    if (online == 0 && entry == kPointMenuDeviation) return true;
    countdown = kMenuFreezeFrames;
    cursorFrozen = 1;
    // Must be reset before OpenList, because BuildRows starts reading at this offset and the last
    // list may have been left scrolled down.
    listScroll = 0;
    switch (entry) {
      case kPointMenuAchievements:
        OpenList(AwardList::kAchievements);
        break;
      case kPointMenuBonuses:
        OpenList(AwardList::kBonuses);
        break;
      case kPointMenuDeviation:
        subState() = kPointDownloadStart;
        break;
      default:
        subState() = kPointView;
        break;
    }
  }
  return true;
}

bool StatusTypingPointClass::OnCancel() {
  if (subState() == kPointView) {
    // Awards are marked only when the page itself is left, so their new icons remain however often
    // the lists are opened during one visit.
    MarkAwardsSeen(GetPlayerSlot());
    result = 1;
    frameCount = 0;
  } else if (subState() == kPointMenu) {
    // Restarts the ring from its smallest size, since the view derives its progress from this
    // count.
    frameCount = 0;
    subState() = kPointView;
  }
  return true;
}

void StatusTypingPointClass::OpenList(AwardList list) {
  openList = list;
  entryList = BuildAwardList(GetPlayerData(GetPlayerSlot()), list);
  // Set before BuildRows, which limits the number of rows by it.
  listLength() = static_cast<std::int16_t>(entryList.size());
  platform::LogInfo("typing point page: the %s list opens with %d entries",
                    list == AwardList::kAchievements ? "achievement" : "bonus", listLength());
  subState() = kPointList;
  BuildRows();
}

// Fills the visible rows from listScroll on: at scroll 3, row 2 shows entry 5. Old rows must be
// released first, because overwriting a name would lose the string needed to release its cached
// text. The font texture is updated once, after all names are cached.
void StatusTypingPointClass::BuildRows() {
  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  const int shown = std::min<int>(listLength(), kPointListRows);
  for (int i = 0; i < shown; ++i) {
    const std::size_t index = static_cast<std::size_t>(listScroll + i);
    if (index >= entryList.size()) break;
    Row& row = rows[static_cast<std::size_t>(i)];
    row.name = AwardListName(openList, entryList[index]);
    row.isNew = IsAwardNew(profile, openList, entryList[index]) ? 1 : 0;
    FontCacheString(0, row.name.c_str(), false);
  }
  FontUpdateTexture(0);
}

void StatusTypingPointClass::ReleaseRows() {
  for (Row& row : rows) {
    // An empty name marks a row that holds no cached text. Resetting the row afterwards means a
    // second call releases nothing twice.
    if (!row.name.empty()) FontReleaseString(0, row.name.c_str());
    row = Row{};
  }
}

// Common way out of the lists and the standard score. The rows are emptied at once, and the pause
// step then waits 20 counts before the menu takes input again.
void StatusTypingPointClass::LeaveView() {
  PlaySound(kLeaveSound);
  entryList.clear();
  ReleaseRows();
  countdown = kMenuFreezeFrames;
  subState() = kPointPause;
}

void StatusTypingPointClass::StepList() {
  if (countdown == 0) cursorFrozen = 0;
  if (Pressed(kLeaveViewBits)) {
    LeaveView();
    return;
  }
  // The highest scroll offset, at which the last entry sits in the bottom row. A list that fits
  // entirely gives 0 and so cannot scroll.
  const int last = listLength() - std::min<int>(listLength(), kPointListRows);
  int scroll = listScroll;
  if (Pressed(kUpBit)) {
    scroll = std::max(0, scroll - 1);
  } else if (Pressed(kDownBit)) {
    scroll = std::min(last, scroll + 1);
  } else {
    return;
  }
  // The rows are rebuilt on every press, even at either end of the list where the offset stays the
  // same; only the sound depends on a real move.
  ReleaseRows();
  if (scroll != listScroll) PlaySound(kScrollSound);
  listScroll = static_cast<std::int16_t>(scroll);
  BuildRows();
}

void StatusTypingPointClass::StepDownloadWait() {
  // A negative result means the window is still running. With no window at all, the code goes
  // straight on to read the download.
  if (netWindow != nullptr && netWindow->result < 0) return;
  const bool fetched = ReadDeviationDownload(requestId, deviationTable);
  if (netWindow != nullptr) PersonalCloneModeTask::Close(netWindow);
  netWindow = nullptr;
  // The request has been read by now, so its number is dropped before either outcome is handled.
  requestId = -1;
  if (fetched) {
    deviation = TypingPointStandardScore(GetPlayerData(GetPlayerSlot()), deviationTable);
    subState() = kPointDeviationView;
  } else {
    subState() = kPointFailureShow;
  }
}

void StatusTypingPointClass::Ctrl() {
  if (StepClosing()) return;
  // Only the state machine depends on active; drawing and counting below go on without it.
  if (active == 1) {
    switch (subState()) {
      case kPointOpening:
        if (countdown == 0) {
          subState() = kPointView;
          cursorFrozen = 0;
          frameCount = 0;
        }
        break;
      case kPointView:
        if (cursorFrozen == 0) cursor.Update();
        // Checked before drawing, so the pulse is drawn with counts 0 to 40 and its progress never
        // exceeds 1. This is also where a cursor frozen on the way back from the menu is released.
        if (frameCount > kPulseFrames) {
          cursorFrozen = 0;
          frameCount = 0;
        }
        break;
      case kPointMenu:
        if (cursorFrozen == 0) cursor.Update();
        // Comes after the cursor update, so input is accepted from the frame after the countdown
        // has run out.
        if (countdown == 0) cursorFrozen = 0;
        // Update may have left the menu through a decide or a cancel.
        if (subState() == kPointMenu) menuEntry() = static_cast<std::int16_t>(cursor.column);
        break;
      case kPointList:
        StepList();
        break;
      case kPointDownloadStart:
        // The connection may have dropped since online was set, so it is tested again. The menu
        // returns without a message and releases the cursor when the countdown ends.
        if (IsNetJobOffline()) {
          subState() = kPointMenu;
          break;
        }
        // The request has to be started first, as the window is opened with its number.
        requestId = StartDeviationDownload();
        netWindow = OpenDeviationWindow(requestId);
        subState() = kPointDownloadWait;
        break;
      case kPointDownloadWait:
        StepDownloadWait();
        break;
      case kPointFailureShow:
        messageWindow = SpawnTask<inputOkTask>(kDeviationDownloadFailed);
        subState() = kPointFailureWait;
        break;
      case kPointFailureWait:
        // A missing message window counts as answered, so the page cannot get stuck in this step.
        if (messageWindow == nullptr || messageWindow->result >= 0) {
          if (messageWindow != nullptr) PersonalCloneModeTask::Close(messageWindow);
          messageWindow = nullptr;
          subState() = kPointMenu;
        }
        break;
      case kPointDeviationView:
        if (countdown == 0) cursorFrozen = 0;
        if (Pressed(kLeaveViewBits)) LeaveView();
        break;
      case kPointPause:
        // The view has been left already; this only delays the menu until the countdown from
        // LeaveView is over.
        if (countdown == 0) {
          subState() = kPointMenu;
          cursorFrozen = 0;
          frameCount = 0;
        }
        break;
      default:
        break;
    }
  }
  Draw();
  // A pause (the game-state stack above its base) holds the counters.
  if (IsTopStateBelow(1)) {
    ++frameCount;
    if (countdown > 0) --countdown;
  }
}

void StatusTypingPointClass::Draw() {
  DrawPersonalTitle(3, 149.0f, 36.0f, kDepth);
  DrawGauge();
  const std::int16_t step = subState();
  if (step == kPointView || step == kPointMenu) {
    DrawKeyInfoBar(14, fadeAlpha, 0.0f, 449.0f);
  } else if (step == kPointList || step == kPointPause) {
    DrawKeyInfoBar(16, fadeAlpha, 0.0f, 449.0f);
  } else if (step == kPointDeviationView) {
    DrawKeyInfoBar(4, fadeAlpha, 0.0f, 449.0f);
  }
  // These range tests rely on the numeric order of the sub-states, so a new one inserted between
  // them would also show the menu.
  if (step >= kPointMenu && step <= kPointDeviationView) DrawMenu();
  if (step == kPointList || step == kPointPause) DrawList();
  if (step == kPointDeviationView) DrawDeviation();
}

// Combines p, the progress of the animation, with t, the share of the highest shown total, so a
// higher score gives larger shapes at the same moment. Outside the opening and the view p stays 1
// and the gauge stands still.
void StatusTypingPointClass::DrawGauge() {
  const std::int16_t step = subState();
  float p = 1.0f;
  if (step == kPointOpening) {
    p = 1.0f - static_cast<float>(countdown) / static_cast<float>(kPointOpeningFrames);
  } else if (step == kPointView) {
    p = static_cast<float>(frameCount) / static_cast<float>(kPulseFrames);
  }
  // During the opening the number counts up: halfway through, a total of 1000 shows as 500, and
  // the colour follows the number shown.
  const float shown = step == kPointOpening ? static_cast<float>(total) * p : static_cast<float>(total);
  const float t = shown / static_cast<float>(kTypingPointShownMax);
  const std::uint32_t colour = TypingPointGaugeColour(static_cast<std::int32_t>(shown));
  DrawResultTypingPoint(static_cast<std::int32_t>(shown), 174.0f, 340.0f, kDepth, false);
  if (step == kPointOpening) {
    const std::uint32_t half = WithAlpha(colour, 0x80);
    // Since t already contains p here, the circle grows with the square of p: at p 0.5 it has a
    // quarter of its final size.
    DrawPersonalTypingCircleOuter(kGaugeX, kGaugeY, 512.0f * p * t, 512.0f * p * t, kDepth, p, half);
    // The lower limit keeps the arrows visible when the total is zero or very small.
    const float arrows = std::max(360.0f * p * t, 8.0f);
    DrawPersonalTypingArrows(half, kGaugeX, kGaugeY, kDepth, arrows, arrows, std::sin(p * kPi / 2.0f));
    return;
  }
  if (step == kPointView || step == kPointMenu || (step >= kPointDownloadStart && step <= kPointFailureWait)) {
    // The ring fades as it spreads: size 0 with alpha 196 at p 0, 640 with 132 at p 0.5, and 1280
    // with 68 at p 1.
    const float ring = 1280.0f * p;
    const auto alpha = static_cast<std::uint32_t>(std::max(0.0f, 196.0f - 128.0f * p));
    DrawPersonalTypingCircle(kGaugeX, kGaugeY, ring, ring, kDepth, WithAlpha(colour, alpha));
  }
  // In the view the sine peaks at 1, giving a steady disc of alpha 128; in other steps it is about
  // 0 and the disc vanishes.
  const float q = step == kPointView ? 0.5f : 1.0f;
  const float swell = std::sin(q * kPi);
  const auto disc_alpha = static_cast<std::uint32_t>(std::max(0.0f, 128.0f * swell));
  DrawPersonalTypingCircleOuter(kGaugeX, kGaugeY, 700.0f * q * t, 700.0f * q * t, kDepth, swell,
                                WithAlpha(colour, disc_alpha));
  const float arrows = std::max(700.0f * p * t, 8.0f);
  // Falls from 128 at p 0 to 0 at p 1, so the arrows are invisible in the steps where the gauge
  // stands still.
  const auto arrow_alpha = static_cast<std::uint32_t>(std::max(0.0f, (1.0f - std::sin(p * kPi / 2.0f)) * 128.0f));
  DrawPersonalTypingArrows(WithAlpha(colour, arrow_alpha), kGaugeX, kGaugeY, kDepth, arrows, arrows, 1.0f);
}

void StatusTypingPointClass::DrawMenu() {
  DrawMenuMesBoxW(360.0f, 190.0f, 256.0f, 100.0f, kDepth, fadeAlpha, false);
  for (int entry = 0; entry < 4; ++entry) {
    const bool greyed = entry == kPointMenuDeviation && online == 0;
    FontDrawStringCentered(greyed ? kGreyedText : kWhite, 488, 200 + 20 * entry, kDepth, 16, 16,
                           kMenuTexts[entry]);
  }
  if (online == 0) DrawSystemOfflineIcon(360.0f, 218.0f, kDepth, GetBlinkLevel());
  // Uses the stored entry and the 20-pixel spacing of the texts: entry 2 has its text at y 240 and
  // the bar at 238.
  DrawPersonalWhiteCursor(360.0f, 198.0f + 20.0f * static_cast<float>(menuEntry()), 256.0f, 20.0f, kDepth,
                          kMenuBarColour);
}

void StatusTypingPointClass::DrawList() {
  // LeaveView has emptied the rows by now, so only a box of zero height is drawn and the rows are
  // not read.
  if (subState() == kPointPause) {
    DrawMenuMesBox(64.0f, 100.0f, 512.0f, 0.0f, kDepth, fadeAlpha, false);
    return;
  }
  DrawMenuMesBox(64.0f, 100.0f, 512.0f, 220.0f, kDepth, fadeAlpha, false);
  FontDrawStringSized(kWhite, 64, 80, kDepth, 16, 16,
                      openList == AwardList::kAchievements ? kAchievementListEntry : kBonusListEntry);
  const int shown = std::min<int>(listLength(), kPointListRows);
  for (int i = 0; i < shown; ++i) {
    const Row& row = rows[static_cast<std::size_t>(i)];
    FontDrawStringCentered(kWhite, 320, 112 + 24 * i, kDepth, 16, 16, row.name.c_str());
    if (row.isNew != 0) {
      // Counts 8 pixels per byte of the name, so the icon stays 64 pixels left of the centred
      // text: 20 bytes start at 240 and put the icon at 176.
      const auto half_length = static_cast<float>(row.name.size() / 2);
      DrawPersonalNewIcon(256.0f - 8.0f * half_length, 98.0f + 24.0f * static_cast<float>(i), kDepth);
    }
  }
  // Counted per draw and not with frameCount, so the arrows keep pulsing while a pause holds the
  // other counters.
  ++arrowPulse;
  const float pulse = (KzSin(static_cast<Angle16>(arrowPulse * 1024)) + 1.0f) / 2.0f;
  // An arrow appears only when entries are hidden on its side: with 10 of 12 shown, offset 0 has
  // just the lower one and offset 2 just the upper.
  if (listScroll > 0) DrawMenuCursorArrow(1, 304.0f, 80.0f, pulse, kDepth, 0x8005);
  if (listScroll + shown < listLength()) DrawMenuCursorArrow(3, 304.0f, 308.0f, pulse, kDepth, 0x8005);
}

void StatusTypingPointClass::DrawDeviation() {
  DrawGraphFrameB(88.0f, 126.0f, 464.0f, 192.0f, kDepth);
  DrawGraphDeviationValue(320.0f, 59.0f, kDepth, kWhite);
  // Maps 0 to 100 onto x 94 to 546 and onto -4 to 4 on the bell curve, so a score of 50 lands at x
  // 320, the middle of the frame, over the curve's centre.
  const float x = 94.0f + deviation * 452.0f / 100.0f;
  const float y = 315.0f - 228.0f * BellCurve(deviation * 8.0f / 100.0f - 4.0f);
  DrawGraphPoint(4, x, y, kMarkerDepth);
  DrawGraphNetworkDeviation(std::clamp(deviation, 0.0f, 100.0f), 480.0f, 146.0f, kDepth, kWhite);
  ResultDateStamp stamp;
  stamp.year = today[0];
  stamp.month = today[1];
  stamp.day = today[2];
  stamp.hour = -1;
  DrawResultDateTime(stamp, 100.0f, 142.0f, kDepth);
}

}  // namespace kwal
