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

// The keys follow the handle table's row layout (index << 16 | group).
constexpr std::int32_t kGroup = 0x2129;
constexpr std::int32_t Key(std::int32_t index) { return index << 16 | kGroup; }

constexpr NamedSound kSounds[] = {
    {"arc_kuttuki", Key(0x2B)},  {"lsbs_shot9", Key(0x30)},       {"lsbs_shot1", Key(0x31)},
    {"las_dmgs01", Key(0x32)},   {"bullet_met4", Key(0x33)},      {"glass1", Key(0x34)},
    {"las_dmgl02", Key(0x35)},   {"lsbs_mov3", Key(0x36)},        {"lsbs_mov3_off", Key(0x37)},
    {"engy_chrg_02", Key(0x38)}, {"engy_chrg_02_off", Key(0x39)}, {"tama_koware", Key(0x3A)},
    {"bullet_met5", Key(0x3B)},  {"lsbs_shot10", Key(0x3C)},      {"lsbs_shot11", Key(0x3D)},
    {"thunder_06", Key(0x3E)},   {"thunder_07", Key(0x3F)},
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
