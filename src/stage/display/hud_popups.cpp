/*
 * Turns queued display requests into short-lived drawing tasks. SpawnHudPopup picks the class for
 * a request's type, its constructor registers Ctrl as the task's state, and each run of Ctrl draws
 * one frame, advances `frames` and calls Kill when the last one is done. The base class holds the
 * game sheet for as long as the pop-up lives. Combo, rank and speed pop-ups also share per-side
 * serials: a new one raises the serial, and an older one that finds its own number outdated kills
 * itself. Rank and speed first shift their point to fit the screen and give way to words still to
 * be typed.
 */
#include "stage/display/hud_popups.h"

#include <algorithm>
#include <cstring>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/angle_math.h"
#include "engine/task_state.h"
#include "gamestate/item_table.h"
#include "gamestate/items.h"
#include "gamestate/model_ids.h"
#include "gamestate/pulse_values.h"
#include "gamestate/sound_ids.h"
#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/sheet_lerp.h"
#include "render3d/render_core_switches.h"
#include "stage/display/game_spr_disp.h"
#include "stage/display/hud_item_preview.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr float kPopupDepth = 0.0001f;
constexpr float kComboY = 124.0f;
constexpr float kMissY = 69.0f;

// The live combo and combo-break pop-ups of each side, and the serial of its
// newest one: words typed in quick succession would otherwise stack their
// numbers in the counter's place.
int g_combo_popups[2] = {0, 0};
// Sides other than 1 use slot 0, so an odd side number cannot index outside the array. The same
// mapping is used for the serials and the spark curves.
int& ComboPopups(int side) { return g_combo_popups[side == 1 ? 1 : 0]; }
std::uint32_t g_newest_combo[2] = {0, 0};
std::uint32_t& NewestCombo(int side) { return g_newest_combo[side == 1 ? 1 : 0]; }

// A full turn is 65536 units, so 90 degrees becomes 16384. The product is cut to a whole int
// before it is converted to Angle16.
float SinDegrees(float degrees) { return KzSin(static_cast<Angle16>(static_cast<int>(degrees * 65536.0f / 360.0f))); }

// Puts alpha in the top byte above three full colour bytes: 0x80 gives 0x80ffffff. Only the low
// eight bits of alpha survive the shift.
std::uint32_t White(std::uint32_t alpha) { return alpha << 24 | 0xffffffu; }

// The spark's curves from the side's combo counter down the screen's edge.
constexpr CurvePoint kSparkCurves[2][4] = {
    {{150, 55, 0}, {70, 145, 0}, {40, 300, 0}, {140, 400, 0}},
    {{490, 55, 0}, {570, 145, 0}, {600, 300, 0}, {500, 400, 0}},
};

}  // namespace

GameSprDispBaseClass::GameSprDispBaseClass(const HudRequest& served) : request(served) { AcquireGameSheet(); }

GameSprDispBaseClass::~GameSprDispBaseClass() { DropGameSheet(); }

// When the value is missing, *out is left as it was and the pop-up is already killed, so Ctrl must
// return at once on false.
bool GameSprDispBaseClass::Value(std::size_t i, std::int32_t* out) {
  if (i >= request.values.size()) {
    Kill();
    return false;
  }
  *out = request.values[i];
  return true;
}

float GameSprDispBaseClass::SideX() const { return request.side == 1 ? 577.0f : 65.0f; }

bool GameSprDispBaseClass::Drawn() { return IsHudDisplayOn(); }

bool ComboPopupShowing(int side) { return ComboPopups(side) > 0; }

// Raising the serial makes this the side's newest number. An older combo or combo-break pop-up
// holds a smaller serial and kills itself in its next Ctrl, before it draws.
GameSprDispComboClass::GameSprDispComboClass(const HudRequest& served)
    : GameSprDispBaseClass(served), serial_(++NewestCombo(served.side)) {
  // This is a count and not a flag because the old pop-up and its replacement can exist together:
  // with a flag, the old one's destructor would report none while the new one still shows. The
  // destructor takes it back, so a pop-up killed early is counted out too.
  ++ComboPopups(request.side);
  AddState(this, &GameSprDispComboClass::Ctrl, 0, "&GameSprDispComboClass::Ctrl", this);
}

