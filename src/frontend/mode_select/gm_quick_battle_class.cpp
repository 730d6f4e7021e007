/*
 * Offers a ring of quick battles and a one-player or two-player style, then confirms and hands the
 * matching drill's stage to stage play. Ctrl updates the cursor, finishes a slide that has run its
 * time, lets StepList or StepPanel read the keys, and draws last. A key move sets target_game and
 * slides, with busy blocking input until game catches up. Decide and Cancel, the cursor's
 * handlers, move between list, confirmation and start. Detail texts are cached for the current or
 * target game alone, so StepList releases one set as it caches the next.
 */
#include "frontend/mode_select/gm_quick_battle_class.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/task_state.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/mode_select/gm_quick_battle_texts.h"
#include "frontend/mode_select/sheet_holds.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_vars.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/mode_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/camera/character_model_sets.h"

namespace kwal {
namespace {

// AcquireSheets and ReleaseSheetsInReverse both walk this table, so a sheet added here is also
// given back.
constexpr SheetHold kSheets[] = {
    {&AcquireSystemSheet, &ReleaseSystemSheet},     {&AcquireModeSheet, &ReleaseModeSheet},
    {&AcquireKeyInfoSheet, &ReleaseKeyInfoSheet},   {&AcquireMenuSheet, &ReleaseMenuSheet},
    {&AcquireResultSheet, &ReleaseResultSheet},     {&AcquireSurvivalSheet, &ReleaseSurvivalSheet},
    {&AcquireNameSheet, &ReleaseNameSheet},         {&AcquireQuickSheet, &ReleaseQuickSheet},
    {&AcquirePersonalSheet, &ReleasePersonalSheet},
};

// Maps a game's place in the ring to its drill; added to kFirstDrillStage this gives the stage, so
// game 3 is drill 9 and stage 29.
constexpr int kDrills[kQuickBattleGameCount] = {0, 7, 8, 9, 11};
constexpr std::int32_t kMusic = 37;
constexpr int kRowSound = 72;
constexpr int kPanelSound = 27;
constexpr int kStyleSound = 1;
constexpr int kPanelCloseSound = 3;
constexpr int kSlideFrames = 20;
constexpr int kBackgroundSet = 4;
constexpr float kBackgroundPathTime = 638.0f;
constexpr int kFirstDrillStage = 20;
constexpr int kTitleLabel = 1;
constexpr float kDepth = 0.00009f;
constexpr float kFrontDepth = 0.0001f;
constexpr float kSideDepth = 0.00011f;
constexpr std::uint32_t kGrey = 0xFF999999u;
constexpr std::uint32_t kPadUp = 0x8000;
constexpr std::uint32_t kPadDown = 0x4000;
constexpr std::uint32_t kPadDecide = 0x401;
constexpr std::uint32_t kPadCancel = 0x402;
// Left, centre and right film positions. They equal the middle three slots in DrawSlide, so a
// finished slide meets the carousel without a jump.
constexpr float kFilmX[3] = {125, 330, 535};

bool OnDecide(MenuCursor&, std::int32_t value, void* data) {
  return static_cast<GmQuickBattleClass*>(data)->Decide(value);
}
bool OnCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<GmQuickBattleClass*>(data)->Cancel();
}

std::uint32_t White(float alpha) {
  // Clamped because the result must fit the top byte: an alpha of 1.2 would give 306, more than
  // eight bits hold.
  return static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24 | 0xFFFFFFu;
}

// Centred on x: each byte of the Shift-JIS text takes half a cell.
void DrawCentred(std::uint32_t argb, int x, int y, float z, int cell, const char* text) {
  if (text == nullptr) return;
  // Ten two-byte characters are 20 bytes; with a cell of 20 the width is 200 and the text starts
  // 100 left of x.
  const int width = static_cast<int>(std::strlen(text)) * cell / 2;
  FontDrawStringSized(argb, x - width / 2, y, z, cell, cell, text);
}

int Wrap(int game) {
  // The remainder of a negative number is negative in C++, so the count is added and the remainder
  // taken again: -1 becomes 4, and 5 becomes 0.
  return ((game % kQuickBattleGameCount) + kQuickBattleGameCount) % kQuickBattleGameCount;
}

void ApplyText(const char* text, bool cache) {
  // The text tables may hold null for an unused line.
  if (text == nullptr) return;
  if (cache) {
    FontCacheString(0, text, false);
  } else {
    FontReleaseString(0, text);
  }
}

// The fixed texts: every game's rules lines, the panel's rows, the start
// line and the pass lines.
void ApplyFixedTexts(bool cache) {
  // This walk serves caching in the constructor and release in the destructor, which keeps the two
  // balanced.
  for (const QuickBattleTexts& texts : kQuickBattleTexts) {
    ApplyText(texts.rules[0], cache);
    ApplyText(texts.rules[1], cache);
  }
  ApplyText(kQuickBattleSingleText, cache);
  ApplyText(kQuickBattleVersusText, cache);
  ApplyText(kQuickBattleStartText, cache);
  for (const QuickBattleTexts& texts : kQuickBattleTexts) ApplyText(texts.pass_line, cache);
}

bool KeyPressed(int code) { return GetMenuCursorContext().get_key_pressed(0, code) != 0; }
bool PadPressed(std::uint32_t bits) {
  const MenuCursorContext& context = GetMenuCursorContext();
  // The pad callback may be unset; the pad then counts as not pressed.
  return context.is_player_button_pressed && context.is_player_button_pressed(0, bits);
}
void Sound(int id) { GetMenuCursorContext().play_sound_id(id); }

}  // namespace

