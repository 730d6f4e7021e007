/*
 * Shows a list of entries and starts the stage behind the chosen one. The root task owns a child
 * list in which the control task holds the cursor and draws the texts. The cursor's decide
 * callback hands its column to DecideVsBossEntry, which either refuses with no change to the play
 * values or sets up the mode, stage and lives; its cancel callback requests the main menu. The
 * control task takes its glyphs and sprite bank when constructed and gives them back when
 * destroyed.
 */
#include "frontend/vs_boss_select_scene.h"

#include "app/menu/menu_cursor_context.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_runner.h"
#include "engine/task_state.h"
#include "frontend/scene_child_list.h"
#include "frontend/scene_entries.h"
#include "gamestate/play_kind.h"
#include "gamestate/record_services_host.h"
#include "gamestate/stage_flow.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/sprite_put.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_table_walk.h"
#include "stage/player/player_task.h"

namespace kwal {
namespace {

constexpr int kListSpriteBank = 20;
constexpr int kBackgroundSprite = 360;
constexpr int kStaffRollColumn = 9;
constexpr int kRefusalSound = 6;
constexpr int kMainMenuScene = 2;
constexpr int kLives = 5;
constexpr std::int32_t kCredits = 5;
constexpr int kSideNotPlaying = 9;
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr int kGlyphCell = 16;
constexpr std::uint32_t kHighlighted = 0xFFFF8080;
constexpr std::uint32_t kPlain = 0xFFFFFFFF;

// デス A, デス B, フール L, フール R, サン L, サン R, デス C (西棟),
// デス C (東棟), 運命の輪, スタッフロール.
constexpr const char* kEntryTexts[kVsBossEntryCount] = {
    "\x83\x66\x83\x58\x20\x41",
    "\x83\x66\x83\x58\x20\x42",
    "\x83\x74\x81\x5B\x83\x8B\x20\x4C",
    "\x83\x74\x81\x5B\x83\x8B\x20\x52",
    "\x83\x54\x83\x93\x20\x4C",
    "\x83\x54\x83\x93\x20\x52",
    "\x83\x66\x83\x58\x20\x43\x20\x28\x90\xBC\x93\x8F\x29",
    "\x83\x66\x83\x58\x20\x43\x20\x28\x93\x8C\x93\x8F\x29",
    "\x89\x5E\x96\xBD\x82\xCC\x97\xD6",
    "\x83\x58\x83\x5E\x83\x62\x83\x74\x83\x8D\x81\x5B\x83\x8B",
};

void CreateVsBossChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateTask<VsBossSelectCtrlTask>(list, list->prev, list);
  CreatePrePlayerTask(list);
  CreatePlayerTasks(list);
  CreatePostPlayerTask(list);
}

void CreateVsBossRoot(SYSTEM_TASK* head) { CreateTask<VsBossSelectTask>(head, head->prev, nullptr); }

bool OnDecide(MenuCursor& cursor, std::int32_t, void*) { return DecideVsBossEntry(cursor.column); }

bool OnCancel(MenuCursor&, std::int32_t, void*) {
  RequestScene(kMainMenuScene);
  return true;
}

}  // namespace

// A column outside the list yields an empty string and not a null pointer, so callers can print
// the result directly.
const char* VsBossEntryText(int column) {
  return column >= 0 && column < kVsBossEntryCount ? kEntryTexts[column] : "";
}

// Columns 0 and 1 give 11 and 10; from column 2 on the stage is 10 plus the column, so 2 gives 12
// and 8 gives 18. The column is not range-checked here, which is left to the caller.
int VsBossEntryStage(int column) {
  // The first two bosses are fought in each other's stage numbers: デス B
  // in stage 10, デス A in stage 11, as the boss battle selection starts them.
  if (column == 0) return kVsBossFirstStage + 1;
  if (column == 1) return kVsBossFirstStage;
  return kVsBossFirstStage + column;
}