GameSprDispComboClass::~GameSprDispComboClass() { --ComboPopups(request.side); }

// Swells for 31 frames, then fades out at double size for 13.
void GameSprDispComboClass::Ctrl() {
  const PointSampled2D unfiltered;
  std::int32_t combo = 0;
  if (!Value(0, &combo)) return;
  if (serial_ != NewestCombo(request.side)) {
    Kill();
    return;
  }
  // The scale is 1 plus the sine of three degrees per frame: 1.0 at frame 0, 1.5 at frame 10 and
  // 2.0 at frame 30. That last value is the fixed scale of the fade, so the size does not jump
  // between the phases.
  if (phase == 0) {
    if (Drawn())
      DrawGameComboDigits(combo, SideX(), kComboY, kPopupDepth,
                          1.0f + SinDegrees(static_cast<float>(frames * 3)), White(0xff));
    if (++frames >= 31) SetPhase(1);
  } else {
    // Frames 0 to 12 map to 0 to 90 degrees in whole numbers (frame 1 gives 7), so alpha falls
    // from 254 to 0, fast at first and slowly at the end. Changing the 13 frames below means
    // changing the 12 here.
    const int a = frames * 90 / 12;
    const auto alpha = static_cast<std::uint32_t>((1.0f - SinDegrees(static_cast<float>(a))) * 254.0f);
    if (Drawn()) DrawGameComboDigits(combo, SideX(), kComboY, kPopupDepth, 2.0f, White(alpha));
    if (++frames >= 13) Kill();
  }
}

// Takes its serial from the same counter as the combo pop-up, so a lost combo replaces a count
// that is still swelling, and a new count replaces a fading one.
GameSprDispComboBreakClass::GameSprDispComboBreakClass(const HudRequest& served)
    : GameSprDispBaseClass(served), serial_(++NewestCombo(served.side)) {
  ++ComboPopups(request.side);
  AddState(this, &GameSprDispComboBreakClass::Ctrl, 0, "&GameSprDispComboBreakClass::Ctrl", this);
}

GameSprDispComboBreakClass::~GameSprDispComboBreakClass() { --ComboPopups(request.side); }

void GameSprDispComboBreakClass::Ctrl() {
  const PointSampled2D unfiltered;
  std::int32_t combo = 0;
  if (!Value(0, &combo)) return;
  if (serial_ != NewestCombo(request.side)) {
    Kill();
    return;
  }
  // Four degrees per frame over frames 0 to 20 reach 80 degrees, so alpha goes from 255 to about 3
  // and the number is almost gone when the pop-up ends.
  const auto alpha = static_cast<std::uint32_t>((1.0f - SinDegrees(static_cast<float>(frames * 4))) * 255.0f);
  if (Drawn()) DrawGameComboDigits(combo, SideX(), kComboY, kPopupDepth, 1.0f, White(alpha));
  if (++frames >= 21) Kill();
}

GameSprDispComboEffectClass::GameSprDispComboEffectClass(const HudRequest& served)
    : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispComboEffectClass::Ctrl, 0, "&GameSprDispComboEffectClass::Ctrl", this);
}

// Frames 0 to 46 are drawn; the last is a little past the curve's end.
void GameSprDispComboEffectClass::Ctrl() {
  const PointSampled2D unfiltered;
  const float t = static_cast<float>(frames) / 45.0f;
  const CurvePoint at = EvalBezier3(kSparkCurves[request.side == 1 ? 1 : 0], t);
  const float scale = t + 0.25f * GetBlinkLevel();
  // The spark turns 33 degrees per frame, and narrowing to 16 bits drops the whole turns: frame 11
  // is 363 degrees, or 66082 units, which wraps to 546, about 3 degrees.
  const auto rotation = static_cast<std::int16_t>(frames * 33 * 65536 / 360);
  const auto alpha = static_cast<std::uint32_t>(127.0f * t + 127.0f);
  if (Drawn())
    DrawGameComboEffect(at.x, at.y, 0.0f, scale, scale, rotation, static_cast<float>(alpha) / 255.0f,
                        White(alpha));
  if (frames > 45) {
    Kill();
    return;
  }
  ++frames;
}

