/*
 * Drives a mission from its start to the return to the mode select, with Exec choosing its work in
 * each call from the shared signal bytes. A Seen byte beside a signal marks that its step was
 * done, which keeps one-time work from repeating. The constructor prepares the sides, hooks,
 * counters and signals that Exec relies on, and the destructor takes the hooks out again. Whether
 * the mission is met or lost is asked of the mission checks each time, not stored here.
 */
#include "modes/mission/mi_mode_task.h"

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/hook_slots.h"
#include "gamestate/play_log.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "modes/mission/mission_check.h"
#include "modes/mission/mission_commands.h"
#include "modes/mission/mission_counters.h"
#include "modes/mode_event_script.h"
#include "platform/log.h"
#include "render2d/game_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/sheet_rects.h"
#include "render2d/sprite_put.h"
#include "stage/event/event_script_state.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/result_flags.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int32_t kModeModelBank = 117;
constexpr std::int32_t kBannerSound = 0x10EA9;
constexpr int kStartSprite = 62;
constexpr std::uint16_t kStartSpriteFlags = 0x4005;
constexpr int kSuccessBanner = 382;
constexpr int kFailureBanner = 380;
constexpr float kBannerDepth = 0.0001f;
// The end banner is drawn whole, centred on its point: its picture keeps
// the words where that puts them across the screen's middle.
constexpr float kBannerX = 340.0f;
constexpr float kBannerY = 153.0f;
constexpr std::uint8_t kDisplayModeHidden = 4;
constexpr std::uint32_t kMissionBit = kGameFlag010;
constexpr int kMissionLives = 3;
constexpr int kSideNotPlaying = 9;

// A banner's timeline: the row starting at `start` shows the banner while it
// has parts; the row without parts ends it.
struct EndRow {
  std::int32_t start;
  std::int8_t first;
  std::int8_t second;
};
// The closing row is reached in the 120th counting Ctrl call, when `frames` becomes 120; at 60
// frames a second the banner lasts about two seconds.
constexpr EndRow kSuccessRows[] = {{0, 1, 1}, {120, 0, 0}};
constexpr EndRow kFailureRows[] = {{0, 1, 1}, {120, 0, 0}};

bool HasParts(const EndRow& row) { return row.first != 0 || row.second != 0; }

std::uint8_t& Signal(int index) { return ModeSignalBytes()[static_cast<std::size_t>(index)]; }

// Falls back to 60 so that frame spans worked out from it are never zero or negative.
std::int32_t Fps() { return FrameRate > 0 ? FrameRate : 60; }

void DrawStartSprite() {
  PutSprite(0, kStartSpriteFlags, kStartSprite, 320, 240, kBannerDepth, 1.0f, 1.0f, 1.0f);
}

}  // namespace

MissionEnd::MissionEnd() { AcquireGameSheet(); }
MissionEnd::~MissionEnd() { DropGameSheet(); }

void MissionEnd::Ctrl() {
  if (Signal(kSignalStageCleared) != 1 || IsEnd()) return;
  const EndRow* rows = success != 0 ? kSuccessRows : kFailureRows;
  // Tested before the increment, or the first row, which starts at 0, would never match. The
  // closing row makes no sound because IsEnd has already returned.
  if (frames == rows[row].start) PlaySeByKey(kBannerSound);
  ++frames;
  while (HasParts(rows[row]) && rows[row + 1].start <= frames) ++row;
}

void MissionEnd::Disp() {
  if (Signal(kSignalStageCleared) != 1 || IsEnd()) return;
  DrawGameSprite(success != 0 ? kSuccessBanner : kFailureBanner, kBannerX, kBannerY, kBannerDepth, kOpaqueWhite,
                 kAnchorCentre);
}

bool MissionEnd::IsEnd() {
  // `success` picks the table, so it has to be set before Ctrl, Disp or IsEnd is called.
  const EndRow* rows = success != 0 ? kSuccessRows : kFailureRows;
  return !HasParts(rows[row]);
}

MissonCommandCounter::MissonCommandCounter() {
  AcquireGameSheet();
  const int stage = GetStageNumber();
  count = MissionCommandCount(stage);
  PreloadGameMissionRows();
}

MissonCommandCounter::~MissonCommandCounter() { DropGameSheet(); }

void MissonCommandCounter::Ctrl() {
  if (GetResultFlags().display_mode == kDisplayModeHidden) return;
  passed = CountPassedMissionCommands();
  const int visible = CountVisibleMissionCommands(GetStageNumber());
  // At 60 frames a second the panel moves on every 180 calls: with three visible commands `shown`
  // runs 0, 1, 2, 0. With none visible it goes back to 0, which also avoids a division by zero.
  if (++frames >= Fps() * 3) {
    frames = 0;
    shown = visible > 0 ? (shown + 1) % visible : 0;
  }
}

void MissonCommandCounter::Disp() {
  if (GetResultFlags().display_mode == kDisplayModeHidden || (GameFlags & kMissionBit) != 0) return;
  const int command = GetMissionCommand(GetStageNumber(), shown);
  if (command >= 0) DrawGameMissionPanel(command);
}

void QueueMissionResultArtwork(int stage) {
  const int mission = MissionIndexOf(stage);
  // The first mission shares the film of "no mission".
  const int film = mission > 0 ? mission : 0;
  // Mission 3 asks for rows 3 and 180 beside the fixed ones; mission 0 or a negative index asks
  // for 0 and 177.
  for (int row : {film, 22, 24, 102, 103, 123, 125, 177 + film}) RequestResultTexture(row);
}

