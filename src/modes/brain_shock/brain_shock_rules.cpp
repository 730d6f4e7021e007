/*
 * Answers what follows from a stage number and plain facts: the stage's parameters, whether a play
 * failed or met its condition, what that unlocks and which colours and messages go with it. The
 * lookups read one table row per stage, and SetBrainUnlocks judges a play in frames by the
 * condition in that row. The result checks near the end take milliseconds or points and carry
 * lines of their own, so the two kinds of limit must not be mixed. The state kept here is the
 * record that GetBrainShockRecord shares.
 */
#include "modes/brain_shock/brain_shock_rules.h"

#include <algorithm>

#include "app/scenes/scene_types.h"
#include "gamestate/progress_flags.h"

namespace kwal {
namespace {

using H = BrainWordHook;

// Rows must stay in stage order without gaps: the lookup uses stage minus 53 as the index and
// never compares the stage field.
constexpr BrainStageParams kStages[kBrainStageCount] = {
    {53, 1, "brain_01_01", {0, -1, -1, -1}, 10, H::kNone, 3, kBrainUnder75s, 30},
    {54, 1, "brain_02_01", {1, -1, -1, -1}, 10, H::kNone, 4, kBrainUnder60s, 30},
    {55, 1, "brain_03_01", {2, 3, -1, -1}, 10, H::kChoice, 3, kBrainUnder75s, 30},
    {56, 0, "brain_04_01", {4, 5, -1, -1}, 3, H::kList, 22, kBrainPoints10000, 60},
    {57, 1, "brain_05", {6, 7, -1, -1}, 10, H::kValue, 6, kBrainAllCorrect, 60},
    {58, 0, "brain_06", {8, 9, -1, -1}, 1, H::kPair, 2, kBrainAllCorrect, 60},
    {59, 1, "brain_07", {10, -1, -1, -1}, 10, H::kChoice, 3, kBrainUnder60s, 30},
    {60, 0, "brain_08", {11, -1, -1, -1}, 10, H::kDouble, 3, kBrainUnder60s, 30},
    {61, 0, "brain_09", {12, 13, 14, 15}, 10, H::kCategory, 4, kBrainUnder45s, 30},
    {62, 1, "brain_10", {16, -1, -1, -1}, 10, H::kChoice, 4, kBrainUnder30s, 2},
};

constexpr int kLimitSeconds[] = {30, 45, 60, 75};
constexpr std::int32_t kPointsLine = 10000;
constexpr int kTypingTestQuestions = 5;

bool IsTimeCondition(BrainCondition condition) {
  return condition >= kBrainUnder30s && condition <= kBrainUnder75s;
}

// Valid for the four time conditions alone, since the condition itself is the index; 75 seconds at
// 60 frames a second gives 4500.
std::int32_t TimeLimit(BrainCondition condition, int fps) { return kLimitSeconds[condition] * fps; }

// Colour groups by the lowest whole second each starts at, dearest first.
int GroupByThresholds(int seconds_left, const std::array<int, 4>& from) {
  // The first match wins, so the thresholds must descend: with {20, 15, 10, 5}, 12 seconds left
  // stops at the third and gives 0x30.
  for (int i = 0; i < 4; ++i) {
    if (seconds_left >= from[static_cast<std::size_t>(i)]) return 0x10 * (i + 1);
  }
  return 0x50;
}

}  // namespace

const BrainStageParams* FindBrainStageParams(int stage) {
  const int index = stage - kFirstBrainStage;
  if (index < 0 || index >= kBrainStageCount) return nullptr;
  return &kStages[index];
}

int BrainQuestionTotal(int stage, bool typing_test) {
  const BrainStageParams* params = FindBrainStageParams(stage);
  if (params == nullptr) return 0;
  if (stage == 62 && typing_test) return kTypingTestQuestions;
  return params->questions;
}

// One zeroed object for the whole program, handed out by reference, so a play's values stay until
// something overwrites them.
BrainShockRecord& GetBrainShockRecord() {
  static BrainShockRecord record{};
  return record;
}

// Not the opposite of IsBrainConditionMet: an unfinished timed play still below its limit is
// neither failed nor met. Reaching the limit exactly already fails, so at 60 frames a second 4499
// passes a 75-second condition and 4500 does not.
bool IsBrainConditionFailed(BrainCondition condition, const BrainPlayFacts& facts) {
  if (!facts.quiz_play) return true;
  if (IsTimeCondition(condition)) {
    const std::int32_t time = facts.finished ? facts.final_time : facts.elapsed;
    return time >= TimeLimit(condition, facts.frames_per_second);
  }
  if (condition == kBrainPoints10000) return facts.points < kPointsLine;
  if (condition == kBrainAllCorrect) return !facts.all_correct;
  return true;
}

bool IsBrainConditionMet(BrainCondition condition, const BrainPlayFacts& facts) {
  if (!facts.quiz_play || !facts.finished) return false;
  if (IsTimeCondition(condition)) return facts.final_time < TimeLimit(condition, facts.frames_per_second);
  if (condition == kBrainPoints10000) return facts.points >= kPointsLine;
  if (condition == kBrainAllCorrect) return facts.all_correct;
  return false;
}

bool SetBrainUnlocks(int stage, const BrainPlayFacts& facts) {
  const BrainStageParams* params = FindBrainStageParams(stage);
  if (params == nullptr || !IsBrainConditionMet(params->condition, facts)) return false;
  const int level = stage - kFirstBrainStage;
  for (int result = 0; result < 3; ++result) SetQuizResultFlag(result, level);
  return true;
}

int BrainColourGroup(int stage, bool viewing, int seconds_left) {
  if (stage == 61) return 0;
  if (stage == 62) return seconds_left >= 1 ? 0x40 : 0x50;
  // Has to come before the range test below, which also covers stage 56 and would apply the answer
  // phase's thresholds.
  if (stage == 56 && viewing) return GroupByThresholds(seconds_left, {9, 7, 5, 3});
  if (stage >= 56 && stage <= 58) return GroupByThresholds(seconds_left, {30, 20, 10, 5});
  return GroupByThresholds(seconds_left, {20, 15, 10, 5});
}

BrainEndMessage ChooseBrainEndMessage(bool condition_failed, bool stage62_clock_over, bool typing_test) {
  constexpr int kPictures[] = {8, 6, 5, 9};
  int d = condition_failed ? 1 : 0;
  if (stage62_clock_over) d = 2;
  if (typing_test) d = 3;
  const float x = d >= 2 ? 148.0f : 96.0f;
  return {kPictures[d], x, 200.0f};
}

int BrainLeaveScene(bool typing_test) { return typing_test ? kScenePlayerCreate : kScenePlayerModeSelect; }

bool IsBrainPointsStage(int stage) { return stage >= 56 && stage <= 58; }

std::int32_t BrainResultClearLine(int stage) {
  switch (stage) {
    case 56:
      return 10000;
    case 57:
      return 100;
    case 58:
      return 150;
    default:
      return 30000;
  }
}

// Points must reach the line and times must not exceed it, both inclusive: 100 clears stage 57 and
// 99 does not, while 30000 ms clears stage 53 and 30001 does not.
bool IsBrainResultCleared(int stage, std::int32_t play_value) {
  const std::int32_t line = BrainResultClearLine(stage);
  return IsBrainPointsStage(stage) ? play_value >= line : play_value <= line;
}

std::int32_t BrainPassLine(int stage) {
  // Stages 53 to 62, as their rules pages give them.
  constexpr std::int32_t kPassLines[kBrainStageCount] = {70000, 70000, 100000, 10000, 100,
                                                         150,   70000, 70000,  70000, 35000};
  // A stage outside the range borrows the nearest end's line instead of failing: 40 gets 70000 and
  // 70 gets 35000.
  const int index = std::clamp(stage - kFirstBrainStage, 0, kBrainStageCount - 1);
  return kPassLines[index];
}

bool MeetsBrainPassLine(int stage, std::int32_t play_value) {
  const std::int32_t line = BrainPassLine(stage);
  return IsBrainPointsStage(stage) ? play_value >= line : play_value <= line;
}

int PickBrainWordGroup(std::uint32_t random, int word_count) {
  const int groups = word_count / 4;
  // Also keeps the modulo below from dividing by zero. With 14 words there are 3 groups, so a
  // random value of 7 picks group 1 and returns 4; the last two words never start a pair.
  if (groups <= 0) return 0;
  return 4 * static_cast<int>(random % static_cast<std::uint32_t>(groups));
}

}  // namespace kwal
