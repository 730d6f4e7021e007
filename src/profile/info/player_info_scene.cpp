/*
 * Runs the hub as two tasks: a root that steps a child list, and a controller in that list that
 * holds the menu state. Ctrl waits for the network job manager and the fade, then RunStep
 * dispatches on step to a menu, a drum rotation or the clone menu. The cursors report decide and
 * cancel through callbacks that change step, pageOpen and leaving during a cursor update, so the
 * step methods test these again afterwards. Put draws, and moves the fade that Ctrl waits on.
 */
#include "profile/info/player_info_scene.h"

#include <cstring>

#include "app/menu/menu_cursor_context.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/network_jobs.h"
#include "frontend/scene_child_list.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "profile/info/clone_data_entry.h"
#include "profile/info/player_info_texts.h"
#include "profile/profile_figure.h"
#include "profile/record/record_pages.h"
#include "profile/scene_entries.h"
#include "profile/status/status_item_change.h"
#include "profile/status/status_player_data.h"
#include "profile/status/status_typing_ability.h"
#include "profile/status/status_typing_point.h"
#include "render2d/chara_icon_sheet.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/camera/camera_task.h"
#include "stage/camera/character_model_sets.h"
#include "stage/navi/navi_window_task.h"

namespace kwal {
namespace {

constexpr int kProfileBackdropBank = 20;
constexpr int kModelBanks[] = {117, 116};
constexpr int kCharacterSet = 3;
constexpr int kInfoMusic = 20;
constexpr int kModeSelectScene = 26;
constexpr std::int32_t kNetJobStateRunning = 2;
constexpr float kNaviX = 185.0f;
constexpr float kNaviY = 322.0f;
constexpr float kNaviDepth = 0.0001f;
constexpr float kFadeStep = 0.05f;

// The callbacks get the controller back from a void pointer by static_cast, so SetUpList must be
// handed a playerInfoCtrlTask pointer. A pointer to its virtual base would come back as a wrong
// address.
bool MainDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<playerInfoCtrlTask*>(data)->OnMainDecide();
}
bool MainCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<playerInfoCtrlTask*>(data)->OnMainCancel();
}
bool PageDecide(MenuCursor&, std::int32_t, void* data) {
  return static_cast<playerInfoCtrlTask*>(data)->OnPageDecide();
}
bool SubCancel(MenuCursor&, std::int32_t, void* data) {
  return static_cast<playerInfoCtrlTask*>(data)->OnSubCancel();
}

// The index given here must equal the caller's own index field, because the step methods take a
// difference between that field and the cursor's column for a move.
void SetUpList(MenuCursor& cursor, std::int32_t count, std::int32_t index, MenuCursorCallback decide,
               MenuCursorCallback cancel, void* screen) {
  cursor.columnCount = count;
  cursor.column = index;
  cursor.columnWrap = 1;
  cursor.typingKeysMove = 0;
  cursor.typingKeysOff = 1;
  cursor.decide = decide;
  cursor.decideData = screen;
  cursor.cancel = cancel;
  cursor.cancelData = screen;
}

void CreateInfoRoot(SYSTEM_TASK* head) { CreateTask<playerInfoTask>(head, head->prev, nullptr); }

void CreateInfoChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  // The manager is created ahead of the controller, whose Ctrl polls the job state before it lets
  // the hub run.
  NetJobCreateManager();
  CreateTask<playerInfoCtrlTask>(list, list->prev, list);
}

PersonalStatusModeTask* SpawnStatusPage(int index) {
  switch (index) {
    case 0:
      return SpawnTask<StatusPlayerDataClass>();
    case 1:
      return SpawnTask<StatusTypingAbilityClass>();
    case 2:
      return SpawnTask<StatusItemChangeClass>();
    // Index 3 lands here, as does a number outside the range. A further page needs its own case as
    // well as a higher kInfoStatusPages.
    default:
      return SpawnTask<StatusTypingPointClass>();
  }
}

PersonalRecordModeTask* SpawnRecordPage(int index) {
  switch (index) {
    case 0:
      return SpawnTask<RecordStoryClass>();
    case 1:
      return SpawnTask<RecordVsBossClass>();
    case 2:
      return SpawnTask<RecordMiClass>();
    case 3:
      return SpawnTask<RecordDrillClass>();
    default:
      return SpawnTask<RecordBrainClass>();
  }
}

