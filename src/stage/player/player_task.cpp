/*
 * Runs each side through start, play, continue countdown, game over and out, as a state machine
 * whose state lives in the side's record so that other code can change it. Each frame
 * PrePlayerTask clears the per-frame marks, one PlayerTask per side runs its state, and
 * PostPlayerTask turns pending damage into the camera shake and works out who plays. Setup is the
 * common entry into play and raises the two side counts, which PlayStep and ContinueCountdownStep
 * lower again. A change to one of these transitions must keep both counts balanced.
 */
#include "stage/player/player_task.h"

#include <cmath>

#include "app/input/pads.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/side_join.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "app/scenes/scene_types.h"
#include "app/sound/sound_effects.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "gamestate/credits.h"
#include "gamestate/dynamic_difficulty.h"
#include "gamestate/play_log.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "platform/log.h"
#include "render3d/debug_font.h"
#include "stage/aim/aim_cursors.h"
#include "stage/aim/gun_aim_copy.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/event/event_script_state.h"
#include "stage/hud/damage_effect.h"
#include "stage/hud/shot_effects.h"
#include "stage/hud/side_hud.h"
#include "stage/hud/side_overlay_view.h"
#include "stage/pad/pad_vibration.h"
#include "stage/play_state_values.h"
#include "stage/player/player_services.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFullMagazine = 6;
// 0x9fff is 40959; at 68 a frame it is 23 after 602 steps and drops below 0 on the 603rd, about
// ten seconds at 60 frames a second.
constexpr int kContinueCounterStart = 0x9fff;
constexpr int kContinueCounterStep = 68;
constexpr std::uint32_t kContinueAllowedFlag = 0x2;
constexpr std::uint32_t kGameResetFlag = 0x1;
constexpr int kTutorialScene = 6;
constexpr int kAttractDemoScene = 7;
constexpr int kGameOverScene = 11;
constexpr int kResultScene = 13;
constexpr int kMenuScene = 2;
constexpr int kVsBossSelectScene = 23;
constexpr std::uint32_t kSkipButton = 1024;
constexpr std::uint32_t kStartButton = kPadDecideMask;
constexpr int kJoinSound = 0x50BA9;
constexpr int kTitleStartSound = 2;

// `flags` chooses what Setup resets: 0x1 adds time, 0x2 gives lives, 0x4 clears the score, 0x8
// clears the stage history, 0x10 counts the side as playing and 0x20 as in the game.
struct SetupRow {
  int flags;
  int next_state;
  int invincible_seconds;
};
// Chosen by index from PlayerTask::init: start, continue, resume, join, attract demo, tutorial,
// and state 12. The continue row lacks 0x20 because a side in its countdown is still counted in
// the game, and it lacks 0x4 and 0x8, so the score and stage history stay.
constexpr SetupRow kSetupRows[] = {
    {0x3E, 5, 3}, {0x13, 5, 3}, {0, 5, 3}, {0x3F, 5, 3}, {0x3C, 9, 3}, {0x3E, 9, 3}, {0, 12, 0},
};

// The player state table's out and join-prompt flags (rows 4 and 9).
bool HasJoinPrompt(int state) { return state == kPlayerContinueCountdown || state == kPlayerOut; }

PlayerSideRecord& Record(int side) { return GetSideRecord(side); }

bool TimeMode() { return GetStagePlayGlobals().play_mode == kPlayModeTime; }

ModeDecidesLossQuery g_mode_decides_loss = nullptr;

// With no query installed the answer is yes, so a side that loses its lives on stage 10 or later
// gets no continue countdown.
bool ModeDecidesLoss() { return g_mode_decides_loss == nullptr || g_mode_decides_loss(); }

bool ContinueAllowed() { return (GameFlags & kContinueAllowedFlag) != 0; }

