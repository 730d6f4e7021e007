#pragma once
// The frame step and the frame pacer. The game logic expects 60 updates a
// second; each frame step runs optional logic-only updates, waits for the
// pacer, then runs one update that draws unless the pacer asked to skip the
// drawing. The pacer measures frames with the high-resolution counter,
// corrects its allowance for lateness every quarter second, skips up to four
// draws when the game falls behind, and spends its waiting time on the
// load-request queue. A 17 ms window timer counts ticks for coarse timing.
//
// Clock, sleep and the load queue are injected, so the numbers can be
// reproduced in tests.

#include <cstdint>
#include <functional>

namespace kwal {

// The clocks the pacer reads and the way it sleeps.
class PacerClock {
 public:
  virtual ~PacerClock() = default;
  virtual int64_t ReadCounter() = 0;       // high-resolution counter
  virtual int64_t CounterFrequency() = 0;  // counter ticks per second
  virtual uint32_t TickCount() = 0;        // milliseconds
  virtual void SleepMilliseconds(uint32_t milliseconds) = 0;
};

// The monotonic system clock (nanosecond counter).
class SystemPacerClock final : public PacerClock {
 public:
  int64_t ReadCounter() override;
  int64_t CounterFrequency() override { return 1000000000; }
  uint32_t TickCount() override;
  void SleepMilliseconds(uint32_t milliseconds) override;
};

class FramePacer {
 public:
  static constexpr int kTargetRate = 60;
  static constexpr float kFrameTime = 16.666667f;       // ms; 0 switches pacing off
  static constexpr float kSleepThreshold = 14.666667f;  // ms; below it a wait turn sleeps 1 ms
  static constexpr uint32_t kCheckWindow = 250;         // ms between frame-count checks
  static constexpr int kExpectedFrames = 15;            // frames expected in a check window
  static constexpr float kCorrectionStep = 0.3f;        // ms
  static constexpr float kCorrectionLimit = 10.0f;      // ms
  static constexpr int kMaxSkips = 4;
  static constexpr uint32_t kFrameTimerId = 5731;
  static constexpr uint32_t kFrameTimerPeriod = 17;  // ms

  explicit FramePacer(PacerClock* clock);

  // The load-request queue the wait turns advance; without it waits only sleep.
  void SetLoadQueue(std::function<bool()> has_pending, std::function<void()> step);
  // Off: wait turns only sleep, so the queue advances only at the game
  // frame's own steps and its loads end at frames that do not depend on how
  // much waiting time the machine leaves (runs that must repeat exactly).
  void set_load_steps_while_waiting(bool on) { load_steps_while_waiting_ = on; }
  bool load_steps_while_waiting() const { return load_steps_while_waiting_; }
  // Load steps every wait gives the queue first, whatever the time: runs that
  // must repeat exactly give it these in place of the waiting time's steps,
  // so that loads still end within frames as they do in paced play.
  void set_load_steps_per_frame(int steps) { load_steps_per_frame_ = steps; }
  int load_steps_per_frame() const { return load_steps_per_frame_; }
  void set_clock(PacerClock* clock) { clock_ = clock; }
  PacerClock* clock() const { return clock_; }
  // On: the game's tick count is the updates run so far at 60 a second, not
  // the clock's, so key times (and the speeds and scores made of them) repeat
  // exactly in runs that must repeat, however long each frame really took.
  void set_ticks_follow_updates(bool on) { ticks_follow_updates_ = on; }
  // The game's millisecond tick count (see set_ticks_follow_updates).
  uint32_t GameTickCount() const;

  // `SetPacerDefaults`: frame time, sleep threshold, check window, expected
  // frames and target rate back to their initial values.
  void SetPacerDefaults();
  // `InitPacer`: reads the counter frequency, clears the correction and
  // starts the time base and the count of updates run.
  void InitPacer();
  // `ResetPacerLag`: the correction back to 0 (a scene change or a drained
  // load queue does not count as lateness).
  void ResetPacerLag() { correction_ = 0.0f; }
  // `WaitFrame`: the pacer.
  void WaitFrame();
  // `StepFrame`: logic-only updates while the target rate asks for them, the
  // pacer, then one update that draws when no skip is pending.
  void StepFrame(const std::function<void()>& update);

  int GetSkipCount() const { return skip_count_; }
  int GetTargetRate() const { return target_rate_; }
  // The draw flag: 1 while the current update draws.
  bool draw_flag() const { return draw_flag_; }
  void set_draw_flag(bool draw) { draw_flag_ = draw; }
  float correction() const { return correction_; }
  float frame_time() const { return frame_time_; }
  void set_frame_time(float milliseconds) { frame_time_ = milliseconds; }
  void set_target_rate(int rate) { target_rate_ = rate; }

  // The window timer: `SetupFrameTimer` clears the tick counter and starts the
  // timer through the window layer's callback; `OnTimerTick` counts one tick.
  bool SetupFrameTimer(const std::function<bool(uint32_t id, uint32_t period_ms)>& start_window_timer);
  void OnTimerTick() { ++timer_ticks_; }
  uint32_t GetTimerTicks() const { return timer_ticks_; }

 private:
  PacerClock* clock_;
  std::function<bool()> loads_pending_;
  std::function<void()> load_step_;
  bool load_steps_while_waiting_ = true;
  bool ticks_follow_updates_ = false;
  uint64_t updates_run_ = 0;
  int load_steps_per_frame_ = 0;
  int target_rate_ = kTargetRate;
  float frame_time_ = kFrameTime;
  float sleep_threshold_ = kSleepThreshold;
  uint32_t check_window_ = kCheckWindow;
  int expected_frames_ = kExpectedFrames;
  float correction_ = 0.0f;
  int skip_count_ = 0;
  double counter_frequency_ = 1.0;
  int64_t last_frame_end_ = 0;
  int frames_in_window_ = 0;
  uint32_t window_start_ = 0;
  bool draw_flag_ = true;
  uint32_t timer_ticks_ = 0;
};

// The game's pacer, on the system clock until another clock is set.
FramePacer& GetFramePacer();
// `InitPacer` and `ResetPacerLag` of the game's pacer (game initialisation;
// scene changes and a drained load queue).
void InitPacer();
void ResetPacerLag();
// `GetSkipCount`, `GetTargetRate` and the draw flag of the game's pacer.
int GetSkipCount();
int GetTargetRate();
bool IsDrawFrame();
// `GetTimerTicks`: the window timer's tick count.
uint32_t GetTimerTicks();
// `GetGameTickCount`: the millisecond tick count (of the game pacer's clock,
// or of its updates in runs that must repeat;
// the base it is measured from is always 0).
uint32_t GetGameTickCount();

}  // namespace kwal
