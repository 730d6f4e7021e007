/*
 * Runs a ring of quizzes as a small state machine that Ctrl steps once a frame: cursor input, the
 * end of a slide, the navigator or the start of a slide, then drawing. The constructor fills the
 * list from the profile's points and picks the starting row. The cursor calls back into Decide and
 * Cancel, which move between list, confirmation and starting, or set the result. At rest
 * cursor.row and list_position agree; a slide begins when they differ and ends by copying
 * target_position into list_position, the position whose texts are cached. busy holds input back
 * meanwhile.
 */
#include "frontend/mode_select/gm_brain_class.h"

#include <algorithm>
#include <cstring>

#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/gm_brain_texts.h"
#include "frontend/mode_select/navigator_under_films.h"
#include "frontend/mode_select/sheet_holds.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

constexpr SheetHold kSheets[] = {
    {&AcquireSystemSheet, &ReleaseSystemSheet},     {&AcquireModeSheet, &ReleaseModeSheet},
    {&AcquireKeyInfoSheet, &ReleaseKeyInfoSheet},   {&AcquireMenuSheet, &ReleaseMenuSheet},
    {&AcquireResultSheet, &ReleaseResultSheet},     {&AcquireSurvivalSheet, &ReleaseSurvivalSheet},
    {&AcquireNameSheet, &ReleaseNameSheet},
};

// Indexed by quiz number; points equal to the entry are enough. The values do not rise with the
// index, so the opened quizzes can have gaps: 1500 points open 0, 1, 3, 4, 6 and 8.
constexpr std::uint32_t kPointsNeeded[kBrainQuizCount] = {0, 1000, 2800, 0, 1100, 2900, 0, 1900, 0, 2100};
constexpr std::int32_t kMusic = 25;
constexpr int kRowSound = 72;
constexpr int kConfirmDecideSound = 15;
constexpr int kDecideSound = 2;
constexpr int kSlideFrames = 20;
constexpr int kWarmUpFrames = 5;
constexpr int kBackgroundSet = 7;
constexpr float kBackgroundPathTime = 850.0f;
// The mode label "ブレイン", the quizzes' own name on the game modes' ring.
constexpr int kTitleMode = 9;
constexpr float kDepth = 0.00009f;
constexpr float kFrontDepth = 0.0001f;
constexpr float kFilmX[3] = {115, 320, 525};

// The cursor takes plain function pointers, so the screen travels as the data pointer and is cast
// back here.
bool OnDecide(MenuCursor&, std::int32_t value, void* data) {
  return static_cast<GmBrainClass*>(data)->Decide(value);
}
bool OnCancel(MenuCursor&, std::int32_t, void* data) { return static_cast<GmBrainClass*>(data)->Cancel(); }

// Opaque white scaled by alpha: 0.5 gives 127 in the top byte, 0x7FFFFFFF. The clamp matters
// because the fade steps can carry alpha slightly past 0 or 1, and an out-of-range value would
// spill or convert wrongly.
std::uint32_t White(float alpha) {
  return static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24 | 0xFFFFFFu;
}

void ApplyText(const char* text, bool cache) {
  if (text == nullptr) return;
  if (cache) {
    FontCacheString(0, text, false);
  } else {
    FontReleaseString(0, text);
  }
}

// Centred on x: each byte of the Shift-JIS text takes half a cell.
void DrawCentred(std::uint32_t argb, int x, int y, float z, int cell, const char* text) {
  // Twenty bytes at cell 16 are 160 wide, so the text starts 80 to the left of x.
  const int width = static_cast<int>(std::strlen(text)) * cell / 2;
  FontDrawStringSized(argb, x - width / 2, y, z, cell, cell, text);
}

bool KeyPressed(int code) { return GetMenuCursorContext().get_key_pressed(0, code) != 0; }

}  // namespace

// Packs the opened quizzes to the front, so a list position is not a quiz number: with 1500 points
// position 2 holds quiz 3. The -1 tail lets the constructor count the entries.
std::array<std::int16_t, 10> ListBrainQuizzes(std::uint32_t typing_points) {
  std::array<std::int16_t, 10> list{};
  list.fill(-1);
  std::size_t count = 0;
  for (int quiz = 0; quiz < kBrainQuizCount; ++quiz) {
    if (kPointsNeeded[quiz] <= typing_points) list[count++] = static_cast<std::int16_t>(quiz);
  }
  return list;
}

