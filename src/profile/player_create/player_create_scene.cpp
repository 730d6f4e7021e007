/*
 * Runs the profile creation as a step machine. A root task owns a child list with the camera, the
 * background, the network jobs and the controller, whose Ctrl waits for any fade to end and then
 * runs the function of the current `step`. While `input_ready` is 0, Ctrl first updates a one-cell
 * cursor, whose callbacks OnDecide and OnCancel move the step on or back. Leaving takes two
 * stages: FadeOutTo sets `leaving` and the target, and Ctrl changes scene once the screen is dark.
 * Since a test stage replaces this scene, a game variable and the saved profile carry what
 * InitScreen needs to resume.
 */
#include "profile/player_create/player_create_scene.h"

#include <cstring>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "engine/task_state.h"
#include "frontend/mode_select/stage_hand_over.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/list_windows.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/popups/yes_no_windows.h"
#include "frontend/scene_child_list.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/region_table.h"
#include "gamestate/sound_ids.h"
#include "platform/log.h"
#include "profile/player_create/player_create_texts.h"
#include "profile/player_create/profile_age.h"
#include "profile/player_select/player_select_list.h"
#include "profile/player_select/player_select_scene.h"
#include "profile/scene_entries.h"
#include "render2d/font_module.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/player_select_sheet.h"
#include "render2d/status_sheet.h"
#include "render2d/survival_sheet.h"
#include "render2d/system_sheet.h"
#include "stage/background/bg_ctrl_task.h"
#include "stage/camera/camera_task.h"
#include "stage/navi/navi_window_task.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr int kProfileBackdropBank = 20;
constexpr int kSelectionScene = 22;
constexpr int kModeSelectScene = 26;
constexpr int kStagePlayScene = 10;
constexpr int kQuestionMusic = 20;
constexpr int kMeasureMusic = 2;
constexpr std::int32_t kNaviDelay = 120;
constexpr float kNaviX = 185.0f;
constexpr float kNaviY = 322.0f;
constexpr float kNaviDepth = 0.0001f;
constexpr float kFigureDepth = 10.0f;
// Compared with creation_choices[0], where WriteProfile stores `sex`.
constexpr std::uint8_t kFemaleSex = 1;
// The three tests' stages: the drills from 20, the word quizzes from 53.
constexpr std::int16_t kTestStages[3] = {20 + kTestModeIndexes[0], 20 + kTestModeIndexes[1],
                                         53 + kTestModeIndexes[2]};

// The cursor takes plain functions, so this and CancelCallback turn the data pointer, set to the
// controller in InitScreen, back into a method call.
bool DecideCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerCreateCtrlTask*>(data)->OnDecide();
}

bool CancelCallback(MenuCursor&, std::int32_t, void* data) {
  return static_cast<PlayerCreateCtrlTask*>(data)->OnCancel();
}

void CreatePlayerCreateRoot(SYSTEM_TASK* head) { CreateTask<PlayerCreateTask>(head, head->prev, nullptr); }

// The controller comes last, after the network job manager that its registration step depends on.
void CreatePlayerCreateChildren(SYSTEM_TASK* list) {
  CreatePlainCameraTask(list);
  CreateBGCtrlTaskIn(list);
  NetJobCreateManager();
  CreateTask<PlayerCreateCtrlTask>(list, list->prev, list);
}

// Every text the screen draws from the glyph cache.
const char* const kCachedTexts[] = {
    kCreateTitleText, kNameLabel,       kBirthdayLabel, kAgeLabel,    kSexLabel,    kPlaceLabel,
    kBirthdayPrompt,  kYearPrompt,      kAgePrompt,     kSexPrompt,   kPlacePrompt, kCreatePlayerText,
    kMeasureText,     kRegisteringText, kYearHint,      kCreatedText, kMonthUnit,   kDayUnit,
    kYearUnit,        kAgeUnit,         kUnknownDigit,
};

template <typename Window>
void DeleteWindow(Window*& window) {
  if (window == nullptr) return;
  window->Close();
  window->StartDelete();
  window = nullptr;
}

}  // namespace

