/*
 * Builds a ring of unlocked drills from the stored progress and lets the player slide through it,
 * confirm one and start its stage. Ctrl first spends some frames on WarmUp, then each frame runs
 * the cursor, acts on the sub-state and calls Draw. Decide and Cancel arrive as cursor callbacks
 * and change the sub-state that the rest of that frame uses. list_position is the drill on show
 * and the owner of the cached texts; it changes only when a slide ends, while cursor.row and
 * target_position already hold the goal. busy stops input during the slide.
 */
#include "frontend/mode_select/gm_drill_class.h"

#include <algorithm>
#include <cstring>

#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/gm_drill_texts.h"
#include "frontend/mode_select/navigator_under_films.h"
#include "frontend/mode_select/sheet_holds.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/game_vars.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

constexpr SheetHold kSheets[] = {
    {&AcquireSystemSheet, &ReleaseSystemSheet},       {&AcquireModeSheet, &ReleaseModeSheet},
    {&AcquireKeyInfoSheet, &ReleaseKeyInfoSheet},     {&AcquireMenuSheet, &ReleaseMenuSheet},
    {&AcquireResultSheet, &ReleaseResultSheet},       {&AcquireSurvivalSheet, &ReleaseSurvivalSheet},
    {&AcquireNameSheet, &ReleaseNameSheet},           {&AcquirePersonalSheet, &ReleasePersonalSheet},
    {&AcquireCharaIconSheet, &ReleaseCharaIconSheet},
};

constexpr std::int32_t kMusic = 37;
constexpr int kRowSound = 72;
constexpr int kConfirmDecideSound = 15;
constexpr int kDecideSound = 2;
constexpr int kRefusedSound = 6;
constexpr int kSlideFrames = 20;
constexpr int kBackgroundSet = 4;
constexpr float kBackgroundPathTime = 638.0f;
constexpr float kDepth = 0.0001f;
// Right of the 640-wide screen, so that warm-up pictures placed there stay out of view.
constexpr float kOffScreenX = 800.0f;
constexpr int kFirstDrillStage = 20;
constexpr int kHiddenDrill = 14;
constexpr int kLastDrill = 15;

// Adapts the member function to the cursor's callback, with the screen passed through data.
bool OnDecide(MenuCursor&, std::int32_t value, void* data) {
  return static_cast<GmDrillClass*>(data)->Decide(value);
}
bool OnCancel(MenuCursor&, std::int32_t, void* data) { return static_cast<GmDrillClass*>(data)->Cancel(); }

// Puts alpha into the top byte over white: 0.5 becomes 0x7FFFFFFF. Clamping first keeps the
// conversion to an unsigned byte in range when a fade step overshoots 0 or 1.
std::uint32_t White(float alpha) {
  return static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24 | 0xFFFFFFu;
}

// Centred on x 320: each byte of the Shift-JIS text takes half a cell.
void DrawCentred(std::uint32_t argb, int y, int cell, const char* text) {
  // A drill without a pass line has null here, and strlen must not see it.
  if (text == nullptr) return;
  const int width = static_cast<int>(std::strlen(text)) * cell / 2;
  FontDrawStringSized(argb, 320 - width / 2, y, kDepth, cell, cell, text);
}

// The ring's index: with seven drills -1 becomes 6 and 7 becomes 0. The added count corrects C++'s
// negative remainder, and a count of 0 gives 0 instead of a division by zero.
int Wrap(int position, int count) { return count > 0 ? ((position % count) + count) % count : 0; }

}  // namespace

// Fills the list in drill order and returns its length. Drills 0, 3, 6, 9 and 12 are listed
// whatever the progress; the others need progress of their own, apart from the last two. With
// progress in 1 and 14 alone the list is 0, 1, 3, 6, 9, 12, 15.
int BuildDrillList(const std::uint8_t (&progress)[kDrillCount], std::int16_t (&list)[kDrillListSize]) {
  std::fill(std::begin(list), std::end(list), static_cast<std::int16_t>(-1));
  int count = 0;
  for (int id = 0; id < kDrillCount; ++id) {
    bool listed = id % 3 == 0 && id <= 12;
    // Drill 15 is a multiple of 3 but lies past the free ones; its place depends on drill 14's
    // progress, not its own.
    if (id == kLastDrill) {
      listed = progress[kHiddenDrill] != 0;
    } else if (!listed) {
      listed = progress[id] != 0;
    }
    // Drill 14 is left out even with progress, so its progress shows only through drill 15.
    if (listed && id != kHiddenDrill) list[count++] = static_cast<std::int16_t>(id);
  }
  return count;
}

