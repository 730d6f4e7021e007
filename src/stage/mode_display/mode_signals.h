#pragma once
// The eight mode signal bytes through which a stage's script and its mode
// controller tell each other where play is, in pairs of a signal and its
// acknowledgement: play started, stage cleared, stage ended, continuation
// part started. Time attack reads the first byte as its message level.
// The script writes them through the signal hook that a mode installs.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kModeSignalCount = 8;
inline constexpr int kSignalPlayStarted = 0;
inline constexpr int kSignalPlayStartedSeen = 1;
inline constexpr int kSignalStageCleared = 2;
inline constexpr int kSignalStageClearedSeen = 3;
inline constexpr int kSignalStageEnded = 4;
inline constexpr int kSignalStageEndedSeen = 5;
inline constexpr int kSignalContinuation = 6;
inline constexpr int kSignalContinuationSeen = 7;

// The event hook a mode installs the signal hook at: `EVENT_FUNC 8 n v`
// writes v into signal byte n.
inline constexpr int kModeSignalEventHook = 8;

std::array<std::uint8_t, kModeSignalCount>& ModeSignalBytes();
void ClearModeSignalBytes();

// The event hook: byte `index` := `value`; an index outside 0 to 7 changes
// nothing. Answers 1 when it wrote.
std::int32_t ModeSignalHook(std::int32_t index, std::int32_t value, std::int32_t unused);

}  // namespace kwal