// Any code other than these three, negative ones included, counts as not done.
bool IsRegistrationDone(std::int32_t result_code) {
  return result_code == 0 || result_code == 4 || result_code == 11;
}

SceneFrameFunction InitPlayerCreateScene() { return StartSceneRootList(&CreatePlayerCreateRoot); }

PlayerCreateTask::PlayerCreateTask() {
  children = MakeChildList(&CreatePlayerCreateChildren);
  AddState(this, &PlayerCreateTask::loop, 0, "&PlayerCreateTask::loop", this);
}

PlayerCreateTask::~PlayerCreateTask() { KillChildList(children); }

// The children sit on a list of their own and take their turns when this runs it.
void PlayerCreateTask::loop() {
  if (children != nullptr) RunTaskList(children);
}

// The cursor is initialised before InitScreen fills in its size and callbacks, and the two states
// are added last, when the screen is fully set up.
PlayerCreateCtrlTask::PlayerCreateCtrlTask() {
  cursor.Init();
  AcquireMenuSheet();
  AcquireKeyInfoSheet();
  AcquireStatusSheet();
  AcquireSystemSheet();
  AcquireNameSheet();
  AcquireGraphSheet();
  AcquireSurvivalSheet();
  AcquirePlayerSelectSheet();
  InitScreen();
  AddState(this, &PlayerCreateCtrlTask::Ctrl, 1, "&PlayerCreateCtrlTask::Ctrl", this);
  AddState(this, &PlayerCreateCtrlTask::Put, 65540, "&PlayerCreateCtrlTask::Put", this);
}

// Terminate goes first, while the sheets are still held; they are then released in the reverse of
// the order they were acquired.
PlayerCreateCtrlTask::~PlayerCreateCtrlTask() {
  Terminate();
  ReleasePlayerSelectSheet();
  ReleaseSurvivalSheet();
  ReleaseGraphSheet();
  ReleaseNameSheet();
  ReleaseSystemSheet();
  ReleaseStatusSheet();
  ReleaseKeyInfoSheet();
  ReleaseMenuSheet();
}

// Caching and releasing walk the same tables, so each text cached is given back, one listed twice
// included. name_text must not change between the two calls. prefecture_text changes during the
// scene, so ComputePrefecture and Terminate handle it.
void PlayerCreateCtrlTask::CacheTexts(bool cache) {
  auto apply = [cache](const char* text) {
    if (text == nullptr || text[0] == 0) return;
    if (cache) {
      FontCacheString(0, text, false);
    } else {
      FontReleaseString(0, text);
    }
  };
  for (const char* text : kCachedTexts) apply(text);
  for (const char* text : kSexListRows) apply(text);
  for (const char* text : kSexNames) apply(text);
  for (const char* text : kFullWidthDigits) apply(text);
  for (const auto& rows : kTestRows) {
    for (const char* text : rows) apply(text);
  }
  apply(name_text);
  // One texture update after the whole batch serves all the texts.
  if (cache) FontUpdateTexture(0);
}

