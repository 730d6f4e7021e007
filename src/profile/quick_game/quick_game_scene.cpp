/*
 * Runs the quick game menu and hands over to one of two selection screens. The root task runs a
 * child list whose controller has two states: Ctrl decides what happens, Put draws and moves the
 * fade on. They share fade_level and fade_in, and Ctrl takes no input until Put has brought the
 * fade to its end. The cursor's callbacks only set selection or leaving; a later Ctrl opens the
 * chosen screen, polls it for its answer and returns to the menu, or asks for the main menu scene.
 */
#include "profile/quick_game/quick_game_scene.h"

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/mode_select/gm_quick_battle_class.h"
#include "frontend/mode_select/gm_quick_story_class.h"
#include "frontend/scene_child_list.h"
#include "gamestate/game_vars.h"
#include "gamestate/sound_ids.h"
#include "modes/story/story_results.h"
#include "platform/log.h"
#include "profile/quick_game/quick_game_texts.h"
#include "profile/scene_entries.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/quick_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/camera/camera_task.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

constexpr int kMainMenuScene = 2;
constexpr int kProfileBackdropBank = 20;
// The backdrop's scene, then the two selection screens' own sets, so that
// they open without a load.
constexpr int kCharacterSets[] = {6, 1, 4};
constexpr int kMenuMusic = 26;
constexpr int kMoveSound = 0;
// A whole fade takes about 20 frames (1 / 0.05).
constexpr float kFadeStep = 0.05f;

bool OnDecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<playerQuickGameCtrlTask*>(data)->OnDecide();
}

bool OnCancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<playerQuickGameCtrlTask*>(data)->OnCancel();
}

void CreateQuickGameRoot(SYSTEM_TASK* head) { CreateTask<playerQuickGameTask>(head, head->prev, nullptr); }

void CreateQuickGameChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  CreateTask<playerQuickGameCtrlTask>(list, list->prev, list);
}

// InitScreen caches these lines and Teardown releases them through the same choice, so the
// navigator has to stay the same while the scene is open; otherwise the strings released would not
// be those cached.
const char* const (&NavigatorLines())[2][2] { return kQuickGameLines[UsesSecondNavigator() ? 1 : 0]; }

}  // namespace

SceneFrameFunction InitQuickGameScene() { return StartSceneRootList(&CreateQuickGameRoot); }

playerQuickGameTask::playerQuickGameTask() {
  children = MakeChildList(&CreateQuickGameChildren);
  AddState(this, &playerQuickGameTask::loop, 0, "&playerQuickGameTask::loop", this);
}

playerQuickGameTask::~playerQuickGameTask() { KillChildList(children); }

void playerQuickGameTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

playerQuickGameCtrlTask::playerQuickGameCtrlTask() {
  cursor.Init();
  AcquireSystemSheet();
  AcquireKeyInfoSheet();
  AcquireMenuSheet();
  AcquireNameSheet();
  AcquireQuickSheet();
  InitScreen();
  AddState(this, &playerQuickGameCtrlTask::Ctrl, 1, "&playerQuickGameCtrlTask::Ctrl", this);
  AddState(this, &playerQuickGameCtrlTask::Put, 65540, "&playerQuickGameCtrlTask::Put", this);
}

playerQuickGameCtrlTask::~playerQuickGameCtrlTask() {
  // Teardown closes a selection screen that is still open before the sheets go, which are then
  // released in the reverse order of the constructor.
  Teardown();
  ReleaseQuickSheet();
  ReleaseNameSheet();
  ReleaseMenuSheet();
  ReleaseKeyInfoSheet();
  ReleaseSystemSheet();
}

void playerQuickGameCtrlTask::InitScreen() {
  GameFlags &= ~kGameFlagJoinAllowed;
  RequestSprBankLoad(kProfileBackdropBank);
  // A quick story run starts here.
  ClearStoryResults();

  item = GetGameVar(kQuickItemVar);
  // OnCancel stores this value, so entering again after a cancel starts on the quick story, while
  // coming back from a game starts on the item last decided.
  if (item == kGameVarAbsent) {
    SetGameVar(kQuickItemVar, kQuickStoryItem);
    item = kQuickStoryItem;
  }
  cursor.rowCount = 2;
  // Rows and items share their numbers: row 0 is the quick story, row 1 the quick battle.
  cursor.row = item;
  cursor.typingKeysMove = 1;
  cursor.typingKeysOff = 0;
  cursor.rowSound = kMoveSound;
  cursor.columnSound = kMoveSound;
  cursor.decide = &OnDecideCallback;
  cursor.decideData = this;
  cursor.cancel = &OnCancelCallback;
  cursor.cancelData = this;

  FontCacheString(0, kQuickGameTitleText, false);
  FontUpdateTexture(0);

  fade_level = 1.0f;
  fade_in = 1;
  leaving = 0;
  story_screen = nullptr;
  battle_screen = nullptr;

  // Back from a quick game: the selection it was started from opens again;
  // the story's wins when both are set.
  selection = kQuickNoSelection;
  selection_pending = 0;
  // Chapter 0 counts as set, since only a negative value means none. With the selection already
  // pending, Ctrl opens that screen as soon as the fade-in is over and the cursor is not asked
  // first.
  if (GetGameVar(kQuickStoryChapterVar) >= 0) {
    selection = kQuickStorySelection;
    selection_pending = 1;
  } else if (GetGameVar(kQuickBattleGameVar) >= 0) {
    selection = kQuickBattleSelection;
    selection_pending = 1;
  }
  platform::LogInfo("quick game: item %d, selection %d", item, selection);

  for (int set : kCharacterSets) LoadCharacterModelSet(set);
  DrainLoadQueue();
  for (const auto& lines : NavigatorLines()) {
    for (const char* line : lines) FontCacheString(0, line, false);
  }
  FontUpdateTexture(0);
  StartBgmById(kMenuMusic);
}

