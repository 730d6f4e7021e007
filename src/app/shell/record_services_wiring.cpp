#include "app/shell/record_services_wiring.h"

#include "app/pause/game_state_stack.h"
#include "app/scenes/scene_machine.h"
#include "app/sound/game_sound_sink.h"
#include "app/sound/sound_manager.h"
#include "gamestate/record_services_host.h"
#include "gamestate/stage_number.h"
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

GameRecordServicesHost g_host;

}  // namespace

void InstallRecordServices() {
  SetRecordServicesHost(&g_host);
  SetSoundSink(&GetGameSoundSink());
  // The area effect tables follow the current stage.
  SetSoundStageNumberSource([] { return static_cast<std::int32_t>(GetStageNumber()); });
}

void RemoveRecordServices() {
  SetRecordServicesHost(nullptr);
  SetSoundSink(nullptr);
  SetSoundStageNumberSource(nullptr);
}

}  // namespace kwal