int QuickBattleDrill(int game) { return game >= 0 && game < kQuickBattleGameCount ? kDrills[game] : -1; }

std::int16_t QuickBattleFirstGame(std::int32_t remembered) {
  // Just the low byte counts: the -1 left by Cancel stays negative and gives game 0, while 258
  // gives game 2.
  const auto as_byte = static_cast<std::int8_t>(remembered);
  return as_byte < 0 || as_byte >= kQuickBattleGameCount ? std::int16_t{0} : std::int16_t{as_byte};
}

GmQuickBattleClass::GmQuickBattleClass() {
  cursor.Init();
  AcquireSheets(kSheets);
  ApplyFixedTexts(true);
  game = QuickBattleFirstGame(GetGameVar(kQuickBattleVar));
  target_game = game;
  cursor.rowCount = game_count;
  // Row and game start equal, otherwise StepList would see a move on its first call.
  cursor.row = game;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 0;
  cursor.rowSound = kRowSound;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  cursor.cancelData = this;
  // Must come before FontUpdateTexture so that the first game's details are in the same update.
  CacheDetails(game, true);
  FontUpdateTexture(0);
  StartBgmById(kMusic);
  music_started = 1;
  AddState(this, &GmQuickBattleClass::Ctrl, 0, "&GmQuickBattleClass::Ctrl", this);
  platform::LogInfo("quick battle selection: game %d (drill %d)", game, QuickBattleDrill(game));
}

GmQuickBattleClass::~GmQuickBattleClass() {
  ApplyFixedTexts(false);
  CacheDetails(game, false);
  ReleaseSheetsInReverse(kSheets);
}

void GmQuickBattleClass::CacheDetails(int which, bool cache) {
  if (which < 0 || which >= kQuickBattleGameCount) return;
  const QuickBattleTexts& texts = kQuickBattleTexts[which];
  // Both styles are cached together, so changing play_style in the panel needs no font work.
  for (const char* line : texts.single) ApplyText(line, cache);
  for (const char* line : texts.versus) ApplyText(line, cache);
}

