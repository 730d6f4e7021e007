/*
 * Plays a conversation as a numbered sequence of steps held in subState(). The constructor loads
 * both evaluations, picks the greeting and opens the navigator's window; Ctrl then times the
 * current step and draws it. OnDecide is what moves from step to step, called by the cursor or by
 * Ctrl when steps 2 and 3 run out of time. It restarts frameCount on entering steps 1 to 5, and
 * Progress turns that count into the slides seen in Draw. The page ends when result is written, by
 * cancel, by the lack of a weakness or by the answer to the question.
 */
#include "profile/status/status_navi_advice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/random.h"
#include "engine/task_state.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "platform/log.h"
#include "profile/status/ability_chart_draw.h"
#include "profile/status/navi_advice_texts.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/status_sheet.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

constexpr float kDepth = kStatusPageDepth;
constexpr float kQuestionDepth = 0.00009f;
constexpr std::int32_t kStepFrames = 20;
// Length of the greeting's opening. When it has passed, Ctrl sets stepFrames to 20, which then
// times the slides of steps 1, 2 and 4.
constexpr std::int32_t kFirstStepFrames = 10;
constexpr int kDownSound = 59;
constexpr std::int32_t kSameSeKey = 0x440EA9;
constexpr int kUpSound = 71;
constexpr int kLastChapter = 5;
constexpr int kLastMission = 12;
constexpr std::uint32_t kTrainingColour = 0xFFFF8000;
constexpr std::uint32_t kQuestionColour = 0xFFFFFFFF;
constexpr float kPreviousWidth = 217.8f;
constexpr float kPreviousTop = 130.0f;
constexpr float kPreviousHeight = 152.4f;
// The window stands at the screen's top, so the board's usual place (its
// top 166 above the window's) would leave only the figure's legs on the
// screen. The figure stands under the previous chart instead, on the free
// left side down to the key bar, as far left as on the other pages.
constexpr std::int32_t kFigureBoardY = static_cast<std::int32_t>(kPreviousTop + kPreviousHeight) + 1;
// One offset per chart axis, used in Draw to place the aim mark. Axis 1, for example, gives x =
// 458 + 124 - 64 = 518 and y = 193 + 11 - 64 = 140.
constexpr float kValueOffsets[kChartAxes][2] = {{86, -74}, {124, 11},  {86, 74},
                                                {-86, 74}, {-124, 11}, {-86, -74}};

AdviceRandom g_random = nullptr;

// The data pointer must be the one stored as a StatusNaviAdviceClass pointer in the constructor,
// since a cast back from void* does no conversion between base and derived classes.
bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusNaviAdviceClass*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<StatusNaviAdviceClass*>(data)->OnCancel();
}

// The snapshot keeps speed, acceleration, accuracy, reflex, judgement,
// typing point.
constexpr int kChartFromSnapshot[kChartAxes] = {0, 1, 5, 2, 3, 4};

}  // namespace

void SetAdviceRandomSource(AdviceRandom source) { g_random = source; }

std::int32_t AdviceRandomNumber() { return g_random != nullptr ? g_random() : StdRand(); }

StatusNaviAdviceClass::StatusNaviAdviceClass() {
  result = kStatusPageRunning;
  active = 0;
  subState() = 0;
  pageWords[2] = 1;
  cursor.rowCount = 1;
  cursor.rowSound = -1;
  cursor.columnSound = -1;
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;
  LoadValues();
  navigator = sex == 1 ? 1 : 0;
  frameCount = 0;
  stepFrames = kFirstStepFrames;
  // While this is set, Ctrl does not update the cursor and OnCancel does nothing. Ctrl clears it
  // after the greeting's opening frames, and the later steps leave it clear.
  cursorFrozen = 1;
  ChooseGreeting();
  naviWindow = CreateNaviWindowTask();
  if (naviWindow != nullptr) {
    naviWindow->SetPos(0.0f, 0.0f, kDepth, false);
    naviWindow->StandBoardAt(kNaviBoardX, kFigureBoardY);
    naviWindow->SetPresetSize();
    naviWindow->SetBoardShown(true);
    naviWindow->SetTextShown(true);
  }
  // Needs navigator and situation to be chosen already, and the window to exist, because ShowLines
  // hands the text straight to it.
  ShowLines(kGreetingLines[situation].lines[navigator][0], kGreetingLines[situation].lines[navigator][1]);
  if (naviWindow != nullptr) naviWindow->Open();
  AddState(this, &StatusNaviAdviceClass::Ctrl, 0, "&StatusNaviAdviceClass::Ctrl", this);
}

