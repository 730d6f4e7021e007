#pragma once
// The Athteca kinds' motion tables (hit reactions, deaths and lying motions
// by hit group, switched by what the enemy is doing) and the hand poses the
// second kind shows in its motions.

#include <cstdint>

#include "enemy/ene_human_tables.h"

namespace kwal {

enum class AthtecaTable {
  kBody20,            // the armed kind's own table
  kArmedApproach,     // armed, in action 1
  kArmedBackOff,      // armed, in action 6 or while motion 1005 plays
  kBody21,            // the carrying kind's own table
  kCarryingStage3,    // carrying in stage 3
  kCarrying,          // carrying elsewhere
  kAfterCarryStage3,  // in stage 3 once it has carried
};

const ReactionTable& GetAthtecaTable(AthtecaTable table);

// Hand slots of the carrying kind: "j_lte" and "j_rte".
inline constexpr int kAthtecaHandSlots[2] = {10, 16};

// The variant `hand` (0: slot 10, 1: slot 16) shows at `frame` of `motion`:
// -1 when the motion has no poses or no range holds the frame.
int AthtecaHandPose(int motion, int hand, int frame);
// Whether the hand-pose table lists the motion at all.
bool HasAthtecaHandPoses(int motion);

}  // namespace kwal