bool GmQuickBattleClass::Decide(std::int32_t value) {
  // During a slide game still holds the old choice, so decide is ignored until it ends.
  if (busy != 0) return true;
  if (sub_state == kQuickBattleList) {
    sub_state = kQuickBattleConfirm;
    cursor.rowsLocked = 1;
    // The confirmation is silent; Cancel starts the music again on the way back to the list.
    StopBgmTrack();
    return true;
  }
  sub_state = kQuickBattleStarting;
  const int drill = QuickBattleDrill(game);
  // Two players against each other: the second side is a player, not a
  // clone, so only the clone-enabled flag is raised.
  SetCloneEnabled(play_style != kQuickBattleSingle);
  StageHandOverValues values;
  values.game_var = kQuickBattleVar;
  values.game_var_value = game;
  values.sets_clone_flags = false;
  values.stage = static_cast<std::int16_t>(kFirstDrillStage + drill);
  values.mode_entry_argument = value;
  values.mode_difficulty = 1;
  values.credit_mode = 3;
  values.side0_lives = 5;
  // Side 1 is filled in for two players; with one player its values stay at their defaults.
  if (play_style != kQuickBattleSingle) {
    values.sets_side1 = true;
    values.side1_lives = 5;
    values.side1_state = 0;
  }
  platform::LogInfo("quick battle selection: game %d (stage %d) starts, %s", game, kFirstDrillStage + drill,
                    play_style != kQuickBattleSingle ? "two players" : "one player");
  PerformStageHandOver(values);
  return true;
}

bool GmQuickBattleClass::Cancel() {
  if (busy != 0) return true;
  if (sub_state == kQuickBattleList) {
    // Read back by QuickBattleFirstGame as game 0.
    SetGameVar(kQuickBattleVar, -1);
    result = kModeCancelled;
    StopBgmTrack();
  } else if (sub_state == kQuickBattleConfirm) {
    // Undoes what Decide did on entering the confirmation: the rows are freed and the music
    // restarts.
    sub_state = kQuickBattleList;
    cursor.rowsLocked = 0;
    StartBgmById(kMusic);
  } else if (sub_state == kQuickBattleStarting) {
    sub_state = kQuickBattleConfirm;
  }
  return true;
}

void GmQuickBattleClass::Ctrl() {
  if (active == 0) return;
  PutCharacterModelSet(kBackgroundSet, kBackgroundPathTime);
  // With the panel open the cursor must not run, or a press meant for the panel could also move or
  // decide the list.
  if (busy == 0 && panel_open == 0) cursor.Update();
  // The test is > and not >=, so the slide is also drawn at count 20, where t is exactly 1 and the
  // films stand in their final places.
  if ((sub_state == kQuickBattleSlideToPrevious || sub_state == kQuickBattleSlideToNext) &&
      frame_count > kSlideFrames) {
    // StepList runs later in this same call. It finds cursor.row equal to game, since the cursor
    // was held during the slide, and starts no second one.
    game = target_game;
    frame_count = 0;
    busy = 0;
    sub_state = kQuickBattleList;
  }
  if (sub_state == kQuickBattleList && result == kModeNoResult) {
    if (panel_open == 0) {
      StepList();
    } else {
      StepPanel();
    }
  }
  Draw();
  ++frame_count;
}

void GmQuickBattleClass::StepList() {
  if (cursor.row != game) {
    // The old game's details go before game changes; target_game's are cached below whichever
    // branch is taken.
    CacheDetails(game, false);
    target_game = static_cast<std::int16_t>(cursor.row);
    busy = 1;
    frame_count = 0;
    if (KeyPressed(platform::dik::kLeft) || KeyPressed(platform::dik::kF)) {
      sub_state = kQuickBattleSlideToPrevious;
    } else if (KeyPressed(platform::dik::kRight) || KeyPressed(platform::dik::kJ)) {
      sub_state = kQuickBattleSlideToNext;
    } else {
      // A move by the pad switches at once.
      sub_state = kQuickBattleList;
      // Without a slide nothing would clear busy later, so it is reset here and game switches at
      // once.
      busy = 0;
      game = target_game;
    }
    CacheDetails(target_game, true);
    FontUpdateTexture(0);
  }
  if (KeyPressed(platform::dik::kSpace)) {
    // Ctrl calls either StepList or StepPanel, so the panel first reads keys on the next call and
    // this one cannot close it again.
    panel_open = 1;
    Sound(kPanelSound);
  }
}

