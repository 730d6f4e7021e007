#include "profile/mode_select/mode_select_label_flight.h"

#include <algorithm>

namespace kwal {

LabelPlace LabelFlightPlace(float progress) {
  const float t = std::clamp(progress, 0.0f, 1.0f);
  // The bend: straight above the ring's label, level with the corner.
  const LabelPlace bend{kLabelOnRing.x, kLabelInCorner.y};
  const float a = (1.0f - t) * (1.0f - t);
  const float b = 2.0f * (1.0f - t) * t;
  const float c = t * t;
  return {a * kLabelOnRing.x + b * bend.x + c * kLabelInCorner.x,
          a * kLabelOnRing.y + b * bend.y + c * kLabelInCorner.y};
}

}  // namespace kwal
