#pragma once
// The first ring's small label on its way between the ring and its corner
// above a sub ring: while the ring hands over to the game modes or the
// practice ring the highlighted entry's label flies up to the corner, and
// back down when the sub ring is left.

namespace kwal {

struct LabelPlace {
  float x = 0.0f;
  float y = 0.0f;
};

// Where the label sits on the front plate of the first ring, and where it
// waits above a sub ring.
inline constexpr LabelPlace kLabelOnRing{264.0f, 200.0f};
inline constexpr LabelPlace kLabelInCorner{500.0f, 66.0f};

// The label's place after `progress` (0 on the ring, 1 in the corner; held
// to 0..1) of the flight: a quadratic curve that rises first and then runs
// across, so the label lifts out of the ring before it turns to the corner.
LabelPlace LabelFlightPlace(float progress);

}  // namespace kwal
