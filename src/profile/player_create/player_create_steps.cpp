// The profile creation's questions: each step opens its pop-up when input is
// ready for it, then reads the pop-up's answer once a frame until there is
// one.
#include <cstdlib>

#include "frontend/menu_cursor_context.h"
#include "frontend/network_jobs.h"
#include "frontend/popups/list_windows.h"
#include "frontend/popups/text_input_windows.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_vars.h"
#include "gamestate/local_time_record.h"
#include "gamestate/progress_flags.h"
#include "gamestate/sound_ids.h"
#include "platform/input/dik_codes.h"
#include "platform/log.h"
#include "profile/player_create/player_create_scene.h"
#include "profile/player_create/player_create_texts.h"
#include "profile/player_create/profile_age.h"
#include "profile/player_select/player_select_scene.h"
#include "stage/navi/navi_window_task.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr int kDecideSound = 2;
constexpr int kCancelSound = 3;
constexpr int kRefusalSound = 6;
constexpr int kModeSelectScene = 26;
constexpr float kListDepth = 0.0001f;
constexpr std::int32_t kSexMale = 0;
constexpr std::int32_t kSexFemale = 1;
constexpr std::int32_t kSexUndisclosed = 2;
constexpr std::int32_t kLastRegion = 8;

// Takes the member by reference so that it becomes null here. Null is how each step knows that its
// question is not on screen yet, so coming back to the step later spawns a fresh window.
template <typename Window>
void DeleteWindow(Window*& window) {
  window->Close();
  window->StartDelete();
  window = nullptr;
}

// A failed spawn is tolerated: the steps ignore the result, their member stays null, and the next
// frame tries to spawn again.
template <typename Window>
bool OpenWindow(Window* window, float x, float y) {
  if (window == nullptr) return false;
  window->SetPos(x, y);
  window->Open();
  return true;
}

}  // namespace

// Month and day are asked before the year, because the year window is built from both.
void PlayerCreateCtrlTask::StepBirthday() {
  if (input_ready == 0) return;
  if (month_day_window == nullptr) {
    month_day_window = SpawnTask<YnMonthDayWindowClass>();
    OpenWindow(month_day_window, 192.0f, 96.0f);
    return;
  }
  const std::int16_t answer = month_day_window->GetResult();
  if (answer < 0) return;
  // The texts are read before DeleteWindow, which leaves no window to ask. They are stored even
  // when the answer turns out to be a cancel.
  birth_month = std::atoi(month_day_window->GetText(0));
  birth_day = std::atoi(month_day_window->GetText(1));
  DeleteWindow(month_day_window);
  if (answer == 0) {
    step = kStepBirthYear;
  } else {
    OnCancel();
  }
}

void PlayerCreateCtrlTask::StepBirthYear() {
  if (input_ready == 0) return;
  if (year_window == nullptr) {
    year_window = SpawnTask<YnYearWindowClass>(birth_month, birth_day);
    OpenWindow(year_window, 225.0f, 224.0f);
    return;
  }
  const std::int16_t answer = year_window->GetResult();
  // Negative means that the player has not answered yet; the window stays open and is polled again
  // next frame.
  if (answer < 0) return;
  birth_year = std::atoi(year_window->GetText());
  DeleteWindow(year_window);
  // Only a date strictly after today is refused: on 10 May 2024 a birthday of 11 May 2024 fails
  // and 10 May 2024 passes. The test needs all three parts, so it cannot run in StepBirthday.
  if (answer == 0 && IsAfterDate(ReadLocalTime(), birth_year, birth_month, birth_day)) {
    GetMenuCursorContext().play_sound_id(kRefusalSound);
    birth_year = birth_month = birth_day = 0;
    step = kStepBirthday;
    input_ready = 1;
    platform::LogInfo("player creation: a birthday after today is refused");
    return;
  }
  GetMenuCursorContext().play_sound_id(kDecideSound);
  if (answer == 0) {
    step = kStepAgeCheck;
    // Holds the age check back: StepYesNo returns at its first line until input_ready is set
    // again.
    input_ready = 0;
    UpdateAge();
  } else {
    // Going back drops the month and day too, since the questions start over from StepBirthday and
    // not from the year.
    birth_year = birth_month = birth_day = 0;
    step = kStepBirthday;
  }
}

