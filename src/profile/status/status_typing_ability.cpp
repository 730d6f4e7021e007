/*
 * Shows a player's typing ability as a sliding panel with a chart, beside a column of play time,
 * genre of the day and grade. The constructor reads the profile once and formats every text, so
 * later frames only draw. Each frame Ctrl draws, lets the cursor report decide or cancel into the
 * page's result, and then advances a step counter. That counter drives both the opening and the
 * Space-key switch between the two charts: Draw turns the step and its progress into panel
 * position, chart growth and column opacity, while a small table gives the step that follows.
 */
#include "profile/status/status_typing_ability.h"

#include <algorithm>
#include <cstdio>

#include "app/menu/menu_cursor_context.h"
#include "engine/task_state.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "profile/status/ability_chart_draw.h"
#include "profile/status/typing_ability_texts.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/status_sheet.h"
#include "render2d/system_mask.h"

namespace kwal {
namespace {

constexpr float kDepth = kStatusPageDepth;
constexpr std::int32_t kStepFrames = 20;
constexpr std::int32_t kSwitchFrames = 10;
constexpr int kCancelSound = 3;
constexpr std::uint32_t kHoursCap = 999999;
constexpr std::int32_t kPersonalInfoRunningVar = 6;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kDarkBar = 0x80000000;
constexpr float kPanelWidth = 363.0f;

bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusTypingAbilityClass*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusTypingAbilityClass*>(data)->OnCancel();
}

int CurrentScene() {
  const MenuCursorContext& context = GetMenuCursorContext();
  return context.current_scene ? context.current_scene() : -1;
}

std::string Decimal(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%u", value);
  return text;
}

// Half-width characters of a w-wide font take w / 2 each: a text that ends
// at x starts that many pixels before it.
int RightAligned(int end, const std::string& text, int width) {
  // For example, "12" in a 32-wide font ending at x 100 starts at 100 - 2 * 32 / 2 = 68.
  return end - static_cast<int>(text.size()) * width / 2;
}

// The step that follows each animation step, the frames it runs and
// whether the cursor stays frozen in it.
struct AbilityStepRule {
  std::int16_t next;
  std::int32_t frames;
  std::int32_t frozen;
};
// Opening runs 0, 1, 2 and rests in 3; Space runs 4 to 9 and returns to 3. Frames and frozen apply
// to the step being entered, not to the row's own: row 6 gives step 7 its 10 frames. The cursor is
// live from step 1 of the opening but stays frozen through the whole switch.
constexpr AbilityStepRule kStepRules[10] = {
    {1, kStepFrames, 0}, {2, kStepFrames, 0},   {3, kStepFrames, 0}, {3, kStepFrames, 0}, {5, kStepFrames, 1},
    {6, kStepFrames, 1}, {7, kSwitchFrames, 1}, {8, kStepFrames, 1}, {9, kStepFrames, 1}, {3, kStepFrames, 0},
};

}  // namespace

StatusTypingAbilityClass::StatusTypingAbilityClass() {
  result = kStatusPageRunning;
  active = 0;
  chart = 0;
  subState() = 0;
  pageWords[2] = 6;
  // On the personal information screen decide has neither callback nor sound, so only cancel can
  // end the page there.
  if (CurrentScene() == kPersonalInfoScene) {
    cursor.decide = nullptr;
    cursor.decideSound = -1;
  } else {
    cursor.decide = &DecideCallback;
    cursor.decideData = this;
  }
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;

  const int slot = GetPlayerSlot();
  const PlayerData& profile = GetPlayerData(slot);
  values = LoadAbilityChart(profile);
  abilityTexts = FormatChartValues(values.abilities);
  genreTexts = FormatChartValues(values.genres);
  // The destructor releases these same strings, so the texts must not change while the page lives,
  // or the cache and release calls would no longer match.
  for (const std::string& text : abilityTexts) FontCacheString(0, text.c_str(), false);
  for (const std::string& text : genreTexts) FontCacheString(0, text.c_str(), false);

  showPlayTime = IsSavedSlot(slot) ? 1 : 0;
  // Whole seconds are split without zero padding: 3,725,000 ms gives 3725 seconds, 62 minutes, and
  // so the texts "1", "2" and "5".
  const std::uint32_t seconds = profile.play_time_ms.get() / 1000;
  const std::uint32_t minutes = seconds / 60;
  hoursText = Decimal(std::min(minutes / 60, kHoursCap));
  minutesText = Decimal(minutes % 60);
  secondsText = Decimal(seconds % 60);
  FontCacheString(0, kTimeGlyphs, false);
  todayGenreName = TodayGenreName(GetTodayGenre());
  FontCacheString(0, todayGenreName.c_str(), false);
  FontUpdateTexture(0);

  frameCount = 0;
  stepFrames = kStepFrames;
  // Step 0 is entered here and not through the rule table, so its count, length and freeze have to
  // be set by hand.
  cursorFrozen = 1;
  AddState(this, &StatusTypingAbilityClass::Ctrl, 0, "&StatusTypingAbilityClass::Ctrl", this);
}

