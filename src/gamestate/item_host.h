#pragma once
// What the items need of the layers above the game state: the side records
// (score, lives, the player task), the word boxes, the in-game display (item
// notices, the item timer, the bonus pop-up), time-slow and the time scale,
// the drill mode's anchor and the game's own seeded random generator in
// place of the C library's. The application installs its implementation at start;
// until then every call answers the neutral value below, which is also what
// tests start from.

#include <cstdint>

#include "engine/random.h"

namespace kwal {

class ItemHost {
 public:
  virtual ~ItemHost() = default;

  // Side records.
  virtual void AddSideScore(int /*side*/, int /*points*/) {}
  virtual bool SideHasPlayerTask(int /*side*/) { return false; }
  virtual int SideLives(int /*side*/) { return 0; }
  virtual void AddSideLife(int /*side*/) {}

  // Word boxes: the boxes whose owner is in front of the camera, and the
  // hits of the box-hitting items.
  virtual int CountBehindWordBoxes() { return 0; }
  virtual void HitAllWordBoxes(int /*side*/) {}
  virtual void HitTargetWordBox(int /*side*/) {}

  // In-game display: the notice of a picked-up item, the timer of a used
  // item (which starts and ends the item's effect), the bonus pop-up.
  virtual void QueueItemNotice(int /*side*/, int /*item*/) {}
  virtual void QueueItemTimer(int /*side*/, int /*item*/, int /*frames*/, int /*red*/, int /*green*/,
                              int /*blue*/) {}
  virtual void PopBonusScore(int /*side*/, int /*points*/) {}

  // Time: the stage's time scale (item durations are divided by it), the
  // frame rate and time-slow.
  virtual float TimeScale() { return 1.0f; }
  virtual int FrameRate() { return 60; }
  virtual bool IsTimeSlowActive() { return false; }
  virtual void StartTimeSlow(int /*frames*/) {}
  virtual void StopTimeSlow() {}

  // The drill mode's anchor.
  virtual void DrillAnchorOn() {}
  virtual void DrillAnchorOff() {}

  // The game's own generator (StdRand) in place of the C library's, which
  // the item code draws from: seeded like the rest of the game, so a replay
  // draws the same items again.
  virtual int Random() { return StdRand(); }
};

// nullptr installs the neutral host.
void SetItemHost(ItemHost* host);
ItemHost& GetItemHost();

}  // namespace kwal
