#include "game/shell/new_run_state.h"

#include "app/loading/archive_files.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/random.h"
#include "engine/unusable_data_files.h"
#include "frontend/mode_select/story_map_task.h"
#include "frontend/popups/pop_blink_counters.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/genre_run.h"
#include "gamestate/play_kind.h"
#include "gamestate/player_slot.h"
#include "gamestate/pulse_values.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/adx_kit_calls.h"
#include "platform/display_loss.h"
#include "stage/background/bg_state.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "typing/word_selection.h"

namespace kwal {

// Its frames count from 0 (stages take their random seed from the count), no
// game flag is set (an earlier mode's continue rule is gone), the
// platform's rand() and the game's generator start from their seed of 1, the
// menus' blink starts dark, the scene machine is at the boot with no request
// or return to the title pending, no data file is known to be unusable yet,
// and the guest is the current player, with no genre of the day drawn (a stage
// started from the command line draws its words by that genre), no genre run
// going and the word selection in its first state (an earlier run's word
// mode, filters or sequential walk would choose other words), no side has
// typed anything yet and neither side is in play, no menu has set the play
// kind (the props choose their drops and bonus boxes by it), no stage is
// chosen and no mode's stage timing or play phase is left, no result is shown
// or active, no credit is held
// or priced, no clone play is enabled or active, no scene has chosen what stands behind the action, no archive kit is
// left from an earlier start-up (a kit made over another data folder would keep
// reading from there), the pop-up windows' choice cursors and the chapter
// carousels' arrows blink from the start, and losing the display ends the run as a failed start (no earlier
// run's data error stands).
void ResetForNewRun() {
  GlobalFrameCount = 0;
  GameFlags = 0;
  StdSrand(1);
  SeedRandom(1);
  ResetPlayerSlotState();
  SetCloneEnabled(false);
  SetCloneActive(false);
  ResetTypingStatsState();
  ResetGenreRun();
  ResetWordSelection();
  ResetSideRecords();
  SetPlayKind(0);
  SetStageNumber(0);
  SetSubStageNumber(0);
  GetModeStageValues() = ModeStageValues{};
  GetCreditStateRecord() = CreditState{};
  GetResultFlags() = ResultFlags{};
  ResetBGState();
  platform::ADXT_Finish();
  platform::ADXPC_SetDsound(nullptr);
  ResetArchiveGlobals();
  ClearArchiveReadError();
  ResetPopBlinkCounters();
  ResetCarouselArrowBlink();
  ResetPulseValues();
  ResetSceneRequests();
  ForgetUnusableDataFiles();
  platform::SetDisplayLossExitStatus(1);
  SetSceneAfterBoot(-1);
}

}  // namespace kwal