StatusTypingAbilityClass::~StatusTypingAbilityClass() {
  for (const std::string& text : abilityTexts) FontReleaseString(0, text.c_str());
  for (const std::string& text : genreTexts) FontReleaseString(0, text.c_str());
  FontReleaseString(0, kTimeGlyphs);
  FontReleaseString(0, todayGenreName.c_str());
  StatusPageClose(this);
}

bool StatusTypingAbilityClass::OnDecide() {
  result = 0;
  return true;
}

bool StatusTypingAbilityClass::OnCancel() {
  result = 1;
  return true;
}

float StatusTypingAbilityClass::Progress() const {
  // A step without length counts as finished, which also avoids dividing by zero. The clamp is
  // needed because frameCount runs one past stepFrames before a step ends, and on without limit in
  // the wait step.
  if (stepFrames <= 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(frameCount) / static_cast<float>(stepFrames));
}

void StatusTypingAbilityClass::Ctrl() {
  if (StepClosing()) return;
  if (active == 0) return;
  // Drawing comes before Step, so a frame shows the step and count it began with; a key pressed
  // now is seen in the next frame.
  Draw();
  if (cursorFrozen == 0) cursor.Update();
  Step();
}

void StatusTypingAbilityClass::Step() {
  const std::int16_t step = subState();
  if (step == kAbilityWaitStep) {
    cursorFrozen = 0;
    const MenuCursorContext& context = GetMenuCursorContext();
    // Without a key callback the code is 0, which never matches Space, so the page simply keeps
    // waiting.
    const std::uint32_t key = context.get_last_key_down ? context.get_last_key_down() : 0;
    if (key == kSpaceKeyCode) {
      // The wait step has no timed end, so the switch is started here with the same resets the
      // table would otherwise make.
      subState() = 4;
      if (context.play_sound_id) context.play_sound_id(kCancelSound);
      cursorFrozen = 1;
      frameCount = 0;
      stepFrames = kStepFrames;
      return;
    }
    ++frameCount;
    return;
  }
  // Besides recovering from a bad value, this keeps the index into the ten-row rule table within
  // range.
  if (step < 0 || step > 9) {
    subState() = kAbilityWaitStep;
    return;
  }
  // The test is "greater than", so a 20-frame step is drawn 22 times, with counts 0 to 21, the
  // last two at full progress.
  if (frameCount > stepFrames) {
    const AbilityStepRule& rule = kStepRules[step];
    // At the end of step 6 the panel has slid out completely, so the charts are swapped where the
    // player cannot see it.
    if (step == 6) chart = chart == 0 ? 1 : 0;
    subState() = rule.next;
    frameCount = 0;
    stepFrames = rule.frames;
    cursorFrozen = rule.frozen;
    return;
  }
  ++frameCount;
}