GameSprDispMissClass::GameSprDispMissClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispMissClass::Ctrl, 0, "&GameSprDispMissClass::Ctrl", this);
}

void GameSprDispMissClass::Ctrl() {
  const PointSampled2D unfiltered;
  // Ten frames on and ten off: the mark shows in frames 0 to 9, 20 to 29 and 40 to 49, and once
  // more in frame 60, the last.
  if (frames % 20 < 10 && Drawn()) DrawGameMiss(SideX(), kMissY, kPopupDepth, 1.0f);
  if (++frames >= 61) Kill();
}

// In phase 0 the picture starts five times as wide with no height and settles to full size at
// frame 15, where f is 1, matching the hold of phase 1. The last phase runs the stretch backwards,
// with alpha starting at 128 instead of 255. The divisor 15 belongs to the 16-frame phases in
// StepStretch; the two must change together.
StretchLook StretchPopupLook(int phase, int frames) {
  const float f = static_cast<float>(frames) / 15.0f;
  switch (phase) {
    case 0:
      return {static_cast<std::uint32_t>(255.0f * f), 1.0f + 4.0f * (1.0f - f), f};
    case 1:
      return {0xff, 1.0f, 1.0f};
    default:
      return {static_cast<std::uint32_t>(128.0f * (1.0f - f)), 1.0f + 4.0f * f, 1.0f - f};
  }
}

namespace {

// Phases of 16, 31 and 16 frames; false once the last has passed.
bool StepStretch(GameSprDispBaseClass& popup) {
  constexpr int kPhaseFrames[3] = {16, 31, 16};
  if (++popup.frames < kPhaseFrames[popup.phase]) return true;
  if (popup.phase == 2) return false;
  popup.SetPhase(popup.phase + 1);
  return true;
}

// Where the grade and the speed stand at full size, as DrawGameRank and
// DrawGameSpeed lay them out around the pop-up's point: the grade's label
// and its 128-pixel letter to the right, the speed's digits and label
// around it.
WordBoxRect RankArea(float x, float y) {
  const int left = static_cast<int>(x);
  const int top = static_cast<int>(y);
  return {left, top - 32, left + 192, top + 96};
}

WordBoxRect SpeedArea(float x, float y) {
  const int left = static_cast<int>(x);
  const int top = static_cast<int>(y);
  return {left - 20, top - 16, left + 104, top + 20};
}

// A word's answer stands where its box stood, and a box by the screen's edge
// would leave part of the grade or the speed outside: the point moves in just
// enough that the full-size picture shows whole on the 640 x 480 screen. A
// box high up in a boss battle would put it over the boss's life meter under
// the scores: while the meter shows, the point moves down below it.
struct PopupPoint {
  float x;
  float y;
};

constexpr WordBoxRect kBossLifeMeter = {160, 64, 480, 104};

// Measures the full-size area, shifts it inside the screen, then applies the same shift to the
// point. A grade asked for at x 600 would reach 792, so dx is -152 and the point moves to 448.
// Correcting one edge per axis is enough because both areas are smaller than the screen.
PopupPoint ShownPoint(float x, float y, WordBoxRect (*area_at)(float, float)) {
  constexpr int kScreenWidth = 640;
  constexpr int kScreenHeight = 480;
  const WordBoxRect area = area_at(x, y);
  int dx = 0;
  if (area.x0 < 0) dx = -area.x0;
  else if (area.x1 > kScreenWidth) dx = kScreenWidth - area.x1;
  int dy = 0;
  if (area.y0 < 0) dy = -area.y0;
  else if (area.y1 > kScreenHeight) dy = kScreenHeight - area.y1;
  const WordBoxRect inside = {area.x0 + dx, area.y0 + dy, area.x1 + dx, area.y1 + dy};
  // The test uses the area after the edge shift, since that is where the picture will stand. A
  // grade at (300, 80) spans y 48 to 176 and crosses the meter, so it moves down by 104 - 48 = 56
  // and its top lands on the meter's lower edge. The grade's 128 pixels of height still fit on the
  // screen below that.
  if (BossLifeMeterShows() && RectsCross(inside, kBossLifeMeter)) dy += kBossLifeMeter.y1 - inside.y0;
  return {x + static_cast<float>(dx), y + static_cast<float>(dy)};
}

// A word's answer stands where its box stood, and other boxes may stand
// close by or the next word open in that place: one that would hide a word
// still to be typed leaves at once, fading out as it does at its end.
void FadeOffShownWords(GameSprDispBaseClass& popup, const WordBoxRect& area) {
  // A pop-up already leaving must be left alone: SetPhase zeroes the frame count, so calling it
  // each frame while the word stays there would restart the fade for as long as it does.
  if (popup.phase == 2) return;
  const WordBoxMgrClass* manager = GetWordBoxMgr();
  if (manager != nullptr && manager->WordShownUnder(area)) popup.SetPhase(2);
}

}  // namespace