GmBrainClass::GmBrainClass() {
  cursor.Init();
  AcquireSheets(kSheets);
  quizzes = ListBrainQuizzes(GetExperiencePoints(GetPlayerSlot()).get());
  count = static_cast<std::int16_t>(std::count_if(quizzes.begin(), quizzes.end(), [](std::int16_t q) { return q >= 0; }));
  ApplyText(kBrainStartText, true);
  cursor.rowCount = count;
  cursor.typingKeysMove = 1;
  cursor.rowSound = kRowSound;
  cursor.columnSound = kRowSound;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  cursor.cancelData = this;
  advice_entry = GetGameVar(kBrainAdviceVar);
  const std::int32_t remembered = GetGameVar(kBrainQuizVar);
  if (remembered >= 0) {
    const auto at = std::find(quizzes.begin(), quizzes.begin() + count, static_cast<std::int16_t>(remembered));
    // A remembered quiz that is not in the list falls back to the first position.
    list_position = static_cast<std::int16_t>(at != quizzes.begin() + count ? at - quizzes.begin() : 0);
    // Skips the list: the same locked rows and decide sound that Decide sets on its way to the
    // confirmation.
    if (advice_entry == 1) {
      sub_state = kBrainConfirm;
      cursor.rowsLocked = 1;
      cursor.decideSound = kConfirmDecideSound;
    }
  }
  target_position = list_position;
  // The cursor has to start on the shown quiz, or Ctrl would take the difference for a move and
  // slide at once.
  cursor.row = list_position;
  CacheQuiz(list_position, true);
  FontUpdateTexture(0);
  // The confirmation is silent; when it is the entry point, the music first starts if Cancel goes
  // back to the list.
  if (sub_state != kBrainConfirm) {
    StartBgmById(kMusic);
    music_started = 1;
  }
  AddState(this, &GmBrainClass::Ctrl, 0, "&GmBrainClass::Ctrl", this);
  platform::LogInfo("word quiz selection: %d quizzes listed, quiz %d highlighted", count, Quiz(list_position));
}

// list_position still names the quiz whose texts were cached last, even in the middle of a slide,
// so this release matches that caching.
GmBrainClass::~GmBrainClass() {
  CacheQuiz(list_position, false);
  ApplyText(kBrainStartText, false);
  KillNavigator();
  ReleaseSheetsInReverse(kSheets);
}

// Turns a list position into a quiz number, -1 outside the filled part. Callers that index the
// text table test for the negative value first.
std::int16_t GmBrainClass::Quiz(int position) const {
  return position >= 0 && position < count ? quizzes[static_cast<std::size_t>(position)] : std::int16_t{-1};
}

void GmBrainClass::CacheQuiz(int position, bool cache) {
  const int quiz = Quiz(position);
  if (quiz < 0) return;
  const BrainQuizTexts& texts = kBrainQuizTexts[quiz];
  ApplyText(texts.pass_line, cache);
  for (const char* line : texts.rules) ApplyText(line, cache);
}

void GmBrainClass::ShowQuizLine() {
  const int quiz = Quiz(list_position);
  if (navigator == nullptr || quiz < 0) return;
  const char* line[1] = {kBrainQuizTexts[quiz].navigator[navigator->navigator != 0 ? 1 : 0]};
  navigator->SetText(line, 1);
}

void GmBrainClass::KillNavigator() {
  DismissNaviWindow(navigator);
}

// Reached from cursor.Update inside Ctrl. The first decide locks the rows, so the quiz cannot
// change under the confirmation; the second hands over. Slides never get past the busy test.
bool GmBrainClass::Decide(std::int32_t value) {
  if (busy != 0) return true;
  if (sub_state == kBrainList) {
    StopBgmTrack();
    cursor.decideSound = kConfirmDecideSound;
    cursor.rowsLocked = 1;
    sub_state = kBrainConfirm;
    KillNavigator();
    return true;
  }
  if (sub_state == kBrainConfirm) sub_state = kBrainStarting;
  HandOver(value);
  return true;
}