void GmQuickBattleClass::StepPanel() {
  if (PadPressed(kPadUp)) {
    // Up and down move the highlight alone; the choice takes effect when play_style is set below.
    style_row = kQuickBattleSingle;
    Sound(kStyleSound);
  } else if (PadPressed(kPadDown)) {
    style_row = kQuickBattleVersus;
    Sound(kStyleSound);
  }
  if (PadPressed(kPadDecide)) {
    play_style = style_row;
    panel_open = 0;
    Sound(kPanelSound);
  } else if (PadPressed(kPadCancel) || KeyPressed(platform::dik::kSpace) ||
             KeyPressed(platform::dik::kEscape)) {
    panel_open = 0;
    Sound(kPanelCloseSound);
  }
}

void GmQuickBattleClass::Draw() {
  ++pulse_;
  // Once the stage is handed over, this menu draws nothing more.
  if (sub_state == kQuickBattleStarting) return;
  if (sub_state == kQuickBattleConfirm) {
    DrawConfirmation();
    return;
  }
  DrawTop(kQuickBattleTexts[Wrap(game)].rules);
  if (sub_state == kQuickBattleList) {
    DrawCarousel();
  } else {
    DrawSlide();
  }
}

void GmQuickBattleClass::DrawTop(const char* const* rules) {
  DrawNameQuickTitlePlate(kTitleLabel, 168, 24, kFrontDepth, alpha);
  DrawKeyInfoBar(panel_open == 0 ? 1 : 0, alpha, 0, 449);
  DrawMenuMesG(64, 343, 512, 96, kFrontDepth, alpha);
  const std::uint32_t white = White(alpha);
  // A single line is placed between the two heights used for a pair.
  if (rules[1] == nullptr) {
    DrawCentred(white, 320, 381, kFrontDepth, 20, rules[0]);
  } else {
    DrawCentred(white, 320, 367, kFrontDepth, 20, rules[0]);
    DrawCentred(white, 320, 399, kFrontDepth, 20, rules[1]);
  }
}

void GmQuickBattleClass::DrawCarousel() {
  // Wrap closes the ring: with game 0 in the centre, game 4 stands on the left and game 1 on the
  // right.
  for (int k = -1; k <= 1; ++k) {
    const bool centre = k == 0;
    std::uint32_t colour = centre ? White(alpha) : kGrey;
    // While fading, all three films share one dimmed colour and follow alpha, which kGrey would
    // not.
    if (fading != 0) colour = White(0.6f * alpha);
    DrawQuickBattleFilm(Wrap(game + k), kFilmX[k + 1], 230, centre ? kFrontDepth : kSideDepth, 1.0f, colour);
  }
  DrawNameBattleLabel(Wrap(game), 268, 87, kDepth, alpha);
  DrawSurvivalPlayerMark(0, true, 374, 260, kDepth);
  DrawSurvivalPlayerMark(1, play_style == kQuickBattleVersus, 374, 286, kDepth);
  if (fading != 0) return;
  if (panel_open != 0) {
    DrawSystemShadeRect(0, 0, kDepth, 640, 330, 0.6f);
    DrawMenuMesBox(258, 206, 140, 56, kDepth, alpha, false);
    DrawCentred(0xFFFFFFFFu, 328, 214, kDepth, 16, kQuickBattleSingleText);
    DrawCentred(0xFFFFFFFFu, 328, 238, kDepth, 16, kQuickBattleVersusText);
    // The bar moves 24 pixels per row, matching the texts: row 1 puts it at 234, four above the
    // second text.
    DrawMenuSelectBar(260, static_cast<float>(210 + 24 * style_row), 136, 24, kDepth, 0xC0 / 255.0f);
    return;
  }
  // The low 16 bits make up one turn, so the pulse repeats every 64 draws. At pulse_ 16 the angle
  // is a quarter turn and b is 1, which widens the film cursor from its middle size of 246 to 252.
  const float angle = static_cast<float>((pulse_ * 1024u) & 0xFFFFu) * 6.2831853f / 65536.0f;
  const float b = (std::sin(angle) + 1.0f) * 0.5f;
  DrawMenuCursorArrow(0, 210, 216, b, kDepth, 0);
  DrawMenuCursorArrow(2, 418, 216, b, kDepth, 0);
  const float side = 240.0f * (1.0f + 0.05f * b);
  DrawMenuFilmCursor(330, 230, side, side, kDepth, alpha);
}

