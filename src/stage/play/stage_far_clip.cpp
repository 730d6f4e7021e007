/*
 * Picks one of two camera far-clip distances from the stage number; a number not listed, negative
 * ones included, gets 3000.
 */
#include "stage/play/stage_far_clip.h"

namespace kwal {

float StageFarClip(int stage) {
  const bool far = stage == 1 || stage == 4 || (stage >= 7 && stage <= 11) || stage == 16 || stage == 17 ||
                   (stage >= 19 && stage <= 37) || stage == 42 || stage == 43 || (stage >= 46 && stage <= 52);
  return far ? 20000.0f : 3000.0f;
}

}  // namespace kwal