void GmBrainClass::HandOver(std::int32_t value) {
  const int quiz = Quiz(list_position);
  if (quiz < 0) return;
  KillNavigator();
  StageHandOverValues values;
  values.game_var = kBrainQuizVar;
  values.game_var_value = quiz;
  values.clears_var_20 = true;
  values.offers_clone_battle = false;
  // Stages follow quiz numbers, not list positions: quiz 4 gives stage 57 wherever it stands in
  // the list.
  values.stage = static_cast<std::int16_t>(kFirstBrainQuizStage + quiz);
  values.mode_entry_argument = value;
  values.mode_difficulty = 1;
  values.credit_mode = 3;
  values.side0_lives = 5;
  platform::LogInfo("word quiz selection: quiz %d (stage %d) starts", quiz, values.stage);
  PerformStageHandOver(values);
}

// Steps back one level: from the list out of the screen, from the confirmation to the list, from
// starting to the confirmation.
bool GmBrainClass::Cancel() {
  if (busy != 0) return true;
  if (sub_state == kBrainList) {
    // With both variables at -1 the next visit starts on the list's first quiz, not in a
    // confirmation.
    SetGameVar(kBrainQuizVar, -1);
    SetGameVar(kBrainAdviceVar, -1);
    KillNavigator();
    result = kModeCancelled;
    StopBgmTrack();
  } else if (sub_state == kBrainConfirm) {
    StartBgmById(kMusic);
    music_started = 1;
    cursor.decideSound = kDecideSound;
    cursor.rowsLocked = 0;
    sub_state = kBrainList;
  } else if (sub_state == kBrainStarting) {
    sub_state = kBrainConfirm;
  }
  return true;
}

// Order matters: the cursor runs first and may change sub_state through Decide or Cancel, so the
// later steps and Draw already work with the new state in the same frame.
void GmBrainClass::Ctrl() {
  if (active == 0) return;
  PutCharacterModelSet(kBackgroundSet, kBackgroundPathTime);
  if (warm_up < kWarmUpFrames) {
    // The first frames only bring the screen's textures in.
    ++warm_up;
    return;
  }
  if (busy == 0) cursor.Update();
  // A slide starts with frame_count 0 and is drawn for counts 0 to 20; at 21 it ends here. The
  // cursor was still skipped in this frame, so its row equals the target and no second slide
  // follows at once.
  if ((sub_state == kBrainSlideToPrevious || sub_state == kBrainSlideToNext) && frame_count > kSlideFrames) {
    frame_count = 0;
    busy = 0;
    sub_state = kBrainList;
    // The old quiz's texts must be released before list_position changes, since CacheQuiz finds
    // them through it.
    CacheQuiz(list_position, false);
    list_position = target_position;
    CacheQuiz(list_position, true);
    FontUpdateTexture(0);
    ShowQuizLine();
  }
  // A cancel leaves sub_state at the list, so the result test keeps a new navigator or slide from
  // starting afterwards.
  if (sub_state == kBrainList && result == kModeNoResult) {
    if (navigator == nullptr) {
      navigator = CreateNaviWindowTask();
      if (navigator != nullptr) {
        navigator->SetPos(185.0f, 328.0f, kDepth, true);
        navigator->SetPresetSize();
        StandNavigatorUnderFilms(*navigator);
        ShowQuizLine();
        navigator->Open();
        navigator->SetBoardShown(true);
      }
    } else if (cursor.row != list_position) {
      target_position = static_cast<std::int16_t>(cursor.row);
      busy = 1;
      frame_count = 0;
      // The direction comes from the key, not from comparing rows: on a ring of six, rows 5 and 0
      // are neighbours, and going from 5 to 0 is a step forward.
      if (KeyPressed(platform::dik::kLeft) || KeyPressed(platform::dik::kF)) {
        sub_state = kBrainSlideToPrevious;
      } else if (KeyPressed(platform::dik::kRight) || KeyPressed(platform::dik::kJ)) {
        sub_state = kBrainSlideToNext;
      } else {
        // Any other move slides the way the cursor went.
        sub_state = cursor.lastMove == kMenuMoveLeft ? kBrainSlideToPrevious : kBrainSlideToNext;
      }
    }
  }
  Draw();
  ++frame_count;
}

