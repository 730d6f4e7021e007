/*
 * Keeps the signal bytes in one array shared by the hook, the clear call and whoever holds the
 * reference from ModeSignalBytes.
 */
#include "stage/mode_display/mode_signals.h"

namespace kwal {
namespace {

std::array<std::uint8_t, kModeSignalCount> g_signals{};

}  // namespace

std::array<std::uint8_t, kModeSignalCount>& ModeSignalBytes() { return g_signals; }

void ClearModeSignalBytes() { g_signals.fill(0); }

std::int32_t ModeSignalHook(std::int32_t index, std::int32_t value, std::int32_t) {
  if (index < 0 || index >= kModeSignalCount) return 0;
  // The cast keeps the low byte: 256 is stored as 0.
  g_signals[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(value);
  return 1;
}

}  // namespace kwal