// The key that went down first in this frame (0 without one).
std::uint32_t LastKeyDown() {
  const MenuCursorContext& context = GetMenuCursorContext();
  return context.get_last_key_down ? context.get_last_key_down() : 0;
}

}  // namespace

std::int32_t InfoRotationFor(std::uint32_t key, std::int32_t before, std::int32_t after, std::int32_t count,
                             std::int32_t back, std::int32_t on) {
  // A known key outranks the change of index, which could not tell the directions apart in a drum
  // of two pages.
  if (key == platform::dik::kUp || key == platform::dik::kF) return back;
  if (key == platform::dik::kDown || key == platform::dik::kJ) return on;
  // Adding count keeps the dividend from going negative, and the test of count prevents a division
  // by zero. With 5 pages, 0 to 4 gives (0 - 1 + 5) % 5 = 4, so back; 4 to 0 gives 3, which is not
  // 0, so on.
  return count > 0 && after == (before - 1 + count) % count ? back : on;
}

SceneFrameFunction InitPlayerInfoScene() { return StartSceneRootList(&CreateInfoRoot); }

playerInfoTask::playerInfoTask() {
  children = MakeChildList(&CreateInfoChildren);
  AddState(this, &playerInfoTask::loop, 0, "&playerInfoTask::loop", this);
}

playerInfoTask::~playerInfoTask() { KillChildList(children); }

void playerInfoTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

playerInfoCtrlTask::playerInfoCtrlTask() {
  mainCursor.Init();
  statusCursor.Init();
  recordCursor.Init();
  // A sheet acquired here needs its release in the destructor, which goes through them in reverse
  // order.
  AcquireSystemSheet();
  AcquireKeyInfoSheet();
  AcquirePersonalSheet();
  AcquireSurvivalSheet();
  AcquireMenuSheet();
  AcquireResultSheet();
  AcquireGraphSheet();
  AcquireNameSheet();
  AcquireCharaIconSheet();
  InitScreen();
  AddState(this, &playerInfoCtrlTask::Ctrl, 1, "&playerInfoCtrlTask::Ctrl", this);
  AddState(this, &playerInfoCtrlTask::Put, 65540, "&playerInfoCtrlTask::Put", this);
}

playerInfoCtrlTask::~playerInfoCtrlTask() {
  // Pages, figure and navigator are closed while the sheets are still held.
  Terminate();
  ReleaseCharaIconSheet();
  ReleaseNameSheet();
  ReleaseGraphSheet();
  ReleaseResultSheet();
  ReleaseMenuSheet();
  ReleaseSurvivalSheet();
  ReleasePersonalSheet();
  ReleaseKeyInfoSheet();
  ReleaseSystemSheet();
}

void playerInfoCtrlTask::InitScreen() {
  GameFlags &= ~kGameFlagJoinAllowed;
  RequestSprBankLoad(kProfileBackdropBank);
  for (int bank : kModelBanks) RequestMdlBankLoad(bank);
  SetGameVar(kPersonalInfoRunningVar, 0);
  LoadCharacterModelSet(kCharacterSet);
  // The load requests above are gathered first and worked off together, before the figure and the
  // navigator are set up.
  DrainLoadQueue();

  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  // A damaged record without its terminating zero still gives a terminated
  // copy.
  std::memcpy(playerName_, profile.name, sizeof(playerName_) - 1);
  playerName_[sizeof(playerName_) - 1] = '\0';
  // The player name is one of the cached texts, so playerName_ has to be filled before this call.
  CacheTexts(true);
  FontUpdateTexture(0);

  SetUpList(mainCursor, 3, mainIndex, &MainDecide, &MainCancel, this);
  SetUpList(statusCursor, kInfoStatusPages, statusIndex, &PageDecide, &SubCancel, this);
  SetUpList(recordCursor, kInfoRecordPages, recordIndex, &PageDecide, &SubCancel, this);

  ShowFigure();
  ShowNavigatorText(0);
  StartBgmById(kInfoMusic);
  platform::LogInfo("personal info: the hub opens");
}

