/*
 * Paces a summon's minions: Tick waits out the interval, then releases one and draws down the
 * counts until Done holds.
 */
#include "boss/boss2/boss2_spawner.h"

#include "boss/boss2/boss2_rules.h"

namespace kwal {

Boss2MinionSpawner::Boss2MinionSpawner(int count, int carriers, int interval)
    : left_(count), carriers_(carriers), interval_(interval) {}

std::optional<bool> Boss2MinionSpawner::Tick(float random01) {
  if (Done()) return std::nullopt;
  // Interval 3 leaves a wait of 2, so releases fall on ticks 1, 4 and 7.
  if (wait_ > 0) {
    --wait_;
    return std::nullopt;
  }
  const bool carries = Boss2MinionCarriesWord(left_, carriers_, random01);
  if (carries) --carriers_;
  --left_;
  // An interval of 0 releases one minion a frame.
  wait_ = interval_ > 0 ? interval_ - 1 : 0;
  return carries;
}

}  // namespace kwal
