// STAND-IN title scene until the title screen lands: the stub scene, with the
// title's music started and the decide sound played on entry, through the
// game's own sound code.
#include "app/scenes/scene_stub.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "frontend/scene_entries.h"
#include "gamestate/sound_ids.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr std::int32_t kTitleMusic = 1;
constexpr int kDecideSoundId = 2;

std::int32_t SoundKeyOf(int id) {
  for (const SoundIdRow& row : SoundIdTable()) {
    if (row.id == id) return row.key;
  }
  return -1;
}

}  // namespace

SceneFrameFunction InitTitleScene() {
  StartBgm(kTitleMusic);
  const std::int32_t key = SoundKeyOf(kDecideSoundId);
  PlaySe(key);
  platform::LogInfo("title: music %d started, effect 0x%x played", GetBgmIndex(), static_cast<unsigned>(key));
  return StartStubScene();
}

}  // namespace kwal