// The list has to exist before the row count and the remembered position are set, and the position
// before the texts are cached, because CacheTexts works on the highlighted drill.
GmDrillClass::GmDrillClass() {
  cursor.Init();
  AcquireSheets(kSheets);
  std::uint8_t progress[kDrillCount] = {};
  for (int id = 0; id < kDrillCount; ++id) progress[id] = GetDrillProgress(id);
  count = static_cast<std::int16_t>(BuildDrillList(progress, drills));
  FontCacheString(0, kDrillStartText, false);
  cursor.rowCount = count;
  cursor.typingKeysMove = 1;
  cursor.rowSound = kRowSound;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  cursor.cancelData = this;
  advice_entry = GetGameVar(kAdviceEntryVar);
  const std::int32_t remembered = GetGameVar(kDrillSelectVar);
  list_position = 0;
  if (remembered >= 0) {
    const auto found = std::find(drills, drills + count, static_cast<std::int16_t>(remembered));
    // The search yields a list position, not a drill number; a remembered drill that is no longer
    // listed gives the first position.
    list_position = found != drills + count ? static_cast<std::int16_t>(found - drills) : 0;
    // An advice entry counts only together with a remembered drill; without one the sub-state
    // stays at its initial value.
    sub_state = advice_entry == 1 ? kDrillConfirm : kDrillList;
  }
  // Keeps cursor and display equal from the start; a difference would make Ctrl begin a slide.
  cursor.row = list_position;
  if (sub_state == kDrillConfirm) {
    cursor.decideSound = kConfirmDecideSound;
    cursor.rowsLocked = 1;
  }
  CacheTexts(HighlightedDrill(), true);
  FontUpdateTexture(0);
  StartBgmById(kMusic);
  music_started = 1;
  AddState(this, &GmDrillClass::Ctrl, 0, "&GmDrillClass::Ctrl", this);
  platform::LogInfo("drill selection: %d drills listed, drill %d highlighted%s", count, HighlightedDrill(),
                    sub_state == kDrillConfirm ? ", confirming" : "");
}

// Releases what the constructor or the last finished slide cached: list_position has not moved
// since, so the highlighted drill is still the right one.
GmDrillClass::~GmDrillClass() {
  CacheTexts(HighlightedDrill(), false);
  FontReleaseString(0, kDrillStartText);
  KillNavigator();
  ReleaseSheetsInReverse(kSheets);
}

// Gives the drill number behind the shown position. An empty list gives drill 0, so callers can
// index the text table without a test for a negative value.
std::int16_t GmDrillClass::HighlightedDrill() const {
  return count > 0 ? drills[Wrap(list_position, count)] : static_cast<std::int16_t>(0);
}

// Caches or releases one drill's rules and pass line over the same walk, so each caching has an
// equal release. Drills beyond the text table and null slots are passed over.
void GmDrillClass::CacheTexts(int drill, bool cache) {
  if (drill < 0 || drill >= kDrillSelectCount) return;
  const DrillSelectTexts& texts = kDrillSelectTexts[drill];
  auto apply = [cache](const char* text) {
    if (text == nullptr) return;
    if (cache) {
      FontCacheString(0, text, false);
    } else {
      FontReleaseString(0, text);
    }
  };
  for (const char* rule : texts.rules) apply(rule);
  apply(texts.pass_line);
}

void GmDrillClass::ShowDrillLine() {
  if (navigator == nullptr) return;
  const char* line = kDrillSelectTexts[HighlightedDrill()].navigator[UsesSecondNavigator() ? 1 : 0];
  const char* texts[1] = {line};
  navigator->SetText(texts, 1);
}

// Does nothing without a navigator. That happens after an advice entry, where Cancel can reach the
// list before Ctrl has created one.
void GmDrillClass::OpenNavigator() {
  if (navigator == nullptr) return;
  navigator->Open();
  navigator->SetBoardShown(true);
}

void GmDrillClass::KillNavigator() {
  DismissNaviWindow(navigator);
}

// Two decides are needed: the first turns the list into the confirmation, the second starts the
// stage. Every path reports true, also when a slide makes it ignore the key.
bool GmDrillClass::Decide(std::int32_t value) {
  if (busy != 0) return true;
  if (sub_state == kDrillList) {
    StopBgmTrack();
    cursor.decideSound = kConfirmDecideSound;
    cursor.rowsLocked = 1;
    sub_state = kDrillConfirm;
    // Closed, not dismissed: Cancel opens this same window again when the player returns to the
    // list.
    if (navigator != nullptr) navigator->Close();
    return true;
  }
  if (sub_state == kDrillConfirm) sub_state = kDrillStarting;
  const int drill = HighlightedDrill();
  KillNavigator();
  StageHandOverValues values;
  values.game_var = kDrillSelectVar;
  values.game_var_value = drill;
  values.clears_var_20 = true;
  values.offers_clone_battle = false;
  // Drill 3 starts stage 23 and drill 15 stage 35; the drill number counts here, not its place in
  // the list.
  values.stage = static_cast<std::int16_t>(drill + kFirstDrillStage);
  values.mode_entry_argument = value;
  values.mode_difficulty = 1;
  values.credit_mode = 3;
  values.side0_lives = 5;
  platform::LogInfo("drill selection: drill %d (stage %d) starts", drill, drill + kFirstDrillStage);
  PerformStageHandOver(values);
  return true;
}