void PlayerCreateCtrlTask::InitScreen() {
  GameFlags &= ~kGameFlagJoinAllowed;
  RequestSprBankLoad(kProfileBackdropBank);
  // A grid of one cell has nowhere to move, so the cursor serves just for decide and cancel.
  cursor.rowCount = 1;
  cursor.columnCount = 1;
  cursor.decide = &DecideCallback;
  cursor.decideData = this;
  cursor.cancel = &CancelCallback;
  cursor.cancelData = this;

  const PlayerData& profile = GetPlayerData(GetPlayerSlot());
  // The name is copied at its full field length and ended by hand, so it needs no terminator of
  // its own. This must come before CacheTexts, which caches name_text.
  std::memcpy(name_text, profile.name, sizeof(profile.name));
  name_text[sizeof(profile.name)] = 0;
  CacheTexts(true);
  // The figures are made once and hidden. One that can't be made stays null, which is why later
  // loops test each pointer.
  for (int preset = 0; preset < 4; ++preset) {
    NpcMenuDispTask2* figure = CreateNpcMenuDispTask2(preset);
    figures[static_cast<std::size_t>(preset)] = figure;
    if (figure == nullptr) continue;
    figure->EnableMotion();
    figure->SetBoardDepth(kFigureDepth);
    figure->SetVisible(false, false);
  }

  fade_alpha = 1.0f;
  fade_in = 1;
  input_ready = 1;
  navi_delay = kNaviDelay;
  navigator = 0;
  // StartTest stored the step of the test it started, so coming back moves one on: 17 resumes at
  // the second test, 18, and 19 at kStepMeasured, 20.
  const std::int32_t resume = GetGameVar(kProfileSetUpVar);
  if (resume == kGameVarAbsent) {
    step = kStepBirthday;
    StartBgmById(kQuestionMusic);
  } else {
    step = resume + 1;
    input_ready = 0;
    // The members start afresh with each new task, so the navigator is chosen from the sex saved
    // in the profile.
    navigator = GetPlayerData(GetPlayerSlot()).creation_choices[0] == kFemaleSex ? 1 : 0;
    const char* const(*lines)[2][2] = &kNaviTest1;
    if (step == kStepTest2) lines = &kNaviTest2;
    if (step == kStepTest3) lines = &kNaviTest3;
    if (step == kStepMeasured) lines = &kNaviEnd;
    ShowNavigator(*lines, kNaviX, kNaviY);
    StartBgmById(kMeasureMusic);
  }
  platform::LogInfo("player creation: slot %d starts at step %d", GetPlayerSlot(), step);
}

// Call this once for each InitScreen: the windows and figures clear their pointers, but the text
// releases would be repeated.
void PlayerCreateCtrlTask::Terminate() {
  RequestSprBankRelease(kProfileBackdropBank);
  DrainLoadQueue();
  CacheTexts(false);
  if (prefecture_text[0] != 0) FontReleaseString(0, prefecture_text);
  DeleteWindow(month_day_window);
  DeleteWindow(year_window);
  DeleteWindow(confirm_window);
  DeleteWindow(create_window);
  DeleteWindow(sex_window);
  DeleteWindow(place_window);
  DeleteWindow(skill_window);
  CloseNavigator();
  for (NpcMenuDispTask2*& figure : figures) {
    if (figure == nullptr) continue;
    figure->SetVisible(false, false);
    figure->Kill();
    figure = nullptr;
  }
}

// Picks the pair of lines for the current navigator, 0 or 1, and counts the second only if it
// isn't empty. The position is applied just when the window is created; an open window keeps its
// place and gets new text.
void PlayerCreateCtrlTask::ShowNavigator(const char* const (&lines)[2][2], float x, float y) {
  if (navi_window == nullptr) {
    navi_window = CreateNaviWindowTask();
    if (navi_window == nullptr) return;
    navi_window->SetPos(x, y, kNaviDepth, true);
    navi_window->SetPresetSize();
  }
  const char* const* pair = lines[navigator];
  navi_window->SetText(pair, pair[1][0] != 0 ? 2 : 1);
  navi_window->Open();
  navi_window->SetBoardShown(true);
}

void PlayerCreateCtrlTask::CloseNavigator() {
  DismissNaviWindow(navi_window);
}

void PlayerCreateCtrlTask::HideFigures() {
  for (NpcMenuDispTask2* figure : figures) {
    if (figure != nullptr) figure->SetVisible(false, false);
  }
}

// Nothing changes scene here. Put darkens the screen from 0 up to 1, and then Ctrl sees `leaving`
// and makes the request.
void PlayerCreateCtrlTask::FadeOutTo(std::int32_t scene) {
  fade_alpha = 0.0f;
  fade_in = 0;
  leaving = 1;
  next_scene = scene;
}

void PlayerCreateCtrlTask::RestartAtBirthday() {
  HideFigures();
  step = kStepBirthday;
  birth_year = birth_month = birth_day = 0;
  input_ready = 1;
}

std::int32_t PlayerCreateCtrlTask::UpdateAge() {
  // Until both year and month are known there is nothing to work out, so the last stored age is
  // returned.
  if (birth_year == 0 || birth_month == 0) return age;
  age = AgeOnDate(ReadLocalTime(), birth_year, birth_month, birth_day);
  return age;
}

