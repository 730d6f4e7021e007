#include "engine/frame_pacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kwal {

int64_t SystemPacerClock::ReadCounter() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

uint32_t SystemPacerClock::TickCount() {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

void SystemPacerClock::SleepMilliseconds(uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

FramePacer::FramePacer(PacerClock* clock) : clock_(clock) {}

void FramePacer::SetLoadQueue(std::function<bool()> has_pending, std::function<void()> step) {
  loads_pending_ = std::move(has_pending);
  load_step_ = std::move(step);
}

void FramePacer::SetPacerDefaults() {
  frame_time_ = kFrameTime;
  sleep_threshold_ = kSleepThreshold;
  check_window_ = kCheckWindow;
  expected_frames_ = kExpectedFrames;
  target_rate_ = kTargetRate;
}

void FramePacer::InitPacer() {
  const int64_t frequency = clock_->CounterFrequency();
  counter_frequency_ = frequency > 0 ? static_cast<double>(frequency) : 1.0;
  correction_ = 0.0f;
  last_frame_end_ = clock_->ReadCounter();
  frames_in_window_ = 0;
  window_start_ = clock_->TickCount();
  // The game's tick count starts with the game, so that key times taken
  // from the updates repeat from run to run.
  updates_run_ = 0;
}

void FramePacer::WaitFrame() {
  for (int step = 0; step < load_steps_per_frame_ && loads_pending_ && loads_pending_(); ++step) {
    if (load_step_) load_step_();
  }
  if (frame_time_ == 0.0f) {
    skip_count_ = 0;
    return;
  }

  // Every check window, nudge the lateness allowance by the frames counted:
  // up when the game ran faster than expected, down when slower.
  ++frames_in_window_;
  const uint32_t ticks = clock_->TickCount();
  if (ticks - window_start_ >= check_window_) {
    window_start_ = ticks;
    if (frames_in_window_ != expected_frames_) {
      correction_ += frames_in_window_ > expected_frames_ ? kCorrectionStep : -kCorrectionStep;
      correction_ = std::clamp(correction_, -kCorrectionLimit, kCorrectionLimit);
    }
    frames_in_window_ = 0;
  }

  int64_t now = clock_->ReadCounter();
  double elapsed = static_cast<double>(now - last_frame_end_) * 1000.0 / counter_frequency_;

  // Late: skip the draws that cost the time lost, at most four.
  if (elapsed - frame_time_ > correction_ && skip_count_ == 0) {
    const double allowance = static_cast<double>(frame_time_) + correction_;
    skip_count_ =
        allowance <= 0.0 ? kMaxSkips : static_cast<int>(std::min<double>(elapsed / allowance, kMaxSkips));
    last_frame_end_ = now;
    return;
  }
  // Catching up: a skipped frame does not wait.
  if (skip_count_ > 0) {
    --skip_count_;
    last_frame_end_ = now;
    return;
  }
  if (elapsed >= frame_time_) {
    last_frame_end_ = now;
    return;
  }
  // Early: wait for the frame time, advancing the load queue meanwhile.
  for (;;) {
    now = clock_->ReadCounter();
    elapsed = static_cast<double>(now - last_frame_end_) * 1000.0 / counter_frequency_;
    if (elapsed >= frame_time_) break;
    if (load_steps_while_waiting_ && loads_pending_ && loads_pending_()) {
      if (load_step_) load_step_();
    } else if (elapsed < sleep_threshold_) {
      clock_->SleepMilliseconds(1);
    }
  }
  last_frame_end_ = now;
}

void FramePacer::StepFrame(const std::function<void()>& update) {
  // A target rate below 60 runs extra logic-only updates (none at 60).
  for (int n = target_rate_; n != 0 && n < kTargetRate; n += target_rate_) {
    draw_flag_ = false;
    ++updates_run_;
    update();
  }
  WaitFrame();
  draw_flag_ = skip_count_ == 0;
  ++updates_run_;
  update();
}

uint32_t FramePacer::GameTickCount() const {
  if (!ticks_follow_updates_) return clock_->TickCount();
  // The tick count wraps as the system's does.
  return static_cast<uint32_t>(updates_run_ * 1000 / kTargetRate);
}

bool FramePacer::SetupFrameTimer(const std::function<bool(uint32_t, uint32_t)>& start_window_timer) {
  timer_ticks_ = 0;
  if (start_window_timer) start_window_timer(kFrameTimerId, kFrameTimerPeriod);
  return true;
}

FramePacer& GetFramePacer() {
  static SystemPacerClock system_clock;
  static FramePacer pacer(&system_clock);
  return pacer;
}

void InitPacer() { GetFramePacer().InitPacer(); }
void ResetPacerLag() { GetFramePacer().ResetPacerLag(); }
int GetSkipCount() { return GetFramePacer().GetSkipCount(); }
int GetTargetRate() { return GetFramePacer().GetTargetRate(); }
bool IsDrawFrame() { return GetFramePacer().draw_flag(); }
uint32_t GetTimerTicks() { return GetFramePacer().GetTimerTicks(); }
uint32_t GetGameTickCount() { return GetFramePacer().GameTickCount(); }

}  // namespace kwal
