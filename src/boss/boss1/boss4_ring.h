#pragma once
// The fourth boss's ring of word boxes: instead of opening its own box the
// boss calls up a ring of boxes around the centre of the screen; each box
// typed chips a share off its segment, and once all are typed the boss's own
// box takes the last word. One ring at a time, so its state is a small set
// of globals that every ring start and end resets.

#include <cstdint>

namespace kwal {

enum Boss4RingMode : std::int32_t {
  kRingNone = 0,
  kRingOnScreen = 1,
  kRingCleared = 2,  // the boss's own box is open for the last word
};

struct Boss4RingState {
  std::int32_t mode = kRingNone;
  std::int32_t box_count = -1;    // -1 when no ring
  std::int32_t typed_count = -1;  // -1 when no ring
  // Every box removes itself when it sees this set.
  std::uint8_t all_typed = 0;
  std::int32_t base_angle = 0;  // degrees 0 to 359
  // Rings started in this fight; chooses the next ring's kind.
  std::int32_t counter = 0;
  // Which ring the boxes on screen belong to: a ring started in the frame
  // after an end would otherwise clear the flag before the old boxes saw it.
  std::uint32_t serial = 0;
};

Boss4RingState& GetBoss4Ring();
// A fresh fight: no ring and the counter back to 0.
void ResetBoss4Ring();

inline constexpr int kBoss4RingKindCount = 3;
inline constexpr int kNoRing = -1;

// The boxes of a ring kind (0 to 2) by the difficulty byte. A difficulty
// past 4 counts as 4: the count must stay positive, since a box's share
// divides by it.
int Boss4RingBoxCount(int kind, int difficulty);
// The word slot the boxes of a kind draw from.
int Boss4RingWordKind(int kind);
// The kind of the next ring by route and counter; kNoRing when the route has
// no rings or the counter is past its table.
int Boss4RingKind(int route, int counter);
// Box `index` of `count` around the circle from the ring's base angle, in
// degrees 0 to 359.
int Boss4BoxAngleDegrees(int count, int index, int base_angle);
// What one box takes from a segment: the boss's own word keeps the rest.
std::int32_t Boss4BoxShare(std::int32_t segment_max, int count);
// The stages in which a box's share also comes off the fight's total life.
bool Boss4BoxShareTakesTotal(int stage);

// Starts a ring of `kind` under the current task's owner (the boxes outlive
// nothing but the ring). Returns the boxes created.
int StartBoss4Ring(int kind, int difficulty);
// The ring is over: the boxes left vanish on their next frame without
// taking life.
void EndBoss4Ring();
// The boss's hit handling saw its hits: a ring whose boxes are all typed is
// cleared.
void NoteBoss4RingTyped();

}  // namespace kwal
