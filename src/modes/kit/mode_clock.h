#pragma once
// `ModeClock`: the play clock of a mode. It reads the stage's play-time
// counter (frames of unpaused play) and keeps what was added (penalties)
// and credited (bonuses) on top: elapsed = (frozen ? saved : counter) +
// added - credited. A limit makes it count down; an end time makes it run
// out. Each side's hits can cost a penalty, charged one side per frame.
// Its destructor leaves the clock's values in the mode carry record.

#include <cstdint>

namespace kwal {

class ModeClock {
 public:
  ModeClock();
  ~ModeClock();
  ModeClock(const ModeClock&) = delete;
  ModeClock& operator=(const ModeClock&) = delete;

  void Init(std::int32_t limit, std::int32_t penalty_per_hit, std::int32_t end_time);
  // Continues the clock a previous mode left in the carry record.
  void Restore();
  void Step();
  void Stop();
  void Freeze();
  void Unfreeze();
  std::int32_t Elapsed() const;
  std::int32_t Remaining() const;  // -1 without a limit
  bool IsOver() const;
  void AddTime(std::int32_t frames);
  void Credit(std::int32_t frames);
  void Flash() { add_flash = 90; }
  void Draw(float x, float y, int precision);

  std::int32_t shown_second = -1;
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
  std::uint8_t frozen = 0;
  std::int32_t saved_time = 0;

 private:
  void ClearFields();
};

}  // namespace kwal
