/*
 * Holds two process-wide integers behind getters and setters; a setter stores its value as given,
 * without a range check.
 */
#include "enemy/flock/creature_options.h"

namespace kwal {
namespace {

int g_death_display = 0;
int g_bat_death = 0;

}  // namespace

int DeathDisplaySetting() { return g_death_display; }
void SetDeathDisplaySetting(int value) { g_death_display = value; }
int BatDeathSetting() { return g_bat_death; }
void SetBatDeathSetting(int value) { g_bat_death = value; }

}  // namespace kwal