// One list serves both directions, so what InitScreen caches is what Terminate releases.
// playerName_ must not change in between, or the release would name a different string.
void playerInfoCtrlTask::CacheTexts(bool cache) {
  const char* texts[] = {kInfoTitle,          kInfoRecordLine,     kInfoStatusLines[0], kInfoStatusLines[1],
                         kInfoStatusLines[2], kInfoStatusLines[3], playerName_};
  for (const char* text : texts) {
    if (cache) {
      FontCacheString(0, text, false);
    } else {
      FontReleaseString(0, text);
    }
  }
}

void playerInfoCtrlTask::Terminate() {
  RequestSprBankRelease(kProfileBackdropBank);
  ReleaseCharacterModelSet(kCharacterSet);
  DrainLoadQueue();
  CacheTexts(false);
  HideFigure();
  CloseNavigator();
  // A page that has not answered yet is closed here too. The slot is taken by reference, so that
  // setting page to null clears the array entry and not a copy.
  for (PersonalStatusModeTask*& page : statusPages) {
    if (page == nullptr) continue;
    StatusPageFadeOut(page);
    StatusPageClose(page);
    page = nullptr;
  }
  for (PersonalRecordModeTask*& page : recordPages) {
    if (page == nullptr) continue;
    RecordPageFadeOut(page);
    RecordPageClose(page);
    page = nullptr;
  }
  if (cloneMenu != nullptr) PersonalCloneModeTask::Close(cloneMenu);
  cloneMenu = nullptr;
}

void playerInfoCtrlTask::ShowFigure() {
  // The null test lets the ways back to the main menu call this without creating a second figure.
  if (figure == nullptr) figure = ShowProfileFigure();
}

void playerInfoCtrlTask::HideFigure() { HideProfileFigure(figure); }

// The entry is a main menu index from 0 to 2. The window is created when naviWindow is null and
// reused otherwise; if creation fails the hub goes on without the text, and the next call tries
// again.
void playerInfoCtrlTask::ShowNavigatorText(int entry) {
  if (naviWindow == nullptr) {
    naviWindow = CreateNaviWindowTask();
    if (naviWindow == nullptr) return;
  }
  naviWindow->SetPos(kNaviX, kNaviY, kNaviDepth, true);
  naviWindow->StandBoardAt(kNaviBoardX, kNavigatorBoardTop);
  naviWindow->SetPresetSize();
  naviWindow->SetText(kInfoNaviLines[entry][UsesSecondNavigator() ? 1 : 0], 2);
  naviWindow->Open();
}

void playerInfoCtrlTask::CloseNavigator() {
  DismissNaviWindow(naviWindow);
}

// The job manager starts with a server check; the hub takes input only once
// it is over. A check that fails holds the hub for the frame: the manager
// turns idle on its next step (the server out of reach), and the gate
// follows it then.
bool playerInfoCtrlTask::StepStartUpWait() {
  // Gate 1 stands for a check that ended with 0 and gate 2 for an idle manager; either stops Ctrl
  // from asking again. A state other than the three tested returns false with the gate still 0, so
  // the hub runs this frame and asks again in the next.
  const std::int32_t state = NetJobState();
  if (state == kNetJobStateRunning) return true;
  if (state == kNetJobStateIdle) {
    netGate = 2;
  } else if (state == kNetJobStateFinished) {
    if (NetJobResultCode() != 0) {
      platform::LogInfo("personal info: the server check answered %d", NetJobResultCode());
      return true;
    }
    netGate = 1;
  }
  return false;
}

bool playerInfoCtrlTask::FadeRunning() const {
  return (fadeIn != 0 && fadeAlpha > 0.0f) || (fadeIn == 0 && fadeAlpha < 1.0f);
}

void playerInfoCtrlTask::Ctrl() {
  // This holds back only Ctrl. Put is a state of its own and keeps moving the fade meanwhile.
  if (netGate == 0 && StepStartUpWait()) return;
  if (leaving != 0) {
    // OnMainCancel starts the fade out at 0, and the scene change waits until Put has brought it
    // to 1.
    if (fadeAlpha < 1.0f) return;
    SetGameVar(kPersonalInfoRunningVar, -1);
    RequestScene(kModeSelectScene);
    StopBgmTrack();
    return;
  }
  if (FadeRunning()) return;
  RunStep();
  if (pageOpen == 0) DrawStep();
  ++frameCount;
}

