#pragma once
// `Tally`: the knock-down tally of a mode: a quota, and per side the kills,
// what penalties consumed of them, a flash of the last penalty and the
// damage count charged so far. A side's net count is its kills less what
// was consumed, never below 0.

#include <cstdint>

namespace kwal {

class Tally {
 public:
  Tally();
  ~Tally();
  Tally(const Tally&) = delete;
  Tally& operator=(const Tally&) = delete;

  void Init(std::int32_t quota, std::int32_t penalty);
  void CountKill(int side);
  void Step();
  std::int32_t Net(int side) const;
  std::int32_t TotalNet() const { return Net(0) + Net(1); }
  std::int32_t Remaining() const { return quota - TotalNet(); }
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
