#pragma once
// What `KillAllEnemies` ends after the listed enemies and the aphids: the
// fifth boss's minions, which stand in a table of the boss library above
// this one. The game installs the boss library's end of them at start.

namespace kwal {

using KillAllFollowUp = void (*)();
// Null: nothing more is ended.
void SetKillAllFollowUp(KillAllFollowUp follow_up);

}  // namespace kwal
