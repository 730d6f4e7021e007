/*
 * Runs the mission menu: a sliding list, a confirmation screen and the hand-over of the chosen
 * stage to stage play. The constructor takes the sheets, caches the texts, sets up the cursor and
 * registers Ctrl as a state; Ctrl then updates the cursor, steps sub_state and draws while active
 * is set. Decide and Cancel are reached through the cursor's handlers and move sub_state between
 * list, confirmation and start. The cursor's row moves first and list_position follows when a
 * slide ends, so list_position is the mission drawn, described and started. The destructor gives
 * back the texts, the navigator and the sheets.
 */
#include "frontend/mode_select/gm_mi_class.h"

#include <algorithm>
#include <array>

#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/navigator_under_films.h"
#include "frontend/mode_select/sheet_holds.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/game_vars.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "modes/mission/mission_check.h"
#include "modes/mission/mission_commands.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/status_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

// The constructor acquires in this order and the destructor releases in reverse, so each entry
// must pair the two functions of the same sheet.
constexpr SheetHold kSheets[] = {
    {&AcquireSystemSheet, &ReleaseSystemSheet},     {&AcquireKeyInfoSheet, &ReleaseKeyInfoSheet},
    {&AcquireModeSheet, &ReleaseModeSheet},         {&AcquireResultSheet, &ReleaseResultSheet},
    {&AcquireSurvivalSheet, &ReleaseSurvivalSheet}, {&AcquireStatusSheet, &ReleaseStatusSheet},
    {&AcquireMenuSheet, &ReleaseMenuSheet},         {&AcquireNameSheet, &ReleaseNameSheet},
};

// Indexed by list position. Positions 0 to 10 run from 36 to 46, but 11 is 48 and 12 is 52, so a
// stage cannot be computed as 36 plus the position.
constexpr std::int16_t kStages[kMissionListSize] = {36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 52};

// "指令："
constexpr char kCommandsCaption[] =
    "\x8ew\x97\xdf\x81"
    "F";
// "ミッションを開始します"
constexpr char kStartText[] =
    "\x83~\x83"
    "b\x83V\x83\x87\x83\x93\x82\xf0\x8aJ\x8en\x82\xb5\x82\xdc\x82\xb7";

// The literals are split where the next character is itself a hex digit, such as A or B. A \x
// escape takes in all hex digits that follow it, so joining the pieces would change the bytes.
constexpr char kAreaA1[] =
    "\x83G\x83\x8a\x83"
    "A\x82`\x82\xcd\x8ew\x97\xdf\x82\xaa\x8d\xc5\x8f\x89\x82\xa9\x82\xe7\x83I\x81[\x83v\x83\x93"
    "\x82\xc9";
// The first index is the navigator kind. Each entry has 64 bytes including the terminator; a
// longer text does not compile.
constexpr char kAreaA2[2][64] = {
    "\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xe9\x82\xed\x81"
    "B\x8c\xf8\x97\xa6\x82\xe6\x82\xad\x92"
    "B\x90\xac\x82"
    "\xb5\x82\xc4\x81"
    "B",
    "\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xe9\x81"
    "B\x8c\xf8\x97\xa6\x82\xe6\x82\xad\x92"
    "B\x90\xac\x82\xb5\x82"
    "\xc4\x82\xad\x82\xea\x81"
    "B",
};
constexpr char kAreaB1[] =
    "\x83G\x83\x8a\x83"
    "A\x82"
    "a\x82\xc5\x82\xcd\x8d\xc5\x90V\x82\xcc\x8ew\x97\xdf\x82\xf0\x96\x9e\x82\xbd\x82"
    "\xb7\x82\xc6";
constexpr char kAreaB2[2][64] = {
    "\x8e\x9f\x82\xcc\x8ew\x97\xdf\x82\xaa\x8c\xbb\x82\xea\x82\xe9\x82\xed\x81"
    "B",
    "\x8e\x9f\x82\xcc\x8ew\x97\xdf\x82\xaa\x8c\xbb\x82\xea\x82\xe9\x82\xbc\x81"
    "B",
};
constexpr char kHard1[] =
    "\x8ew\x97\xdf\x83p\x83^\x81[\x83\x93\x82\xcd\x83G\x83\x8a\x83"
    "A\x82`\x81"
    "B\x82\xbd\x82\xbe\x82\xb5";
