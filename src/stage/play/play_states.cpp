// The play states of the stage-play scene and the session step they share.
#include <array>

#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "stage/screen_fade.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "gamestate/credits.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_log.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_commit.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "app/shadows/shadow_registry.h"
#include "stage/event/event_script_state.h"
#include "stage/play/command_line_stage.h"
#include "stage/play/ending_choice.h"
#include "stage/play/flashlight.h"
#include "stage/play/game_screen_task.h"
#include "stage/play/name_entry_steps.h"
#include "stage/play/play_clock_display.h"
#include "stage/play/stage_build.h"
#include "stage/play/stage_play_scene.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/stage_resources.h"
#include "stage/fog/fog_control.h"
#include "stage/time_slow.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr int kFramesPerSecond = 60;
// Divided by 4096 this gives 9, the first digit of the countdown; 603 steps of 68 bring it below
// zero.
constexpr int kContinueCounterStart = 0x9fff;
constexpr int kContinueCounterStep = 68;  // about ten seconds from 0x9fff
constexpr int kOutWaiting = 4;            // player states in which a side is out
constexpr int kOutNotPlaying = 9;
constexpr int kPlaying = 5;
constexpr int kStartingAgain = 2;
constexpr int kLeftPlay = 7;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr std::uint16_t kAnchorTopCentre = 6;
constexpr float kDisplayDepth = 0.0001f;
constexpr int kGameOverScene = 11;
constexpr int kAttractDemoScene = 7;
constexpr int kResultScene = 13;
constexpr int kLessonScene = 30;
constexpr int kLastStoryStage = 6;
constexpr std::uint32_t kNoScreenFrameFlag = 0x8;
constexpr int kPlayStateTimeModeResultStart = 11;
constexpr int kPlayStateTimeModeResultWait = 12;
constexpr std::int32_t kModeSpriteBank = 30;

PlayState& Play() { return GetPlayState(); }
StagePlayGlobals& Globals() { return GetStagePlayGlobals(); }

bool IsOut(int side) {
  const int state = GetSideRecord(side).state;
  return state == kOutWaiting || state == kOutNotPlaying;
}

// A side that is not taking part counts as out, so with one player this is true as soon as that
// player is out.
bool BothSidesOut() { return IsOut(0) && IsOut(1); }

void ResetFogNow() {
  ResetFog();
  ApplyFog();
}

// The scene a quit from a stage returns to. Without a game variable naming
// one, the stage play's own successor (the game over) is requested, so that
// the quit always leaves the stage.
void RequestQuitScene() {
  // The first match wins: a guest slot goes to scene 28 or 2 without a look at game variables 4
  // and 19.
  const int stage = GetStageNumber();
  if (GetCurrentScene() == kLessonScene || (stage >= 63 && stage <= 77)) {
    RequestScene(kLessonScene);
  } else if (GetPlayerSlot() >= kGuestSlot) {
    const bool set = GetGameVar(3) != kGameVarAbsent || GetGameVar(2) != kGameVarAbsent;
    RequestScene(set ? 28 : 2);
  } else if (GetGameVar(4) != kGameVarAbsent) {
    RequestScene(26);
  } else if (GetGameVar(19) != kGameVarAbsent) {
    RequestScene(24);
  } else {
    platform::LogWarning(
        "stage play: Alt+F3 with no return scene in the game variables; leaving for the game over");
    RequestNextScene();
  }
}

}  // namespace

// Does nothing in a story stage. StepStageSession calls this last, so the shortcut works in the
// play states that step the session, the continue countdown included.
void QuitStageOnShortcut(bool alt_f3_pressed) {
  if (!alt_f3_pressed || IsStoryStage()) return;
  // Slow time, an interrupted game state and the stage's fog are undone before the scene is left.
  StopTimeSlow();
  SetGameState(kGameStateNormal);
  ResetFogNow();
  for (int side = 0; side < kPlaySideCount; ++side) {
    // Logs are ended here for the sides still in play; a side that is out is passed over.
    if (!IsOut(side)) EndSidePlayLog(side);
  }
  EndSessionLog();
  RequestQuitScene();
}