void PlayerCreateCtrlTask::ComputePrefecture() {
  // The old text must be released before it is overwritten, as the font cache is told which text
  // to drop by its characters.
  if (prefecture_text[0] != 0) FontReleaseString(0, prefecture_text);
  prefecture =
      PrefectureFromRegionIndex(static_cast<std::int16_t>(region), static_cast<std::int16_t>(region_index));
  const char* name = GetPrefectureName(prefecture);
  // A null name becomes an empty text. The copy stops at 127 bytes and the array starts zeroed, so
  // the last byte still ends the string.
  std::strncpy(prefecture_text, name != nullptr ? name : "", sizeof(prefecture_text) - 1);
  FontCacheString(0, prefecture_text, false);
  FontUpdateTexture(0);
}

// All fields are filled in before saveUserData, so the save holds the complete profile. The clock
// is read once for both time fields, which makes them equal.
void PlayerCreateCtrlTask::WriteProfile() {
  PlayerData& profile = GetPlayerData(GetPlayerSlot());
  profile.in_use = 1;
  profile.age = static_cast<std::uint8_t>(UpdateAge());
  profile.birth_year = static_cast<std::uint16_t>(birth_year);
  profile.birth_month = static_cast<std::uint8_t>(birth_month);
  profile.birth_day = static_cast<std::uint8_t>(birth_day);
  profile.creation_choices[0] = static_cast<std::uint8_t>(sex);
  profile.creation_choices[1] = static_cast<std::uint8_t>(prefecture);
  profile.profile_code = ModelCodeForSex(static_cast<std::uint8_t>(sex));
  profile.creation_time = ReadLocalTime();
  profile.second_time = profile.creation_time;
  saveUserData();
  platform::LogInfo("player creation: slot %d written (born %d-%d-%d, sex %d, prefecture %d)",
                    GetPlayerSlot(), birth_year, birth_month, birth_day, sex, prefecture);
}

void PlayerCreateCtrlTask::StartRegistration(std::int32_t job) {
  step = kStepRegistering;
  NetJobStart(job, 0);
  platform::LogInfo("player creation: registration job %d", job);
}

// The test is noted twice: pending_test tells Ctrl which stage to start after the fade, and the
// game variable outlives this task so that InitScreen can resume.
void PlayerCreateCtrlTask::StartTest(std::int32_t test_step) {
  FadeOutTo(kStagePlayScene);
  pending_test = test_step;
  SetGameVar(kProfileSetUpVar, test_step);
  CloseNavigator();
}

bool PlayerCreateCtrlTask::OnDecide() {
  switch (step) {
    case kStepAgeCheck:
    case kStepCard:
      // Setting input_ready to 1 stops Ctrl from updating the cursor, so one press isn't followed
      // by another decide.
      input_ready = 1;
      break;
    case kStepCreated:
      step = kStepMeasureIntro;
      input_ready = 0;
      if (navi_window != nullptr) {
        // ShowNavigator ignores its position for an existing window, so the move to the
        // measurement's place is made here.
        navi_window->SetPos(kNaviX, kNaviY, kNaviDepth, true);
        navi_window->SetPresetSize();
        ShowNavigator(kNaviMeasure, kNaviX, kNaviY);
      }
      StopBgmTrack();
      StartBgmById(kMeasureMusic);
      break;
    case kStepMeasureIntro:
      step = kStepOffer;
      input_ready = 0;
      pages_left = 3;
      ShowNavigator(kNaviPage1, kNaviX, kNaviY);
      // The first page is on view now, which leaves two for kStepOffer.
      pages_left = 2;
      break;
    case kStepOffer:
      if (pages_left > 0) {
        // With 2 pages left, 4 - 2 = 2 picks page 2; with 1 left, 4 - 1 = 3 picks page 3. The
        // count then reaches 0 and the cursor is switched off.
        ShowNavigator(4 - pages_left == 2 ? kNaviPage2 : kNaviPage3, kNaviX, kNaviY);
        --pages_left;
      }
      if (pages_left == 0) input_ready = 1;
      break;
    case kStepTest1:
    case kStepTest2:
    case kStepTest3:
      StartTest(step);
      break;
    case kStepMeasured:
      CloseNavigator();
      step = kStepLeaving;
      FadeOutTo(kModeSelectScene);
      SetProfileStateBit12();
      SetGameVar(kProfileSetUpVar, -1);
      break;
    default:
      break;
  }
  return true;
}

