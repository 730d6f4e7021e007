/*
 * Runs the staff roll as one task whose `Exec` steps a numbered state each frame, timed by
 * `frames` and prompted by signal bytes shared with the event scripts. Each section passes through
 * states 1 to 5: caption fade-in, names, a wait, an enemy wave if its names were all typed, and
 * fade-out. States 6 to 8 show the end title, and 9, or 10 and 11 when waves came, lead to 12,
 * which starts the mode's event script. The constructor switches the word mode, word list, hooks
 * and side flags over to the roll, and the destructor switches them back.
 */
#include "modes/staff_roll/staff_roll_ctrl_task.h"

#include <array>
#include <cstring>

#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/play_log.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "gamestate/stage_number.h"
#include "modes/mode_event_script.h"
#include "modes/staff_roll/staff_roll_hooks.h"
#include "modes/staff_roll/staff_roll_waves.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/sprite_put.h"
#include "stage/event/event_interpreter.h"
#include "stage/mode_display/mode_signals.h"
#include "stage/play/stage_build.h"
#include "stage/side_record.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// The null caption ends the table and sends the roll to its end title, so it has to stay last. The
// second caption is written as two literals because the D of "DIRECTOR" would otherwise be read as
// one more hex digit of the escape before it.
constexpr StaffRollSection kSections[] = {
    {"DIRECTOR", 1},
    // The full-width space is the caption's own.
    {"ASSISTANT\x81\x40" "DIRECTOR", 3},
    {"PLANNERS", 5},
    {"PROGRAMMERS", 8},
    {"DESIGNERS", 8},
    {"PUBLICITY", 6},
    {"SPECIAL THANKS TO", 22},
    {"PRODUCER", 1},
    {nullptr, 0},
};

constexpr int kStaffRollListIndex = 120;
constexpr int kFixedListIndex = 90;
// The lists are loaded by number; these checks stop the build if the name table shifts under the
// numbers.
static_assert(kWordListNames[kStaffRollListIndex] == "staffroll");
static_assert(kWordListNames[kFixedListIndex] == "fix_01");

constexpr int kStoryEndingStage = 7;
constexpr int kStaffRollStage = 19;
constexpr int kStaffRollAchievementBit = 9;
constexpr int kSideNotPlaying = 9;
constexpr int kModeSelectEntryVar = 4;
constexpr int kRemovedStoryVars[] = {4, 5, 1, 2, 3};

constexpr std::int32_t kWaveSound = 0x2B0EA9;
constexpr std::int32_t kWaveNoticeAmount = 15;

// The end title's sprite, in the staff bank.
constexpr std::int32_t kStaffSpriteBank = 32;
constexpr int kEndTitleSprite = 1188;
constexpr float kEndTitleX = 256.0f;
constexpr float kEndTitleY = 210.0f;
constexpr std::uint16_t kTopLeft = 5;
constexpr float kDrawDepth = 0.0001f;

constexpr int kCaptionFont = 0;
constexpr int kCaptionY = 16;
constexpr int kCaptionPixelsPerByte = 16;
// Equals the waits of the four fade states (1, 5, 6 and 8) in the table below; if only one of them
// changes, a fade is cut off or ends early.
constexpr int kFadeFrames = 15;

// How long each state waits before it moves on (state 2 waits on names,
// state 12 on nothing).
constexpr std::int32_t kStateFrames[] = {0, 15, 0, 1200, 200, 15, 15, 120, 15, 180, 900, 180, 0};

std::uint8_t& Signal(int index) { return ModeSignalBytes()[static_cast<std::size_t>(index)]; }

// A script's signal, taken: cleared and acknowledged.
bool TakeSignal(int signal, int seen) {
  if (Signal(signal) != 1) return false;
  Signal(signal) = 0;
  Signal(seen) = 1;
  return true;
}

void SetSideModeFlag(bool on) {
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    // Touches bit 0 alone, so the other mode flags survive: 0x6 becomes 0x7 and goes back to 0x6.
    record.mode_flags = on ? (record.mode_flags | 0x1) : (record.mode_flags & ~0x1);
  }
}

// The play of the story's ending has no enemies and no typing of its own:
// the roll brings them.
void CreatePlayTasks() {
  // The new tasks join the list of the task now running; with no such task nothing is created.
  SYSTEM_TASK* me = CurrentTaskForSpawn();
  if (me == nullptr) return;
  const StageBuildStep steps[] = {StageBuildStep::kEnemyControl, StageBuildStep::kHitJudgement,
                                  StageBuildStep::kCloneOpponent, StageBuildStep::kWordBoxManager,
                                  StageBuildStep::kInGameDisplay};
  for (const StageBuildStep step : steps) {
    // The clone opponent is built only when it is both enabled and active; the other steps need no
    // more than a creator.
    if (step == StageBuildStep::kCloneOpponent && !(IsCloneEnabled() && IsCloneActive())) continue;
    if (StageTaskCreator create = GetStageTaskCreator(step)) create(me->list);
  }
}

}  // namespace

