#pragma once
// `BrainShockResultTask`: the result of a word-quiz stage (stage-scene
// sub-code 38). Beside the shared result pages it shows the quiz panel line
// by line (the decide buttons show it whole), keeps the stage's top-10 table
// and play history in the profile (the guest and the typing test keep none)
// and, when the play passed the stage's line, sets the stage's unlock bits.

#include <array>
#include <cstdint>

#include "modes/results/result_data_rows.h"
#include "modes/results/result_task.h"

namespace kwal {

inline constexpr int kBrainResultKind = 4;
inline constexpr int kBrainRevealSteps = 6;
inline constexpr int kBrainRevealFrames = 30;

class BrainShockResultTask : public ResultTask {
 public:
  BrainShockResultTask();
  ~BrainShockResultTask() override;
  void Exec();
  void DrawModePanel() override;

  int stage = 0;
  std::uint8_t stage_index = 0;
  std::int32_t time_ms = 0;
  std::int32_t play_value = 0;
  std::int32_t new_record = 1;
  std::int32_t cleared = 0;
  // The play met the pass line its rules page named.
  std::int32_t passed = 0;
  std::array<std::uint8_t, 5> weak_keys{};
  // Each weak key as the one-character string the first font draws: its
  // byte, or its full-width form when the key display setting asks for it.
  std::array<std::array<char, 3>, 5> weak_key_text{};
  std::uint8_t weak_keys_full_width = 0;
  std::int32_t best_value = 0;
  std::int32_t shown_value = 0;
  std::int32_t reveal_step = 0;
  std::int32_t reveal_timer = 0;
  std::array<std::int32_t, 6> grade_counts{};

 private:
  void StoreRecords();
  void DrawPanel(float fade);
  void DrawValueLines(float fade);

  ResultDataRows data_rows_;
};

// The network job manager, then the result.
void CreateBrainShockResultTask();

}  // namespace kwal
