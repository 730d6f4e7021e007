#pragma once
// The swappable parts of the demo bodies: the box figures of the crawling,
// dodging, wall-hopping and armed enemies carry each visible bone's box as
// variants of a part, so that a torn limb, a wounded part, the hips of a
// body cut in two and a hand's pose can be shown. Slot 1's part carries the
// whole trunk (the root's box, the belly and the upper chest). The data
// generator builds each variant's envelope ("<model set>_sk_<name>") from
// these names, so the table and the models cannot drift apart.

#include <cstdint>

#include "app/motion/motion_parts.h"

namespace kwal {

// What a variant shows; the generator shapes its envelope by it.
enum class PartLook : uint8_t { kIntact, kWounded, kStump, kFist, kHolding, kNone };

// The built-in part table of a model set; null for a set without parts.
const MotionPartTable* DemoBodyPartTable(int32_t model_set);
// The look of a variant of a slot of a set with parts (kNone past the end).
PartLook DemoPartLook(int32_t model_set, int32_t slot, int32_t variant);

}  // namespace kwal