void playerInfoCtrlTask::RunStep() {
  switch (step) {
    case kInfoMainMenu:
      StepMainMenu();
      break;
    case kInfoStatusMenu:
      StepStatusMenu();
      break;
    case kInfoStatusBack:
    case kInfoStatusOn:
      StepRotation(statusIndex, kInfoStatusMenu);
      break;
    case kInfoRecordMenu:
      StepRecordMenu();
      break;
    case kInfoRecordBack:
    case kInfoRecordOn:
      StepRotation(recordIndex, kInfoRecordMenu);
      break;
    case kInfoCloneStart:
    case kInfoCloneRunning:
      RunCloneMenu();
      break;
    default:
      break;
  }
}

void playerInfoCtrlTask::StepMainMenu() {
  if (pageOpen != 0) return;
  if (rotating == 0) mainCursor.Update();
  // Update may have run OnMainDecide or OnMainCancel, which change step. Going on would risk
  // reopening the navigator that OnMainDecide has just closed.
  if (step != kInfoMainMenu || leaving != 0) return;
  if (mainCursor.column != mainIndex) {
    mainIndex = mainCursor.column;
    ShowNavigatorText(mainIndex);
  }
}

void playerInfoCtrlTask::StepStatusMenu() {
  if (pageOpen != 0) {
    RunStatusPage();
    return;
  }
  if (rotating == 0) statusCursor.Update();
  if (step != kInfoStatusMenu || pageOpen != 0) return;
  if (statusCursor.column == statusIndex) return;
  step = InfoRotationFor(LastKeyDown(), statusIndex, statusCursor.column, kInfoStatusPages, kInfoStatusBack,
                         kInfoStatusOn);
  // Only targetIndex takes the new column here; statusIndex keeps the old page until StepRotation
  // ends the turn.
  targetIndex = statusCursor.column;
  rotating = 1;
  frameCount = 0;
}

void playerInfoCtrlTask::StepRecordMenu() {
  if (pageOpen != 0) {
    RunRecordPage();
    return;
  }
  if (rotating == 0) recordCursor.Update();
  if (step != kInfoRecordMenu || pageOpen != 0) return;
  if (recordCursor.column == recordIndex) return;
  step = InfoRotationFor(LastKeyDown(), recordIndex, recordCursor.column, kInfoRecordPages, kInfoRecordBack,
                         kInfoRecordOn);
  targetIndex = recordCursor.column;
  rotating = 1;
  frameCount = 0;
}

// The move sets frameCount to 0 and Ctrl raises it at the end of that same frame, so the first
// call here sees 1. The 21st call sees 21, the first value past kInfoRotationFrames, and only then
// does index take the target and the menu accept input again.
void playerInfoCtrlTask::StepRotation(std::int32_t& index, std::int32_t menu) {
  if (frameCount <= kInfoRotationFrames) return;
  index = targetIndex;
  rotating = 0;
  frameCount = 0;
  step = menu;
}

// The first call creates the page, later calls poll it, and its answer closes it and clears
// pageOpen. The cursor is not updated meanwhile, so statusIndex keeps naming the same slot.
void playerInfoCtrlTask::RunStatusPage() {
  PersonalStatusModeTask*& page = statusPages[static_cast<std::size_t>(statusIndex)];
  if (page == nullptr) {
    page = SpawnStatusPage(statusIndex);
    StatusPageFadeIn(page);
    platform::LogInfo("personal info: status page %d opens", statusIndex);
    return;
  }
  const std::int16_t answer = StatusPageResult(page);
  if (answer == kStatusPageRunning) return;
  StatusPageFadeOut(page);
  StatusPageClose(page);
  page = nullptr;
  pageOpen = 0;
  platform::LogInfo("personal info: status page %d ends with %d", statusIndex, answer);
}