constexpr char kHard2[2][64] = {
    "\x93\xef\x88\xd5\x93x\x82\xaa\x8ai\x92i\x82\xc9\x8d\x82\x82\xad\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xe9"
    "\x82"
    "\xed\x81"
    "B",
    "\x93\xef\x88\xd5\x93x\x82\xaa\x8ai\x92i\x82\xc9\x8d\x82\x82\xad\x82\xc8\x82\xc1\x82\xc4\x82\xa2\x82\xe9"
    "\x82"
    "\xbc\x81"
    "B",
};
constexpr char kSee1[] =
    "\x8ew\x97\xdf\x83p\x83^\x81[\x83\x93\x82\xcd\x83G\x83\x8a\x83"
    "A\x82"
    "a\x81"
    "B\x89\xbd\x82\xaa\x8bN\x82\xb1"
    "\x82\xe9";
constexpr char kSee2[2][64] = {
    "\x82\xa9\x82\xcd\x82\xa0\x82\xc8\x82\xbd\x82\xcc\x96\xda\x82\xc5\x8am\x82\xa9\x82\xdf\x82\xc4\x81"
    "B",
    "\x82\xa9\x82\xcd\x8e\xa9\x95\xaa\x82\xcc\x96\xda\x82\xc5\x8am\x82\xa9\x82\xdf\x82\xe9\x82\xf1\x82\xbe"
    "\x81"
    "B",
};
constexpr char kLast1[] =
    "\x8ew\x97\xdf\x83p\x83^\x81[\x83\x93\x82\xcd\x83G\x83\x8a\x83"
    "A\x82`\x81"
    "B\x82\xa2\x82\xe6\x82\xa2\x82\xe6";
constexpr char kLast2[2][64] = {
    "\x8d\xc5\x8c\xe3\x82\xcc\x83~\x83"
    "b\x83V\x83\x87\x83\x93\x82\xe6\x81"
    "B\x8dK\x89^\x82\xf0\x8b"
    "F\x82\xe9\x82"
    "\xed\x81"
    "B",
    "\x8d\xc5\x8c\xe3\x82\xcc\x83~\x83"
    "b\x83V\x83\x87\x83\x93\x82\xbe\x81"
    "B\x8dK\x89^\x82\xf0\x8b"
    "F\x82\xe9\x81"
    "B",
};

struct NaviLines {
  const char* first;
  const char* second;
};

// The two lines of a mission for navigator kind 0 or 1: the even positions
// 0 to 8 are area A missions, the odd ones area B.
NaviLines LinesOf(int position, int kind) {
  // Any nonzero kind becomes 1, which keeps the index inside the two-entry arrays.
  const int k = kind != 0 ? 1 : 0;
  if (position <= 9)
    return position % 2 == 0 ? NaviLines{kAreaA1, kAreaA2[k]} : NaviLines{kAreaB1, kAreaB2[k]};
  if (position == 10) return {kHard1, kHard2[k]};
  if (position == 11) return {kSee1, kSee2[k]};
  // Reached for position 12, the end of the list.
  return {kLast1, kLast2[k]};
}

constexpr std::int32_t kMusic = 37;
constexpr int kRowSound = 70;
// Decide puts this sound on the cursor when the confirmation opens; Cancel puts kDecideSound back
// on return to the list.
constexpr int kConfirmDecideSound = 15;
constexpr int kDecideSound = 2;
constexpr int kSlideFrames = 20;
constexpr int kBackgroundSet = 2;
constexpr float kBackgroundPathTime = 80.0f;
constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kGreen = 0xFF00FF00u;

// A cleared mission: its five command bits (even positions) or its first
// three (odd ones).
bool IsMissionCleared(int mission) {
  const std::array<bool, kMissionOrderCount> flags = GetMissionFlags(mission);
  // Mission 4 needs flags 0 to 4, mission 5 just flags 0 to 2. The index below is unchecked, so
  // kMissionOrderCount must not fall under 5.
  const int needed = mission % 2 == 0 ? 5 : 3;
  for (int k = 0; k < needed; ++k) {
    if (!flags[static_cast<std::size_t>(k)]) return false;
  }
  return true;
}

