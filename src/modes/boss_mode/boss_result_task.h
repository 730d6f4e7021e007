#pragma once
// The results of a boss battle (stage-scene sub-code 37). When a side
// survived, or in a battle against a clone, `BossResultTask` shows the clear
// time, the word-rank counts, the best and previous times and the history
// graph, keeps the boss's top-10 table and play history in the profile
// (not for the guest, the typing test or a clone battle) and marks the boss
// cleared at the chosen difficulty; a clone battle counts its outcome.
// Otherwise `BossGameOverResultTask` plays the short game-over picture.

#include <cstdint>

#include "modes/results/result_task.h"

namespace kwal {

inline constexpr int kBossResultKind = 1;
inline constexpr int kBossRevealLast = 5;
inline constexpr int kBossGradeCount = 6;

// Orders the boss's top-10 table: entries with data first, then the
// smaller time; equal times keep their order.
bool BossRecordBefore(bool a_has, std::int32_t a, bool b_has, std::int32_t b);
// The profile's clear slot of a boss stage (10 to 19), -1 for another.
int BossClearSlot(int stage);
// The history's day groups: the oldest entry is in group 1 and each change
// of date starts the next.
std::uint8_t NextDayGroup(std::int32_t date_key, std::int32_t* previous_key, std::uint8_t group);

class BossResultTask : public ResultTask {
 public:
  BossResultTask();
  ~BossResultTask() override;
  void Exec();
  void DrawModePanel() override;

  std::int32_t reveal_page = 0;
  std::int32_t reveal_timer = 0;
  std::int32_t run_time = 0;
  std::int32_t best_time = 0;
  std::int32_t previous_time = 0;
  std::int32_t totals[2] = {0, 0};
  std::int32_t rank_counts[2][kBossGradeCount] = {};
  std::uint8_t new_record = 0;
  std::uint8_t comment = 0;
  std::int32_t two_sided = 0;
  std::int32_t stage = 0;
  std::int32_t record_row = -1;

 private:
  void UpdateRecords();
  void CountCloneBattle();
  void Draw();
  void DrawOneSidePage(float slide);
  void DrawCloneBattlePage(float slide);
  void DrawTimes(float slide);
  float Slide(int block) const;
};

class BossGameOverResultTask : public ResultTask {
 public:
  BossGameOverResultTask();
  ~BossGameOverResultTask() override;
  void Exec();
  void DrawModePanel() override {}

  std::int32_t countdown = 0;
};

// The game-over picture's frame and scales at countdown `c` (above 2).
struct GameOverPose {
  int frame = 0;
  float scale_x = 1.0f;
  float scale_y = 1.0f;
};
GameOverPose BossGameOverPose(std::int32_t c, int language);

// The network job manager and `BossResultTask` when a side is in play with a
// life left or a clone plays; else `BossGameOverResultTask`.
void CreateBossResult();

}  // namespace kwal
