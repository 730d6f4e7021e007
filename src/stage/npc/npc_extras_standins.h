#pragma once
// STAND-IN for what the NPCs take from the world code that is not built
// yet: the cloths of model set 49 (cloth simulation). Each call only
// reports itself; the real code replaces this file and its callers stay.

#include "engine/math_types.h"

namespace kwal {

class NpcTask;

// `CreateCloth` of kinds 10, 12 and 13 for the NPC.
void CreateNpcCloths(NpcTask* npc);
// The cloths step with motion slot 4, or reset to it after a reset request.
void StepNpcCloths(NpcTask* npc);
void ResetNpcCloths(NpcTask* npc);

}  // namespace kwal