// Applies one row to the side. The flagged parts vary, while everything from the damage effect
// down is reset for each row, including the resume row, whose flags are 0.
void Setup(int side, int row) {
  const SetupRow& setup = kSetupRows[row];
  PlayerSideRecord& record = Record(side);
  SideGlobals& sides = GetSideGlobals();
  // Adds 1800 frames to the clock that both sides share, and does not replace what is left.
  if ((setup.flags & 0x1) != 0) GetPlayClock().time_left += 30 * kFramesPerSecond;
  if ((setup.flags & 0x2) != 0) {
    record.lives = StartingLives();
    record.lives_at_start = record.lives;
  }
  if ((setup.flags & 0x4) != 0) record.score = 0;
  if ((setup.flags & 0x8) != 0) {
    for (int stage = 0; stage < kSideStageStatusCount; ++stage) {
      record.stage_statuses[stage] = kStageNotEntered;
      for (std::int32_t& counter : record.stage_grade_counters[stage]) counter = 0;
    }
    record.earlier_attempts = 0;
    record.earlier_successes = 0;
  }
  // Two counts with different lifetimes: this one falls as soon as the side runs out of lives or
  // time, the one below only when its continue countdown ends.
  if ((setup.flags & 0x10) != 0) ++sides.playing_side_count;
  if ((setup.flags & 0x20) != 0) ++sides.sides_in_game;
  record.damage_effect = SideDamageEffect{};
  record.effect_flags[0] = record.effect_flags[1] = 0;
  record.continue_counter = 0;
  record.game_over_timer = 0;
  record.aim_x = record.aim_y = 0.0f;
  record.shot_flag = 0;
  record.magazine = kFullMagazine;
  record.magazine_companion = 0;
  for (SideShotEffect& shot : record.shot_effects) shot = SideShotEffect{};
  record.next_shot_effect = 0;
  record.life_notice_frames = 0;
  record.life_notice_lives_before = 0;
  // Three seconds give 180 frames in which DamagePlayer refuses hits.
  record.invincible_frames = setup.invincible_seconds * kFramesPerSecond;
  record.state = setup.next_state;
}

// A start, a continue or a join begins the side's round: its typing record
// (score, combo, gauge, damage and no-miss marks) starts empty, so what an
// earlier play left there never reaches this play's result and records, and
// the side is given its starting items.
void StartRound(int side) { StartSideRound(side); }

// The side's start button while a start (or a continue) may be paid for.
bool JoinOrContinue(int side, int next_state) {
  // Returns true once the press was accepted. The caller passes the state to enter, which takes
  // effect at once in stage play and is put aside in any other scene.
  PlayerSideRecord& record = Record(side);
  const int scene = GetCurrentScene();
  bool joined = false;
  const bool scene_takes_starts =
      scene == kMenuScene || scene == kSceneStagePlay || scene == kResultScene || scene == kVsBossSelectScene;
  const int play_mode = GetStagePlayGlobals().play_mode;
  // The title has no credits to pay: the side's join check (which gives it
  // a pad) is the start press, and the game leaves the title.
  if (scene == kSceneTitle && CheckSideJoin(side)) {
    PlaySoundId(kTitleStartSound);
    RequestSceneAfterPlay();
    joined = true;
  }
  if (scene_takes_starts && scene != kGameOverScene && ContinueAllowed() &&
      (play_mode == 0 || play_mode == 1) && IsPlayerButtonPressed(side, kStartButton)) {
    CreditUseContext context;
    context.scene = scene;
    context.result_phase = IsResultPhase();
    context.stage_selected = GetModeStageValues().stage_select != 0;
    // The record's state must still be the old one here, since it tells UseCredit whether this is
    // a continue or a fresh start.
    if (UseCredit(record.state == kPlayerContinueCountdown, side, context)) {
      if (scene != kSceneStagePlay) {
        RequestScene(kSceneStagePlay);
        GameFlags |= kGameResetFlag;
        // The stage scene is only requested at this point, so the wanted state waits in
        // `saved_state` and PleaseWaitStep puts it back when it sees the game reset flag.
        record.saved_state = next_state;
        record.state = kPlayerPleaseWait;
      } else {
        record.state = next_state;
      }
      PlaySe(kJoinSound);
      joined = true;
    }
  }
  // Blinks the prompt with 15 frames on and 15 off: frame 44 gives 14 and shows it, frame 45 gives
  // 15 and hides it. A side that has just joined no longer has a prompt state, so its bit is
  // cleared in the same call.
  if (HasJoinPrompt(record.state) && ContinueAllowed() && GetCreditState() == 2 &&
      GlobalFrameCount % 30 < 15) {
    record.display_flags |= 0x2;
  } else {
    record.display_flags &= ~0x2;
  }
  return joined;
}

