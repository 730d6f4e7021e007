#include "app/shell/record_services_wiring.h"

#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_sink.h"
#include "platform/log.h"
#include "stage/stage_standins.h"

namespace kwal {
namespace {

// The parts of the host whose owners exist; stage play, the game modes, word
// selection and the items answer the neutral values until they land.
class GameRecordServicesHost final : public RecordServicesHost {
 public:
  int CurrentScene() override { return GetCurrentScene(); }
  void RequestScene(int scene) override { kwal::RequestScene(scene); }
  bool IsTopStateBelow(int level) override {
    return kwal::IsTopStateBelow(static_cast<std::uint16_t>(level));
  }
  void SetSideState(int side, int state) override { SetSidePlayState(side, state); }
};

// Until the sound code plays them, the record services' sounds are written
// to the diagnostic log.
class LoggingSoundSink final : public SoundSink {
 public:
  void PlaySe(std::int32_t key) override {
    platform::LogDebug("sound effect 0x%x", static_cast<unsigned>(key));
  }
  void StartBgm(int index) override { platform::LogDebug("music %d", index); }
  void StopBgm() override { platform::LogDebug("music stopped"); }
  void PlayVoice(int index, int channel) override { platform::LogDebug("voice %d on %d", index, channel); }
  void StopVoice(int channel) override { platform::LogDebug("voice %d stopped", channel); }
};

GameRecordServicesHost g_host;
LoggingSoundSink g_sound_sink;

}  // namespace

void InstallRecordServices() {
  SetRecordServicesHost(&g_host);
  SetSoundSink(&g_sound_sink);
}

void RemoveRecordServices() {
  SetRecordServicesHost(nullptr);
  SetSoundSink(nullptr);
}

}  // namespace kwal
