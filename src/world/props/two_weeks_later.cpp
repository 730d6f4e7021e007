/*
 * Shows a caption as a sprite sequence driven by a frame counter. The task's ctrl counts the frame
 * and picks the sprite, and disp chooses layout and fade by language.
 */
#include "world/props/two_weeks_later.h"

#include <algorithm>

#include "app/shell/region_language.h"
#include "engine/task_system.h"
#include "render2d/sprite_put.h"
#include "world/put_cancel.h"

namespace kwal {
namespace {

constexpr std::int32_t kWritingFirstSprite = 1414;
constexpr std::int32_t kWrittenSprite = 1438;
constexpr std::int32_t kBlinkSprite = 1439;
constexpr std::int32_t kClosingFirstSprite = 1440;
constexpr std::int32_t kSubCaptionSprite = 1413;
constexpr std::int32_t kFadeFrom = 200;
constexpr std::uint16_t kAnchor = 5;

}  // namespace

std::int32_t CaptionSpriteAt(std::int32_t frame) {
  // Two frames per sprite: frame 47 gives 1437, frame 48 reaches 1438, and min holds it until 59.
  if (frame < 60) return std::min(kWritingFirstSprite + frame / 2, kWrittenSprite);
  if (frame < 210) return ((frame - 60) / 30) % 2 == 0 ? kBlinkSprite : kWrittenSprite;
  // Frame 210 gives 1440 and 221 gives 1445; the min keeps frame 222 on 1445 too.
  return kClosingFirstSprite + (std::min(frame, 221) - 210) / 2;
}

void T2WeeksLater::ctrl() {
  if (IsEventCancelFrame()) {
    KillSelf();
    return;
  }
  ++frame;
  if (frame > kCaptionLastFrame) {
    KillSelf();
    return;
  }
  sprite = CaptionSpriteAt(frame);
}

void T2WeeksLater::disp() {
  // The frame is -1 until ctrl has run once, so no sprite has been chosen yet.
  if (frame < 0) return;
  const bool fading = frame >= kFadeFrom;
  // Alpha falls from 1 at frame 200 to 0 at 222.
  const float alpha = fading ? static_cast<float>(kCaptionLastFrame - frame) / 22.0f : 1.0f;
  const float depth = fading ? 0.5f : 0.0001f;
  if (g_language == 2) {
    PutSprite(0, kAnchor, sprite, 136, 208, depth, 1, 1, alpha);
    PutSprite(0, kAnchor, kSubCaptionSprite, 256, 264, depth, 1, 1, alpha);
  } else if (g_language >= 3 && g_language <= 6) {
    PutSprite(0, kAnchor, kBlinkSprite, 136, 208, depth, 1, 1, alpha);
  } else {
    // This layout ignores the fade and stays opaque to the end.
    PutSprite(0, kAnchor, sprite, 136, 208, 0.0001f, 1, 1, 1.0f);
  }
}

}  // namespace kwal
