#pragma once
// The live NPC table's entry and exit, for the NPC itself.

namespace kwal {

class NpcTask;

// The first free entry; false (not entered) when all 32 are taken.
bool EnterLiveNpcTable(NpcTask* npc);
void LeaveLiveNpcTable(const NpcTask* npc);

}  // namespace kwal
