#pragma once
// `T2WeeksLater` (put kind 35): a caption that writes itself in, blinks its
// last letter, finishes and fades out over 223 frames; it goes at once on
// an event cancel. Its layout follows the language.

#include <cstdint>

#include "world/put_task.h"

namespace kwal {

inline constexpr std::int32_t kCaptionLastFrame = 222;

class T2WeeksLater : public TPutTask {
 public:
  void ctrl() override;
  void disp() override;

  std::int32_t frame = -1;  // the frame shown
  std::int32_t sprite = 0;
};

// The caption's sprite at a frame (0 to 222).
std::int32_t CaptionSpriteAt(std::int32_t frame);

}  // namespace kwal