namespace {

// The serial of each side's newest rank and speed pop-up.
std::uint32_t g_newest_rank[2] = {0, 0};
std::uint32_t g_newest_speed[2] = {0, 0};

}  // namespace

// Uses the same shift as the pop-up's own Ctrl, so the answer is the rectangle the grade really
// takes. It depends on whether the boss's meter shows at the time of the call.
WordBoxRect ShownRankArea(float x, float y) {
  const PopupPoint at = ShownPoint(x, y, RankArea);
  return RankArea(at.x, at.y);
}

WordBoxRect ShownSpeedArea(float x, float y) {
  const PopupPoint at = ShownPoint(x, y, SpeedArea);
  return SpeedArea(at.x, at.y);
}

GameSprDispRankClass::GameSprDispRankClass(const HudRequest& served)
    : GameSprDispBaseClass(served), serial_(++g_newest_rank[served.side == 1 ? 1 : 0]) {
  AddState(this, &GameSprDispRankClass::Ctrl, 0, "&GameSprDispRankClass::Ctrl", this);
}

void GameSprDispRankClass::Ctrl() {
  const PointSampled2D unfiltered;
  std::int32_t grade = 0;
  if (!Value(0, &grade)) return;
  // The three floats are x, y and the depth handed to the draw call. This check must come before
  // they are read below.
  if (request.floats.size() < 3 || serial_ != g_newest_rank[request.side == 1 ? 1 : 0]) {
    Kill();
    return;
  }
  // Worked out anew each frame, because the boss's meter may appear or go while the pop-up lives.
  const PopupPoint at = ShownPoint(request.floats[0], request.floats[1], RankArea);
  // Comes before the look is computed: if it changes the phase, this same frame already draws the
  // start of the fade.
  FadeOffShownWords(*this, RankArea(at.x, at.y));
  const StretchLook look = StretchPopupLook(phase, frames);
  if (Drawn())
    DrawGameRank(grade, White(look.alpha), at.x, at.y, request.floats[2], look.width_scale, look.height_scale);
  if (!StepStretch(*this)) Kill();
}

// Speed counts its serials apart from rank, so the grade and the speed of one word can show
// together; only a newer speed on the same side ends this one.
GameSprDispSpeedClass::GameSprDispSpeedClass(const HudRequest& served)
    : GameSprDispBaseClass(served), serial_(++g_newest_speed[served.side == 1 ? 1 : 0]) {
  AddState(this, &GameSprDispSpeedClass::Ctrl, 0, "&GameSprDispSpeedClass::Ctrl", this);
}