MiModeTask::MiModeTask() {
  ResetWordSelection();
  AddState(this, &MiModeTask::Exec, 0, "&MiModeTask::Exec", this);
  const int stage = GetStageNumber();
  const bool continuation = IsMissionContinuation(stage);
  PlayerSideRecord& side0 = GetSideRecord(0);
  PlayerSideRecord& side1 = GetSideRecord(1);
  // Bit 0 is what the mission checks read as "this side plays", so side 1 starts out of play and
  // only side 0 is judged.
  side0.flags |= 0x1;
  side1.flags &= ~0x1;
  // A continuation keeps the lives left over from the part before; only a fresh mission hands out
  // new ones.
  if (!continuation) {
    side0.lives = kMissionLives;
    side1.lives = IsCloneEnabled() ? kMissionLives : 0;
  }
  lost_handled = 0;
  InstallMissionHooks();
  SetEventHook(&ModeSignalHook, kModeSignalEventHook);
  if (!continuation) ClearMissionCounters();
  // The signals are wiped for a continuation too, unlike the counters, so that Exec does its clock
  // handover once in this task as well.
  ClearModeSignalBytes();
  ModeStartedFlag() = 1;
  RequestMdlBankLoad(kModeModelBank);
  QueueMissionResultArtwork(stage);
  platform::LogInfo("mission mode: stage %d, %d commands (%d shown)%s", stage, MissionCommandCount(stage),
                    CountVisibleMissionCommands(stage), continuation ? ", continuing" : "");
}

MiModeTask::~MiModeTask() {
  // The start banner of the next mode waits for its own start.
  ModeStartedFlag() = 0;
  ResetWordSelection();
  RemoveMissionHooks();
  SetEventHook(nullptr, kModeSignalEventHook);
}

void MiModeTask::Exec() {
  const int stage = GetStageNumber();
  // 1. The start: a continuation part takes over the clock at once; a new
  // mission shows its banner, then starts the clock and says go.
  if (Signal(kSignalContinuation) == 1) {
    if (Signal(kSignalContinuationSeen) == 0) {
      Signal(kSignalContinuationSeen) = 1;
      // Marks the play as started, since this path skips the banner branch that would otherwise do
      // so.
      Signal(kSignalPlayStartedSeen) = 1;
      Signal(kSignalPlayStarted) = 1;
      clock.Restore();
      GetStagePlayGlobals().play_time_flag = 1;
      platform::LogInfo("mission mode: stage %d goes on at clock frame %d with %d lives", stage,
                        clock.Elapsed(), GetSideRecord(0).lives);
    }
  } else {
    start_banner.Ctrl();
    if (!start_banner.IsEnd()) {
      DrawStartSprite();
      start_banner.Disp();
      // Returning here holds back the clock, the clear banner, the stage's end and the panel until
      // the start banner is over.
      return;
    }
    if (Signal(kSignalPlayStartedSeen) == 0) {
      Signal(kSignalPlayStartedSeen) = 1;
      // No limit, penalty or end time: the clock just counts up, and the time commands compare its
      // value with their own thresholds.
      clock.Init(0, 0, 0);
      GetStagePlayGlobals().play_time_flag = 1;
    }
    if (!go.IsEnd()) {
      go.Ctrl();
      go.Disp();
    }
  }
  // 2. Cleared: the banner says whether the mission was achieved.
  if (Signal(kSignalStageCleared) == 1 && Signal(kSignalStageClearedSeen) == 0) {
    // This block runs in every call until the banner ends; Stop keeps the first time it took, so
    // the time commands are judged on a fixed value.
    clock.Stop();
    // Set before Ctrl because it selects the timeline, the picture and the result IsEnd gives.
    end.success = MissionLostForAll(stage) ? 0 : 1;
    end.Ctrl();
    // The same bit makes the mission panel's Disp return early, so panel and end banner are not
    // shown together.
    GameFlags |= kMissionBit;
    if (end.IsEnd()) {
      Signal(kSignalStageClearedSeen) = 1;
      // Goes through the stage's whole command list, including commands of a progressive mission
      // that were not visible yet.
      if (AllMissionCommandsPassed(stage)) SetMissionClearFlag(MissionIndexOf(stage));
      platform::LogInfo("mission mode: stage %d %s, %d of %d commands met", stage,
                        end.success != 0 ? "achieved" : "failed", CountPassedMissionCommands(),
                        MissionCommandCount(stage));
    } else {
      end.Disp();
    }
  }
  // 3. The stage's end: back to the mode select.
  if (Signal(kSignalStageEnded) == 1) {
    Signal(kSignalStageEndedSeen) = 1;
    DrawStartSprite();
    ResetPlayLog();
    SetSidePlayState(0, kSideNotPlaying);
    SetSidePlayState(1, kSideNotPlaying);
    ClearCredits();
    RequestScene(kScenePlayerModeSelect);
    RemoveState(this);
    // Leaves before the panel and the losing branch, so neither runs in the call that ends the
    // task.
    return;
  }
  // 4. In play: the panel, and the losing branch once nothing can be met.
  if (GetResultFlags().result_active == 0) {
    command_counter.Ctrl();
    command_counter.Disp();
    // MissionLostForAll can stay true call after call; `lost_handled` lets the boxes be removed
    // and the script started only once.
    if (MissionLostForAll(stage) && lost_handled == 0) {
      RemoveAllWordBoxes();
      StartModeEventScript(*this);
      platform::LogInfo("mission mode: stage %d can no longer be achieved", stage);
      lost_handled = 1;
    }
  } else {
    // With a result active the losing branch is ruled out for the rest of this task, even if the
    // result flag drops again.
    lost_handled = 1;
  }
}

MiModeTask* SpawnMiModeTask() { return SpawnTask<MiModeTask>(); }

// The spawn record is ignored: the stage number decides which mission runs.
void CreateMiModeTask(std::span<const std::uint8_t>) { SpawnMiModeTask(); }

}  // namespace kwal