namespace {

// Only stage 2 qualifies, and its event scene 4 only in variant 3.
bool UsesFlashlight() {
  const StagePosition& position = GetStagePosition();
  if (GetStageNumber() != 2) return false;
  const int scene = position.event_scene;
  return scene == 5 || scene == 10 || scene == 11 || (scene == 4 && position.variant == 3);
}

// Runs one frame of play. StateStageClear and StateNextStage call it too, so that play goes on
// while a cleared stage waits to change.
void StatePlay() {
  DisableFlashlight();
  if (UsesFlashlight()) EnableFlashlight(Globals().flashlight_aim_x, Globals().flashlight_aim_y);
  PlayClock& clock = GetPlayClock();
  SideGlobals& sides = GetSideGlobals();
  // Elapsed time, the no-damage run and the time left advance together under this test, so a pause
  // or inactive play stops them alike.
  if (IsTopStateBelow(1) && clock.play_active != 0) {
    ++clock.elapsed;
    ++clock.second_counter;
    if (++sides.no_damage_run > sides.longest_no_damage_run)
      sides.longest_no_damage_run = sides.no_damage_run;
    // Only time mode counts down, and a notice_side of zero or more holds it. Nothing stops the
    // value at zero here; DrawPlayClock clamps it for display.
    if (Globals().play_mode == kPlayModeTime && sides.notice_side < 0) --clock.time_left;
  }
  // The new state takes over on the next frame; the rest of this one still runs as play. Credits
  // decide between the offer to continue and the game over.
  if (BothSidesOut() && GetCurrentScene() == kSceneStagePlay) {
    Play().state = HasCredits() ? kPlayStateContinuePrompt : kPlayStateGameOverStart;
  }
  // The tasks run before the clock and the screen layer are drawn, so the drawing shows the values
  // they set in this frame.
  StepStageSession();
  if (Globals().play_mode == kPlayModeTime) DrawPlayClock();
  const int scene = GetCurrentScene();
  const bool framed_scene = scene == kAttractDemoScene || scene == kSceneStagePlay || scene == kResultScene;
  // The flag hides the layer in the three framed scenes alone; in other scenes the layer is drawn
  // in spite of it.
  if (!((GameFlags & kNoScreenFrameFlag) != 0 && framed_scene)) DrawScreenLayer();
  if (IsTopStateBelow(1)) {
    ++Play().frame_counter;
    ++Globals().event_scene_frames;
  }
}

// Declared early because StateStart calls it directly for an ending started from the command line.
void StateEndingStart();

// Resets the counters of a whole session and builds its first stage in one frame. Later stages
// pass through StateRebuild, which leaves these counters as they are.
void StateStart() {
  PlayClock& clock = GetPlayClock();
  clock.elapsed = 0;
  clock.second_counter = 0;
  clock.time_left = 30 * kFramesPerSecond;
  StagePosition& position = GetStagePosition();
  const int stage = GetStageNumber();
  // Stage 2's event scene 16 is entered from elsewhere in the story and keeps
  // its event scene.
  const bool keeps_event_scene = stage == 2 && position.event_scene == 16;
  if (!keeps_event_scene) {
    position.event_scene = 0;
    // StateNextStage moves to next_stage, so the following number is the default successor.
    position.next_stage = static_cast<std::int16_t>(stage + 1);
  }
  position.variant = 0;
  // A stage started from the command line at a later event scene begins
  // there, as the stage select starts one: its scripts there are variant 1.
  if (const std::int16_t event_scene = TakeCommandLineEventScene(); event_scene != 0) {
    position.event_scene = event_scene;
    position.variant = 1;
  }
  Play().frame_counter = 0;
  ResetPlayFlags();
  SideGlobals& sides = GetSideGlobals();
  sides.kills = 0;
  sides.kill_distance_sum = 0.0f;
  sides.kill_value_sum = 0;
  sides.penalty_total = 0;
  sides.item_pickups = 0;
  sides.no_damage_run = 0;
  sides.longest_no_damage_run = 0;
  ClearVisitLists();
  StagePlayGlobals& globals = Globals();
  // Default stages for the chapters; StateNextStage overwrites an entry when its chapter is
  // reached.
  constexpr std::uint8_t kChapterStages[kChapterRecordCount] = {0, 1, 5, 5, 5, 5};
  for (int chapter = 0; chapter < kChapterRecordCount; ++chapter)
    globals.chapter_stages[chapter] = kChapterStages[chapter];
  for (std::uint8_t& route : globals.route_bytes) route = 0;
  // Only the statistics are cleared. The side's own state stays, so a side that has joined is
  // still in the game.
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    record.flags = 0;
    for (int stage_status = 0; stage_status < 6; ++stage_status)
      record.stage_statuses[stage_status] = kStageNotEntered;
    for (auto& counters : record.stage_grade_counters) {
      for (std::int32_t& counter : counters) counter = 0;
    }
  }
  globals.side_entry_weights[0] = 1;
  globals.side_entry_weights[1] = 1;
  globals.ending_flag = 0;
  globals.result_bits = 0;
  globals.rescue_event_flag = 1;
  StartSessionLog();
  // The endings have no stage build of their own: started from the command
  // line, they begin at once as the stage select begins them.
  if (TakeCommandLineEnding()) {
    ApplyInputLayout();
    ResetDynamicDifficulty();
    Play().state = kPlayStateEndingStart;
    // Called at once, so the ending begins in this frame; it moves the state on to
    // kPlayStateEnding itself.
    StateEndingStart();
    return;
  }
  // The state reads as rebuild while RebuildStage runs and becomes play only after the build and
  // the resets that follow it.
  Play().state = kPlayStateRebuild;
  RebuildStage();
  ApplyInputLayout();
  ResetDynamicDifficulty();
  Play().state = kPlayStatePlay;
}

