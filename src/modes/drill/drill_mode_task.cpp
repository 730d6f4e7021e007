/*
 * Runs one drill from its ready banner to the request for the next scene. The constructor resets
 * the shared state and installs the hooks; the adapters behind them look up the current controller
 * and pass words, misses, keys and spawn records to the drill's own rules. Exec walks a fixed
 * order of steps each frame, some of which return early and so hold back the ones after them. The
 * end is decided once, by Exec or by a drill's rule, and handed to an event script, which talks to
 * the banner and the leaving through item flags.
 */
#include "modes/drill/drill_mode_task.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "enemy/enemy_task.h"
#include "enemy/word_box_enemy.h"
#include "engine/task_state.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/play_log.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "modes/drill/drill_grid.h"
#include "modes/drill/drill_round_camera.h"
#include "modes/drill/drill_rules.h"
#include "modes/drill/drill_scope.h"
#include "modes/drill/drill_script_waits.h"
#include "modes/mission/mission_check.h"
#include "modes/mission/mission_commands.h"
#include "modes/mode_carry_record.h"
#include "modes/mode_event_script.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/sprite_put.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/colli_obj_task.h"
#include "typing/word_box_commands.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int32_t kTypingTestVar = 19;
constexpr std::int32_t kQuickGameVar = 1;
constexpr std::int32_t kFilmVar = 3;
constexpr int kSideLeft = 9;
constexpr int kKeepAliveLives = 5;
constexpr std::uint32_t kFlowScriptStarted = 0x8;
constexpr std::uint32_t kFlowResultDone = 0x10;

// Shared drill state that outlives the controller, so the constructor has to reset it and
// `g_round`, or a new drill would start from the last one's values.
DrillWork g_work;
std::int32_t g_round = 0;

std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }
std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }
bool VarSet(std::int32_t key) { return GetGameVar(key) != kGameVarAbsent; }

// The word's keys and its time, from the word's own key records: each key's
// presses by their average interval.
void WordCompleteAdapter(int side, SingleWordBoxClass* box, int grade, int, int,
                         const KeyStatsTable& word_keys) {
  int keys = 0;
  double ms = 0.0;
  for (const KeyTotalsRecord& key : word_keys) {
    const std::uint32_t count = key.count;
    keys += static_cast<int>(count);
    // The average is weighted by presses: 3 presses at 200 ms and 2 at 150 ms give 5 keys and 900
    // ms.
    ms += count * static_cast<double>(key.average_interval);
  }
  OnDrillWordComplete(side, grade, keys, static_cast<std::int32_t>(ms));
  DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode != nullptr && mode->stage == 28 && box != nullptr && side >= 0 && side < kPlaySideCount)
    DrillOddWordTyped(*mode, side, dynamic_cast<const EnemyTask*>(box->owner));
}
void MissKeyAdapter(int side, SingleWordBoxClass* box) {
  OnDrillMissKey(side, box);
  const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode != nullptr && mode->stage == 24 && DrillScopeMissCounts(side, box, IsCloneEnabled()))
    DrillScopeReset(side, box);
}
void CorrectKeyAdapter(int, SingleWordBoxClass* box) {
  const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode != nullptr && mode->stage == 24) DrillScopeZoom(box);
  if (mode != nullptr && mode->stage == 22) DrillSteerToBox(box);
}
void TargetDropAdapter(int side, SingleWordBoxClass* box) {
  if (CurrentModeAs<DrillModeTask>() != nullptr) DrillScopeReset(side, box);
}
void StrayKeyAdapter(int side, int key) { OnDrillAnyKey(side, key); }

void QueueDrillArtwork(int stage) {
  // Stages 20, 24 and 30 take rows 23 and 25, the others 22 and 24. Stage 21 without a film
  // variable also asks for 107 and 162; with the variable at 3 the second becomes 129.
  const bool first_pair = stage == 20 || stage == 24 || stage == 30;
  RequestResultTexture(first_pair ? 23 : 22);
  RequestResultTexture(first_pair ? 25 : 24);
  for (int row = 85; row <= 94; ++row) RequestResultTexture(row);
  RequestResultTexture(stage + 86);
  const std::int32_t film = GetGameVar(kFilmVar);
  RequestResultTexture(film != kGameVarAbsent ? film + 126 : stage + 141);
  for (int row : {208, 210, 226, 258, 300, 301, 302, 303, 304}) RequestResultTexture(row);
}

