#pragma once
// What the second boss's minions take from the drill in its drill stage: the
// drill's rules live in a library above the bosses, so the game shell
// installs them here. Without them (or outside drill mode) the boss's own
// rules apply.

namespace kwal {

struct Boss2DrillLink {
  bool (*running)() = nullptr;              // the current mode is drill mode
  int (*wave_total)() = nullptr;            // `DrillWaveTotal` of the current round
  float (*throw_speed)() = nullptr;         // `DrillThrowSpeed` of the current round
  int (*wave_delay)(int left) = nullptr;    // `DrillWaveDelay` with `left` targets to come
  int (*special_pick)(int left) = nullptr;  // 0 special, 1 plain
  void (*summon_notice)(bool on) = nullptr;
  void (*count_target)() = nullptr;  // the running drill's counters total + 1
};

void SetBoss2DrillLink(const Boss2DrillLink& link);

bool Boss2DrillRunning();
int Boss2DrillWaveTotal();
float Boss2DrillThrowSpeed();
int Boss2DrillWaveDelay(int left);
int Boss2DrillSpecialPick(int left);
void Boss2DrillSummonNotice(bool on);
void Boss2DrillCountTarget();

}  // namespace kwal