bool PlayerCreateCtrlTask::OnCancel() {
  switch (step) {
    case kStepBirthday:
    case kStepCreated:
      // The profile is abandoned, even one written already.
      ResetPlayerData(GetPlayerData(GetPlayerSlot()));
      // The reset just above acts on the current slot, so it has to come before the switch to the
      // guest slot; the other way round it would clear the guest.
      SelectPlayerSlot(kGuestSlot);
      FadeOutTo(kSelectionScene);
      SetGameVar(kProfileSetUpVar, -1);
      platform::LogInfo("player creation: abandoned at step %d", step);
      break;
    case kStepAgeCheck:
      step = kStepBirthday;
      // The whole birthday is asked again, so the age goes too: UpdateAge would otherwise keep
      // returning the old one.
      birth_year = birth_month = birth_day = age = 0;
      input_ready = 1;
      break;
    case kStepCard:
      // Backing out of the card returns to the region question and keeps the birthday and sex.
      HideFigures();
      step = kStepRegion;
      input_ready = 1;
      break;
    default:
      break;
  }
  return true;
}

void PlayerCreateCtrlTask::Ctrl() {
  // Exact limits are compared here, which Put's clamping guarantees to reach.
  const bool fading = (fade_in != 0 && fade_alpha > 0.0f) || (fade_in == 0 && fade_alpha < 1.0f);
  if (fading) return;
  if (leaving != 0) {
    if (pending_test != 0) {
      StageHandOverValues values;
      values.game_var = kProfileSetUpVar;
      values.game_var_value = pending_test;
      // kTestStages counts from the first test: step 18 gives index 1 and stage 20 + 3 = 23.
      values.stage = kTestStages[pending_test - kStepTest1];
      values.mode_entry_argument = 0;
      values.mode_difficulty = 1;
      values.credit_mode = 3;
      values.side0_lives = 5;
      values.sets_clone_flags = false;
      PerformStageHandOver(values);
      // `leaving` stays set, so another turn before the scene changes takes the other branch and
      // requests next_scene, which StartTest set to the stage play.
      pending_test = 0;
    } else {
      RequestScene(next_scene);
    }
    StopBgmTrack();
    return;
  }
  // The cursor goes first, so a step changed by its callbacks is the one the switch runs in the
  // same frame.
  if (input_ready == 0) cursor.Update();
  switch (step) {
    case kStepBirthday:
      StepBirthday();
      break;
    case kStepBirthYear:
      StepBirthYear();
      break;
    case kStepAgeCheck:
      // The arguments are the step after yes, the step after no, and a height below what Put
      // draws: the age box ends at 284 + 42 = 326, hence 340. The other two checks end at 134 and
      // pass 160.
      StepYesNo(kStepSex, kStepBirthday, 340.0f);
      break;
    case kStepSex:
      StepSex();
      break;
    case kStepSexCheck:
      StepYesNo(kStepRegion, kStepSex, 160.0f);
      break;
    case kStepRegion:
      StepRegion();
      break;
    case kStepPrefecture:
      StepPrefecture();
      break;
    case kStepPlaceCheck:
      StepYesNo(kStepCard, kStepRegion, 160.0f);
      break;
    case kStepCard:
      StepCard();
      break;
    case kStepCreated:
      StepCreated();
      break;
    case kStepOffer:
      StepOffer();
      break;
    case kStepLeaving:
      if (input_ready != 0) input_ready = 0;
      break;
    case kStepRegistering:
      StepRegistering();
      break;
    default:
      // The measurement's intro, the three tests and kStepMeasured have no case, as the cursor's
      // callbacks alone move them on.
      break;
  }
}

}  // namespace kwal
