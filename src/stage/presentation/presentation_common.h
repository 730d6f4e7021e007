#pragma once
// What the presentation tasks share: their sprite depth and anchors, and the
// script's skip test.

#include <cstdint>

#include "stage/event/event_script_state.h"

namespace kwal::presentation {

inline constexpr float kDepth = 0.0001f;
inline constexpr std::uint16_t kAnchorTopLeft = 5;
inline constexpr std::uint16_t kAnchorLeftMiddle = 9;

// Skipping, or the first frame of a skip.
inline bool Skipping() {
  const EventSkipState& skip = GetEventSkipState();
  return skip.skipping != 0 || skip.skip_in_progress != 0;
}

}  // namespace kwal::presentation
