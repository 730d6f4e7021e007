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

// The keys are rows of the common handle table (index << 16 | group 0x0EAE),
// one row and one file per sound: rows 0x30 to 0x49 the one-shots, the
// rows 0x6F, 0x71, 0x73 and 0x75 the loops, each stopped by the row after
// it.
constexpr std::int32_t kGroup = 0x0EAE;
constexpr std::int32_t Key(std::int32_t index) { return index << 16 | kGroup; }

constexpr NamedSound kSounds[] = {
    {"arc_kuttuki", Key(0x30)},     {"lsbs_shot10", Key(0x31)},
    {"lsbs_shot11", Key(0x32)},     {"tama_koware", Key(0x33)},
    {"glass1", Key(0x34)},          {"thunder_06", Key(0x35)},
    {"thunder_07", Key(0x36)},      {"lsbs_shot1", Key(0x37)},
    {"lsbs_shot9", Key(0x38)},      {"bullet_met4", Key(0x39)},
    {"bullet_met5", Key(0x3A)},     {"las_dmgs01", Key(0x3B)},
    {"las_dmgl02", Key(0x3C)},      {"thunder_01", Key(0x3D)},
    {"gls_tobi", Key(0x3E)},        {"lsbs_mov1", Key(0x3F)},
    {"lsbs_mov2", Key(0x40)},       {"las_danmatuma03", Key(0x41)},
    {"las_danmatuma02", Key(0x42)}, {"bobobo", Key(0x43)},
    {"flash", Key(0x44)},           {"lsbs_explosion", Key(0x45)},
    {"little_chrg_01", Key(0x46)},  {"little_chrg_03", Key(0x47)},
    {"rrte_stop_01", Key(0x48)},    {"roulette_revol", Key(0x49)},
    {"lfe_loop", Key(0x6F)},        {"lfe_loop_off", Key(0x70)},
    {"wind1", Key(0x71)},           {"wind1_off", Key(0x72)},
    {"engy_chrg_02", Key(0x73)},    {"engy_chrg_02_off", Key(0x74)},
    {"lsbs_mov3", Key(0x75)},       {"lsbs_mov3_off", Key(0x76)},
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
