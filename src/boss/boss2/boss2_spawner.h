#pragma once
// The second boss's minion spawner: it releases its minions one every
// interval (the first at once), handing words to as many of them as it has
// carriers, and ends with its last minion.

#include <optional>

namespace kwal {

class Boss2MinionSpawner {
 public:
  Boss2MinionSpawner(int count, int carriers, int interval);

  // One frame of the countdown. A release gives whether the new minion
  // carries a word; `random01` is the frame's draw in [0, 1).
  std::optional<bool> Tick(float random01);
  // The next wait, when the drill rules time the waves.
  void SetNextInterval(int frames) { interval_ = frames; }
  bool Done() const { return left_ <= 0; }
  int Left() const { return left_; }

 private:
  int left_;
  int carriers_;
  int interval_;
  int wait_ = 0;
};

}  // namespace kwal