// The checks after the birthday, the sex and the place: yes goes on, no
// (or Escape) goes back to the question.
void PlayerCreateCtrlTask::StepYesNo(std::int32_t yes_step, std::int32_t no_step, float y) {
  if (input_ready == 0) return;
  if (confirm_window == nullptr) {
    confirm_window = SpawnTask<YnNormalWindowClass>();
    OpenWindow(confirm_window, 160.0f, y);
    return;
  }
  std::int16_t answer = confirm_window->GetResult();
  // Escape counts only while the window has no answer of its own, and is turned into a no so that
  // both take the same path below.
  if (answer < 0 && GetMenuCursorContext().get_key_pressed(0, platform::dik::kEscape) != 0) {
    GetMenuCursorContext().play_sound_id(kCancelSound);
    answer = 1;
  }
  if (answer < 0) return;
  DeleteWindow(confirm_window);
  // Kept because step is overwritten below, before the last test still has to know which question
  // was asked.
  const std::int32_t asked = step;
  if (answer != 0) {
    // A no to the age check ignores no_step: the whole birthday is asked again.
    if (asked == kStepAgeCheck) {
      RestartAtBirthday();
      return;
    }
    if (asked == kStepPlaceCheck) region = region_index = 0;
    step = no_step;
    return;
  }
  step = yes_step;
  if (asked == kStepPlaceCheck) {
    input_ready = 0;
    // Undisclosed shares figure 1 with male; only female takes figure 0. StepSex numbers the
    // navigator the other way round, with 1 for female.
    figure_index = sex == kSexFemale ? 0 : 1;
    NpcMenuDispTask2* figure = figures[static_cast<std::size_t>(figure_index)];
    if (figure != nullptr) {
      figure->SetScreenRect(60, 100, 130, 350, true);
      figure->SetVisible(true, false);
    }
  }
}

void PlayerCreateCtrlTask::StepSex() {
  if (input_ready == 0) return;
  if (sex_window == nullptr) {
    sex_window = SpawnTask<YnMultiWindowClass>(kSexListRows, std::int16_t{3}, std::int16_t{0}, nullptr);
    OpenWindow(sex_window, 224.0f, 96.0f);
    return;
  }
  const std::int16_t answer = sex_window->GetResult();
  if (answer < 0) return;
  DeleteWindow(sex_window);
  // Cancel is handled before the row lookup, which only knows the three sexes.
  if (answer == kListCancelled) {
    RestartAtBirthday();
    return;
  }
  // The list's order differs from the stored codes: row 1 is undisclosed, stored as 2, and row 2
  // is female, stored as 1. A change to the rows of kSexListRows has to be matched here.
  static constexpr std::int32_t kSexByRow[3] = {kSexMale, kSexUndisclosed, kSexFemale};
  // An answer outside 0 to 2 falls back to row 0, which keeps the index inside the table.
  sex = kSexByRow[answer >= 0 && answer < 3 ? answer : 0];
  navigator = sex == kSexFemale ? 1 : 0;
  step = kStepSexCheck;
}

void PlayerCreateCtrlTask::StepRegion() {
  if (input_ready == 0) return;
  if (place_window == nullptr) {
    // -1 asks for the list of regions; StepPrefecture passes a region number to the same class to
    // get that region's prefectures.
    place_window = SpawnTask<YnPlaceWindowClass>(std::int16_t{-1});
    if (place_window != nullptr) place_window->SetDepth(kListDepth);
    OpenWindow(place_window, 224.0f, 96.0f);
    return;
  }
  const std::int16_t answer = place_window->GetResult();
  if (answer < 0) return;
  // Both place questions share place_window, so it must be null before the step changes; otherwise
  // StepPrefecture would take the region's answer for its own.
  DeleteWindow(place_window);
  if (answer == kListCancelled) {
    step = kStepSex;
    return;
  }
  region = answer;
  step = kStepPrefecture;
}