void GmBrainClass::Draw() {
  if (sub_state == kBrainStarting) return;
  if (sub_state == kBrainConfirm) {
    DrawConfirmation();
    return;
  }
  DrawNameModeTitlePlate(kTitleMode, 168, 24, kFrontDepth, alpha);
  DrawKeyInfoBar(0, alpha, 0, 449);
  // Adding count before the second remainder handles negatives: with six quizzes -1 becomes 5. An
  // empty list gives 0, which Quiz answers with -1.
  const auto wrap = [this](int position) { return count > 0 ? ((position % count) + count) % count : 0; };
  if (sub_state == kBrainList) {
    const std::uint32_t side = fading != 0 ? White(0.6f * alpha) : White(alpha);
    for (int k = -1; k <= 1; ++k) {
      DrawSurvivalBrainFilm(Quiz(wrap(list_position + k)), kFilmX[k + 1], 230, kDepth, 1.0f, side);
    }
    DrawSurvivalBrainFont(Quiz(list_position), 240, 80, kDepth, White(alpha));
    if (fading == 0) {
      DrawMenuCursorArrow(0, 200, 216, alpha, kDepth, 0);
      DrawMenuCursorArrow(2, 408, 216, alpha, kDepth, 0);
      DrawMenuFilmCursor(320, 230, 240, 240, kDepth, alpha);
    }
    return;
  }
  // Goes from 0 to 1 over 20 frames, so the last slide picture has the films exactly on the list's
  // slots.
  const float t = std::min(1.0f, static_cast<float>(frame_count) / static_cast<float>(kSlideFrames));
  const bool to_previous = sub_state == kBrainSlideToPrevious;
  constexpr float kSlotX[5] = {-70, 115, 320, 525, 730};
  // Four films cover a step, the outer slots lying off the 640-wide screen. Towards the previous
  // quiz, films list_position - 2 to + 1 each move one slot right, the first from -70 to 115;
  // towards the next, films - 1 to + 2 move one slot left.
  const int first = to_previous ? list_position - 2 : list_position - 1;
  for (int k = 0; k < 4; ++k) {
    const int from = to_previous ? k : k + 1;
    const int to = to_previous ? k + 1 : k;
    const float x = kSlotX[from] + (kSlotX[to] - kSlotX[from]) * t;
    DrawSurvivalBrainFilm(Quiz(wrap(first + k)), x, 230, kDepth, 1.0f, White(alpha));
  }
}

void GmBrainClass::DrawConfirmation() {
  const int quiz = Quiz(list_position);
  if (quiz < 0) return;
  const std::uint32_t white = White(alpha);
  const BrainQuizTexts& texts = kBrainQuizTexts[quiz];
  DrawNameModeTitlePlate(kTitleMode, 168, 24, kFrontDepth, alpha);
  DrawSystemShadeRect(0, 129, kDepth, 640, 170, 0.6f * alpha);
  DrawSurvivalBrainFilm(quiz, 143, 224, kDepth, 1.0f, white);
  DrawSurvivalBrainModeTitle(white, quiz, 274, 93, kDepth);
  for (int i = 0; i < kBrainRuleSlots; ++i) {
    // An empty slot keeps its 20-pixel line, so texts can leave a gap between rules.
    if (texts.rules[i] == nullptr) continue;
    FontDrawStringSized(white, 266, 170 + 20 * i, kDepth, 16, 16, texts.rules[i]);
  }
  DrawSurvivalDrillPassBase(kDepth);
  // Keeps the alpha byte of white and replaces the colour with red, so the line fades with the
  // rest.
  DrawCentred((white & 0xFF000000u) | 0xFF0000u, 320, 337, kDepth, 20, texts.pass_line);
  DrawMenuMesG(148, 391, 352, 48, kDepth, alpha);
  DrawCentred(white, 320, 407, kDepth, 16, kBrainStartText);
  DrawKeyInfoBar(0, alpha, 0, 449);
}

}  // namespace kwal