void StateRebuild() {
  for (int side = 0; side < kPlaySideCount; ++side) {
    // Sides in play start again in the new stage. This must be done before the rebuild; sides in
    // other states keep theirs.
    if (GetSideRecord(side).state == kPlaying) GetSideRecord(side).state = kStartingAgain;
  }
  RebuildStage();
  Play().state = kPlayStatePlay;
}

// Lasts one frame: it sets the countdown going, drops a running time notice and mutes the sound
// effects, which the countdown restores once a side is back.
void StateContinuePrompt() {
  StepStageSession();
  Globals().continue_counter = kContinueCounterStart;
  GetPlayClock().notice.active = 0;
  MuteOrRestoreSeBuffers(1);
  if (IsPaused()) {
    MarkGameStateEntry(GetGameStateDepth() - 1);
  } else {
    SetGameState(kGameStateInterrupted);
  }
  Play().state = kPlayStateContinueCountdown;
}

// The session is still stepped, so its tasks can bring a side back in. The state returns to play
// when at least one side is no longer out.
void StateContinueCountdown() {
  StepStageSession();
  StagePlayGlobals& globals = Globals();
  PutSprite(0, kAnchorTopLeft, 220, 184.0f, 184.0f, kDisplayDepth, 1.0f, 1.0f, 1.0f);
  PutSprite(0, kAnchorTopLeft, 221 + ContinueCountdownDigit(globals.continue_counter), 272.0f, 224.0f,
            kDisplayDepth, 1.0f, 1.0f, 1.0f);
  if (BothSidesOut()) {
    // The limit is 3 here but 1 for the play clock, so the countdown runs under game states that
    // stop play.
    if (IsTopStateBelow(3)) globals.continue_counter -= kContinueCounterStep;
    if (globals.continue_counter <= 0) {
      SetGameState(kGameStateNormal);
      ResetFogNow();
      RequestScene(kGameOverScene);
    }
    return;
  }
  Play().state = kPlayStatePlay;
  for (int side = 0; side < kPlaySideCount; ++side) {
    // One side has come back; a side still waiting gets a full countdown of its own.
    if (GetSideRecord(side).state == kOutWaiting)
      GetSideRecord(side).continue_counter = kContinueCounterStart;
  }
  MuteOrRestoreSeBuffers(0);
  SetGameState(kGameStateNormal);
}

void StateGameOverStart() {
  StepStageSession();
  StagePlayGlobals& globals = Globals();
  globals.game_over_counter = 0;
  // With credits left the message is limited to one frame, without them to 60, a second.
  globals.game_over_limit = HasCredits() ? 1 : kFramesPerSecond;
  GetPlayClock().notice.active = 0;
  SetGameState(kGameStateInterrupted);
  Play().state = kPlayStateGameOver;
}

// The counter rises before the test: with a limit of 60 the message shows for 60 counted frames,
// and the 61st leaves.
void StateGameOver() {
  StepStageSession();
  StagePlayGlobals& globals = Globals();
  if (IsTopStateBelow(3)) ++globals.game_over_counter;
  if (globals.game_over_counter <= globals.game_over_limit) {
    if (globals.play_mode == kPlayModeTime) {
      PutSprite(0, kAnchorTopLeft, 1508, 168.0f, 200.0f, kDisplayDepth, 1.0f, 1.0f, 1.0f);
    } else {
      PutSprite(0, kAnchorTopCentre, 139, 320.0f, 184.0f, kDisplayDepth, 2.0f, 2.0f, 1.0f);
    }
    return;
  }
  EndStageStatistics();
  SetGameState(kGameStateNormal);
  ResetFogNow();
  // Time mode goes on to its result steps inside this scene; other modes leave for the game over
  // scene.
  if (globals.play_mode == kPlayModeTime) {
    ClearScreenOverlap();
    Play().state = kPlayStateTimeModeResultStart;
  } else {
    RequestScene(kGameOverScene);
  }
}

