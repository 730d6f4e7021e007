#pragma once
// The rules of the word-quiz stages (53 to 62) that do not depend on the
// running stage: each stage's parameters, the clear conditions the mode
// checks during play and the result checks after it, the unlock bits, the
// box colours by remaining time, the end message and where the mode leaves
// for. `BrainShockRecord` is the mode's summary of a play, read by the
// result screen.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kFirstBrainStage = 53;
inline constexpr int kBrainStageCount = 10;

// The word hook a stage installs as event hook 0 for its script.
enum class BrainWordHook : std::uint8_t { kNone, kChoice, kList, kValue, kPair, kDouble, kCategory };

// Condition ids: 0..3 final time below 30, 45, 60, 75 seconds; 4 points at
// least 10000; 5 every question correct.
enum BrainCondition : std::int8_t {
  kBrainUnder30s = 0,
  kBrainUnder45s = 1,
  kBrainUnder60s = 2,
  kBrainUnder75s = 3,
  kBrainPoints10000 = 4,
  kBrainAllCorrect = 5,
};

struct BrainStageParams {
  std::int16_t stage;
  std::int8_t word_slot;
  const char* word_file;
  std::array<std::int8_t, 4> caption_ids;  // -1 none
  std::int8_t questions;
  BrainWordHook hook;
  std::int8_t pick_divisor;
  BrainCondition condition;
  std::int8_t answer_seconds;  // the answer gauge's length
};

// Null outside stages 53 to 62.
const BrainStageParams* FindBrainStageParams(int stage);

// Stage 62 asks half its questions in the typing test.
int BrainQuestionTotal(int stage, bool typing_test);

// 12 words: 0 questions posed, 1 correct answers, 2 accuracy x 100,
// 3 reflex, 4 keys per minute, 5 play time in ms, 6 points, 7..11 the five
// weakest keys of player 0.
using BrainShockRecord = std::array<std::int32_t, 12>;
BrainShockRecord& GetBrainShockRecord();
inline constexpr int kBrainRecordPosed = 0;
inline constexpr int kBrainRecordCorrect = 1;
inline constexpr int kBrainRecordTimeMs = 5;
inline constexpr int kBrainRecordPoints = 6;
inline constexpr int kBrainRecordWeakKeys = 7;

// What the clear conditions look at. `quiz_play` is side 0's quiz-play flag:
// without it every condition reads as failed and not met.
struct BrainPlayFacts {
  bool quiz_play = false;
  bool finished = false;        // the stage has ended (its final time is known)
  std::int32_t elapsed = 0;     // frames so far, before the end
  std::int32_t final_time = 0;  // frames, after the end
  std::int32_t points = 0;
  bool all_correct = false;
  int frames_per_second = 60;
};

bool IsBrainConditionFailed(BrainCondition condition, const BrainPlayFacts& facts);
bool IsBrainConditionMet(BrainCondition condition, const BrainPlayFacts& facts);

// Bits 0x01, 0x02 and 0x04 of the stage's byte in the current profile's
// word-quiz flags, when the stage's condition is met. False (and nothing
// set) otherwise or outside the quiz stages.
bool SetBrainUnlocks(int stage, const BrainPlayFacts& facts);

// The word-box colour group (0x10..0x50) for the answer time left, whole
// seconds; 0 for stage 61, which colours nothing. `viewing` is stage 56
// before its answer phase.
int BrainColourGroup(int stage, bool viewing, int seconds_left);

// The end message: d = 1 when the condition failed, else 0; stage 62 with
// its clock over 2; the typing test 3 (later rules win).
struct BrainEndMessage {
  int picture;
  float x;
  float y;
};
BrainEndMessage ChooseBrainEndMessage(bool condition_failed, bool stage62_clock_over, bool typing_test);

// The scene the mode leaves for: the profile creation in the typing test,
// else the player's mode select. Without either game variable the stage
// would otherwise never leave, so the mode select is the fall-back.
int BrainLeaveScene(bool typing_test);

// The result's clear line: points at least 10000, 100, 150 for stages 56,
// 57, 58; for the others a time of at most 30000 ms.
bool IsBrainPointsStage(int stage);
std::int32_t BrainResultClearLine(int stage);
bool IsBrainResultCleared(int stage, std::int32_t play_value);
// The pass line each quiz's rules page names (milliseconds, or points on the
// points stages), and whether a play's ranked value met it: the result tells
// the player so. Its own clear line, which opens the next quizzes, is stricter
// on the timed stages.
std::int32_t BrainPassLine(int stage);
bool MeetsBrainPassLine(int stage, std::int32_t play_value);

// Stage 58's first word of a pair: 4 x (random % (words / 4)); a list of
// fewer than four words has one group, at 0.
int PickBrainWordGroup(std::uint32_t random, int word_count);

}  // namespace kwal
