#pragma once
// Scenes 8 and 9, the ranking: the ten-row ranking table of the game record
// as two pages of five rows over a camera flight along path 193 and a ring
// of turning models, for ten seconds: the second page first, the first page
// from halfway. The header names today's best when the last play was not of
// a game mode. The next-scene table then leads to the title.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/task_system.h"
#include "frontend/ranking/ranking_row_sprites.h"

namespace kwal {

inline constexpr std::int32_t kRankingSeconds = 10;

class RankingTask : public virtual SystemTask2 {
 public:
  RankingTask();
  ~RankingTask() override;

  void preLoop();
  void loop();
  void Finish();

  SYSTEM_TASK* children = nullptr;
  float path_time = 0.0f;
  // Counted down by the loop; the game frame's scene counter counts up.
  std::int32_t frames_left = 0;
  // 1 unless the last play was of a game mode.
  std::int32_t table_choice = 1;
  // The ring: its turn, the second model's turn, the scale phase and tilt.
  std::int32_t ring_angle = 0;
  std::int32_t ring_angle2 = 0;
  std::int32_t scale_phase = 0;
  std::int32_t tilt = 0;
  std::vector<CRankingSpr> rows;

 private:
  void BuildPage(int first_rank);
  void PlaceCamera();
  void DrawRing() const;
  void DrawHeaders() const;
};

}  // namespace kwal