// The cursor hands back the pointer stored in decideData, which the constructor sets to this, so
// the object must stay at one address while the cursor is in use.
bool OnDecide(MenuCursor&, std::int32_t value, void* data) {
  return static_cast<GmMiClass*>(data)->Decide(value);
}
bool OnCancel(MenuCursor&, std::int32_t, void* data) { return static_cast<GmMiClass*>(data)->Cancel(); }

// Caching and releasing both walk the texts through this one function, so a text added here is
// cached and released the same number of times.
void ForEachText(void (*apply)(int, const char*)) {
  apply(0, kCommandsCaption);
  apply(0, kStartText);
  for (const std::int16_t stage : kStages) {
    for (int i = 0; i < MissionCommandCount(stage); ++i) apply(0, GetMissionCommandText(stage, i));
  }
}

// Alpha must lie in 0 to 1 and lands in the top byte over white: 0.5 gives 127, hence 0x7FFFFFFF.
std::uint32_t White(float alpha) { return static_cast<std::uint32_t>(alpha * 255.0f) << 24 | 0xFFFFFFu; }

}  // namespace

int MissionSelectStage(int position) {
  return position >= 0 && position < kMissionListSize ? kStages[position] : -1;
}

int CountListedMissions() {
  // shown is the last open position, not a count, hence the + 1 at the end. Either mission of a
  // pair opens the next pair, and a later line overrides an earlier one: with just mission 3
  // cleared, shown becomes 5 and six missions are listed.
  int shown = 1;
  if (IsMissionCleared(0) || IsMissionCleared(1)) shown = 3;
  if (IsMissionCleared(2) || IsMissionCleared(3)) shown = 5;
  if (IsMissionCleared(4) || IsMissionCleared(5)) shown = 7;
  if (IsMissionCleared(6) || IsMissionCleared(7)) shown = 9;
  // Position 10 needs all ten missions before it, unlike the pairs above. From there on each
  // mission opens the next, up to shown = 12 and a result of 13, which still fits the missions
  // array.
  bool first_ten = true;
  for (int i = 0; i < 10; ++i) first_ten = first_ten && IsMissionCleared(i);
  if (first_ten) shown = 10;
  if (IsMissionCleared(10)) shown = 11;
  if (IsMissionCleared(11)) shown = 12;
  return shown + 1;
}

GmMiClass::GmMiClass() {
  cursor.Init();
  AcquireSheets(kSheets);
  std::fill(std::begin(missions), std::end(missions), static_cast<std::int16_t>(-1));
  count = static_cast<std::int16_t>(CountListedMissions());
  // The open missions are the first ones without gaps, so position and mission number agree;
  // IsMissionCleared and GetMissionFlags take the same numbering.
  for (int i = 0; i < count; ++i) missions[i] = static_cast<std::int16_t>(i);
  cursor.rowCount = count;
  cursor.typingKeysMove = 1;
  cursor.rowSound = kRowSound;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  cursor.cancelData = this;
  // All texts are cached first, then the texture of font 0 is updated once for the whole set.
  ForEachText([](int font, const char* text) { FontCacheString(font, text, false); });
  FontUpdateTexture(0);
  const std::int32_t remembered = GetGameVar(kMissionSelectVar);
  // The remembered position may be -1 after a cancel, or beyond what the current profile has
  // opened: 9 with four missions listed starts at 0.
  list_position = static_cast<std::int16_t>(remembered >= 0 && remembered < count ? remembered : 0);
  // The row must start equal to list_position, or Ctrl would take the difference for a move and
  // begin a slide.
  cursor.row = list_position;
  StartBgmById(kMusic);
  music_started = 1;
  AddState(this, &GmMiClass::Ctrl, 0, "&GmMiClass::Ctrl", this);
  platform::LogInfo("mission selection: %d missions listed, mission %d highlighted", count, list_position);
}

GmMiClass::~GmMiClass() {
  ForEachText([](int font, const char* text) { FontReleaseString(font, text); });
  KillNavigator();
  ReleaseSheetsInReverse(kSheets);
}

