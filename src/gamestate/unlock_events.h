#pragma once
// The unlock events of a profile: each of the table's events is reached
// when the profile's experience points come to the points it needs. A
// reached event is earned once (its record dated and marked new for the
// bonus list) and gives what its code names: a feature sets the profile's
// state bit of the feature's number, an item adds one to the profile's
// count of that item.

namespace kwal {

// Earns every active unlock event that the experience points of the
// profile in `slot` reach and that the profile has not earned yet; the
// number of events earned.
int EarnUnlockEvents(int slot);

}  // namespace kwal