// The chart texts are released by their content, so they must still be what LoadValues cached. A
// question that is still open is closed here as well, since the page owns it.
StatusNaviAdviceClass::~StatusNaviAdviceClass() {
  for (const std::string& text : valueTexts) FontReleaseString(0, text.c_str());
  for (const std::string& text : previousTexts) FontReleaseString(0, text.c_str());
  CloseNaviWindow();
  if (popup != nullptr) {
    popup->Close();
    popup->StartDelete();
    popup = nullptr;
  }
  StatusPageClose(this);
}

void StatusNaviAdviceClass::LoadValues() {
  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  const AbilityChart chart = LoadAbilityChart(profile);
  typingScore = chart.typingScore;
  abilities = chart.abilities;
  const AbilityHistoryEntry& snapshot = profile.ability_history[0];
  previousScore = static_cast<std::int32_t>(snapshot.typing_score.get());
  previousAbilities = {};
  // Without a valid snapshot the previous chart stays at zero on every axis. With one, the order
  // is mapped: axis 2 reads entry 5, the typing point, and axes 3 to 5 read entries 2 to 4.
  if (snapshot.valid.get() != 0) {
    for (int i = 0; i < kChartAxes; ++i) {
      previousAbilities[static_cast<std::size_t>(i)] =
          static_cast<std::int32_t>(snapshot.abilities[kChartFromSnapshot[i]].get());
    }
  }
  valueTexts = FormatChartValues(abilities);
  previousTexts = FormatChartValues(previousAbilities);
  for (const std::string& text : valueTexts) FontCacheString(0, text.c_str(), false);
  for (const std::string& text : previousTexts) FontCacheString(0, text.c_str(), false);
  FontUpdateTexture(0);
}

void StatusNaviAdviceClass::ChooseGreeting() {
  PlayerData& profile = GetPlayerData(GetPlayerSlot());
  const LocalTimeRecord now = ReadLocalTime();
  GreetingFacts facts;
  facts.hours = HoursSinceLastUse(profile.second_time, now);
  facts.month = now.month.get();
  facts.hour = now.hour.get();
  facts.lessonsComplete = AreAllCompletionMarksSet();
  facts.lastChapterCleared = GetStoryChapterFlag(kLastChapter, -1);
  facts.lastMissionCleared = GetMissionClearFlag(kLastMission);
  hoursSinceLastUse = facts.hours;
  situation = ChooseSituation(EligibleSituations(facts), &AdviceRandomNumber);
  // Stored only after facts.hours has been worked out from the old value; stored earlier, it would
  // make the player seem to have been here just now. Each opening of the page restarts the count.
  profile.second_time = now;
  platform::LogInfo("navigator advice: %d hours since the last use, greeting %d", facts.hours, situation);
}

void StatusNaviAdviceClass::ShowLines(const char* first, const char* second) {
  const char* sources[2] = {first, second};
  for (std::size_t i = 0; i < 2; ++i) {
    std::array<char, kAdviceLineSize>& buffer = lineBuffers[i];
    // Release goes by the text itself, so the old line must be released before it is overwritten.
    // The buffers start zeroed, so the first call has nothing to release.
    if (buffer[0] != '\0') FontReleaseString(0, buffer.data());
    std::strncpy(buffer.data(), sources[i], buffer.size() - 1);
    // strncpy writes no terminator when the source fills all 255 copied characters, and
    // ReplaceNameMarker needs a terminated string.
    buffer[buffer.size() - 1] = '\0';
    ReplaceNameMarker(buffer.data(), buffer.size(), playerName);
  }
  if (naviWindow == nullptr) return;
  const char* lines[2] = {lineBuffers[0].data(), lineBuffers[1].data()};
  naviWindow->SetText(lines, 2);
}

