#pragma once
// `ModeTally`: a game mode's knock-down tally. Each side's kills count
// toward a quota; a hit a side takes can cost it knock-downs (the penalty),
// shown for a while in red on the survival stage. The panel shows how many
// remain to the quota, or the total on the hundred-kill stage.

#include <cstdint>

namespace kwal {

class ModeTally {
 public:
  ModeTally();
  ~ModeTally();
  ModeTally(const ModeTally&) = delete;
  ModeTally& operator=(const ModeTally&) = delete;

  void Init(std::int32_t quota, std::int32_t penalty);
  void CountKill(int side);
  // Per frame, while the game is not paused.
  void Step();
  // max(0, kills - consumed).
  std::int32_t Net(int side) const;
  std::int32_t TotalNet() const;
  std::int32_t Remaining() const;
  // Takes `n` knock-downs from a side that has any.
  void Penalise(int side, std::int32_t n);
  void Draw();

  std::int32_t quota = 0;
  std::int32_t penalty = 0;
  std::int32_t consumed[2] = {0, 0};
  std::int32_t kills[2] = {0, 0};
  std::int32_t flash[2] = {0, 0};
  std::int32_t last_penalty[2] = {0, 0};
  std::int32_t hit_seen[2] = {0, 0};
};

}  // namespace kwal