// Side 0 plays in every game, side 1 only with the clone enabled; otherwise its lives and mission
// results are left out of the checks.
bool SidePlays(int side) { return side == 0 || IsCloneEnabled(); }

}  // namespace

DrillWork& GetDrillWork() { return g_work; }

bool DrillSidePasses(int side, int stage) {
  const int count = MissionCommandCount(stage);
  for (int i = 0; i < count; ++i) {
    // The first unmet command settles it; a stage without commands passes, since the loop never
    // runs.
    if (!MissionCheck(side, GetMissionCommand(stage, i), stage)) return false;
  }
  return true;
}
std::int32_t& DrillRound() { return g_round; }

int RunningDrillAnswerFrames() {
  const DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  return mode != nullptr ? mode->gauge.frames_left : -1;
}

// As a member of the controller this is built before the controller's constructor body and
// destroyed after its destructor body, so both run with the sheet held.
DrillSheetReference::DrillSheetReference() { AcquireGameSheet(); }
DrillSheetReference::~DrillSheetReference() { ModeDropGameSheet(); }

DrillModeTask::DrillModeTask() {
  // Read first, since the set-up below branches on it, and kept so that the destructor undoes the
  // hooks of this same stage even if the stage number has moved on.
  stage = GetStageNumber();
  ResetCountdownGauge(&gauge);
  bomb_time = 10 * Fps();
  ResetWordSelection();
  AddState(this, &DrillModeTask::Exec, 0, "&DrillModeTask::Exec", this);
  GetSideRecord(0).flags |= 0x1;
  if (IsCloneEnabled()) GetSideRecord(1).flags |= 0x1;
  SetCreditMode(0);
  DrillRound() = 0;
  g_work = DrillWork{};
  SetWordCompleteHook(&WordCompleteAdapter);
  const bool keep = IsKeepAliveDrill(stage);
  keep_alive[0] = keep_alive[1] = keep;
  if (IsOneLifeDrill(stage)) {
    GetSideRecord(0).lives = 1;
    if (IsCloneEnabled()) GetSideRecord(1).lives = 1;
  }
  if (UsesMissKeyHook(stage)) SetMissKeyHook(&MissKeyAdapter);
  if (stage == 26) SetStrayKeyHook(&StrayKeyAdapter);
  if (stage == 24) {
    SetCorrectKeyHook(&CorrectKeyAdapter);
    SetTargetDropHook(&TargetDropAdapter);
  }
  if (UsesSpawnHook(stage)) SetSpawnHook(&OnDrillSpawnRecord);
  if (stage == 31) InstallDrillCountEvents();
  if (stage == 27) SetWordBoxWindowHook(&DrillDisplayWindow);
  if (stage == 22) {
    SetCorrectKeyHook(&CorrectKeyAdapter);
    SetEventHook(&OnDrillRoundEvent, 0);
  }
  // A clear signalled in an earlier stage would count as this drill's.
  ClearModeSignalBytes();
  SetUpDrillWords(*this);
  QueueDrillArtwork(stage);
  platform::LogInfo("drill mode: stage %d (drill %d)%s", stage, stage - kFirstDrillStage,
                    keep ? ", keep-alive" : "");
}

