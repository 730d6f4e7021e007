/*
 * Defines the per-frame globals with their start values; they are plain variables that other code
 * reads and writes directly. The queued start press stays private to three functions: queueing it
 * twice still leaves one press, and reading it does not use it up.
 */
#include "app/scenes/game_globals.h"

namespace kwal {

std::uint32_t GlobalFrameCount = 0;
std::uint32_t SceneFrameCounter = 0;
std::uint32_t PlayTimeFrames[2] = {0, 0};
std::uint32_t GameFlags = 0;
bool g_just_paused = false;
bool g_just_resumed = false;
std::int32_t FrameRate = 60;
// Holds the same rate as FrameRate; code that changes one must set the other too.
float FrameRateF = 60.0f;
float TimeScale = 1.0f;
bool g_event_server_offline = false;
std::uint16_t DisplayFlags = 0;

namespace {

bool g_start_press_queued = false;

}  // namespace

void QueueStartPress() { g_start_press_queued = true; }

bool IsStartPressQueued() { return g_start_press_queued; }

void ClearStartPress() { g_start_press_queued = false; }

}  // namespace kwal
