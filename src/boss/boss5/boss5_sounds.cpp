#include "boss/boss5/boss5_sounds.h"

#include <string>

#include "app/sound/sound_effects.h"
#include "boss/boss5/boss5_fight_state.h"
#include "platform/log.h"

namespace kwal {
namespace {

struct NamedSound {
  std::string_view name;
  std::int32_t key;
};

// The keys are rows of the common handle table (index << 16 | group 0x0EAE).
// Rows 0x30 to 0x36 hold the boss's own sounds: the positioned crackle, the
// minions' launches and bursts, the lightning and the shattering guard. The
// others play the table's shot, hit and other one-shots, and the two loops
// (the beam's charge and the orbit's hum) its two looping rows, each stopped
// by the row after it.
constexpr std::int32_t kGroup = 0x0EAE;
constexpr std::int32_t Key(std::int32_t index) { return index << 16 | kGroup; }

constexpr NamedSound kSounds[] = {
    {"lsbs_shot1", Key(0x05)},
    {"lsbs_shot9", Key(0x0D)},
    {"lsbs_shot10", Key(0x31)},
    {"lsbs_shot11", Key(0x32)},
    {"bullet_met4", Key(0x25)},
    {"bullet_met5", Key(0x2D)},
    {"las_dmgs01", Key(0x04)},
    {"las_dmgl02", Key(0x0C)},
    {"tama_koware", Key(0x33)},
    {"glass1", Key(0x34)},
    {"arc_kuttuki", Key(0x30)},
    {"thunder_06", Key(0x35)},
    {"thunder_07", Key(0x36)},
    {"engy_chrg_02", Key(0x73)},
    {"engy_chrg_02_off", Key(0x74)},
    {"lsbs_mov3", Key(0x75)},
    {"lsbs_mov3_off", Key(0x76)},
    // The patterns' sounds. The entrance's and finale's hum shares the
    // charge's looping row (they never play together), the roulette's wind
    // the orbit's; the roulette's whirr plays once.
    {"thunder_01", Key(0x0E)},
    {"gls_tobi", Key(0x1C)},
    {"lsbs_mov1", Key(0x15)},
    {"lsbs_mov2", Key(0x1D)},
    {"las_danmatuma03", Key(0x0C)},
    {"las_danmatuma02", Key(0x0C)},
    {"bobobo", Key(0x14)},
    {"flash", Key(0x06)},
    {"lsbs_explosion", Key(0x14)},
    {"little_chrg_01", Key(0x16)},
    {"little_chrg_03", Key(0x16)},
    {"rrte_stop_01", Key(0x25)},
    {"roulette_revol", Key(0x2D)},
    {"lfe_loop", Key(0x73)},
    {"lfe_loop_off", Key(0x74)},
    {"wind1", Key(0x75)},
    {"wind1_off", Key(0x76)},
};

void PlayInGame(std::string_view name) {
  const std::int32_t key = Boss5SoundKey(name);
  if (key < 0) return;
  SeHandle handle = nullptr;
  PlaySeWithHandle(key, &handle);
  if (name == "engy_chrg_02") GetBoss5FightState().charge_sound = handle;
}

Boss5SoundSink g_sink = &PlayInGame;

}  // namespace

std::int32_t Boss5SoundKey(std::string_view name) {
  for (const NamedSound& sound : kSounds) {
    if (sound.name == name) return sound.key;
  }
  return -1;
}

void PlayBoss5Se(std::string_view name) {
  platform::LogDebug("boss 5: sound %s", std::string(name).c_str());
  g_sink(name);
}

void SetBoss5SoundSink(Boss5SoundSink sink) { g_sink = sink != nullptr ? sink : &PlayInGame; }

}  // namespace kwal