void StatusTypingAbilityClass::Draw() {
  const std::int16_t step = subState();
  const float p = Progress();
  // The defaults are the panel fully in, the chart fully grown and no left column; each case
  // changes only what its step moves. Steps 7 to 9 replay the opening steps 0 to 2, and 4 to 6
  // undo them in reverse order.
  float slide = 1.0f;
  float growth = 1.0f;
  float left = 0.0f;
  switch (step) {
    case 0:
    case 7:
      slide = p;
      growth = 0.0f;
      break;
    case 1:
    case 8:
      growth = p;
      break;
    case 2:
    case 9:
      left = p;
      break;
    case 3:
      left = 1.0f;
      break;
    case 4:
      left = 1.0f - p;
      break;
    case 5:
      growth = 1.0f - p;
      break;
    case 6:
      slide = 1.0f - p;
      growth = 0.0f;
      break;
    default:
      break;
  }
  const float alpha = fadeAlpha;
  const bool personal_info = CurrentScene() == kPersonalInfoScene;
  if (GetGameVar(kPersonalInfoRunningVar) == 0) DrawPersonalTitle(1, 149.0f, 36.0f, kDepth);
  const int strip = personal_info ? (chart != 0 ? 18 : 17) : (chart != 0 ? 6 : 5);
  DrawKeyInfoBar(strip, alpha, 0.0f, 449.0f);
  // The panel's left edge goes from 640 at slide 0, just off the right of the screen, to 277 at
  // slide 1.
  DrawMenuMesBox(640.0f - kPanelWidth * slide, 89.0f, kPanelWidth, 254.0f, kDepth, alpha, false);
  if (growth > 0.0f) {
    const bool genres = chart != 0;
    DrawAbilityChart(genres ? 1 : 0, genres ? values.genres : values.abilities,
                     genres ? genreTexts : abilityTexts, ChartPlace{}, growth, alpha);
    DrawStatusTotalPoint(values.typingScore, 366.0f, 289.0f, kDepth, 1.0f);
  }
  // The step's own fade is multiplied by the page's, so half of each leaves the column at a
  // quarter of its opacity.
  if (left > 0.0f) DrawLeftColumn(left * alpha);
}

void StatusTypingAbilityClass::DrawLeftColumn(float alpha) {
  if (CurrentScene() == kPersonalInfoScene) {
    DrawSystemMaskRect(ScaleAlpha(kDarkBar, alpha), 20.0f, 93.0f, kDepth, 120.0f, 20.0f);
    DrawSystemMaskRect(ScaleAlpha(kDarkBar, alpha), 20.0f, 160.0f, kDepth, 190.0f, 20.0f);
    DrawSystemMaskRect(ScaleAlpha(kDarkBar, alpha), 20.0f, 227.0f, kDepth, 155.0f, 20.0f);
  }
  const std::uint32_t white = ScaleAlpha(kWhite, alpha);
  DrawStatusLeftLabel(0, 24.0f, 93.0f, kDepth);
  // The constructor sets this flag only for a saved slot; for others the label stays and the
  // numbers are left out.
  if (showPlayTime != 0) {
    // Each number ends at the x where its unit begins (100, 180 and 240), so it grows to the left
    // and never runs into the unit.
    FontDrawStringSized(white, RightAligned(100, hoursText, 32), 118, kDepth, 32, 32, hoursText.c_str());
    FontDrawStringSized(white, RightAligned(180, minutesText, 32), 118, kDepth, 32, 32, minutesText.c_str());
    FontDrawStringSized(white, RightAligned(240, secondsText, 32), 118, kDepth, 32, 32, secondsText.c_str());
    FontDrawStringSized(white, 100, 128, kDepth, 20, 20, kHoursUnit);
    FontDrawStringSized(white, 180, 128, kDepth, 20, 20, kMinutesUnit);
    FontDrawStringSized(white, 240, 128, kDepth, 20, 20, kSecondsUnit);
  }
  DrawStatusLeftLabel(1, 24.0f, 160.0f, kDepth);
  // The genre name ends at 257, the right edge of the box below it (19 + 238).
  FontDrawStringSized(white, RightAligned(257, todayGenreName, 20), 190, kDepth, 20, 20,
                      todayGenreName.c_str());
  DrawStatusLeftLabel(2, 24.0f, 227.0f, kDepth);
  DrawMenuMesBox(19.0f, 247.0f, 238.0f, 96.0f, kDepth, alpha, false);
  DrawStatusAbilityPicture(values.strongest, values.strongestLevel, 138.0f, 278.0f, kDepth, alpha);
  DrawStatusGradePicture(values.grade, 138.0f, 308.0f, kDepth, alpha);
}

}  // namespace kwal
