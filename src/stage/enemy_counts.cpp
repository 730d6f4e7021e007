/*
 * Keeps two independent totals that callers change by signed amounts; nothing clamps them, so each
 * raise needs a matching lowering.
 */
#include "stage/enemy_counts.h"

namespace kwal {
namespace {

int g_live_targets = 0;
int g_active_enemies = 0;

}  // namespace

int GetLiveTargetCount() { return g_live_targets; }
int GetActiveEnemyCount() { return g_active_enemies; }
void AddLiveTargets(int delta) { g_live_targets += delta; }
void AddActiveEnemies(int delta) { g_active_enemies += delta; }

void ClearEnemyCounts() {
  g_live_targets = 0;
  g_active_enemies = 0;
}

}  // namespace kwal
