#pragma once
// `MiResultTask`: the result of a mission stage. It records which visible
// commands the player met, adds a bonus per command met to the score, keeps
// the mission's records, and shows the commands one by one with their
// outcome before the common result pages.

#include <array>
#include <cstdint>

#include "modes/mission/mission_commands.h"
#include "modes/results/result_task.h"

namespace kwal {

inline constexpr int kMissionResultKind = 2;
inline constexpr std::int32_t kProgressiveBonus = 1000;
inline constexpr std::int32_t kMissionBonus = 600;

// The bonus of `passed` commands met.
std::int32_t MissionResultBonus(bool progressive, int passed);

class MiResultTask : public ResultTask {
 public:
  MiResultTask();
  ~MiResultTask() override;
  void Exec();
  void DrawModePanel() override;

  std::int32_t stage = 0;
  std::int32_t mission = 0;
  std::int32_t visible = 0;
  std::int32_t count = 0;
  std::int32_t passed = 0;
  bool command_passed[kMaxCommandsPerStage] = {};
  std::int32_t base_score = 0;
  std::int32_t bonus = 0;
  std::int32_t score = 0;
  std::int32_t best = 0;
  std::uint8_t new_record = 0;
  // Side 0's words per grade S to E.
  std::array<std::int32_t, 6> grade_counts{};
  std::int32_t revealed = 0;
  std::int32_t reveal_frames = 0;
  std::int32_t step = 0;
  std::int32_t step_timer = 0;

 private:
  void UpdateRecords();
  void Draw();

  const char* texts_[kMaxCommandsPerStage] = {};
};

// `CreateMiResultTask`: the network job manager, then the result.
void CreateMiResultTask();

}  // namespace kwal