void StatusNaviAdviceClass::CloseNaviWindow() {
  DismissNaviWindow(naviWindow);
}

bool StatusNaviAdviceClass::OnDecide() {
  switch (subState()) {
    case 0:
    case 1:
      // Entering step 1 starts the previous chart's slide, entering step 2 that of the level bar;
      // the navigator's words stay as they are.
      subState() = static_cast<std::int16_t>(subState() + 1);
      frameCount = 0;
      break;
    case 2: {
      // Index and mood come from one call, so the sound, the spoken lines and the cursor drawn on
      // the level bar in step 3 agree with each other.
      const RatingComment comment = RateScoreChange(previousScore, typingScore, &AdviceRandomNumber);
      commentIndex = comment.index;
      mood = comment.mood;
      if (mood == kMoodDown) {
        PlaySoundId(kDownSound);
      } else if (mood == kMoodSame) {
        PlaySeByKey(kSameSeKey);
      } else {
        PlaySoundId(kUpSound);
      }
      const NaviLines& lines = kCommentLines[commentIndex];
      ShowLines(lines.lines[navigator][0], lines.lines[navigator][1]);
      subState() = 3;
      frameCount = 0;
      break;
    }
    case 3:
      weakest = WeakestAxis(abilities, &AdviceRandomNumber);
      // No weak axis means nothing to recommend. Step 6 is a resting place: neither Ctrl nor
      // OnDecide has any work for it, and the page ends with 1.
      if (weakest < 0) {
        subState() = 6;
        result = 1;
        break;
      }
      adviceIndex = RecommendTraining(weakest, &AdviceRandomNumber);
      ShowLines(kAdviceTrainings[adviceIndex].advice.lines[navigator][0],
                kAdviceTrainings[adviceIndex].advice.lines[navigator][1]);
      subState() = 4;
      frameCount = 0;
      break;
    case 4:
      subState() = 5;
      frameCount = 0;
      // From here Ctrl stops updating the page's cursor, so that a key pressed for the question
      // does not also decide or cancel the page.
      popupPending = 1;
      break;
    case 5:
      result = 0;
      break;
    default:
      break;
  }
  return true;
}

bool StatusNaviAdviceClass::OnCancel() {
  if (cursorFrozen != 0) return true;
  CloseNaviWindow();
  result = 1;
  return true;
}

// Share of the current slide that is done, capped at 1: frame 5 of 20 gives 0.25, frame 30 gives
// 1. A length of zero or less counts as finished, which also avoids the division.
float StatusNaviAdviceClass::Progress() const {
  if (stepFrames <= 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(frameCount) / static_cast<float>(stepFrames));
}

void StatusNaviAdviceClass::Ctrl() {
  if (StepClosing()) return;
  if (active == 0) return;
  if (cursorFrozen == 0 && popupPending == 0) cursor.Update();
  switch (subState()) {
    case 0:
    case 1:
    case 4:
      if (frameCount >= stepFrames) {
        stepFrames = kStepFrames;
        cursorFrozen = 0;
      }
      break;
    case 2:
    case 3:
      // Steps 2 and 3 go on by themselves at frame 120; in step 2 that is 20 frames of slide and
      // 100 at rest. The cursor can decide sooner.
      if (frameCount >= kAdviceAutoDecideFrames) OnDecide();
      break;
    case 5:
      StepQuestion();
      break;
    default:
      break;
  }
  Draw();
  // Counted after drawing, so a step entered during this call is first drawn at frame 0, the start
  // of its slide.
  ++frameCount;
}

