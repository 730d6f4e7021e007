#include "app/frame_timer.h"

#include "app/xb_application.h"

namespace kwal {
namespace {

std::uint32_t g_timer_ticks = 0;

}  // namespace

bool SetupFrameTimer(CXBApplication& app) {
  g_timer_ticks = 0;
  // The ticks are only a coarse clock for other code; the game runs without them.
  if (app.window != nullptr) static_cast<void>(app.window->StartTimer(kFrameTimerId, kFrameTimerPeriodMs));
  return true;
}

void OnTimerTick() { ++g_timer_ticks; }

std::uint32_t GetTimerTicks() { return g_timer_ticks; }

}  // namespace kwal