void GameSprDispSpeedClass::Ctrl() {
  const PointSampled2D unfiltered;
  std::int32_t speed = 0;
  if (!Value(0, &speed)) return;
  if (request.floats.size() < 3 || serial_ != g_newest_speed[request.side == 1 ? 1 : 0]) {
    Kill();
    return;
  }
  const PopupPoint at = ShownPoint(request.floats[0], request.floats[1], SpeedArea);
  FadeOffShownWords(*this, SpeedArea(at.x, at.y));
  const StretchLook look = StretchPopupLook(phase, frames);
  if (Drawn())
    DrawGameSpeed(speed, at.x, at.y, request.floats[2], look.width_scale, look.height_scale, White(look.alpha));
  if (!StepStretch(*this)) Kill();
}

namespace {

// The thrown item's curve in the preview camera's view space.
constexpr CurvePoint kThrowCurve[4] = {{0, -25, 0}, {0, 50, -50}, {0, 25, -70}, {0, 0, -100}};
constexpr int kThrowFrames = 60;

constexpr std::uint32_t kKeepTintAlpha = 0x40u << 24;
constexpr std::uint32_t kClearTint = 0x00ffffffu;
constexpr int kKeepGrowFrames = 30;
constexpr int kTurnFrames = 60;
// The play flag that ends a kept item at once.
constexpr std::uint32_t kKeepEndFlag = 0x8;
constexpr int kGodHand = 29;
constexpr int kGodHandTickSound = 80;

constexpr int kGetFrames = 180;
constexpr float kWindowY = 208.0f;
constexpr float kWindowHeight = 64.0f;
constexpr float kWindowDepth = 0.0001f;
constexpr int kGlyphSize = 16;
constexpr std::uint32_t kShadowColour = 0xff808080u;
constexpr std::uint32_t kDescriptionColour = 0xffff0000u;

int KeepSoundOf(int item) {
  if (item == 21 || item == 22) return 81;
  if (item == 31) return 56;
  return 82;
}

// The grey copy goes first, one pixel right and down, so that the coloured text at the same depth
// is drawn over it. Null or empty text draws nothing, which lets the item window pass a missing
// name or description.
void DrawShadowedText(const char* text, float x, float y, std::uint32_t colour) {
  if (text == nullptr || *text == '\0') return;
  const int left = static_cast<int>(x);
  const int top = static_cast<int>(y);
  FontDrawStringSized(kShadowColour, left + 1, top + 1, kWindowDepth, kGlyphSize, kGlyphSize, text);
  FontDrawStringSized(colour, left, top, kWindowDepth, kGlyphSize, kGlyphSize, text);
}

}  // namespace

GameSprDispItemThrowClass::GameSprDispItemThrowClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispItemThrowClass::Ctrl, 0, "&GameSprDispItemThrowClass::Ctrl", this);
}

void GameSprDispItemThrowClass::Ctrl() {
  const PointSampled2D unfiltered;
  std::int32_t item = 0;
  if (!Value(0, &item)) return;
  if (Drawn()) {
    HudItemPreview preview(kHudItemLight);
    if (preview.IsOpen()) {
      const CurvePoint at = EvalBezier3(kThrowCurve, static_cast<float>(frames) / kThrowFrames);
      DrawHudItemModel({GetItemModelId(item), at.x, at.y, at.z, 0, 1.0f, false});
    }
  }
  // Frames 0 to 60 run the curve from t = 0 to exactly t = 1, so the item reaches the last control
  // point, (0, 0, -100), before the pop-up ends. Frames count even when nothing could be drawn.
  if (++frames > kThrowFrames) Kill();
}