// Opens the question on one frame and polls it on the following ones. If the window cannot be
// created, popupPending stays set and the next frame tries again.
void StatusNaviAdviceClass::StepQuestion() {
  if (popupPending == 0) return;
  if (popup == nullptr) {
    const char* lines[2] = {kAdviceTrainings[adviceIndex].name, kPlayNowQuestion};
    const std::uint32_t colours[2] = {kTrainingColour, kQuestionColour};
    popup = SpawnTask<YnStrWindowClass>(lines, std::int16_t{2}, std::uint8_t{1}, colours);
    if (popup == nullptr) return;
    popup->SetPos(160.0f, 200.0f);
    popup->SetDepth(kQuestionDepth);
    popup->Open();
    return;
  }
  const std::int16_t answer = popup->GetResult();
  // A negative result means the player has not answered yet.
  if (answer < 0) return;
  popup->Close();
  popup->StartDelete();
  popup = nullptr;
  popupPending = 0;
  CloseNaviWindow();
  // Answer 0 accepts the training, so the game variables are set before result reports the choice.
  if (answer == 0) SetPlayNowGameVars(adviceIndex);
  result = answer;
}

void StatusNaviAdviceClass::Draw() {
  const std::int16_t step = subState();
  const float alpha = fadeAlpha;
  DrawKeyInfoBar(15, alpha, 0.0f, 449.0f);
  DrawMenuMesBox(277.0f, 89.0f, 363.0f, 254.0f, kDepth, alpha, false);
  DrawAbilityChart(kAbilitySet, abilities, valueTexts, ChartPlace{}, 1.0f, alpha);
  DrawStatusTotalPoint(typingScore, 366.0f, 289.0f, kDepth, 1.0f);
  const float p = Progress();
  if (step >= 1 && step <= 5) DrawPrevious(step == 1 ? p : 1.0f);
  if (weakest >= 0) {
    ++blinkCounter;
    // 0.1745 radians is about 10 degrees, so a cycle lasts 36 frames: the mark is hidden for the
    // first 18 and shown for the next 18. While the question is pending it is shown steadily.
    const float blink = (std::sin(static_cast<float>(blinkCounter) * 0.1745f) + 1.0f) / 2.0f;
    if (blink <= 0.5f || popupPending != 0) {
      DrawPersonalAim(458.0f + kValueOffsets[weakest][0] - 64.0f, 193.0f + kValueOffsets[weakest][1] - 64.0f,
                      96.0f, 40.0f, kDepth);
    }
  }
  // The bar slides in during step 2, stands in step 3 and slides back out in step 4 by running the
  // progress backwards.
  if (step >= 2 && step <= 4) DrawLevelBar(step == 4 ? 1.0f - p : (step == 2 ? p : 1.0f));
}

void StatusNaviAdviceClass::DrawPrevious(float p) {
  // Slides in from beyond the left edge: x is -217.8 at p = 0, -108.9 at p = 0.5 and 0 at p = 1.
  // The contents have fixed places, so they wait until the box has arrived.
  const float x = -kPreviousWidth * (1.0f - p);
  DrawMenuMesBox(x, kPreviousTop, kPreviousWidth, kPreviousHeight, kDepth, fadeAlpha, false);
  if (p < 1.0f) return;
  DrawStatusOldMark(85.0f, 109.0f, kDepth);
  DrawStatusCursor(239.0f, 184.0f, kDepth);
  DrawAbilityChart(kAbilitySet, previousAbilities, previousTexts, ChartPlace{113.0f, 193.6f, 0.6f}, 1.0f,
                   fadeAlpha);
  DrawStatusTotalPoint(previousScore, 58.0f, 251.6f, kDepth, 0.6f);
}

void StatusNaviAdviceClass::DrawLevelBar(float p) {
  DrawStatusLevelUpBack(-640.0f * (1.0f - p), 112.0f, 640.0f, kDepth);
  if (p < 1.0f) return;
  DrawStatusLevelUpFont(54.0f, 214.0f, kDepth);
  if (subState() == 3) DrawStatusLevelCursor(mood, 463.0f, 177.0f, kDepth);
}

}  // namespace kwal
