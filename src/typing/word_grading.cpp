#include "typing/word_grading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kwal {
namespace {

// A word locked on within 3 s earns reaction, one typed faster than 500 ms per
// tenth of its cost (about per kana) earns speed; both fall off linearly.
constexpr std::uint32_t kReactionWindow = 3000;
constexpr float kSpeedWindow = 500.0f;

struct GradeRow {
  int above;  // speed x 100, truncated, must be above this
  int grade;
  int difficulty_bonus;
};

constexpr std::array<GradeRow, 6> kGradeRows = {{
    {70, 0, 80},
    {50, 1, 60},
    {35, 2, 30},
    {20, 3, 10},
    {0, 4, 0},
    {std::numeric_limits<int>::min(), 5, -40},
}};

constexpr int kDrillBucketMilliseconds = 1500;
constexpr int kDrillBucketCount = 6;

// Differences of tick times, as unsigned 32-bit values: a time that ran
// backwards counts as a very long one.
std::uint32_t Since(std::int32_t from, std::int32_t to) {
  return static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from);
}

}  // namespace

WordGrade GradeCompletedWord(const TypingJudge& judge, int player, bool single_key, bool multi_word,
                             WordRecordServices& services, PlaySides& sides) {
  WordGrade result;
  const JudgeKeyLog& log = judge.key_log;
  const float cost = static_cast<float>(judge.cost);

  const std::uint32_t to_lock = Since(log.shown_time, log.lock_time);
  const float reaction =
      to_lock < kReactionWindow ? static_cast<float>(kReactionWindow - to_lock) / kReactionWindow : 0.0f;

  float speed = 0.0f;
  if (static_cast<std::uint32_t>(log.complete_time) >= static_cast<std::uint32_t>(log.lock_time) &&
      cost > 0.0f) {
    const float per_tenth = static_cast<float>(Since(log.lock_time, log.complete_time)) / (cost / 10.0f);
    if (per_tenth < kSpeedWindow) speed = (kSpeedWindow - per_tenth) / kSpeedWindow;
  }

  const int v = static_cast<int>(speed * 100.0f);
  int bonus = 0;
  for (const GradeRow& row : kGradeRows) {
    if (v > row.above) {
      result.grade = row.grade;
      bonus = row.difficulty_bonus;
      break;
    }
  }

  if (single_key) {
    result.score = kSingleKeyWordScore;
    AddPlayerScore(sides, player, result.score);
    result.scored = true;
    return result;
  }
  if (multi_word) return result;
  if ((services.GameFlags() & kScoringSuspended) != 0) return result;
  services.AddDifficultyPoints(bonus);

  const float factor = 1.0f + 0.5f * reaction + 3.5f * speed;
  const float sides_factor = sides.PlayStyle() == kBothSidesPlay ? 20.0f : 10.0f;
  const float score = std::trunc(cost * factor * sides_factor);
  result.score =
      score > 0.0f ? static_cast<std::int32_t>(std::min(score, static_cast<float>(kMaxSideScore))) : 0;
  // A word dropped and taken up again earns nothing.
  if (log.restarts > 0) {
    result.score = 0;
    return result;
  }
  AddPlayerScore(sides, player, result.score);
  result.scored = true;
  return result;
}

bool AddPlayerScore(PlaySides& sides, int player, std::int32_t n) {
  if (n <= 0) return false;
  const std::int64_t sum = std::int64_t{sides.SideScore(player)} + n;
  sides.SetSideScore(player, static_cast<std::int32_t>(std::min<std::int64_t>(sum, kMaxSideScore)));
  return true;
}

int DrillTimeBucket(const JudgeKeyLog& log) {
  const std::uint32_t taken = Since(log.shown_time, log.complete_time);
  return static_cast<int>(std::min<std::uint32_t>(taken / kDrillBucketMilliseconds, kDrillBucketCount - 1));
}

}  // namespace kwal