// Undoes one level at a time. Only a cancel in the list sets the result, which the screen's opener
// polls.
bool GmDrillClass::Cancel() {
  if (busy != 0) return true;
  if (sub_state == kDrillList) {
    // Forgets the drill and the advice, so the next visit neither restores a position nor opens a
    // confirmation.
    SetGameVar(kDrillSelectVar, -1);
    SetGameVar(kAdviceEntryVar, -1);
    KillNavigator();
    result = kModeCancelled;
    StopBgmTrack();
  } else if (sub_state == kDrillConfirm) {
    StartBgmById(kMusic);
    // Takes back the sound and the row lock that the confirmation set; with the rows still locked
    // the list could not be moved through.
    cursor.decideSound = kDecideSound;
    cursor.rowsLocked = 0;
    sub_state = kDrillList;
    OpenNavigator();
  } else if (sub_state == kDrillStarting) {
    sub_state = kDrillConfirm;
  }
  return true;
}

void GmDrillClass::WarmUp() {
  // Every picture the screen uses, once, off screen and clear, so that its
  // texture is loaded before anything shows.
  const std::uint32_t clear = 0x00FFFFFFu;
  // One group of pictures a frame spreads the loading out. Any step past 6 draws the message box,
  // so a larger kDrillWarmUpFrames would only repeat that one.
  switch (warm_up) {
    case 0:
      for (int i = 0; i < kDrillCount; ++i) DrawSurvivalDrillFilm(i, kOffScreenX, 0, kDepth, 1.0f, clear);
      break;
    case 1:
      for (int i = 0; i < kDrillCount; ++i) DrawSurvivalDrillModeTitle(clear, i, kOffScreenX, 0, kDepth);
      break;
    case 2:
      DrawMenuTitleBaseO(kOffScreenX, 0, 304, kDepth, 0.0f);
      break;
    case 3:
      DrawKeyInfoBar(0, 0.0f, kOffScreenX, 0);
      break;
    case 4:
      for (int i = 0; i < kDrillCount; ++i) DrawSurvivalDrillSubtitle(i, kOffScreenX, 0, kDepth, clear);
      break;
    case 5:
      DrawMenuCursorArrow(0, kOffScreenX, 0, 0.0f, kDepth, 0);
      DrawMenuCursorArrow(2, kOffScreenX, 0, 0.0f, kDepth, 0);
      break;
    case 6:
      DrawSurvivalDrillPassBase(kDepth);
      break;
    default:
      DrawMenuMesBox(kOffScreenX, 0, 352, 48, kDepth, 0.0f, false);
      break;
  }
  ++warm_up;
}

// During the warm-up it returns before the cursor and Draw, so no key is taken and frame_count
// stands still. The background model set is placed in those frames too.
void GmDrillClass::Ctrl() {
  if (active == 0) return;
  PutCharacterModelSet(kBackgroundSet, kBackgroundPathTime);
  if (warm_up < kDrillWarmUpFrames) {
    WarmUp();
    return;
  }
  if (busy == 0) cursor.Update();
  switch (sub_state) {
    case kDrillSlideToPrevious:
    case kDrillSlideToNext:
      // The slide is drawn with counts 0 to 20 and closed at 21, one frame after the films reached
      // their places.
      if (frame_count > kSlideFrames) {
        frame_count = 0;
        busy = 0;
        sub_state = kDrillList;
        // Release, move, cache: the highlighted drill is derived from list_position, so another
        // order would release the wrong texts.
        CacheTexts(HighlightedDrill(), false);
        list_position = target_position;
        CacheTexts(HighlightedDrill(), true);
        FontUpdateTexture(0);
        ShowDrillLine();
      }
      break;
    case kDrillList:
      // After a cancel the sub-state is still the list; this stops the navigator from being
      // created again.
      if (result != kModeNoResult) break;
      if (navigator == nullptr) {
        navigator = CreateNaviWindowTask();
        if (navigator != nullptr) {
          navigator->SetPos(185.0f, 328.0f, 0.00009f, true);
          navigator->SetPresetSize();
          StandNavigatorUnderFilms(*navigator);
          ShowDrillLine();
          OpenNavigator();
        }
      } else if (cursor.row != list_position) {
        // Fixes the goal for the whole slide. busy keeps the cursor from moving on, so the row
        // still equals the target when the slide ends.
        target_position = static_cast<std::int16_t>(cursor.row);
        busy = 1;
        frame_count = 0;
        const MenuCursorContext& keys = GetMenuCursorContext();
        auto pressed = [&keys](int code) { return keys.get_key_pressed(0, code) != 0; };
        // The pressed key tells the direction, because row numbers mislead at the ring's seam:
        // from the last drill to the first is a step forward.
        if (pressed(platform::dik::kLeft) || pressed(platform::dik::kF)) {
          sub_state = kDrillSlideToPrevious;
        } else if (pressed(platform::dik::kRight) || pressed(platform::dik::kJ)) {
          sub_state = kDrillSlideToNext;
        } else {
          // A move by other keys slides the way the cursor went.
          sub_state = cursor.lastMove == kMenuMoveLeft ? kDrillSlideToPrevious : kDrillSlideToNext;
        }
      } else if (GetMenuCursorContext().get_key_pressed(0, platform::dik::kSpace) != 0) {
        // No drill offers the clone battle's options.
        GetMenuCursorContext().play_sound_id(kRefusedSound);
      }
      break;
    default:
      break;
  }
  Draw();
  ++frame_count;
}

