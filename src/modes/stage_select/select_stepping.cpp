/*
 * Works out the stage select's next stage or area, its letter models and its labels from the
 * arguments alone, keeping no state; the caller stores the results.
 */
#include "modes/stage_select/select_stepping.h"

#include <cstdio>

namespace kwal {
namespace {

constexpr int kBetweenStagesStage = 89;
constexpr int kSpareStage = 90;

int Wrap(int value, int count) {
  if (count <= 0) return 0;
  // Jumps to the opposite end instead of taking a remainder: with a count of 10, 12 gives 0 and -2
  // gives 9.
  if (value >= count) return 0;
  if (value < 0) return count - 1;
  return value;
}

}  // namespace

int StepSelectedStage(int stage, int direction, int stage_count, const std::function<bool(int)>& has_script) {
  int candidate = stage;
  // Bounded by one turn: a table where no stage qualifies would otherwise
  // keep the loop going for ever.
  for (int tries = 0; tries < stage_count; ++tries) {
    candidate = Wrap(candidate + direction, stage_count);
    if (has_script(candidate) && candidate != kBetweenStagesStage && candidate != kSpareStage)
      return candidate;
  }
  return stage;
}

int StepSelectedArea(int area, int direction, int area_count, const std::function<bool(int)>& is_missing) {
  int next = area + direction;
  // The value is tested before wrapping, so it can be -1 or the count. Only one gap is skipped:
  // from 3 with 4 and 5 missing, the result is 5.
  if (is_missing(next)) next += direction;
  return Wrap(next, area_count);
}

int SelectLetterModel(char c) {
  if (c == '-') return 1;
  // '0' is 48 and gives 4; below, 'A' is 65 and gives 14.
  if (c >= '0' && c <= '9') return c - 44;
  if (c >= 'A' && c <= 'Z') return c - 51;
  return 0;
}

std::string SelectAreaLabel(int area, bool missing) {
  if (missing) return "--------";
  char label[16];
  std::snprintf(label, sizeof label, "Scene %02d", area % 100);
  return label;
}

}  // namespace kwal
