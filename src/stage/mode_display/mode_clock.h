#pragma once
// `ModeClock`: the game modes' clock. It counts the stage's play time up, or
// down from a limit, charges a time penalty for each hit a side takes, shows
// added and credited time for a while beside the clock, and can be stopped,
// frozen and carried over a retry (through the last-clock record).

#include <cstdint>

namespace kwal {

// What a clock leaves behind when it ends, for the next one to restore.
struct LastClockRecord {
  std::int32_t credited = 0;
  std::int32_t added = 0;
  std::int32_t saved_time = 0;
  std::int32_t play_time = 0;
  bool frozen = false;  // the frozen flag a restored clock takes
};
LastClockRecord& GetLastClockRecord();

class ModeClock {
 public:
  ModeClock();
  ~ModeClock();
  ModeClock(const ModeClock&) = delete;
  ModeClock& operator=(const ModeClock&) = delete;

  void Init(std::int32_t limit, std::int32_t penalty_per_hit, std::int32_t end_time);
  void Restore();
  // Per frame, while the game is not paused.
  void Step();
  void Stop();
  void Freeze();
  void Unfreeze();
  std::int32_t Elapsed() const;
  // Frames left, at least 0; -1 without a limit.
  std::int32_t Remaining() const;
  bool IsOver() const;
  void AddTime(std::int32_t frames);
  void Credit(std::int32_t frames);
  void Flash();
  // `precision`: 0 to 3 decimals of the time changes.
  void Draw(float x, float y, int precision);

  std::int32_t shown_second = 0;
  std::int32_t limit = 0;
  std::int32_t end_time = 0;
  std::int32_t stopped_time = 0;
  std::int32_t penalty_per_hit = 0;
  std::int32_t hit_seen[2] = {0, 0};
  std::int32_t added = 0;
  std::int32_t last_added = 0;
  std::int32_t add_flash = 0;
  std::int32_t credited = 0;
  std::int32_t last_credited = 0;
  std::int32_t credit_flash = 0;
  bool frozen = false;
  std::int32_t saved_time = 0;

 private:
  void ClearFields();
};

// The colour of a time change shown for `flash` more frames (0: not drawn):
// red that blinks every 15 frames while 60 or more are left, then fades.
std::uint32_t TimeChangeColour(std::int32_t flash);

}  // namespace kwal
