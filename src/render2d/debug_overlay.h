#pragma once
// The debug message overlay: four lines of text at the bottom left of the
// screen in font 0, the newest lowest. Without new messages a line moves up
// one place every 120 frames and the oldest fades out over its last 120
// frames. The lines live in the text buffer of engine/shared_cells.h, which
// game initialisation clears.

#include <cstdint>

namespace kwal {

inline constexpr int kDebugOverlayLines = 4;
inline constexpr int kDebugOverlayLineSize = 256;
inline constexpr int32_t kDebugOverlayScrollFrames = 120;

// `DebugOverlayPrintf`: a new newest line (cut to 255 bytes), its glyphs
// cached in font 0 at once; the oldest line drops when four are shown.
void DebugOverlayPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// `DrawDebugOverlay`: every frame; draws on frames that draw, then ages.
void DrawDebugOverlay();
// `ScrollDebugOverlay`: drops the oldest line and moves the others up.
void ScrollDebugOverlay();
// `ReleaseDebugOverlay`: the glyphs of every shown line (game shut-down).
void ReleaseDebugOverlay();

// Line 0 is the newest.
const char* DebugOverlayLine(int line);
int32_t DebugOverlayFrameCount();

}  // namespace kwal