GameSprDispItemKeepClass::GameSprDispItemKeepClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispItemKeepClass::Ctrl, 0, "&GameSprDispItemKeepClass::Ctrl", this);
  // With too few values the effect is never started and effect_running_ stays false, so the
  // destructor has nothing to undo.
  if (request.values.size() < 5) return;  // killed by its first Ctrl
  const int item = request.values[0];
  ApplyItemEffect(item, request.side);
  effect_running_ = true;
  PlaySoundId(KeepSoundOf(item));
  // Masking to eight bits keeps an oversized colour value from spilling into its neighbour in the
  // packed tint. Red 255, green 128 and blue 0 give 0x40ff8000.
  const auto channel = [&](std::size_t i) { return static_cast<std::uint32_t>(request.values[i]) & 0xffu; };
  SetHudScreenTint(kKeepTintAlpha | channel(2) << 16 | channel(3) << 8 | channel(4));
}

GameSprDispItemKeepClass::~GameSprDispItemKeepClass() { EndEffect(); }

// Both Ctrl and the destructor call this, and the flag makes the effect end only once. values[0]
// exists here because the flag is set only after the size check in the constructor.
void GameSprDispItemKeepClass::EndEffect() {
  if (!effect_running_) return;
  effect_running_ = false;
  EndItemEffect(request.values[0], request.side);
  SetHudScreenTint(kClearTint);
}

void GameSprDispItemKeepClass::Ctrl() {
  const PointSampled2D unfiltered;
  if (request.values.size() < 5) {
    Kill();
    return;
  }
  const std::int32_t item = request.values[0];
  const std::int32_t duration = request.values[1];
  const std::uint8_t screen = GetStagePlayGlobals().screen_state;
  if (frames > duration || (GameFlags & kKeepEndFlag) != 0 || screen == kScreenBarsClosing ||
      screen == kScreenLetterbox) {
    // Ended here and not left to the destructor, so the effect and the tint stop in this frame,
    // whenever the task itself is destroyed.
    EndEffect();
    Kill();
    return;
  }
  {
    HudItemPreview preview(kHudItemDimLight);
    if (preview.IsOpen()) {
      const std::int32_t model = GetItemModelId(item);
      // Over the first 30 frames the model moves from (0, 0, -10) at scale 2 to (0, -10, -20) at
      // scale 1, the place and size it keeps while turning afterwards.
      if (frames <= kKeepGrowFrames) {
        const float f = static_cast<float>(frames) / kKeepGrowFrames;
        DrawHudItemModel({model, 0.0f, -10.0f * f, -10.0f - 10.0f * f, 0, 2.0f - f, true});
      } else {
        // One full turn takes 60 frames: frame 45 gives 49152, three quarters of 65536.
        DrawHudItemModel({model, 0.0f, -10.0f, -20.0f, frames * 65536 / kTurnFrames, 1.0f, true});
      }
    }
  }
  // When this test fails the model has still been drawn, but the item's time stands still. The
  // tick sound sits below it so that a count held at a multiple of 60 does not repeat the sound
  // every frame.
  if (!IsTopStateBelow(1)) return;
  if (item == kGodHand && frames % kTurnFrames == 0) PlaySoundId(kGodHandTickSound);
  ++frames;
}

// Allows 8 pixels per byte of the longer text plus 96 for the model and margins, centred in the
// side's 320-pixel half. A longest text of 20 bytes gives a width of 256, with x 24 for side 0 and
// 360 for side 1. Without a name the width stays 320, whatever the description.
ItemWindowFrame ItemGetWindowFrame(int side, const char* name, const char* description) {
  float width = 320.0f;
  if (name != nullptr) {
    const std::size_t longest =
        std::max(std::strlen(name), description != nullptr ? std::strlen(description) : std::size_t{0});
    width = static_cast<float>(longest * 8 + 96);
  }
  const float centred = (320.0f - width) / 2.0f;
  return {side == 1 ? centred + 328.0f : centred - 8.0f, width};
}