void JoinCheck(int side) {
  const int scene = GetCurrentScene();
  // In stage play the side joins a stage already running; from the menu, result and boss select
  // scenes it starts afresh with the stage. Elsewhere the state given is simply out.
  const int next = scene == kSceneStagePlay ? kPlayerJoin
                   : (scene == kMenuScene || scene == kResultScene || scene == kVsBossSelectScene)
                       ? kPlayerStart
                       : kPlayerOut;
  JoinOrContinue(side, next);
  // In stage play and on the result, a side is not reported as waiting in time mode; in other
  // scenes the mode does not matter.
  const bool counts = scene == kSceneStagePlay || scene == kResultScene ? !TimeMode() : true;
  GetSideGlobals().waiting[side] =
      IsPlayerStateOut(Record(side).state) && ContinueAllowed() && counts ? 1 : 0;
}

// The input step: the side's shots and the skip button. (The aim cursors
// are stepped by the game frame.)
void InputStep(int side) {
  PlayerSideRecord& record = Record(side);
  // A shot counts as a key in the totals, just like typed ones, so a shot fired while the player
  // has no control must not get this far.
  if (SideFiredThisFrame(side) && GetStagePlayGlobals().player_control != 0) {
    record.shot_flag = 1;
    ++record.total_keys;
    StoreSideAimRay(side);
    StartShotEffect(side);
  }
  // The opposite case: an event can be skipped only while control is taken from the player and the
  // event allows it. The request is just noted here for the event code.
  if (GetCurrentScene() == kSceneStagePlay && GetStagePlayGlobals().player_control == 0 &&
      GetEventSkipState().skippable != 0 && IsTopStateBelow(1) && IsPlayerButtonPressed(side, kSkipButton)) {
    GetEventSkipState().skip_requested = 1;
  }
}

// One frame of play: the damage effect, input, drawing, and the way out when nothing is left. The
// entry states call it right after Setup, so a side already acts and is drawn in the frame it
// starts.
void PlayStep(int side) {
  PlayerSideRecord& record = Record(side);
  SideGlobals& sides = GetSideGlobals();
  PlayClock& clock = GetPlayClock();
  const bool demo = GetCurrentScene() == kAttractDemoScene;
  // The mark is left set here; PostPlayerTask clears it later in the frame, after using it to
  // start the shake.
  if (record.damage_effect.pending != 0) StartDamageEffect(side);
  // Lives until the end of the function, so the shot effects, HUD and damage effect below are
  // drawn while it exists.
  const SideOverlayView overlay_view;
  // The demo must not end by a loss, so time or lives are lifted back to 1 before the check that
  // would put the side out.
  if (demo) {
    if (TimeMode() && clock.time_left < 1) clock.time_left = 1;
    if (!TimeMode() && record.lives < 1) record.lives = 1;
  }
  // In time mode the clock is shared, so both sides run out together; otherwise each side depends
  // on its own lives.
  const bool has_play = TimeMode() ? clock.time_left > 0 : record.lives > 0;
  if (sides.notice_side != side && IsTopStateBelow(1) && has_play) InputStep(side);
  DrawShotEffects(side);
  // While something higher is open on the game-state stack, the side neither leaves play nor draws
  // its HUD; the loss is handled once the stack allows it.
  if (IsTopStateBelow(1)) {
    if (!has_play) {
      // Only the playing count falls here. `sides_in_game` stays until the countdown ends, which
      // lets a continue raise the playing count alone.
      --sides.playing_side_count;
      record.state = (!TimeMode() && GetStageNumber() >= 10 && ModeDecidesLoss()) ? kPlayerOutInModeStage
                                                                                  : kPlayerContinueCountdown;
      platform::LogDebug("side %d is out of play: %s", side,
                         record.state == kPlayerOutInModeStage ? "no continue on this stage, its mode decides"
                                                               : "the continue countdown");
    } else {
      DrawSideHud(side);
    }
  }
  DrawDamageEffect(side);
  if (demo) JoinCheck(side);
  DrawSideScoreReadout(side);
}

