/*
 * Turns a mode screen's confirmed choice, packed in one values struct, into the global state from
 * which the stage starts. Flags in the struct decide which optional groups are written, and a
 * group left out keeps its earlier globals. EnterModeStage runs in the middle: the clone flags go
 * before it, while the mode entry values, side 1 and the story position go after it.
 */
#include "frontend/mode_select/stage_hand_over.h"

#include "app/scenes/game_globals.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_flow.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::int32_t kVar20 = 20;
constexpr std::uint8_t kFreePlayContinues = 10;
constexpr std::int16_t kNoRoute = -1;

}  // namespace

std::int32_t StoryCreditMode() {
  const std::uint8_t continues = GetUserData().continues;
  // The -1 survives because both arms of the conditional promote to int; 3 continues give 3, and
  // 10 give -1.
  return continues == kFreePlayContinues ? -1 : continues;
}

void PerformStageHandOver(const StageHandOverValues& values) {
  SetGameVar(values.game_var, values.game_var_value);
  if (values.clears_var_20) SetGameVar(kVar20, -1);

  const bool clone_battle = values.offers_clone_battle && values.clone_choice != 0;
  if (values.sets_clone_flags) {
    SetCloneEnabled(clone_battle);
    SetCloneActive(clone_battle);
    // Without a clone battle the slot chosen earlier stays as it was.
    if (clone_battle) SetSelectedCloneIndex(values.clone_slot);
  }

  // The stage number, the credit mode, side 0's lives and state and the
  // stage-play scene; the play values (and with them the two play-mode
  // flags) cleared.
  ModeStageValues& mode = GetModeStageValues();
  // Kept across EnterModeStage so that a screen which does not set the entry flag leaves it
  // unchanged.
  const std::int32_t entry_flag_before = mode.stage_select;
  EnterModeStage(values.credit_mode, values.stage, values.side0_lives);
  if (!values.sets_mode_entry_flag) mode.stage_select = entry_flag_before;
  mode.mode_entry_argument = values.mode_entry_argument;
  mode.mode_difficulty = values.mode_difficulty;
  if (values.sets_side1) {
    RecordServicesHost& host = GetRecordServicesHost();
    host.SetSideLives(1, values.side1_lives);
    host.SetSideState(1, values.side1_state);
  }

  if (values.story) {
    StagePosition& position = GetStagePosition();
    position.event_scene = values.event_scene;
    position.variant = 0;
    position.chapter_counter = values.chapter;
    // When not reset, the route chosen earlier carries over into this start.
    if (values.resets_route) position.route_choice = kNoRoute;
    GameFlags |= kGameFlag004;
    GetPlayState().state = kPlayStateRebuild;
  }

  QueueStartPress();
  StopBgmTrack();
  platform::LogInfo("mode selection: stage %d, event scene %d, chapter %d, game variable %d := %d%s",
                    values.stage, values.story ? values.event_scene : 0, values.story ? values.chapter : 0,
                    values.game_var, values.game_var_value, clone_battle ? ", a clone battle" : "");
}

}  // namespace kwal