bool DecideVsBossEntry(int column) {
  // Worked out before the range test because the refusal log prints it too. The test below checks
  // the column first, so the event image is only searched for columns 0 to 8, that is stages 10 to
  // 18.
  const int stage = VsBossEntryStage(column);
  // Nothing changes before the entry is known to start: a refused entry
  // leaves the play values as the list found them.
  if (column < 0 || column >= kStaffRollColumn || !StageHasEventScripts(GetEventImage(), stage)) {
    // The sound callback may be unset; the refusal is then silent but still logged.
    if (const auto& play_sound = GetMenuCursorContext().play_sound_id) play_sound(kRefusalSound);
    platform::LogInfo("boss select: stage %d cannot be started here", stage);
    return false;
  }
  SetPlayKind(0);
  EnterModeStage(kCredits, static_cast<std::int16_t>(stage), kLives);
  RecordServicesHost& host = GetRecordServicesHost();
  // Side 1 is taken out of play after EnterModeStage, so that these are the last values this
  // function writes for it.
  host.SetSideLives(1, 0);
  host.SetSideState(1, kSideNotPlaying);
  QueueStartPress();
  platform::LogInfo("boss select: stage %d", stage);
  return true;
}

SceneFrameFunction InitVsBossSelectScene() { return StartSceneRootList(&CreateVsBossRoot); }

VsBossSelectTask::VsBossSelectTask() {
  children = MakeChildList(&CreateVsBossChildren);
  AddState(this, &VsBossSelectTask::loop, 0, "&VsBossSelectTask::loop", this);
}

// The root owns the list, so the control task and the other children go with it.
VsBossSelectTask::~VsBossSelectTask() { KillChildList(children); }

void VsBossSelectTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

VsBossSelectCtrlTask::VsBossSelectCtrlTask() {
  cursor.Init();
  // The ten texts are cached together and their glyphs drawn into the font
  // texture once.
  for (const char* text : kEntryTexts) FontCacheString(0, text, false);
  FontUpdateTexture(0);
  RequestSprBankLoad(kListSpriteBank);
  // The queue is drained before the Put state is added, so Put can draw from the bank without
  // testing whether it is loaded.
  DrainLoadQueue();
  // The count and callbacks are set after Init and before Ctrl is added, so the first Update
  // already finds them in place.
  cursor.columnCount = kVsBossEntryCount;
  cursor.decide = &OnDecide;
  cursor.cancel = &OnCancel;
  AddState(this, &VsBossSelectCtrlTask::Ctrl, 1, "&VsBossSelectCtrlTask::Ctrl", this);
  // Input and drawing are two states of one task that share the cursor: Ctrl moves it and Put
  // reads its column.
  AddState(this, &VsBossSelectCtrlTask::Put, 0x10004, "&VsBossSelectCtrlTask::Put", this);
}

VsBossSelectCtrlTask::~VsBossSelectCtrlTask() {
  // Pairs with the caching loop in the constructor: each text is cached once and released once.
  for (const char* text : kEntryTexts) FontReleaseString(0, text);
  RequestSprBankRelease(kListSpriteBank);
  DrainLoadQueue();
}

void VsBossSelectCtrlTask::Ctrl() { cursor.Update(); }

void VsBossSelectCtrlTask::Put() {
  PutSprite(0, kAnchorTopLeft, kBackgroundSprite, 0.0f, 0.0f, 0.0001f, 1.0f, 1.0f, 1.0f);
  for (int i = 0; i < kVsBossEntryCount; ++i) {
    // Rows start at y 84 and are 20 apart, so the last, row 9, is at 264; the 16-unit cells leave
    // a gap of 4. The smaller depth puts the text in front of the background.
    FontDrawStringSized(i == cursor.column ? kHighlighted : kPlain, 256, 84 + 20 * i, 0.00002f, kGlyphCell,
                        kGlyphCell, kEntryTexts[i]);
  }
}

}  // namespace kwal