std::span<const StaffRollSection> StaffRollSections() { return kSections; }

StaffRollCtrlTask::StaffRollCtrlTask() {
  // The script signals the play's start after it made the controller; what
  // an earlier stage's mode left in the signal bytes must not answer for it.
  ClearModeSignalBytes();
  AddState(this, &StaffRollCtrlTask::Exec, 0, "&StaffRollCtrlTask::Exec", this);
  SetStaffRollWordMode();
  LoadWordListFile(kStaffRollWordSlot, kStaffRollListIndex);
  // Captions are cached one by one and the font texture is updated once after the last. The
  // destructor releases the same rows, so both loops must skip the null caption.
  for (const StaffRollSection& row : kSections) {
    if (row.caption != nullptr) FontCacheString(kCaptionFont, row.caption, false);
  }
  FontUpdateTexture(kCaptionFont);
  InstallStaffRollHooks();
  SetSideModeFlag(true);
  RequestSprBankLoad(kStaffSpriteBank);
  if (GetStageNumber() == kStoryEndingStage && IsSavedSlot(GetPlayerSlot())) {
    SetAchievementBit(kStaffRollAchievementBit);
  }
  platform::LogInfo("staff roll: %d sections", static_cast<int>(std::size(kSections)) - 1);
}

StaffRollCtrlTask::~StaffRollCtrlTask() {
  SetNormalWordMode();
  LoadWordListFile(kStaffRollWordSlot, kFixedListIndex);
  for (const StaffRollSection& row : kSections) {
    if (row.caption != nullptr) FontReleaseString(kCaptionFont, row.caption);
  }
  RemoveStaffRollHooks();
  SetSideModeFlag(false);
  RequestSprBankRelease(kStaffSpriteBank);
  // Leaving the roll of the story's ending marks these variables absent; the roll on another stage
  // keeps them.
  if (GetStageNumber() == kStoryEndingStage) {
    for (int var : kRemovedStoryVars) SetGameVar(var, kGameVarAbsent);
  }
}

// The count starts afresh with each state. `Exec` draws after stepping, so a new state is first
// drawn at frame 0, where a fade-in is still invisible.
void StaffRollCtrlTask::Enter(std::int32_t next) {
  state = next;
  frames = 0;
}

void StaffRollCtrlTask::Start() {
  // The signal itself stays at 1; the seen byte is what keeps the roll from starting again on
  // later frames.
  if (Signal(kSignalPlayStarted) != 1 || Signal(kSignalPlayStartedSeen) != 0) return;
  Signal(kSignalPlayStartedSeen) = 1;
  if (GetStageNumber() == kStoryEndingStage) {
    CreatePlayTasks();
    // Repeated from the constructor, which ran before the word-box manager made just above
    // existed.
    SetStaffRollWordMode();
  }
  Enter(1);
  platform::LogInfo("staff roll: play starts");
}

// Returns true once the stage's end is signalled, and `Exec` then neither steps nor draws. Only
// the roll's own stage clears the play and asks for a scene: player mode select when the entry
// variable is present, quick game otherwise.
bool StaffRollCtrlTask::End() {
  if (Signal(kSignalStageEnded) != 1) return false;
  Signal(kSignalStageEndedSeen) = 1;
  if (GetStageNumber() == kStaffRollStage) {
    ResetPlayLog();
    SetSidePlayState(0, kSideNotPlaying);
    SetSidePlayState(1, kSideNotPlaying);
    ClearCredits();
    const bool from_profile = GetGameVar(kModeSelectEntryVar) != kGameVarAbsent;
    RequestScene(from_profile ? kScenePlayerModeSelect : kSceneQuickGame);
  }
  platform::LogInfo("staff roll ends: %d names typed, %d waves", names_typed, waves_spawned);
  RemoveState(this);
  return true;
}

void StaffRollCtrlTask::StepNames() {
  // A shown name is only acknowledged; the finished ones are counted. The signal is a single byte,
  // so at most one name is counted a frame, and a section of three names needs three such signals.
  TakeSignal(kSignalNameShown, kSignalNameShownSeen);
  if (TakeSignal(kSignalNameFinished, kSignalNameFinishedSeen)) ++names_completed;
  if (names_completed >= kSections[section].names) Enter(3);
}

void StaffRollCtrlTask::SpawnWave() {
  // A staff-roll box shows only on a name's own enemy: the wave's enemies
  // take plain boxes, so that they can be seen and typed down.
  ResetWordBoxKinds();
  // Gets the number of waves before this one, so the first wave is number 0. The plain box kind
  // lasts only for this call; the next line sets the roll's kind again for the names that follow.
  SpawnStaffRollWaveThroughSpawner(waves_spawned);
  SetStaffRollBoxKind();
  ++waves_spawned;
}

