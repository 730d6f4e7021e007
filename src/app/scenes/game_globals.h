#pragma once
// The per-frame globals of the game frame that many parts of the game read:
// the frame counters, the play-time counters, the game flags word, the
// start-press flag, the pause edge flags and the frame-rate values.

#include <cstdint>

namespace kwal {

// Advanced once per update.
extern std::uint32_t GlobalFrameCount;
// Advanced every time the scene's per-frame function runs; scene root tasks
// may set it to 0 when they are built.
extern std::uint32_t SceneFrameCounter;
// Advanced once per update while nothing is open on the game-state stack.
extern std::uint32_t PlayTimeFrames[2];

// The game flags word.
extern std::uint32_t GameFlags;
// Set by every scene change: a side may join.
inline constexpr std::uint32_t kGameFlagJoinAllowed = 0x002;
// Cleared by every scene change, set by the game modes.
inline constexpr std::uint32_t kGameFlag004 = 0x004;
inline constexpr std::uint32_t kGameFlag010 = 0x010;
inline constexpr std::uint32_t kGameFlag200 = 0x200;
// The web page panel is shown over the upper screen. It is drawn with the
// frame, so the frame is still presented whole.
inline constexpr std::uint32_t kGameFlagWebPageShown = 0x080;
// The tutorial keyboard guide is shown: the drawing passes switch to the
// viewport above it and back.
inline constexpr std::uint32_t kGameFlagKeyboardGuide = 0x100;

// The display flags word of the in-game display.
extern std::uint16_t DisplayFlags;
// The in-game player display adds a seven-digit number beside a side's hit
// pop-up (the main menu's hidden sequence turns it on; the title and the
// main menu turn it off).
inline constexpr std::uint16_t kDisplayFlagExtraReadout = 0x1;

// The pause edges of this update: the pause step opened or closed the pause.
extern bool g_just_paused;
extern bool g_just_resumed;

// The frame rate the game logic runs at, as an integer and as a float, and
// the time scale of the play.
extern std::int32_t FrameRate;
extern float FrameRateF;
extern float TimeScale;

// Set when the event-server client could not be started: the online screens
// stay closed.
extern bool g_event_server_offline;

// `QueueStartPress`, `IsStartPressQueued`, `ClearStartPress`: the one-shot
// start press that mode-select screens hand to the next scene.
void QueueStartPress();
bool IsStartPressQueued();
void ClearStartPress();

}  // namespace kwal