GameSprDispItemGetClass::GameSprDispItemGetClass(const HudRequest& served) : GameSprDispBaseClass(served) {
  AddState(this, &GameSprDispItemGetClass::Ctrl, 0, "&GameSprDispItemGetClass::Ctrl", this);
  // Taken before the early return, because the destructor releases the menu sheet in every case.
  AcquireMenuSheet();
  if (request.values.empty()) return;  // killed by its first Ctrl
  // Only the pointers are kept, so the texts must outlive the pop-up. The destructor passes the
  // same pointers to FontReleaseString, under the same null checks as the caching here.
  name_ = GetItemName(request.values[0]);
  description_ = GetItemDescription(request.values[0], 0);
  if (name_ != nullptr) FontCacheString(0, name_, false);
  if (description_ != nullptr) FontCacheString(0, description_, false);
  if (GameSprDispClass* display = GetGameSprDisp()) display->item_get_shown[request.side == 1 ? 1 : 0] = true;
}

GameSprDispItemGetClass::~GameSprDispItemGetClass() {
  ClearShownMark();
  if (description_ != nullptr) FontReleaseString(0, description_);
  if (name_ != nullptr) FontReleaseString(0, name_);
  ReleaseMenuSheet();
}

void GameSprDispItemGetClass::Ctrl() {
  const PointSampled2D unfiltered;
  std::int32_t item = 0;
  if (!Value(0, &item)) return;
  if (Drawn()) {
    HudItemPreview preview(kHudItemDimLight);
    if (preview.IsOpen()) {
      const ItemWindowFrame window = ItemGetWindowFrame(request.side, name_, description_);
      if (request.side == 1) {
        DrawMenuMesY(window.x, kWindowY, window.width, kWindowHeight, kWindowDepth, 1.0f);
      } else {
        DrawMenuMesB(window.x, kWindowY, window.width, kWindowHeight, kWindowDepth, 1.0f);
      }
      DrawShadowedText(name_, window.x + 80.0f, 240.0f, 0xffffffffu);
      DrawShadowedText(description_, window.x + 80.0f, 224.0f, kDescriptionColour);
      if (item != 0) {
        float dx = 0.0f;
        float dy = 0.0f;
        GetItemModelOffset(item, &dx, &dy, nullptr);
        // The model stands 38 pixels inside the window. Its distance from the screen's middle,
        // 320, is divided by four to get the model's x: a window at x 24 gives -64.5 before the
        // item's own offset is added.
        DrawHudItemModel({GetItemModelId(item), (window.x + 38.0f - 320.0f) / 4.0f + dx, dy, -80.0f,
                          GetItemDisplayAngle(), 1.5f, true});
      }
    }
  }
  if (++frames <= kGetFrames) return;
  // The side's next window may be served this same frame.
  ClearShownMark();
  Kill();
}

void GameSprDispItemGetClass::ClearShownMark() {
  if (GameSprDispClass* display = GetGameSprDisp()) display->item_get_shown[request.side == 1 ? 1 : 0] = false;
}

// False also means that the task could not be made. Missing values are not checked here; the
// pop-up's own Ctrl does that.
bool SpawnHudPopup(const HudRequest& request) {
  switch (request.type) {
    case kHudCombo:
      return SpawnTask<GameSprDispComboClass>(request) != nullptr;
    case kHudComboBreak:
      return SpawnTask<GameSprDispComboBreakClass>(request) != nullptr;
    case kHudComboEffect:
      return SpawnTask<GameSprDispComboEffectClass>(request) != nullptr;
    case kHudMiss:
      return SpawnTask<GameSprDispMissClass>(request) != nullptr;
    case kHudRank:
      return SpawnTask<GameSprDispRankClass>(request) != nullptr;
    case kHudSpeed:
      return SpawnTask<GameSprDispSpeedClass>(request) != nullptr;
    case kHudItemThrow:
      return SpawnTask<GameSprDispItemThrowClass>(request) != nullptr;
    case kHudItemKeep:
      return SpawnTask<GameSprDispItemKeepClass>(request) != nullptr;
    case kHudItemGet:
      return SpawnTask<GameSprDispItemGetClass>(request) != nullptr;
    default:
      return false;
  }
}

}  // namespace kwal