// The next state is set before StatePlay runs, so that StatePlay can still replace it with the
// continue or game over state when both sides are out.
void StateStageClear() {
  Globals().clear_delay = 1;
  Play().state = kPlayStateNextStage;
  StatePlay();
}

void StateNextStage() {
  StagePlayGlobals& globals = Globals();
  // With the delay of 1 from StateStageClear this reaches 0 at once, and the stage changes on the
  // first run.
  if (--globals.clear_delay > 0) {
    StatePlay();
    return;
  }
  StagePosition& position = GetStagePosition();
  const int stage = GetStageNumber();
  // Stages 36 to 52 follow next_stage without counting a chapter, and stage 8 keeps both its
  // number and the counter. Elsewhere the counter rises, and on reaching 5 it forces stage 5 from
  // event scene 0, whatever next_stage holds.
  if (stage >= 36 && stage <= 52) {
    SetStageNumber(position.next_stage);
  } else if (stage != 8) {
    ++position.chapter_counter;
    if (position.chapter_counter == 5) {
      SetStageNumber(5);
      position.event_scene = 0;
    } else {
      SetStageNumber(position.next_stage);
    }
  }
  // The counter is an array index here, so values outside the six chapters are not recorded.
  if (position.chapter_counter >= 0 && position.chapter_counter <= 5) {
    globals.chapter_stages[position.chapter_counter] = static_cast<std::uint8_t>(GetStageNumber());
  }
  if (GetStageNumber() == kLastStoryStage) {
    globals.ending_flag = 1;
    Play().state = kPlayStateEndingStart;
  } else {
    Play().state = kPlayStateRebuild;
  }
}

// Prepares and starts the ending in a single frame: it chooses the ending, clears the old stage
// away and requests the banks.
void StateEndingStart() {
  StagePosition& position = GetStagePosition();
  StagePlayGlobals& globals = Globals();
  SetStageNumber(kEndingStage);
  position.event_scene = 0;
  position.variant = 0;
  // Ending 2 stands unless side 0 used no more than one continue; from two continues on,
  // ChooseEnding is not asked.
  globals.ending_number = 2;
  const int continues = GetSideRecord(0).continues;
  if (continues == 0 || continues == 1) {
    const int slot = GetPlayerSlot();
    EndingChoiceInput input;
    input.side0_continues = continues;
    input.saved_profile = IsSavedSlot(slot);
    // An unsaved slot counts as no experience, and its player data is not read.
    input.story_value =
        input.saved_profile ? static_cast<std::uint32_t>(GetPlayerData(slot).experience_points) : 0;
    input.random_percent = StdRand() % 100;
    input.visit_lists = globals.visit_lists;
    globals.ending_number = static_cast<std::int16_t>(ChooseEnding(input));
  }
  globals.event_scene_frames = 0;
  StopAllStreams();
  // The order matters: the tasks are killed and the load queue is drained before MallocInit sets
  // the task heap up afresh, so that neither goes on using its old blocks.
  KillStageComponentRoot();
  ResetShadowRegistry();
  KillStageTasks();
  DrainLoadQueue();
  MallocInit();
  ResetStageResources();
  for (int side = 0; side < kPlaySideCount; ++side) {
    // Neither resulting state is checked in StateEnding, which has no continue test, so the ending
    // plays on whatever the sides' states.
    if (GetSideRecord(side).state != kOutNotPlaying) GetSideRecord(side).state = kLeftPlay;
  }
  StartEndingPlay();
  GameFlags &= ~0x2u;
  RequestSprBankLoad(11);
  RequestSprBankLoad(45);
  RequestMdlBankLoad(108);
  RequestShaBankLoad(8);
  Play().state = kPlayStateEnding;
  Play().frame_counter = 0;
  StepStageSession();
  ++Play().frame_counter;
}

// Runs until stage_cleared is set, then records the finish in bit 0 of the result and goes through
// the game over states. Its frame counter has no pause test, unlike the one in StatePlay.
void StateEnding() {
  StepStageSession();
  if (Globals().stage_cleared != 0) {
    Globals().result_bits |= 0x1;
    Play().state = kPlayStateGameOverStart;
  }
  ++Play().frame_counter;
}

