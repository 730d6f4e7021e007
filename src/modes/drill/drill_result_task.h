#pragma once
// `DrillResultTask`: the result of a drill. It shows the drill's value (a
// time for the time drills, else a count, a distance or a score), the play's
// word grades, its result data (words asked and typed, accuracy, reflex and
// speed) and its five weakest keys, keeps the drill's top-10 table and play history in the
// profile (the guest and the typing test keep none), draws the history
// graph with the time drills' values negated so that higher is better, and
// marks the drill cleared when the mission passed. A game against a clone or
// a second player shows both sides' values and who won, counts the outcome
// in the selected clone and uploads it.

#include <array>
#include <cstdint>

#include "modes/results/result_data_rows.h"
#include "modes/results/result_task.h"

namespace kwal {

inline constexpr int kDrillResultKind = 3;

// The drill's value kind: 0 and 1 the play time, 2 the second counter, 3 the
// successes.
int DrillValueKind(int drill);
class DrillModeTask;
// The value the drill of `stage` ranks, read from its mode: the play time in
// ms (the final drill's counted from its clock), side 0's second counter or
// its successes, by the drill's value kind.
std::int32_t DrillResultValue(const DrillModeTask& mode, int stage);
// Orders the top-10 table: entries with data first; time drills by the
// smaller value, the others by the larger.
bool DrillRecordBefore(bool time_drill, bool a_has, std::int32_t a, bool b_has, std::int32_t b);

class DrillResultTask : public ResultTask {
 public:
  DrillResultTask();
  ~DrillResultTask() override;
  void Exec();
  void DrawModePanel() override;
  void UpdateRecords();

  std::int32_t stage = 0;
  std::int32_t drill = 0;
  std::uint8_t mission_passed = 0;
  std::uint8_t new_record = 0;
  std::int32_t step = 0;
  std::int32_t step_timer = 0;
  std::int32_t shown = 0;
  std::int32_t best = 0;
  std::int32_t previous = 0;
  std::int32_t total = 0;
  std::int32_t words = 0;
  // Side 0's words per grade S to E.
  std::array<std::int32_t, 6> grade_counts{};
  // The result data's five rows: words asked, words typed, accuracy in
  // percent, reflex in milliseconds and speed in keys a minute.
  std::array<std::int32_t, kResultDataRowCount> data_values{};
  // Side 0's five weakest keys (0 where fewer were measured), each with its
  // text in the first font.
  std::array<std::uint8_t, 5> weak_keys{};
  std::array<std::array<char, 2>, 5> weak_key_text{};
  // A game of two sides: each side's value (stage 20 its knock-downs, the
  // others its successes).
  std::uint8_t two_sided = 0;
  std::int32_t side_values[2] = {0, 0};

 private:
  void Draw();
  // Whether this play missed the pass line (one side, not the typing test).
  bool Failed() const;
  void DrawTwoSides(float scale);
  void TakePlayStatistics();
  void DrawResultData();
  void DrawWeakKeys();

  ResultDataRows data_rows_;
};

// The network job manager, then the drill's result, or the time-out result
// when the clock reached its end.
void CreateDrillResultTask();

}  // namespace kwal