void ContinueCountdownStep(int side) {
  PlayerSideRecord& record = Record(side);
  DrawDamageEffect(side);
  // Without credits the counter is set to 1, so the next step of 68 brings it to -67 and the
  // countdown ends in this same frame.
  if (!HasCredits()) record.continue_counter = 1;
  const bool scene_countdown = GetPlayState().state == kPlayStateContinueCountdown;
  // The side's own counter stands still while the scene runs its continue countdown, and while a
  // higher state is open on the stack.
  if (!scene_countdown && IsTopStateBelow(3)) record.continue_counter -= kContinueCounterStep;
  const bool ends = ContinueAllowed() ? record.continue_counter <= 0 : true;
  // Checked before the end is acted on, so a start press in the very last frame still continues
  // the game.
  if (JoinOrContinue(side, kPlayerContinue)) {
    DropTargetWordBox(side);
    GetSideGlobals().waiting[side] = 0;
    return;
  }
  if (ends) {
    record.continue_counter = 0;
    --GetSideGlobals().sides_in_game;
    record.state = kPlayerGameOver;
    // Released on both ways out, so that the side does not hold on to a word box it was typing
    // before.
    DropTargetWordBox(side);
    GetSideGlobals().waiting[side] = 0;
    return;
  }
  GetSideGlobals().waiting[side] = 1;
  if (GetCurrentScene() == kSceneStagePlay && HasCredits() && !scene_countdown) DrawContinueCountdown(side);
}

void GameOverStep(int side, bool first_frame) {
  PlayerSideRecord& record = Record(side);
  // Counts from 120 and reaches 0 on the 120th step. It runs before the scene check, so it also
  // counts in the game over scene, where the side nevertheless keeps its state.
  if (IsTopStateBelow(3)) --record.game_over_timer;
  if (GetCurrentScene() == kGameOverScene) return;
  if (record.game_over_timer <= 0) {
    // The log is closed only here and at a continue, so the time spent in the countdown and game
    // over still falls within it.
    EndSidePlayLog(side);
    record.state = kPlayerOut;
  } else if (!first_frame && GetPlayState().state != kPlayStateGameOver) {
    DrawGameOverMark(side);
  }
}

// A side waiting for the stage its start press asked for goes on as soon as
// the game has been reset for it; until then "PLEASE WAIT" blinks over the
// side in the on-screen text printer.
void PleaseWaitStep(int side) {
  PlayerSideRecord& record = Record(side);
  // The state put back is run by init in the next frame, not in this one.
  if ((GameFlags & kGameResetFlag) != 0) {
    record.state = record.saved_state;
    return;
  }
  KzPrintPos(kPleaseWaitX + kPleaseWaitSideStep * side);
  KzPrintf("%s", PleaseWaitLine(GlobalFrameCount));
}

}  // namespace

const char* PleaseWaitLine(std::uint32_t frame) {
  // The blank line has the same width as the text, so the print position advances equally in both
  // halves of the blink.
  return (frame / kPleaseWaitBlinkFrames) % 2 == 0 ? "PLEASE WAIT" : "           ";
}

void SetModeDecidesLossQuery(ModeDecidesLossQuery query) { g_mode_decides_loss = query; }

// Sends the sides in play through the start state again. Setup will count each of them anew, so
// they are taken off both counts first; without that, one side would be counted twice. Sides in
// any other state are left alone.
void RestartSidesInPlay() {
  SideGlobals& sides = GetSideGlobals();
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = Record(side);
    if (record.state != kPlayerPlaying) continue;
    record.state = kPlayerStart;
    if (sides.playing_side_count > 0) --sides.playing_side_count;
    if (sides.sides_in_game > 0) --sides.sides_in_game;
  }
}

bool IsPlayerStateOut(int state) { return state == kPlayerContinueCountdown || state == kPlayerOut; }

PlayerTask::PlayerTask(int side) : side_(side) {
  Record(side).owner = this;
  AddState(this, &PlayerTask::init, 0, "&PlayerTask::init", this);
}

PlayerTask::~PlayerTask() {
  const PlayerSideRecord& record = Record(side_);
  platform::LogDebug("side %d leaves the stage: %d keys judged, %d correct", side_, record.total_keys,
                     record.correct_keys);
  // Another task may already have claimed the record, for instance when a new list is made before
  // this one is destroyed; its claim must not be erased.
  if (Record(side_).owner == this) Record(side_).owner = nullptr;
}