void PlayerCreateCtrlTask::StepPrefecture() {
  if (input_ready == 0) return;
  // A region of a single prefecture needs no second question.
  if (region == 0 || region == kLastRegion) {
    // The index is set before ComputePrefecture on both paths, so that region and region_index
    // belong together when it runs.
    region_index = 0;
    ComputePrefecture();
    step = kStepPlaceCheck;
    return;
  }
  if (place_window == nullptr) {
    place_window = SpawnTask<YnPlaceWindowClass>(static_cast<std::int16_t>(region));
    if (place_window != nullptr) place_window->SetDepth(kListDepth);
    OpenWindow(place_window, 240.0f, 96.0f);
    return;
  }
  const std::int16_t answer = place_window->GetResult();
  if (answer < 0) return;
  DeleteWindow(place_window);
  // Only the region question is repeated; region keeps its old value until that list is answered
  // again.
  if (answer == kListCancelled) {
    step = kStepRegion;
    return;
  }
  region_index = answer;
  ComputePrefecture();
  step = kStepPlaceCheck;
}

void PlayerCreateCtrlTask::StepCard() {
  if (input_ready == 0) return;
  if (create_window == nullptr) {
    create_window = SpawnTask<YnNormalNewWindowClass>();
    if (create_window != nullptr) {
      create_window->variant = 0;
      create_window->no_full_shade = 1;
    }
    OpenWindow(create_window, 180.0f, 313.0f);
    return;
  }
  const std::int16_t answer = create_window->GetResult();
  if (answer < 0) return;
  DeleteWindow(create_window);
  if (answer != 0) {
    RestartAtBirthday();
    return;
  }
  // The profile is written whether or not the network is available, and before any registration
  // starts.
  WriteProfile();
  HideFigures();
  if (NetJobsOffline()) {
    step = kStepCreated;
  } else {
    StartRegistration(kNetJobKindRegisterPlayer);
  }
}

void PlayerCreateCtrlTask::StepRegistering() {
  if (input_ready == 0) return;
  const std::int32_t state = NetJobState();
  // Without a job manager nothing runs: the registration is over too.
  if (state != kNetJobStateFinished && state != kNetJobStateIdle) return;
  // An idle job has no result to fetch, so 0 stands in for its code.
  const std::int32_t code = state == kNetJobStateFinished ? NetJobResultCode() : 0;
  // One second attempt is allowed, as an update instead of a registration. After that any code
  // moves on to kStepCreated, so a failing network cannot hold the player here.
  if (!IsRegistrationDone(code) && register_retried == 0) {
    register_retried = 1;
    StartRegistration(kNetJobKindUpdatePlayer);
    return;
  }
  platform::LogInfo("player creation: registration ends with %d", code);
  step = kStepCreated;
}

void PlayerCreateCtrlTask::StepCreated() {
  if (input_ready == 0) return;
  // Counts one per frame: a delay of 3 uses three frames, and the navigator appears on the fourth.
  if (navi_delay > 0) {
    --navi_delay;
    return;
  }
  ShowNavigator(kNaviGreeting, 140.0f, 200.0f);
  // The step does not change here, so clearing input_ready is what keeps the greeting from being
  // opened again next frame.
  input_ready = 0;
}

void PlayerCreateCtrlTask::StepOffer() {
  if (input_ready == 0) return;
  if (skill_window == nullptr) {
    skill_window = SpawnTask<YnSkillWindowClass>();
    OpenWindow(skill_window, 320.0f, 240.0f);
    return;
  }
  const std::int16_t answer = skill_window->GetResult();
  if (answer < 0) return;
  DeleteWindow(skill_window);
  if (answer == 0) {
    step = kStepTest1;
    input_ready = 0;
    ShowNavigator(kNaviTest1, 185.0f, 322.0f);
    return;
  }
  // Skipping the measurement still completes the profile: StepSelect of the profile selection
  // tests bit 12 to decide whether to come back here.
  SetProfileStateBit12();
  CloseNavigator();
  step = kStepLeaving;
  FadeOutTo(kModeSelectScene);
  // Overwrites the value with which the profile selection asks for a resume at this offer.
  SetGameVar(kProfileSetUpVar, -1);
  platform::LogInfo("player creation: the measurement is skipped");
}

}  // namespace kwal