void GmQuickBattleClass::DrawSlide() {
  const float t = std::min(1.0f, static_cast<float>(frame_count) / static_cast<float>(kSlideFrames));
  const bool to_previous = sub_state == kQuickBattleSlideToPrevious;
  // To the previous game, films game - 2 to game + 1 start in slots 0 to 3 and move right; to the
  // next, game - 1 to game + 2 start in slots 1 to 4 and move left. Either way the film ending in
  // slot 2 is target_game for a one-step move.
  const int first = to_previous ? -2 : -1;
  // Slots -80, 125, 330, 535, 740: four films move one slot.
  constexpr float kSlotX[5] = {-80, 125, 330, 535, 740};
  for (int k = 0; k < 4; ++k) {
    const int from = to_previous ? k : k + 1;
    const int to = to_previous ? k + 1 : k;
    const float x = kSlotX[from] + (kSlotX[to] - kSlotX[from]) * t;
    const bool centre_after = to == 2;
    // The arriving film lights up halfway; the one leaving the centre is grey from the first
    // frame.
    const std::uint32_t colour = centre_after && t >= 0.5f ? White(alpha) : kGrey;
    DrawQuickBattleFilm(Wrap(game + first + k), x, 230, centre_after ? kFrontDepth : kSideDepth, 1.0f,
                        colour);
  }
}

void GmQuickBattleClass::DrawConfirmation() {
  const std::uint32_t white = White(alpha);
  const int drill = QuickBattleDrill(Wrap(game));
  const QuickBattleTexts& texts = kQuickBattleTexts[Wrap(game)];
  DrawNameQuickTitlePlate(kTitleLabel, 168, 24, kFrontDepth, alpha);
  DrawSystemShadeRect(0, 129, kDepth, 640, 172, 0.6f * alpha);
  DrawSurvivalDrillFilm(drill, 143, 216, kDepth, 1.0f, white);
  DrawSurvivalDrillModeTitle(white, drill, 274, 93, kDepth);
  const char* const* lines = play_style == kQuickBattleSingle ? texts.single : texts.versus;
  for (int i = 0; i < kQuickBattleDetailLines; ++i) {
    // A null line keeps its 20-pixel row empty, so later lines do not move up.
    if (lines[i] == nullptr) continue;
    FontDrawStringSized(white, 274, 150 + 20 * (i + 1), kDepth, 16, 16, lines[i]);
  }
  DrawSurvivalDrillPassBase(kDepth);
  // Keeps the alpha byte of white and swaps the colour for red, so the pass line fades with the
  // rest.
  const std::uint32_t red = (white & 0xFF000000u) | 0xFF0000u;
  DrawCentred(red, 320, 337, kDepth, 20, texts.pass_line);
  DrawMenuMesG(144, 391, 352, 48, kDepth, alpha);
  DrawCentred(white, 320, 407, kDepth, 16, kQuickBattleStartText);
  DrawKeyInfoBar(0, alpha, 0, 449);
}

}  // namespace kwal