void playerInfoCtrlTask::RunRecordPage() {
  PersonalRecordModeTask*& page = recordPages[static_cast<std::size_t>(recordIndex)];
  if (page == nullptr) {
    page = SpawnRecordPage(recordIndex);
    RecordPageFadeIn(page);
    platform::LogInfo("personal info: record page %d opens", recordIndex);
    return;
  }
  const std::int16_t answer = RecordPageResult(page);
  // Any other answer ends the page, whatever its value; the number is only logged.
  if (answer == kRecordPageRunning) return;
  RecordPageFadeOut(page);
  RecordPageClose(page);
  page = nullptr;
  pageOpen = 0;
  platform::LogInfo("personal info: record page %d ends with %d", recordIndex, answer);
}

void playerInfoCtrlTask::RunCloneMenu() {
  if (step == kInfoCloneStart) {
    if (cloneMenu != nullptr) PersonalCloneModeTask::Close(cloneMenu);
    cloneMenu = OpenCloneDataMenu();
    step = kInfoCloneRunning;
    platform::LogInfo("personal info: the clone data menu opens");
    return;
  }
  // A result below 0 means that the menu is still running. If OpenCloneDataMenu gave null, this
  // wait is skipped and the hub returns to the main menu.
  if (cloneMenu != nullptr && cloneMenu->result < 0) return;
  if (cloneMenu != nullptr) PersonalCloneModeTask::Close(cloneMenu);
  cloneMenu = nullptr;
  step = kInfoMainMenu;
  targetIndex = mainIndex;
  frameCount = 0;
  ShowFigure();
  ShowNavigatorText(2);
  platform::LogInfo("personal info: the clone data menu closes");
}

// Runs inside mainCursor.Update and goes by mainIndex, where 1 takes the last branch. The figure
// and the navigator taken down here come back through OnSubCancel or RunCloneMenu.
bool playerInfoCtrlTask::OnMainDecide() {
  if (rotating != 0) return true;
  HideFigure();
  CloseNavigator();
  if (mainIndex == 0) {
    step = kInfoStatusMenu;
    targetIndex = statusIndex;
  } else if (mainIndex == 2) {
    step = kInfoCloneStart;
    targetIndex = cloneIndex;
  } else {
    step = kInfoRecordMenu;
    targetIndex = recordIndex;
  }
  frameCount = 0;
  return true;
}

bool playerInfoCtrlTask::OnMainCancel() {
  if (rotating != 0) return true;
  if (step == kInfoMainMenu) {
    fadeAlpha = 0.0f;
    fadeIn = 0;
    leaving = 1;
    // No case in RunStep matches this step, so the menus stay still during the fade out.
    step = kInfoLeaving;
    platform::LogInfo("personal info: back to the profile mode select");
  }
  return true;
}

bool playerInfoCtrlTask::OnPageDecide() {
  // Only the flag is set. The page itself is created in the next frame by RunStatusPage or
  // RunRecordPage, depending on step.
  pageOpen = 1;
  return true;
}

// Serves both drums. statusIndex and recordIndex are left alone, so a drum opens again on the page
// where it was left.
bool playerInfoCtrlTask::OnSubCancel() {
  step = kInfoMainMenu;
  targetIndex = mainIndex;
  frameCount = 0;
  ShowFigure();
  ShowNavigatorText(mainIndex);
  return true;
}

void playerInfoCtrlTask::Put() {
  PutCharacterModelSet(kCharacterSet, 543.0f);
  if (pageOpen == 0) {
    DrawStep();
    DrawSystemShadeRect(0.0f, 0.0f, 0.00002f, 640.0f, 480.0f, fadeAlpha);
  }
  // The fade moves after drawing, so a fade out is drawn at 0 first and at 0.05 in the next frame,
  // taking about 20 calls. The last step lands on exactly 0 or 1, the values that FadeRunning and
  // the leaving test in Ctrl compare against.
  if (fadeIn != 0) {
    fadeAlpha = fadeAlpha > kFadeStep ? fadeAlpha - kFadeStep : 0.0f;
  } else {
    fadeAlpha = fadeAlpha < 1.0f - kFadeStep ? fadeAlpha + kFadeStep : 1.0f;
  }
}

}  // namespace kwal
