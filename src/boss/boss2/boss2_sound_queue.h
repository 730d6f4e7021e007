#pragma once
// The second boss's delayed sounds: ten slots of a delay and a sound key, so
// that footsteps and rumbles land a few frames after what started them. A full
// queue drops the sound rather than delaying another one.

#include <array>
#include <cstdint>
#include <vector>

namespace kwal {

inline constexpr std::int32_t kBoss2StepSound = 2562985;
// The step sound plays through its positional key.
inline constexpr std::int32_t kBoss2StepSoundPositional = 2562990;

class Boss2SoundQueue {
 public:
  static constexpr int kSlots = 10;

  // False when every slot is taken (the sound is dropped). Key 0 is no sound.
  bool Add(std::int32_t key, std::int32_t delay);
  // One frame: the keys whose delay ran out, in slot order, as they play.
  std::vector<std::int32_t> Tick();
  void Clear();
  int Pending() const;

 private:
  struct Slot {
    std::int32_t delay = 0;
    std::int32_t key = 0;
  };
  std::array<Slot, kSlots> slots_{};
};

}  // namespace kwal
