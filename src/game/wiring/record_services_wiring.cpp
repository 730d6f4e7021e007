#include "game/wiring/record_services_wiring.h"

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "game/wiring/item_host_wiring.h"
#include "app/sound/game_sound_sink.h"
#include "app/sound/sound_manager.h"
#include "gamestate/item_host.h"
#include "gamestate/items.h"
#include "gamestate/record_services_host.h"
#include "gamestate/stage_number.h"
#include "modes/mode_result.h"
#include "modes/tutorial/keyboard_task.h"
#include "stage/display/game_spr_disp.h"
#include "stage/display/hud_requests.h"
#include "stage/play/stage_build.h"
#include "stage/player/player_services.h"
#include "stage/play_state_values.h"
#include "stage/side_record.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// The parts of the host whose owners exist; the rest answer the host's
// neutral values.
class GameRecordServicesHost final : public RecordServicesHost {
 public:
  // Bit 9 of the play flag word (the game frame's flag word) switches the
  // statistics off.
  PlayStateView PlayState() override {
    PlayStateView view;
    view.statistics_off = (GameFlags & kGameFlag200) != 0;
    view.alternative_word_level = GetPlayStateValues().alternative_word_level;
    view.strong_enemy_item = GetStrongEnemyFlag();
    view.weak_enemy_item = GetWeakEnemyFlag();
    return view;
  }
  // The in-game display: its part masks, and the streak pop-ups and the
  // bonus sparks of the typing statistics.
  std::uint32_t HudPartMask(int side) override { return GetHudPartMask(side); }
  void QueueHudStreak(int side, std::uint32_t streak) override {
    RequestHudCombo(side, static_cast<int>(streak));
  }
  void QueueHudStreakEnd(int side, std::uint32_t ended_streak) override {
    RequestHudComboBreak(side, static_cast<int>(ended_streak));
  }
  void QueueHudStreakClear(int side) override { RequestHudMiss(side); }
  void QueueHudRequestSet(int side) override { RequestHudComboEffect(side); }

  // The keyboard guide: typed keys flash blue, mistyped ones red.
  void ShowGuideKey(int code) override { FlashTypedKey(code); }
  void ResetOnScreenKeyboard() override { kwal::ResetOnScreenKeyboard(); }
  void FlashOnScreenKey(int code) override { kwal::FlashOnScreenKey(code); }

  // Word selection.
  void SetWordPickIndex(int index) override { kwal::SetWordPickIndex(index); }
  void SetWordGenre(int genre) override { kwal::SetWordGenre(genre); }
  void SetWordCategory(int category) override { kwal::SetWordCategory(category); }
  void SetWordSelectFlags(std::uint32_t flags) override { kwal::SetWordSelectFlags(flags); }
  void ResetWordModeLists() override { kwal::ResetWordModeLists(); }
  void SetNormalWordMode() override { kwal::SetNormalWordMode(); }
  void ResetWordModeCandidates() override { kwal::ResetWordModeCandidates(); }

  int CurrentScene() override { return GetCurrentScene(); }
  void RequestScene(int scene) override { kwal::RequestScene(scene); }
  bool IsTopStateBelow(int level) override {
    return kwal::IsTopStateBelow(static_cast<std::uint16_t>(level));
  }
  void ResetPlayGlobals() override { kwal::ResetPlayGlobals(); }
  void SetSideState(int side, int state) override { SetSidePlayState(side, state); }
  // The flag that the mode controllers raise while they run a side; a new
  // stage starts without it.
  void ClearSidePlayFlag(int side) override {
    if (side == 0 || side == 1) GetSideRecord(side).mode_flags &= ~0x1;
  }
  // The full bonus gauge's life.
  int AddPlayerLife(int side, int lives) override { return kwal::AddPlayerLife(side, lives); }

  // The running mode's result, for the drill and word-quiz awards.
  ModeResultView ModeResult() override { return CurrentModeResult(); }

  // Items.
  void ResetStageItems() override { kwal::ResetStageItems(); }
  void LoadSideBackpack(int side) override { kwal::LoadSideBackpack(side); }
  void SetSideLives(int side, int lives) override {
    PlayerSideRecord& record = GetSideRecord(side);
    record.lives = lives;
    record.lives_at_start = lives;
  }
};

GameRecordServicesHost g_host;

}  // namespace

void InstallRecordServices() {
  SetRecordServicesHost(&g_host);
  SetItemHost(&GetGameItemHost());
  SetSoundSink(&GetGameSoundSink());
  // The area effect tables follow the current stage.
  SetSoundStageNumberSource([] { return static_cast<std::int32_t>(GetStageNumber()); });
}

void RemoveRecordServices() {
  SetRecordServicesHost(nullptr);
  SetItemHost(nullptr);
  SetSoundSink(nullptr);
  SetSoundStageNumberSource(nullptr);
}

}  // namespace kwal