void GmMiClass::OpenNavigator() {
  if (navigator == nullptr) return;
  navigator->Open();
  navigator->SetBoardShown(true);
}

// Called when the window is created and when a slide ends, in both cases after list_position has
// its new value. The window must exist, since its navigator field picks the wording.
void GmMiClass::ShowMissionLines() {
  if (navigator == nullptr) return;
  const NaviLines lines = LinesOf(list_position, navigator->navigator);
  const char* texts[2] = {lines.first, lines.second};
  navigator->SetText(texts, 2);
}

void GmMiClass::KillNavigator() {
  DismissNaviWindow(navigator);
}

bool GmMiClass::Decide(std::int32_t value) {
  if (sub_state == kMiList) {
    // The window is closed, not dismissed, because Cancel may open it again from the confirmation.
    if (navigator != nullptr) navigator->Close();
    cursor.decideSound = kConfirmDecideSound;
    sub_state = kMiConfirm;
    return true;
  }
  // During a slide or after the start the key is taken without effect.
  if (sub_state != kMiConfirm) return true;
  // Set before the hand-over, so a further decide stops at the check above.
  sub_state = kMiStarting;
  KillNavigator();
  StageHandOverValues values;
  values.game_var = kMissionSelectVar;
  // Position 4 stores 4 in the game variable and starts stage 40; the constructor reads the
  // variable back to highlight the same mission.
  values.game_var_value = list_position;
  values.offers_clone_battle = false;
  values.stage = kStages[list_position];
  values.mode_entry_argument = value;
  values.mode_difficulty = 1;
  values.credit_mode = 3;
  values.side0_lives = 5;
  PerformStageHandOver(values);
  return true;
}

bool GmMiClass::Cancel() {
  if (sub_state == kMiList) {
    // -1 fails the constructor's range check, so the next visit begins at position 0.
    SetGameVar(kMissionSelectVar, -1);
    KillNavigator();
    result = kModeCancelled;
    StopBgmTrack();
  } else if (sub_state == kMiConfirm) {
    cursor.decideSound = kDecideSound;
    sub_state = kMiList;
    OpenNavigator();
  }
  return true;
}

void GmMiClass::Ctrl() {
  if (active == 0) return;
  // busy is set for the length of a slide, so the row cannot move away from target_position before
  // the slide has finished.
  if (busy == 0) cursor.Update();
  PutCharacterModelSet(kBackgroundSet, kBackgroundPathTime);
  switch (sub_state) {
    case kMiList:
      cursor.rowsLocked = 0;
      // Once Cancel has set a result, no new navigator may be created and no slide may begin.
      if (result != kModeNoResult) break;
      // The window is made on the first pass through the list, and tried again on later passes if
      // creation gives null. Position and text are set before it is opened.
      if (navigator == nullptr) {
        navigator = CreateNaviWindowTask();
        if (navigator != nullptr) {
          navigator->SetPos(185.0f, 328.0f, 0.00009f, true);
          navigator->SetPresetSize();
          StandNavigatorUnderFilms(*navigator);
          ShowMissionLines();
          OpenNavigator();
        }
      } else if (cursor.row != list_position) {
        target_position = static_cast<std::int16_t>(cursor.row);
        busy = 1;
        frame_count = 0;
        const MenuCursorContext& keys = GetMenuCursorContext();
        // The direction comes from the key, with Left and F tested first, not from comparing the
        // two positions.
        auto pressed = [&keys](int code) { return keys.get_key_pressed(0, code) != 0; };
        if (pressed(platform::dik::kLeft) || pressed(platform::dik::kF)) {
          sub_state = kMiSlideToPrevious;
        } else if (pressed(platform::dik::kRight) || pressed(platform::dik::kJ)) {
          sub_state = kMiSlideToNext;
        } else {
          // A move by other keys slides the way the cursor went.
          sub_state = cursor.lastMove == kMenuMoveLeft ? kMiSlideToPrevious : kMiSlideToNext;
        }
      }
      break;
    case kMiSlideToPrevious:
    case kMiSlideToNext:
      cursor.rowsLocked = 1;
      // The count starts at 0 and rises after each Draw, so the slide is drawn for counts 0 to 19
      // and ends on the call that finds 20.
      if (frame_count >= kSlideFrames) {
        frame_count = 0;
        busy = 0;
        sub_state = kMiList;
        // Must come before ShowMissionLines, which reads list_position.
        list_position = target_position;
        ShowMissionLines();
      }
      break;
    default:
      // In the confirmation the cursor still updates for decide and cancel, but its rows are
      // locked so the mission stays the one shown.
      cursor.rowsLocked = 1;
      break;
  }
  Draw();
  ++frame_count;
}