void GmDrillClass::Draw() {
  const std::uint32_t white = White(alpha);
  const int drill = HighlightedDrill();
  DrawMenuTitleBaseO(168, 24, 304, kDepth, alpha);
  DrawNameModeLabel(1, 176, 27, kDepth, alpha);
  DrawKeyInfoBar(0, alpha, 0, 449);
  // Relies on the order of the sub-state values: confirmation and starting come after the list and
  // both slides, so this one test covers both and the code below deals with the rest.
  if (sub_state >= kDrillConfirm) {
    DrawMenuMesBoxB(0, 129, 640, 170, kDepth, 0.6f * alpha);
    DrawSurvivalDrillFilm(drill, 143, 224, kDepth, 1.0f, white);
    DrawSurvivalDrillModeTitle(white, drill, 274, 93, kDepth);
    const DrillSelectTexts& texts = kDrillSelectTexts[drill];
    for (int i = 0; i < kDrillRuleSlots; ++i) {
      // Skipping a null slot leaves its line blank, since y depends on the slot: slot 2 stays at
      // 210.
      if (texts.rules[i] == nullptr) continue;
      FontDrawStringSized(white, 274, 170 + 20 * i, kDepth, 16, 16, texts.rules[i]);
    }
    DrawSurvivalDrillPassBase(kDepth);
    DrawCentred(white, 337, 20, texts.pass_line);
    DrawMenuMesBox(148, 391, 352, 48, kDepth, alpha, false);
    DrawCentred(white, 407, 16, kDrillStartText);
    return;
  }
  // The films are dimmed to 60 percent while the screen fades in or out and jump to full level
  // when the fade ends.
  const float film_alpha = fading != 0 ? 0.6f * alpha : alpha;
  const std::uint32_t film_white = White(film_alpha);
  if (sub_state == kDrillList) {
    constexpr float kSlots[] = {125, 330, 535};
    // Neighbours wrap round the ring, so at position 0 the left film is the last drill. With fewer
    // than three drills a film appears more than once.
    for (int k = -1; k <= 1; ++k) {
      DrawSurvivalDrillFilm(drills[Wrap(list_position + k, count)], kSlots[k + 1], 230, kDepth, 1.0f,
                            film_white);
    }
    DrawSurvivalDrillSubtitle(drill, 252, 80, kDepth, white);
    if (fading == 0) {
      DrawMenuCursorArrow(0, 210, 216, alpha, kDepth, 0);
      DrawMenuCursorArrow(2, 418, 216, alpha, kDepth, 0);
    }
    return;
  }
  const float t = std::min(1.0f, static_cast<float>(frame_count) / static_cast<float>(kSlideFrames));
  const bool to_previous = sub_state == kDrillSlideToPrevious;
  // Four films are needed because one enters as another leaves. Going to the previous drill the
  // leftmost is two places back; going to the next it is one place back and the fourth is two
  // ahead.
  const int first = to_previous ? -2 : -1;
  for (int k = 0; k < 4; ++k) {
    // Slots lie 205 apart from -80 to 740, matching the list's 125, 330 and 535. Towards the
    // previous drill film 1 goes from 125 to 330; towards the next film 2 goes from 535 to 330.
    // The new drill thus ends in the middle, where the list then draws it.
    const float from = -80.0f + 205.0f * static_cast<float>(k + (to_previous ? 0 : 1));
    const float x = from + (to_previous ? 205.0f : -205.0f) * t;
    DrawSurvivalDrillFilm(drills[Wrap(list_position + first + k, count)], x, 230, kDepth, 1.0f, film_white);
  }
}

}  // namespace kwal
