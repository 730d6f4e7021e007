#include "gamestate/stage_flow.h"

#include "gamestate/credits.h"
#include "gamestate/game_record.h"
#include "gamestate/genre_of_day.h"
#include "gamestate/genre_run.h"
#include "gamestate/hook_slots.h"
#include "gamestate/play_kind.h"
#include "gamestate/play_log.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_services_host.h"
#include "gamestate/sound_sink.h"
#include "gamestate/stage_number.h"

namespace kwal {
namespace {

ModeStageValues g_values;

constexpr int kNotPlayingState = 9;
constexpr std::int32_t kModePlayKind = 0;
// The lesson practice stage keeps the genre it was given.
constexpr std::int16_t kOwnGenreStage = 70;
constexpr int kAnyWordCategory = 61;
constexpr int kRandomPick = -1;
constexpr int kNormalWordModeRepeats = 4;
constexpr std::uint8_t kStageStartOption4 = 2;
constexpr std::uint8_t kPracticeDifficulty = 2;

void ResetWordSelection(RecordServicesHost& host) {
  host.SetWordPickIndex(kRandomPick);
  if (GetStageNumber() != kOwnGenreStage) host.SetWordGenre(kAnyWordGenre);
  host.SetWordCategory(kAnyWordCategory);
  host.SetWordSelectFlags(0);
  host.ResetWordModeLists();
  for (int i = 0; i < kNormalWordModeRepeats; ++i) host.SetNormalWordMode();
  host.ResetWordModeCandidates();
}

// Drills, missions, word quizzes and lessons are always played at the middle
// difficulty.
bool IsPracticeStage() {
  return IsDrillStage() || IsMissionStage() || IsBrainStage() || IsLessonStage() || IsStage73To77();
}

}  // namespace

ModeStageValues& GetModeStageValues() { return g_values; }

void EnterModeStage(std::int32_t credit_mode, std::int16_t stage, int lives) {
  // A play of a mode: the main menu marked that none runs, and the props'
  // drop and bonus-box sets and the game over's last play follow the kind.
  SetPlayKind(kModePlayKind);
  SetStageNumber(stage);
  g_values.play_value = 0;
  g_values.play_counters[0] = g_values.play_counters[1] = 0;
  g_values.play_flags[0] = g_values.play_flags[1] = 0;
  g_values.stage_select = 1;
  SetCreditMode(credit_mode);
  RecordServicesHost& host = GetRecordServicesHost();
  host.ResetPlayGlobals();
  host.SetSideLives(0, lives);
  host.SetSideState(0, 0);
  host.RequestScene(kStagePlayScene);
}

void LeaveModeStage(int scene) {
  ResetPlayLog();
  RecordServicesHost& host = GetRecordServicesHost();
  host.SetSideState(0, kNotPlayingState);
  host.SetSideState(1, kNotPlayingState);
  ClearCredits();
  host.RequestScene(scene);
}

void ResetStageState() {
  RecordServicesHost& host = GetRecordServicesHost();
  UserData& record = GetUserData();
  ResetModelSubstitutionTable(record);
  host.ResetStageItems();
  ResetWordSelection(host);
  ClearStageHooks();

  record.general_option_4 = kStageStartOption4;
  // A mode selection that chose the difficulty itself (the boss battle's
  // level) hands the stage over with the mode-difficulty flag on; every other
  // start plays at the difficulty of the game rules.
  if (g_values.mode_difficulty != 1) record.difficulty = record.options.game_rules[0];
  if (IsPracticeStage()) record.difficulty = kPracticeDifficulty;

  host.ClearSidePlayFlag(0);
  host.ClearSidePlayFlag(1);
  g_values.play_counters[0] = g_values.play_counters[1] = 0;
  ResetWordGenres();
  g_values.play_timing = true;
}

void MarkSceneChange() {
  g_values.play_phase = 2;
  GetSoundSink().ReleaseFinishedSe();
}

void SetPlayTimingFlag(bool on) { g_values.play_timing = on; }

bool IsPlayTimingOn() { return g_values.play_timing; }

}  // namespace kwal