DrillModeTask::~DrillModeTask() {
  // These hooks are cleared whatever the stage, the ones further down only for the stage that
  // installed them. One left behind could still be called after the controller is gone.
  SetWordCompleteHook(nullptr);
  SetCorrectKeyHook(nullptr);
  SetMissKeyHook(nullptr);
  SetTargetDropHook(nullptr);
  SetStrayKeyHook(nullptr);
  SetModeHook1(nullptr);
  SetModeHook2(nullptr);
  ResetWordSelection();
  constexpr const char* kFixedLists[] = {"fix_01", "fix_02", "fix_03", "fix_04"};
  // Puts the fixed lists back into list slots 2 to 5 after the drill's own words: fix_01 goes to
  // 2, fix_04 to 5.
  for (int i = 0; i < 4; ++i) LoadWordListFile(2 + i, WordListIndexOf(kFixedLists[i]));
  SetWordSelectFlags(0);
  if (UsesSpawnHook(stage)) SetSpawnHook(nullptr);
  if (stage == 31) RemoveDrillCountEvents();
  if (stage == 27) SetWordBoxWindowHook(nullptr);
  if (stage == 22) SetEventHook(nullptr, 0);
  if (stage == 33) SetNormalWordMode();
  if (stage == 34) EnableBGBackdrop(0);
  // Targets built after the drill carry no drill mark.
  SetTargetCreationMark(0);
  DropGaugeTextureUser();
  ModeStartedFlag() = 0;
}

bool DrillModeTask::MissionPassed() const {
  if (stage == 25) return DrillSidePasses(0, stage);
  for (int side = 0; side < kPlaySideCount; ++side) {
    if (SidePlays(side) && !DrillSidePasses(side, stage)) return false;
  }
  return true;
}

void DrillModeTask::DecideEnd() {
  // Exec asks for the end again on each frame its condition holds, and a drill's rule may ask too;
  // the latch keeps the placing, the score and the script start to one run.
  if (end_decided) return;
  end_decided = true;
  DrillPlaceSides(stage, counters.successes, counters.failures, counters.placing);
  if (stage == 27) g_work.grid = DrillGridState{};
  // Only a score still at zero takes the speed score, which is also stored as the second count
  // that the result screen reads as this stage's value.
  if (stage == 35 && points.Value(0) == 0) {
    points.Add(0, speed_score.Score());
    counters.second[0] = speed_score.Score();
  }
  platform::LogInfo("drill mode: stage %d ends, successes %d/%d, failures %d/%d, placing %d/%d", stage,
                    counters.successes[0], counters.successes[1], counters.failures[0], counters.failures[1],
                    counters.placing[0], counters.placing[1]);
  StartModeEventScript(*this);
}

