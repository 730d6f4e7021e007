/*
 * Holds delayed sound keys in fixed slots: Add fills the first free one, Tick counts them down and
 * returns the due keys, and key 0 marks a slot as free.
 */
#include "boss/boss2/boss2_sound_queue.h"

namespace kwal {

bool Boss2SoundQueue::Add(std::int32_t key, std::int32_t delay) {
  if (key == 0) return false;
  for (Slot& slot : slots_) {
    if (slot.key != 0) continue;
    slot = {delay, key};
    return true;
  }
  return false;
}

std::vector<std::int32_t> Boss2SoundQueue::Tick() {
  std::vector<std::int32_t> played;
  for (Slot& slot : slots_) {
    // Delay 0 plays on the next Tick, delay 2 on the third.
    if (--slot.delay >= 0) continue;
    slot.delay = 0;
    if (slot.key == 0) continue;
    played.push_back(slot.key == kBoss2StepSound ? kBoss2StepSoundPositional : slot.key);
    slot.key = 0;
  }
  return played;
}

void Boss2SoundQueue::Clear() { slots_ = {}; }

int Boss2SoundQueue::Pending() const {
  int count = 0;
  for (const Slot& slot : slots_) count += slot.key != 0 ? 1 : 0;
  return count;
}

}  // namespace kwal
