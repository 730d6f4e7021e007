// The profile creation's drawing: the backdrop and title, each question's
// prompt with what has been answered so far, the profile card, the notes
// while the profile is made and registered, the measurement's panels, and
// the screen fade.
#include <cstdint>

#include "gamestate/local_time_record.h"
#include "profile/player_create/player_create_scene.h"
#include "profile/player_create/player_create_texts.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/sprite_put.h"
#include "render2d/status_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"

namespace kwal {
namespace {

constexpr int kBackgroundSprite = 360;
constexpr float kBackDepth = 100.0f;
constexpr float kCardTextDepth = 50.0f;
constexpr float kPanelDepth = 60.0f;
// Smaller depths lie in front, as the cursor at 49 before its plates at 50 shows, so the fade
// covers the texts, the panels and the navigator's window at 0.0001.
constexpr float kFadeDepth = 0.00002f;
// A full fade takes about 20 frames, and Ctrl runs no step until it has ended.
constexpr float kFadeStep = 0.05f;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kCell = 16;
// The measurement's four step plates, 86 apart; a cursor (32 square)
// stands in front of each gap, centred on the plates' height.
constexpr float kStepPlateX = 126.0f;
constexpr float kStepPlateAdvance = 86.0f;
constexpr float kStepPlateY = 170.0f;
constexpr float kStepPlateShown = 68.0f;
// Measured from a plate's left edge, the gap runs from 68 to 86, so its middle is 77; taking off
// half the 32-pixel cursor leaves 61. The first cursor thus stands at 126 + 61 = 187.
constexpr float kStepCursorOffsetX = (kStepPlateShown + kStepPlateAdvance) / 2.0f - 16.0f;
constexpr float kStepCursorY = kStepPlateY + 16.0f;
constexpr float kStepCursorDepth = 49.0f;
// The measurement's header: the name sheet's fourth screen title on its
// plate, where the drill and word-quiz confirmations put theirs, so that the
// tests' intros show the mode's title below it as those screens do.
constexpr int kMeasureTitle = 3;
constexpr float kMeasureTitleX = 168.0f;
constexpr float kMeasureTitleY = 24.0f;
constexpr float kChartX = 320.0f;
constexpr float kChartY = 207.0f;
// The test intro's film beside its rows and the mode's title above the
// band, where the drill and word-quiz selections show them.
constexpr float kFilmX = 143.0f;
constexpr float kFilmY = 224.0f;
constexpr float kModeTitleX = 274.0f;
constexpr float kModeTitleY = 93.0f;

// Centres on x 320, the middle of the 640-wide screen; the font call takes whole pixels, so a
// fraction in y is cut off.
void Centred(const char* text, float y) {
  FontDrawStringCentered(kWhite, 320, static_cast<int>(y), kCardTextDepth, kCell, kCell, text);
}

void Text(const char* text, float x, float y) {
  FontDrawStringSized(kWhite, static_cast<int>(x), static_cast<int>(y), kCardTextDepth, kCell, kCell, text);
}

void Box(float x, float y, float w, float h) { DrawMenuMesB(x, y, w, h, kPanelDepth, 1.0f); }

}  // namespace

// Full-width digits without leading zeros, `gap` pixels apart; the x after
// the last.
void PlayerCreateCtrlTask::DrawDigits(std::int32_t value, float x, float y, float gap) {
  char digits[12];
  int count = 0;
  // A negative value is drawn as 0.
  std::uint32_t rest = value < 0 ? 0u : static_cast<std::uint32_t>(value);
  // The digits come out lowest first: 305 is stored as 5, 0, 3. The test at the end lets 0 still
  // give one digit, and the cap of 10 is the longest a 32-bit value can be, which fits the buffer.
  do {
    digits[count++] = static_cast<char>(rest % 10);
    rest /= 10;
  } while (rest != 0 && count < 10);
  // Walking back from the last stored digit restores the reading order, so 305 is drawn as 3, 0,
  // 5.
  for (int i = count - 1; i >= 0; --i) {
    Text(kFullWidthDigits[static_cast<int>(digits[i])], x, y);
    x += gap;
  }
}

// Relies on the step numbers rising in the order of the questions: 0 to 2 are the birthday, 3 and
// 4 the sex, 5 to 7 the place. Each group returns before the next test, so a new step must be
// numbered inside its own group.
void PlayerCreateCtrlTask::DrawQuestions() {
  DrawKeyInfoBar(2, 1.0f, 0.0f, 449.0f);
  if (step <= kStepAgeCheck) {
    Centred(kBirthdayPrompt, 64.0f);
    // The month and day stay on view while the year is asked for and checked.
    if (step >= kStepBirthYear) {
      Box(224.0f, 94.0f, 192.0f, 42.0f);
      // Digits start at the left of a two-digit field: the month takes 256 and 272 with its unit
      // at 296, the day 320 and 336 with its unit at 360. A one-digit month leaves its second cell
      // blank, and the units don't move.
      float x = 256.0f;
      DrawDigits(birth_month, x, 107.0f, 16.0f);
      Text(kMonthUnit, x + 40.0f, 107.0f);
      DrawDigits(birth_day, x + 64.0f, 107.0f, 16.0f);
      Text(kDayUnit, x + 104.0f, 107.0f);
    }
    if (step == kStepBirthYear) {
      Centred(kYearPrompt, 160.0f);
      Centred(kYearHint, 180.0f);
    }
    if (step == kStepAgeCheck) {
      Box(224.0f, 188.0f, 192.0f, 42.0f);
      DrawDigits(birth_year, 264.0f, 201.0f, 16.0f);
      Text(kYearUnit, 336.0f, 201.0f);
      Centred(kAgePrompt, 256.0f);
      Box(224.0f, 284.0f, 192.0f, 42.0f);
      // UpdateAge works the age out again on each draw and stores it in `age`, so the number shown
      // follows the date entered and the clock.
      DrawDigits(UpdateAge(), 296.0f, 297.0f, 16.0f);
      Text(kAgeUnit, 336.0f, 297.0f);
    }
    return;
  }
  if (step <= kStepSexCheck) {
    Centred(kSexPrompt, 64.0f);
    if (step == kStepSexCheck) {
      Box(224.0f, 92.0f, 192.0f, 42.0f);
      // A value outside 0 to 2 falls back to the first name instead of reading past the table.
      Centred(kSexNames[sex >= 0 && sex < 3 ? sex : 0], 105.0f);
    }
    return;
  }
  Centred(kPlacePrompt, 64.0f);
  if (step == kStepPlaceCheck) {
    Box(224.0f, 92.0f, 192.0f, 42.0f);
    Centred(prefecture_text, 105.0f);
  }
}

// The card has five rows, 46 pixels apart, each a label with its value 20 pixels below. The last
// value starts 214 below the top, inside the box's height of 243.
void PlayerCreateCtrlTask::DrawCard() {
  DrawKeyInfoBar(2, 1.0f, 0.0f, 449.0f);
  // The card moves up 60 pixels while create_window is open, so its bottom edge goes from 367 to
  // 307.
  const float top = create_window != nullptr ? 64.0f : 124.0f;
  Box(212.0f, top, 256.0f, 243.0f);
  const char* const labels[5] = {kNameLabel, kBirthdayLabel, kAgeLabel, kSexLabel, kPlaceLabel};
  for (int i = 0; i < 5; ++i) {
    const float label_y = top + 10.0f + 46.0f * static_cast<float>(i);
    const float value_y = label_y + 20.0f;
    Text(labels[i], 232.0f, label_y);
    switch (i) {
      case 0:
        // 340 is the middle of the card: 212 plus half of its width of 256.
        FontDrawStringCentered(kWhite, 340, static_cast<int>(value_y), kCardTextDepth, kCell, kCell,
                               name_text);
        break;
      case 1: {
        // With 14 pixels a digit, a four-digit year ends at 318, before its unit at 322. The last
        // unit starts at 426, inside the card's right edge at 468.
        float x = 262.0f;
        DrawDigits(birth_year, x, value_y, 14.0f);
        Text(kYearUnit, x + 60.0f, value_y);
        DrawDigits(birth_month, x + 80.0f, value_y, 14.0f);
        Text(kMonthUnit, x + 112.0f, value_y);
        DrawDigits(birth_day, x + 132.0f, value_y, 14.0f);
        Text(kDayUnit, x + 164.0f, value_y);
        break;
      }
      case 2:
        DrawDigits(UpdateAge(), 320.0f, value_y, 14.0f);
        Text(kAgeUnit, 352.0f, value_y);
        break;
      case 3:
        FontDrawStringCentered(kWhite, 340, static_cast<int>(value_y), kCardTextDepth, kCell, kCell,
                               kSexNames[sex >= 0 && sex < 3 ? sex : 0]);
        break;
      default:
        FontDrawStringCentered(kWhite, 340, static_cast<int>(value_y), kCardTextDepth, kCell, kCell,
                               prefecture_text);
        break;
    }
  }
}

void PlayerCreateCtrlTask::DrawMeasurement() {
  DrawKeyInfoBar(3, 1.0f, 0.0f, 449.0f);
  DrawNameTitlePlate(kMeasureTitle, kMeasureTitleX, kMeasureTitleY, kPanelDepth, 1.0f);
  if (step == kStepMeasureIntro) {
    DrawMenuMesG(64.0f, 150.0f, 512.0f, 120.0f, kPanelDepth, 1.0f);
    Centred(kMeasureText, 246.0f);
    for (int i = 0; i < 4; ++i) {
      const float x = kStepPlateX + kStepPlateAdvance * static_cast<float>(i);
      DrawStatusMeasurementStep(i, x, kStepPlateY, kCardTextDepth);
      // Four plates have three gaps, so the last plate gets no cursor.
      if (i < 3) DrawStatusMeasurementCursor(x + kStepCursorOffsetX, kStepCursorY, kStepCursorDepth);
    }
    return;
  }
  if (step == kStepOffer) {
    // The six abilities the tests measure: the chart's back and its labels,
    // no values yet.
    DrawMenuMesG(64.0f, 100.0f, 512.0f, 200.0f, kPanelDepth, 1.0f);
    DrawGraphParamChart(kChartX, kChartY, kCardTextDepth, 1.0f, 1.0f);
    DrawStatusRadarLabels(kWhite, 0, kChartX, kChartY, kCardTextDepth, 1.0f, -1);
    return;
  }
  if (step >= kStepTest1 && step <= kStepTest3) {
    // Steps 17 to 19 become 0 to 2, the index shared by kTestModeIndexes and kTestRows. Step 18,
    // for example, gives test 1 and mode 3.
    const int test = step - kStepTest1;
    const int mode = kTestModeIndexes[test];
    DrawSystemShadeRect(0.0f, 129.0f, kPanelDepth, 640.0f, 170.0f, 0.6f);
    // The third test is a word quiz, whose film and title come from other calls than the two
    // drills' and whose rows start 8 pixels further left.
    if (step == kStepTest3) {
      DrawSurvivalBrainFilm(mode, kFilmX, kFilmY, kCardTextDepth, 1.0f, kWhite);
      DrawSurvivalBrainModeTitle(kWhite, mode, kModeTitleX, kModeTitleY, kCardTextDepth);
    } else {
      DrawSurvivalDrillFilm(mode, kFilmX, kFilmY, kCardTextDepth, 1.0f, kWhite);
      DrawSurvivalDrillModeTitle(kWhite, mode, kModeTitleX, kModeTitleY, kCardTextDepth);
    }
    const float x = step == kStepTest3 ? 266.0f : 274.0f;
    float y = 170.0f;
    for (const char* row : kTestRows[test]) {
      // An empty row is skipped without moving y, so the rows after it close up and leave no blank
      // line.
      if (row[0] == 0) continue;
      Text(row, x, y);
      y += 20.0f;
    }
    return;
  }
  if (step == kStepMeasured) {
    DrawMenuMesG(64.0f, 150.0f, 512.0f, 120.0f, kPanelDepth, 1.0f);
    DrawStatusInterval(3, 164.0f, 140.0f, kCardTextDepth);
  }
}

void PlayerCreateCtrlTask::Put() {
  PutSprite(0, 0, kBackgroundSprite, 0.0f, 0.0f, kBackDepth, 1.0f, 1.0f, 1.0f);
  // kStepRegistering is 22, above the measurement's steps, so the range test alone would miss it.
  if (step < kStepCreated || step == kStepRegistering) DrawPlayerSelectMakeLabel(66.0f, 19.0f, kPanelDepth);
  if (step <= kStepPlaceCheck) {
    DrawQuestions();
  } else if (step == kStepCard) {
    DrawCard();
  } else if (step == kStepCreated && navi_delay > 0) {
    // The note shows while navi_delay, set to 120 in InitScreen, is still above 0; after that this
    // step draws just the backdrop and the fade.
    DrawMenuMesG(64.0f, 208.0f, 512.0f, 64.0f, kPanelDepth, 1.0f);
    Centred(kCreatedText, 232.0f);
  } else if (step == kStepRegistering) {
    DrawMenuMesG(64.0f, 208.0f, 512.0f, 64.0f, kPanelDepth, 1.0f);
    Centred(kRegisteringText, 232.0f);
  } else if (step >= kStepMeasureIntro && step <= kStepMeasured) {
    DrawMeasurement();
  }
  // The fade advances here and not in Ctrl, which waits for exactly 0 or 1. Both branches
  // therefore end on the exact limit; adding or taking steps alone could stop just short of it and
  // keep Ctrl waiting.
  if (fade_in != 0) {
    fade_alpha = fade_alpha > kFadeStep ? fade_alpha - kFadeStep : 0.0f;
  } else {
    fade_alpha = fade_alpha < 1.0f - kFadeStep ? fade_alpha + kFadeStep : 1.0f;
  }
  DrawSystemShadeRect(0.0f, 0.0f, kFadeDepth, 640.0f, 480.0f, fade_alpha);
}

}  // namespace kwal