// The state's entry action runs when the side enters the state; then the
// state's step runs every frame.
void PlayerTask::init() {
  PlayerSideRecord& record = Record(side_);
  // Copied before the state runs, so the shots in InputStep use this frame's aim.
  CopyGunAim(GetGunRecord(side_), record);
  // The switch uses this copy. A state set by a step below is therefore entered in the next frame,
  // and `entering` compares against what ran last.
  const int state = record.state;
  const bool entering = state != entered_state_;
  entered_state_ = state;
  const int scene = GetCurrentScene();
  switch (state) {
    case kPlayerStart:
      StartRound(side_);
      record.flags |= 0x1;
      record.continues = 0;
      record.damage_effect = SideDamageEffect{};
      StartSidePlayLog(side_);
      Setup(side_, 0);
      PlayStep(side_);
      break;
    case kPlayerContinue:
      StartRound(side_);
      record.damage_effect = SideDamageEffect{};
      // A continue closes the log of the play that was lost and then opens the continued one; in
      // the reverse order the new entry would be the one closed.
      EndSidePlayLog(side_);
      ContinueSidePlayLog(side_);
      ++record.continues;
      // A continue at the beginning of a stage eases the game by 3 points, never below 0: 5
      // becomes 2 and 2 becomes 0. In later sub-stages the difficulty stays.
      if (GetSubStageNumber() == 0) {
        const int difficulty = GetDynamicDifficulty() - 3;
        SetDynamicDifficulty(difficulty > 0 ? difficulty : 0);
      }
      Setup(side_, 1);
      PlayStep(side_);
      break;
    // The resume row has no flags, so lives, score, clock and side counts stay; only the effects,
    // aim, magazine and invincibility are renewed.
    case kPlayerResume:
      Setup(side_, 2);
      PlayStep(side_);
      break;
    case kPlayerJoin:
      StartRound(side_);
      record.flags |= 0x1;
      // A join can come in the middle of a stage, after the stage build has already cleared these
      // counters, so they are cleared again here.
      record.total_keys = 0;
      record.correct_keys = 0;
      record.hits_this_frame = 0;
      record.continues = 0;
      StartSidePlayLog(side_);
      Setup(side_, 3);
      PlayStep(side_);
      break;
    case kPlayerContinueCountdown:
      if (entering) {
        // Set on entry only; doing it every frame would keep the countdown from ever running down.
        record.continue_counter = kContinueCounterStart;
        GetSideGlobals().waiting[side_] = 0;
        ClearPlayerVibration(side_);
      }
      ContinueCountdownStep(side_);
      break;
    case kPlayerPlaying:
      PlayStep(side_);
      break;
    case kPlayerGameOver:
      if (entering) {
        record.game_over_timer = 2 * kFramesPerSecond;
        // The prompt's blink bit may be on at the moment the countdown ends, and JoinOrContinue,
        // which would clear it, is not called in this state.
        record.display_flags &= ~0x2;
      }
      GameOverStep(side_, entering);
      break;
    case kPlayerOut:
      if (scene == kTutorialScene) {
        Setup(side_, 5);
        PlayStep(side_);
      } else if (scene == kAttractDemoScene) {
        // This row gives no lives, so the demo plays on with what the record holds, and PlayStep
        // lifts an empty stock to 1.
        Setup(side_, 4);
        PlayStep(side_);
      } else {
        JoinCheck(side_);
      }
      break;
    case kPlayerPleaseWait:
      PleaseWaitStep(side_);
      break;
    case 11:
      // State 11 takes input without drawing or losing, so nothing here puts the side out.
      if (entering) record.magazine = kFullMagazine;
      InputStep(side_);
      break;
    case 12:
      // Row 6 names 12 as its next state again, so the side stays here and the set-up is not
      // repeated.
      if (entering) Setup(side_, 6);
      break;
    default:  // 7, 8, 13: nothing
      break;
  }
}

PrePlayerTask::PrePlayerTask() { AddState(this, &PrePlayerTask::exec, 0, "&PrePlayerTask::exec", this); }