void StaffRollCtrlTask::Step() {
  if (state == 2) {
    StepNames();
    return;
  }
  if (state == 12) {
    StartModeEventScript(*this);
    return;
  }
  // The range is tested before the table is indexed. States 2 and 12 have been dealt with above
  // because they do not wait on time.
  if (state <= 0 || state > 12 || frames < kStateFrames[state]) return;
  switch (state) {
    case 1:
      names_completed = 0;
      names_typed = 0;
      Enter(2);
      platform::LogInfo("staff roll: section %d", section);
      break;
    case 3:
      // With five names completed, five typed bring a wave and four go straight to the fade-out.
      // Both counts are reset when state 1 ends, so each section is judged alone.
      if (names_typed >= names_completed) {
        SpawnWave();
        Enter(4);
        platform::LogInfo("staff roll: section %d typed in full, wave %d", section, waves_spawned);
      } else {
        Enter(5);
      }
      break;
    // Reached only after a wave, and 200 frames later: the notice and its sound follow the spawn,
    // then the caption fades.
    case 4: {
      SideDamageEffect& notice = GetSideRecord(0).damage_effect;
      notice.pending = 1;
      notice.source = 0;
      notice.time_penalty = kWaveNoticeAmount;
      PlaySeByKey(kWaveSound);
      Enter(5);
      break;
    }
    case 5:
      ++section;
      // The section has already moved on here. After the eighth, index 8 is the null row, and
      // `Draw` in this same frame skips the caption for the same reason.
      Enter(kSections[section].caption == nullptr ? 6 : 1);
      break;
    case 6:
      Enter(7);
      break;
    case 7:
      Enter(8);
      break;
    case 8:
      // Without waves the logo comes at once for 180 frames. With them the signal is set before
      // the script starts, so the script finds it in place, and the logo waits until the 900
      // frames of state 10 are over.
      if (waves_spawned == 0) {
        Enter(9);
      } else {
        Signal(kSignalWaves) = kWavesSignalValue;
        StartEventScript(-1, kStaffRollWaveArea, -1);
        Enter(10);
      }
      break;
    case 9:
    case 11:
      Enter(12);
      break;
    case 10:
      Enter(11);
      break;
    default:
      break;
  }
}

void StaffRollCtrlTask::Exec() {
  Start();
  if (End()) return;
  Step();
  Draw();
  // Only the count stops during a pause. Timed states then hold and their fades stand still, while
  // signals are still taken.
  if (!IsPaused()) ++frames;
}

void StaffRollCtrlTask::Draw() const {
  float caption_alpha = 0.0f;
  // The fade gives frames / 15: at frame 6 that is 0.4, which becomes alpha 102 and the colour
  // 0x66FFFFFF, white with the alpha in the top byte.
  if (state == 1) caption_alpha = static_cast<float>(frames) / kFadeFrames;
  if (state >= 2 && state <= 4) caption_alpha = 1.0f;
  if (state == 5) caption_alpha = 1.0f - static_cast<float>(frames) / kFadeFrames;
  const char* caption = kSections[section].caption;
  if (caption != nullptr && caption_alpha > 0.0f) {
    const float clamped = caption_alpha > 1.0f ? 1.0f : caption_alpha;
    const auto alpha = static_cast<std::uint32_t>(clamped * 255.0f);
    // Centres the caption on a 640-pixel line by its byte length: "DIRECTOR" has 8 bytes, so 128
    // pixels, and starts at 256. The two-byte space counts as 32 pixels, which gives the second
    // caption 19 bytes and a start at 168.
    const int x = (640 - kCaptionPixelsPerByte * static_cast<int>(std::strlen(caption))) / 2;
    FontDrawStringZ(kCaptionFont, x, kCaptionY, kDrawDepth, caption, alpha << 24 | 0xFFFFFFu);
  }
  float title_alpha = 0.0f;
  if (state == 6) title_alpha = static_cast<float>(frames) / kFadeFrames;
  if (state == 7) title_alpha = 1.0f;
  if (state == 8) title_alpha = 1.0f - static_cast<float>(frames) / kFadeFrames;
  if (title_alpha > 0.0f) {
    PutSprite(0, kTopLeft, kEndTitleSprite, kEndTitleX, kEndTitleY, kDrawDepth, 1.0f, 1.0f,
              title_alpha > 1.0f ? 1.0f : title_alpha);
  }
  if (state == 9 || state == 11) DrawEditionLogo();
}

StaffRollCtrlTask* SpawnStaffRollCtrlTask() { return SpawnTask<StaffRollCtrlTask>(); }

void CreateStaffRollCtrlTask(std::span<const std::uint8_t>) { SpawnStaffRollCtrlTask(); }

}  // namespace kwal