void playerQuickGameCtrlTask::Teardown() {
  RequestSprBankRelease(kProfileBackdropBank);
  DrainLoadQueue();
  FontReleaseString(0, kQuickGameTitleText);
  // A screen is faded, told to delete itself and forgotten in that order, as in the step
  // functions; the pointer must not be used after StartDelete.
  if (story_screen != nullptr) {
    story_screen->FadeOut();
    story_screen->StartDelete();
    story_screen = nullptr;
  }
  if (battle_screen != nullptr) {
    battle_screen->FadeOut();
    battle_screen->StartDelete();
    battle_screen = nullptr;
  }
  for (int set : kCharacterSets) ReleaseCharacterModelSet(set);
  DrainLoadQueue();
  for (const auto& lines : NavigatorLines()) {
    for (const char* line : lines) FontReleaseString(0, line);
  }
}

bool playerQuickGameCtrlTask::OnDecide() {
  // A second decision while a selection is open changes nothing, so the open screen keeps its step
  // function.
  if (selection != kQuickNoSelection) return true;
  // Selections are numbered one above the items, as 0 means none: the quick battle, item 1,
  // becomes selection 2.
  selection = item + 1;
  selection_pending = 1;
  SetGameVar(kQuickItemVar, item);
  return true;
}

bool playerQuickGameCtrlTask::OnCancel() {
  // The shade starts clear and darkens from here. Once leaving is set, Ctrl no longer updates the
  // cursor, so neither callback can come from it again.
  fade_level = 0.0f;
  fade_in = 0;
  leaving = 1;
  SetGameVar(kQuickItemVar, kGameVarAbsent);
  return true;
}

bool playerQuickGameCtrlTask::FadeFinished() const {
  // The comparison depends on the direction: a fade-in ends at 0 (no shade) and a fade-out at 1.
  // DrawFade sets exactly these values at the end, so rounding in the steps cannot keep a fade
  // from finishing.
  return (fade_in != 0 && fade_level <= 0.0f) || (fade_in == 0 && fade_level >= 1.0f);
}

void playerQuickGameCtrlTask::Ctrl() {
  if (leaving != 0) {
    // The scene changes only under a full shade, so the menu is not seen to vanish.
    if (fade_level >= 1.0f) RequestScene(kMainMenuScene);
    return;
  }
  if (!FadeFinished()) return;
  switch (selection) {
    case kQuickNoSelection:
      cursor.Update();
      item = cursor.row;
      break;
    case kQuickStorySelection:
      StepQuickStory();
      break;
    case kQuickBattleSelection:
      StepQuickBattle();
      break;
    default:
      break;
  }
}

void playerQuickGameCtrlTask::StepQuickStory() {
  // Works in two phases told apart by story_screen: while it is null a screen is created,
  // afterwards each call polls that screen for an answer.
  if (selection_pending == 0) return;
  if (story_screen == nullptr) {
    // A full task heap leaves it null: tried again next frame.
    story_screen = SpawnTask<GmQuickStoryClass>(true);
    if (story_screen == nullptr) return;
    story_screen->FadeIn();
    platform::LogInfo("quick game: the quick story selection opens");
    return;
  }
  const std::int16_t answer = story_screen->GetResult();
  // Any answer closes the screen and brings the menu back; its value is only logged.
  if (answer == kModeNoResult) return;
  StartBgmById(kMenuMusic);
  story_screen->FadeOut();
  story_screen->StartDelete();
  story_screen = nullptr;
  selection = kQuickNoSelection;
  selection_pending = 0;
  platform::LogInfo("quick game: the quick story selection ends with %d", answer);
}

void playerQuickGameCtrlTask::StepQuickBattle() {
  // The same two phases as StepQuickStory, with battle_screen as the mark of an open screen.
  if (selection_pending == 0) return;
  if (battle_screen == nullptr) {
    // A full task heap leaves it null: tried again next frame.
    battle_screen = SpawnTask<GmQuickBattleClass>();
    if (battle_screen == nullptr) return;
    battle_screen->FadeIn();
    platform::LogInfo("quick game: the quick battle selection opens");
    return;
  }
  const std::int16_t answer = battle_screen->GetResult();
  if (answer == kModeNoResult) return;
  StartBgmById(kMenuMusic);
  battle_screen->FadeOut();
  battle_screen->StartDelete();
  battle_screen = nullptr;
  // Clearing the selection lets Ctrl update the cursor and Put draw the menu again.
  selection = kQuickNoSelection;
  selection_pending = 0;
  platform::LogInfo("quick game: the quick battle selection ends with %d", answer);
}

void playerQuickGameCtrlTask::Put() {
  // Counts on while a selection hides the menu, so the film cursor's pulse does not restart on
  // return.
  ++pulse_counter_;
  if (selection == kQuickNoSelection) DrawMenu();
  // Comes after the menu and runs in either case, because it also moves the fade that Ctrl waits
  // for.
  DrawFade();
}

void playerQuickGameCtrlTask::DrawFade() {
  if (fade_in != 0) {
    // Stepping and drawing are one, so this may run only once a frame. A level at or below the
    // step goes straight to 0: 0.04 becomes 0, not -0.01.
    fade_level = fade_level > kFadeStep ? fade_level - kFadeStep : 0.0f;
  } else {
    fade_level = fade_level < 1.0f - kFadeStep ? fade_level + kFadeStep : 1.0f;
  }
  DrawSystemShadeRect(0, 0, 0.00002f, 640, 480, fade_level);
}

}  // namespace kwal