// Runs before the player tasks, so the marks they set this frame survive until the tasks after
// them have read them.
void PrePlayerTask::exec() {
  const bool active = GetPlayClock().play_active != 0;
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = Record(side);
    record.shot_flag = 0;
    // Every hit here came from a key the typing judge already counted, or
    // from a shot that the hit judgement counted when it reached its target:
    // turned into a success again, one key would count twice.
    record.hits_this_frame = 0;
    if (record.state == kPlayerPlaying && active) {
      ++record.frames_in_play;
      // Needs both 1800 active frames (30 seconds) and 10 correct keys on this stage. The mark is
      // only ever raised here and holds until the next stage build clears it.
      if (record.frames_in_play >= 30 * kFramesPerSecond && record.correct_keys >= 10) record.qualified = 1;
    }
  }
}

PostPlayerTask::PostPlayerTask() { AddState(this, &PostPlayerTask::exec, 0, "&PostPlayerTask::exec", this); }

// The shake roll is the camera's, but only this task moves it back to zero:
// a stage left in the middle of a shake would hand its tilt to every later
// camera (the menu's figure boards among them).
PostPlayerTask::~PostPlayerTask() { SetCameraShakeRoll(0); }

// The damage shake runs on the quake level of stage play, which the bosses
// raise too: a hurt side sets it to 0.8 seconds of frames, and every frame
// lowers it by one while rolling the camera (the screen shake reads the same
// level for the 2D pass).
void PostPlayerTask::exec() {
  // Gives 48 frames; it is also the divisor of the roll below, so length and strength are tied
  // together.
  const int shake_frames = static_cast<int>(0.8f * kFramesPerSecond);
  std::int32_t& quake = GetStagePlayGlobals().quake_level;
  for (int side = 0; side < kPlaySideCount; ++side) {
    SideDamageEffect& effect = Record(side).damage_effect;
    // This task clears the mark, so it has to run after the player tasks, which start the damage
    // effect from it. A new hit restarts the shake at full length.
    if (effect.pending == 1) {
      effect.pending = 0;
      quake = shake_frames;
    }
  }
  int roll = 0;
  if (quake >= 2) {
    const int c = quake;
    quake = c - 1;
    if (GetStageNumber() != 70) {
      // The swing is scaled by the frames left: at level 48 it is at most 48 * 47 / 48 = 47, and
      // at level 2 at most 1, so the shake fades out. Stage 70 still counts the level down but
      // keeps the camera level.
      roll = static_cast<int>(KzCos(static_cast<Angle16>(6144 * (c - 1))) * 48.0f *
                              static_cast<float>(c - 1) / static_cast<float>(shake_frames));
    }
  } else {
    quake = 0;
  }
  // Written every frame, also with 0, so the last tilt does not remain when the shake ends.
  SetCameraShakeRoll(roll);

  SideGlobals& sides = GetSideGlobals();
  switch (sides.playing_side_count) {
    case 0:
      sides.play_style = kNobodyPlays;
      break;
    case 1: {
      const int state = Record(0).state;
      // One side plays and side 1 is assumed unless side 0 is found in play; stage 6 always counts
      // as side 0's.
      const bool side0 = state == kPlayerPlaying || state == kPlayerLeftPlay || GetStageNumber() == 6;
      sides.play_style = side0 ? 0 : 1;
      break;
    }
    case 2:
      sides.play_style = 2;
      // Marks both records as having shared a play; it stays set when one side leaves, until
      // ResetPlayGlobals clears it.
      Record(0).flags |= 0x2;
      Record(1).flags |= 0x2;
      break;
    default:
      break;
  }
  SetShooterOrder(sides.play_style);
}

// Inserting after list->prev appends to the end of the list, so the order in which these creators
// are called is the order in which the tasks run.
void CreatePrePlayerTask(SYSTEM_TASK* list) { CreateTask<PrePlayerTask>(list, list->prev, list); }
void CreatePlayerTask0(SYSTEM_TASK* list) { CreateTask<PlayerTask>(list, list->prev, list, 0); }
void CreatePlayerTask1(SYSTEM_TASK* list) { CreateTask<PlayerTask>(list, list->prev, list, 1); }
void CreatePlayerTasks(SYSTEM_TASK* list) {
  CreatePlayerTask0(list);
  CreatePlayerTask1(list);
}
void CreatePostPlayerTask(SYSTEM_TASK* list) { CreateTask<PostPlayerTask>(list, list->prev, list); }

}  // namespace kwal