// States 11 and 12, time mode's result steps after its game over: time mode
// has no result task list of its own to rebuild with, so its end flag is
// there at once and the ranking entry follows, which ends in the game over.
void StateTimeModeResultStart() {
  StepStageSession();
  Play().state = kPlayStateTimeModeResultWait;
}

void StateTimeModeResultWait() {
  StepStageSession();
  // The ranking entry runs its installed step, or requests the next scene if there is none.
  Play().state = kPlayStateNameEntryStart;
}

// States 15 and 16: a mode leaves the stage for the next scene.
void StateModeLeave() {
  EndSessionLog();
  ClearCredits();
  RequestSprBankRelease(kModeSpriteBank);
  RequestNextScene();
}

using PlayStateFunction = void (*)();
// The play state is the index, so the order must match the state numbers: name entry at 13 and 14,
// mode leave at 15 and 16, game save at 17 and 18. A missing entry would leave a null pointer at
// the end.
constexpr std::array<PlayStateFunction, kPlayStateCount> kPlayStates = {
    &StateStart,
    &StateRebuild,
    &StatePlay,
    &StateContinuePrompt,
    &StateContinueCountdown,
    &StateGameOverStart,
    &StateGameOver,
    &StateStageClear,
    &StateNextStage,
    &StateEndingStart,
    &StateEnding,
    &StateTimeModeResultStart,
    &StateTimeModeResultWait,
    &RunNameEntryStartStep,
    &RunNameEntryRunStep,
    &StateModeLeave,
    &StateModeLeave,
    &RunGameSaveStartStep,
    &RunGameSaveRunStep,
};

}  // namespace

// The part of a frame the play states share: tasks first, then the word level, the play time and
// the sides' timers. The quit shortcut comes last, after the frame's work is done.
void StepStageSession() {
  if (SYSTEM_TASK* root = GetSceneRootList()) RunTaskList(root);
  StagePlayGlobals& globals = Globals();
  // A stage phase (a boss fight's) keeps the words of slot 0 as the fight
  // loaded them; a boss battle's clock still runs through it.
  const bool in_phase = GetSubStageNumber() != 0;
  // While one of these holds, the level of word slot 0 is left alone; otherwise it is computed
  // again on each call.
  const bool level_held = globals.forced_word_value > 0 || in_phase || IsBrainStage() || IsStage73To77() ||
                          GetCurrentScene() == kResultScene;
  if (!level_held) SetWordListLevel(0, 0, ComputeStageWordLevel());
  const bool clock_held = in_phase && globals.boss_battle == 0;
  // play_frames counts time under the player's control, so it also stops while the screen state
  // has taken control away.
  if (IsTopStateBelow(1) && globals.play_time_flag != 0 && !clock_held && globals.player_control != 0) {
    ++globals.play_frames;
  }
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    // This falls on each call without a pause test and stops at zero.
    if (record.invincible_frames > 0) --record.invincible_frames;
  }
  QuitStageOnShortcut(IsAltF3Pressed());
}

// Runs the function of the current state once. The number is copied first, since the function may
// change it; the new state runs on the next call.
void StagePlayFrame() {
  const int state = Play().state;
  // A number outside the table would index past its end, so this frame is skipped and play resumes
  // on the next.
  if (state < 0 || state >= kPlayStateCount) {
    platform::LogError("KZ_ERROR: stage play: play state %d does not exist; back to play", state);
    Play().state = kPlayStatePlay;
    return;
  }
  kPlayStates[state]();
  if (Play().state != state) platform::LogDebug("stage play: play state %d -> %d", state, Play().state);
}

// 40959 gives 9 and 4095 gives 0; the last step can go below zero, which also gives 0.
int ContinueCountdownDigit(int counter) { return counter > 0 ? counter / 4096 : 0; }

bool IsStagePlayRunning() { return GetCurrentScene() == kSceneStagePlay && IsTopStateBelow(1); }

// `amount` is in frames and `kind` 2 is a gain. A notice still showing is replaced, and time_left
// is not changed here.
void StartTimeNotice(int kind, int amount) {
  TimeNotice& notice = GetPlayClock().notice;
  notice.active = 1;
  notice.frames_left = kFramesPerSecond;
  notice.kind = kind;
  notice.amount = amount;
}

// The aim is only stored; StatePlay passes it to the light in the scenes that use it.
void SetFlashlightAim(float x, float y) {
  Globals().flashlight_aim_x = x;
  Globals().flashlight_aim_y = y;
}

}  // namespace kwal
