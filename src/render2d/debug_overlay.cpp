/*
 * Keeps the messages as fixed-size slots in the shared text scratch buffer. A new message and a
 * timer that runs out both go through ScrollDebugOverlay, which shifts the slots and restarts the
 * frame count. A slot with text also holds cached glyphs in font 0, so dropping a line means
 * releasing its string first.
 */
#include "render2d/debug_overlay.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/frame_pacer.h"
#include "engine/shared_cells.h"
#include "render2d/font_module.h"

namespace kwal {
namespace {

static_assert(kDebugOverlayLines * kDebugOverlayLineSize <= kTextScratchSize);

constexpr int kLeft = 12;
constexpr int kNewestLineY = 411;
constexpr int kLineHeight = 12;
constexpr int kCellSize = 12;
constexpr float kOverlayDepth = 0.00001f;

int32_t frame_count = 0;

char* Line(int line) { return GetTextScratch() + line * kDebugOverlayLineSize; }

}  // namespace

void DebugOverlayPrintf(const char* format, ...) {
  // Formatted locally first, so an argument that points into an overlay line is read before the
  // scroll moves it.
  char message[kDebugOverlayLineSize];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  ScrollDebugOverlay();
  std::memcpy(Line(0), message, sizeof message);
  FontCacheString(0, Line(0), true);
}

void ScrollDebugOverlay() {
  char* oldest = Line(kDebugOverlayLines - 1);
  if (oldest[0] != '\0') {
    // The release needs the text, so it comes before the slot is cleared and overwritten.
    FontReleaseString(0, oldest);
    oldest[0] = '\0';
  }
  // Source and destination overlap, which memmove allows and memcpy does not.
  std::memmove(Line(1), Line(0), (kDebugOverlayLines - 1) * kDebugOverlayLineSize);
  Line(0)[0] = '\0';
  frame_count = 0;
}

void DrawDebugOverlay() {
  if (IsDrawFrame()) {
    for (int line = 0; line < kDebugOverlayLines; ++line) {
      const char* text = Line(line);
      if (text[0] == '\0') continue;
      uint32_t alpha = 255;
      if (line == kDebugOverlayLines - 1) {
        // At frame 60 of 120 this takes away 127 and leaves an alpha of 128.
        alpha = 255 - static_cast<uint32_t>(static_cast<float>(frame_count) /
                                            static_cast<float>(kDebugOverlayScrollFrames) * 255.0f);
      }
      FontDrawStringSized(alpha << 24 | 0xFFFFFF, kLeft, kNewestLineY - kLineHeight * line, kOverlayDepth,
                          kCellSize, kCellSize, text);
    }
  }
  // Counts frames that do not draw as well, so skipped draws do not slow the scrolling.
  if (++frame_count >= kDebugOverlayScrollFrames) ScrollDebugOverlay();
}

void ReleaseDebugOverlay() {
  for (int line = 0; line < kDebugOverlayLines; ++line) {
    if (Line(line)[0] != '\0') FontReleaseString(0, Line(line));
  }
}

const char* DebugOverlayLine(int line) {
  if (line < 0 || line >= kDebugOverlayLines) return "";
  return Line(line);
}

int32_t DebugOverlayFrameCount() { return frame_count; }

}  // namespace kwal