void GmMiClass::DrawCommands(float x, float y) {
  const int stage = kStages[list_position];
  const std::array<bool, kMissionOrderCount> flags = GetMissionFlags(list_position);
  FontDrawStringSized(kGreen, static_cast<int>(x), static_cast<int>(y), kDepth, 16, 16, kCommandsCaption);
  // flags holds kMissionOrderCount entries, so the row count is capped to it.
  const int shown = std::min(CountVisibleMissionCommands(stage), kMissionOrderCount);
  for (int k = 0; k < shown; ++k) {
    // Rows lie 32 apart, one row below the caption: with y = 100, the third command (k = 2) is at
    // 196.
    const float row_y = y + 32.0f + 32.0f * static_cast<float>(k);
    DrawResultCheckBox(White(alpha), flags[static_cast<std::size_t>(k)], x, row_y, kDepth);
    const char* text = GetMissionCommandText(stage, k);
    if (text != nullptr) {
      FontDrawStringSized(kGreen, static_cast<int>(x + 20.0f), static_cast<int>(row_y), kDepth, 16, 16, text);
    }
  }
}

void GmMiClass::Draw() {
  // The confirmation's area map reaches up under the title: the title is
  // drawn after it.
  const bool confirming = sub_state >= kMiConfirm;
  if (confirming) DrawSurvivalStageMap(268, 52, kDepth, White(alpha));
  DrawMenuTitleBaseO(168, 24, 304, kDepth, alpha);
  DrawNameModeLabel(7, 176, 27, kDepth, alpha);
  DrawKeyInfoBar(0, alpha, 0, 449);
  if (confirming) {
    DrawSurvivalAreaBox(400, 100, kDepth, White(alpha));
    DrawNameAreaLabel(list_position, 402, 101, kDepth, alpha);
    DrawResultMonitor(17, 77, kDepth, White(alpha), 1.0f);
    DrawCommands(60, 100);
    DrawMenuMesBox(192, 411, 256, 48, kDepth, alpha, false);
    FontDrawStringSized(White(alpha), 224, 427, kDepth, 16, 16, kStartText);
    return;
  }
  DrawResultMonitor(277, 77, kDepth, White(alpha), 1.0f);
  if (sub_state == kMiList) {
    DrawCommands(320, 100);
    DrawSurvivalAreaFilm(list_position, 46, 106, kDepth, White(alpha));
    if (fading == 0) {
      DrawMenuCursorArrow(0, 16, 180, alpha, kDepth, 0);
      DrawMenuCursorArrow(2, 240, 180, alpha, kDepth, 0);
    }
  } else {
    // The commands give way to noise while the films scroll through the
    // film window.
    DrawSurvivalSandstorm((frame_count * 7 + list_position) % 3, 295, 88, kDepth, White(alpha));
    const float t = static_cast<float>(frame_count) / static_cast<float>(kSlideFrames);
    const bool to_previous = sub_state == kMiSlideToPrevious;
    // The films travel 200 pixels, right for previous and left for next. Halfway to the next
    // mission shift is -100: the old film is at -54 and the new one at 146, on its way to 46.
    const float shift = 200.0f * t * (to_previous ? 1.0f : -1.0f);
    DrawSurvivalAreaFilm(list_position, 46 + shift, 106, kDepth, White(alpha));
    DrawSurvivalAreaFilm(target_position, 46 + shift + (to_previous ? -200.0f : 200.0f), 106, kDepth,
                         White(alpha));
  }
  DrawSurvivalAreaBox(66, 244, kDepth, White(alpha));
  // During a slide this still names the old mission, as list_position changes at the end.
  DrawNameAreaLabel(list_position, 68, 245, kDepth, alpha);
}

}  // namespace kwal
