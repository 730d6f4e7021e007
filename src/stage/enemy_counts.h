#pragma once
// The two enemy counters that the event script waits on and the spawn limit
// reads: the live-target count (raised when a typing target is created,
// lowered when it is destroyed) and the active-enemy count (raised when an
// enemy is created, lowered when it dies, reaches its leave point or turns
// inactive). Both are cleared at every stage build.

namespace kwal {

int GetLiveTargetCount();
int GetActiveEnemyCount();
void AddLiveTargets(int delta);
void AddActiveEnemies(int delta);
void ClearEnemyCounts();

}  // namespace kwal