void DrillModeTask::Exec() {
  // 1 and 2. The start: the marathon's own banner, or ready and go.
  if (stage == 34) {
    if (!StepMarathonStart(*this)) return;
  } else {
    // The ready banner waits for the script's go-ahead.
    if (Item(kItemDrillMayStart) == 1) ModeStartedFlag() = 1;
    ready.Ctrl();
    if (!ready.IsEnd()) {
      ready.Disp();
      return;
    }
    // Runs on the first frame after the ready banner: the script learns that play has begun and
    // the clock gets its limits. A negative quota leaves the tally untouched.
    if (!start_seen) {
      start_seen = true;
      Item(kItemDrillStarted) = 1;
      const DrillClockSetup setup =
          DrillClockFor(stage, Fps(), IsCloneEnabled(), IsCloneActive(), VarSet(kTypingTestVar));
      clock.Init(setup.limit, setup.penalty, setup.end_time);
      GetStagePlayGlobals().play_time_flag = 1;
      if (setup.tally_quota >= 0) tally.Init(setup.tally_quota, setup.tally_form);
    }
    // Unlike the ready banner this one holds nothing up: it is drawn during the first frames of
    // play.
    if (!go.IsEnd()) {
      go.Ctrl();
      go.Disp();
    }
  }
  // 3. The end banner.
  if (Item(kItemDrillFinished) == 1 && Item(kItemDrillBannerDone) == 0) {
    // Targets that still come while the banner shows (a wave the boss
    // summons on) bring no word over it.
    RemoveAllWordBoxes();
    // On the banner's first frame only. The clear signal has to be set before MissionPassed runs,
    // because the banner's kind rests on its answer.
    if (drill_end.frames == 0) {
      clock.Stop();
      // A drill whose targets were all taken is cleared: the time drills'
      // pass lines ("clear within ...") count only a cleared stage, and no
      // drill script signals one, so without this none could be passed.
      if (tally.quota > 0 && tally.Remaining() <= 0) ModeSignalBytes()[kSignalStageCleared] = 1;
      drill_end.kind = DrillBannerKind(VarSet(kTypingTestVar), clock.IsOver(), MissionPassed());
    }
    drill_end.Ctrl();
    if (drill_end.IsEnd()) {
      Item(kItemDrillBannerDone) = 1;
    } else {
      drill_end.Disp();
    }
  }
  // 4. Leaving.
  if (Item(kItemDrillLeave) == 1) {
    // Removing the state and returning keeps the rest of the frame, with its clocks and rules,
    // from running on a drill that has been left.
    Item(kItemDrillLeft) = 1;
    ResetPlayLog();
    SetSidePlayState(0, kSideLeft);
    SetSidePlayState(1, kSideLeft);
    ClearCredits();
    const int scene = DrillLeaveScene(VarSet(kQuickGameVar), VarSet(kTypingTestVar));
    platform::LogInfo("drill mode: stage %d left for scene %d", stage, scene);
    RequestScene(scene);
    RemoveState(this);
    return;
  }
  // 5. The end script or the result runs.
  if ((GameFlags & kFlowScriptStarted) != 0) {
    script_started = 1;
    return;
  }
  if ((GameFlags & kFlowResultDone) != 0) return;
  // 6. Keep-alive.
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    // The refill comes before the life check below, so a keep-alive drill doesn't end there by
    // running out of lives: a side at 0 is back at 5 by then.
    if (keep_alive[side] && record.lives < kKeepAliveLives) record.lives = kKeepAliveLives;
  }
  // 7. The end decision.
  bool any_alive = false;
  for (int side = 0; side < kPlaySideCount; ++side) {
    if (SidePlays(side) && GetSideRecord(side).lives >= 1) any_alive = true;
  }
  // The remaining time is looked at only when there is a limit, so a remainder of 0 on a clock
  // without one does not end the drill. Deciding the end does not return: the clocks and the rule
  // still step on this frame.
  if (!any_alive || (clock.limit > 0 && clock.Remaining() == 0) || clock.IsOver()) DecideEnd();
  // 8. The clocks and the drill's own rule.
  clock.Step();
  tally.Step();
  StepDrillRule();
}

// --- Hooks ---------------------------------------------------------------------

void OnDrillWordComplete(int side, int grade, int keys, std::int32_t word_ms) {
  DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode == nullptr || side < 0 || side >= kPlaySideCount) return;
  // Counted before the rule runs, so the rule sees this word in the tally and the word count.
  mode->tally.CountKill(side);
  ++mode->counters.completed_words[side];
  DrillWordRule(*mode, side, grade, keys, word_ms);
}

void OnDrillMissKey(int side, SingleWordBoxClass* box) {
  DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode == nullptr || side < 0 || side >= kPlaySideCount) return;
  DrillMissRule(*mode, side, box);
}

void OnDrillAnyKey(int side, int key) {
  DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode == nullptr || side < 0 || side >= kPlaySideCount) return;
  DrillAnyKeyRule(*mode, side, key);
}

void* OnDrillSpawnRecord(void* record) {
  DrillModeTask* mode = CurrentModeAs<DrillModeTask>();
  if (mode == nullptr || record == nullptr) return record;
  DrillSpawnRule(*mode, static_cast<std::uint8_t*>(record));
  return record;
}

int DrillAnchorOn() {
  // Only a real change reports 1: calling this twice gives 1, then 0, and DrillAnchorOff needs an
  // anchor of exactly 1.
  if (g_work.anchor != 0) return 0;
  g_work.anchor = 1;
  return 1;
}

int DrillAnchorOff() {
  if (g_work.anchor != 1) return 0;
  g_work.anchor = 0;
  return 1;
}

DrillModeTask* SpawnDrillModeTask() { return SpawnTask<DrillModeTask>(); }

void CreateDrillModeTask(std::span<const std::uint8_t>) { SpawnDrillModeTask(); }

}  // namespace kwal
