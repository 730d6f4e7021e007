/*
 * Forwards each drill question to the installed function pointer and answers with a fixed fallback
 * when that pointer is null, so callers need no check of their own.
 */
#include "boss/boss2/boss2_drill_link.h"

namespace kwal {
namespace {
Boss2DrillLink g_link;
}  // namespace

void SetBoss2DrillLink(const Boss2DrillLink& link) { g_link = link; }

bool Boss2DrillRunning() { return g_link.running != nullptr && g_link.running(); }
int Boss2DrillWaveTotal() { return g_link.wave_total != nullptr ? g_link.wave_total() : 0; }
float Boss2DrillThrowSpeed() { return g_link.throw_speed != nullptr ? g_link.throw_speed() : 1.6f; }
int Boss2DrillWaveDelay(int left) { return g_link.wave_delay != nullptr ? g_link.wave_delay(left) : 0; }
// The fallback -1 means no pick, which leaves a minion's sideways drift off.
int Boss2DrillSpecialPick(int left) { return g_link.special_pick != nullptr ? g_link.special_pick(left) : -1; }
void Boss2DrillSummonNotice(bool on) {
  if (g_link.summon_notice != nullptr) g_link.summon_notice(on);
}
void Boss2DrillCountTarget() {
  if (g_link.count_target != nullptr) g_link.count_target();
}

}  // namespace kwal
