/*
 * Runs the tutorial's playable stages as a state task. Exec picks one state from the stage number:
 * stage 69, free practice on 70, or a course on 73 to 77. The task and the stage's events talk
 * through the event item flags: a start flag is answered by StartHandshake, an end request by
 * EndHandshake, which records the outcome and leaves for the tutorial scene. Between them,
 * practice spawns enemies up to its target, and a course walks the mission table until WinCourse
 * or LoseCourse sets finished.
 */
#include "modes/tutorial/tutorial_mode.h"

#include <algorithm>
#include <cmath>

#include "app/pause/game_state_stack.h"
#include "enemy/ene_human.h"
#include "enemy/enemy_ctrl_master.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/hook_slots.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_flow.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/tutorial/lesson2_child.h"
#include "modes/tutorial/tutorial_globals.h"
#include "modes/tutorial/tutorial_mode_hooks.h"
#include "platform/log.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int16_t kStage69 = 69;
constexpr std::int16_t kPracticeStage = 70;
constexpr std::int16_t kFirstCourseStage = 73;
constexpr int kCourseCount = 5;
constexpr int kStartLives = 5;
constexpr int kHandshakeClearedFlags = 71;
constexpr int kEnemiesAtOnce = 3;
constexpr int kReopenLesson3 = 3;
// The fixed lists fix_01 to fix_04 and the slots they live in outside the
// modes that load their own.
constexpr int kFirstFixedList = 90;
constexpr int kFirstFixedSlot = 2;
constexpr int kFixedListCount = 4;
// The destructor finds the other lists by adding to this index, so slots 2 to 5 take lists 90 to
// 93; a name table shifted at this entry stops the build here.
static_assert(kWordListNames[kFirstFixedList] == "fix_01");

std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }
bool ItemSet(int n) { return Item(n) != 0; }
int Lives() { return GetSideRecord(0).lives; }

int ListIndex(std::string_view name) {
  for (int index = 0; index < kWordListNameCount; ++index)
    if (kWordListNames[static_cast<std::size_t>(index)] == name) return index;
  return -1;
}

// An unknown name is logged and the slot keeps the list it had.
void LoadNamedList(int slot, std::string_view name) {
  const int index = ListIndex(name);
  if (index < 0) {
    platform::LogWarning("tutorial mode: no word list named %.*s", static_cast<int>(name.size()),
                         name.data());
    return;
  }
  LoadWordListFile(slot, index);
}

// What closing a mission does besides marking it done.
enum class OnSuccess { kNextMission, kWin, kRestartStage };

// The missions of a course are tried in table order. The mission number has two uses: as the event
// flag that asks for the banner, and as the offset of its done flag from kItemMissionDoneBase.
struct MissionRow {
  int course;        // 0 to 4
  int mission;       // 0 to 12
  int success_flag;  // -1: course 1's combo gauge
  int needed_flag;   // also set for success; a success without it fails (-1 none)
  int failure_flag;  // -1 none
  const char* list;  // loaded on success, or null
  int list_slot;
  int set_flag;  // set to 1 on success, -1 none
  OnSuccess then;
};

// clang-format off
constexpr MissionRow kMissions[] = {
    {0, 0, -1, -1, 192, nullptr, 0, -1, OnSuccess::kWin},
    {1, 1, 202, -1, 203, nullptr, 0, -1, OnSuccess::kRestartStage},
    {1, 2, 205, 204, -1, nullptr, 0, -1, OnSuccess::kWin},
    {2, 3, 192, -1, -1, "cource3_m2", 0, 193, OnSuccess::kNextMission},
    {2, 4, 194, -1, -1, nullptr, 0, -1, OnSuccess::kWin},
    {3, 5, 202, -1, -1, nullptr, 0, 203, OnSuccess::kNextMission},
    {3, 6, 204, -1, -1, nullptr, 0, 205, OnSuccess::kNextMission},
    {3, 7, 206, -1, -1, nullptr, 0, -1, OnSuccess::kWin},
    {4, 8, 203, -1, -1, "cource5_m2", 5, 204, OnSuccess::kNextMission},
    {4, 9, 205, -1, -1, "cource5_m3", 5, 206, OnSuccess::kNextMission},
    {4, 10, 207, -1, -1, "cource5_m4", 5, 208, OnSuccess::kNextMission},
    {4, 11, 209, -1, -1, "cource5_m5", 5, 210, OnSuccess::kNextMission},
    {4, 12, 211, -1, -1, nullptr, 0, -1, OnSuccess::kWin},
};
// clang-format on

// The closing script of each course: {area, variant} of its stage.
constexpr int kClosingScripts[kCourseCount][2] = {{0, 6}, {0, 9}, {0, 8}, {0, 9}, {0, 7}};
constexpr int kCourse2RestartVariant = 6;

constexpr int kPursuitMission = 6;
constexpr int kPursuitFlag = 207;
constexpr int kCourse5LastMission = 12;

bool MissionDone(int mission) { return ItemSet(kItemMissionDoneBase + mission); }

// Returns true for enemies it passes over and false after the first human of kind 7, whose attack
// wait it drops to 0.
bool WakeFirstKind7(EnemyTask* enemy, void*) {
  auto* human = dynamic_cast<EneHuman*>(enemy);
  if (human == nullptr || human->kind != 7) return true;
  human->attack_wait = 0.0f;
  return false;
}

}  // namespace

// The squares of 1 to 13 add up to 819, so the sum is 819 * 0.00740349 + 13 + 0.01, about 19.07.
// The cap of 8 isn't reached: the largest term, for 13, is about 2.25.
float TutorialComboTarget() {
  float sum = 0.0f;
  for (int n = 1; n <= 13; ++n) {
    const float term = std::min(8.0f, static_cast<float>(n * n) * 0.00740349f + 1.0f);
    sum += n == 1 ? term + 0.01f : term;
  }
  return sum;
}

int PracticeGenre(int choice) {
  constexpr int kGenres[7] = {kAnyGenre, 0, 2, 4, 5, 1, 3};
  return choice >= 0 && choice < 7 ? kGenres[choice] : kAnyGenre;
}

void PracticeWordLevels(int word_count_choice, bool genre_chosen, int* low, int* high) {
  constexpr int kBounds[5][2] = {{20, 30}, {40, 50}, {60, 80}, {90, 120}, {120, 210}};
  if (genre_chosen) {
    *low = 20;
    *high = 210;
    return;
  }
  // The double modulo also maps negative choices into the table: -1 becomes 4, the range 120 to
  // 210.
  const int row = ((word_count_choice % 5) + 5) % 5;
  *low = kBounds[row][0];
  *high = kBounds[row][1];
}

void SpawnPracticeEnemy(float x, float y, float z) { SpawnLessonEnemyAt(x, y, z, false); }

int TutorialModeTask::CourseOf(int stage) {
  const int course = stage - kFirstCourseStage;
  return course >= 0 && course < kCourseCount ? course : -1;
}

// practice_state[2] is left alone, because it holds the enemy target that Exec and the practice
// read later.
TutorialModeTask::TutorialModeTask() {
  ResetWordSelection();
  GetSideRecord(0).lives = kStartLives;
  TutorialGlobals& globals = GetTutorialGlobals();
  globals.practice_state[0] = 0;
  globals.practice_state[1] = 0;
  ClearEnemyCounts();
  GetEventItemFlags().fill(0);
  combo_target = TutorialComboTarget();
  InstallTutorialModeHooks();
  AddState(this, &TutorialModeTask::Exec, 0, "&TutorialModeTask::Exec", this);
}

TutorialModeTask::~TutorialModeTask() {
  RemoveTutorialModeHooks();
  ResetWordSelection();
  // The practice's and the courses' lists make way for the fixed ones again.
  for (int i = 0; i < kFixedListCount; ++i) LoadWordListFile(kFirstFixedSlot + i, kFirstFixedList + i);
  SetWordSelectFlags(0);
  CloseAllTutorialBoxes();
  if (mission_disp.phase != 0 || result_disp.phase != 0) {
    // A banner still up leaves its pause behind otherwise.
    if (GetGameStateDepth() > 0) PopGameState();
  }
}

void TutorialModeTask::Exec() {
  const int stage = GetStageNumber();
  if (stage == kStage69) {
    SetStateByName(this, &TutorialModeTask::Stage69, "&TutorialModeTask::Exec", this);
  } else if (stage == kPracticeStage) {
    tally.Init(GetTutorialGlobals().practice_state[2], 0);
    Item(kItemPracticeOver) = 0;
    SetStateByName(this, &TutorialModeTask::Practice, "&TutorialModeTask::Exec", this);
  } else if (CourseOf(stage) >= 0) {
    SetStateByName(this, &TutorialModeTask::Course, "&TutorialModeTask::Exec", this);
  } else {
    platform::LogDebug("tutorial mode: stage %d is not a tutorial stage; the mode ends", stage);
    KillSelf();
    return;
  }
}

// The handled mark blocks a second start while it stands. It is set after the fill, so the
// clearing of the first 71 flags can't wipe it, whatever its number.
bool TutorialModeTask::StartHandshake() {
  if (!ItemSet(kItemModeStart) || ItemSet(kItemStartHandled)) return false;
  std::fill_n(GetEventItemFlags().begin(), kHandshakeClearedFlags, 0);
  Item(kItemStartHandled) = 1;
  return true;
}

// Returns false until the end can be carried out and is asked again each frame, so a course waits
// here until its result banner is over. True means the task has killed itself and the caller
// should do no more stage work.
bool TutorialModeTask::EndHandshake() {
  if (!ItemSet(kItemEndRequest) || ItemSet(kItemEndHandled)) return false;
  const int stage = GetStageNumber();
  const int course = CourseOf(stage);
  if (course >= 0) {
    // The course's result banner plays out before the scene changes.
    if (!result_disp.IsFinished()) return false;
    // This mark is what OpenCourses reads to open the course after this one.
    if (failed == 0) SetCompletionMark(course);
  } else if (stage == kPracticeStage) {
    // Back in the tutorial, lesson 3 opens at its return page, which
    // records it as done.
    GetTutorialGlobals().return_code = kReopenLesson3;
  }
  Item(kItemEndHandled) = 1;
  KillAllEnemies();
  platform::LogDebug("tutorial mode: stage %d ends%s", stage, course >= 0 && failed != 0 ? " failed" : "");
  LeaveModeStage(kTutorialScene);
  KillSelf();
  return true;
}

void TutorialModeTask::Stage69() {
  StartHandshake();
  EndHandshake();
}

void TutorialModeTask::SpawnPracticeWave() {
  TutorialGlobals& globals = GetTutorialGlobals();
  std::int32_t& count = globals.practice_state[1];
  const std::int32_t target = globals.practice_state[2];
  const bool unlimited = target >= kUnlimitedPractice;
  if (count < target || unlimited) {
    const int alive = GetActiveEnemyCount();
    // With no enemy alive one is spawned at once; with one or two alive a random draw decides, and
    // at three nothing is added.
    if (alive == 0 || (alive < kEnemiesAtOnce && NextRandom() % 100 < 20)) {
      const int genre_choice = globals.practice_settings[0];
      SetWordGenre(PracticeGenre(genre_choice));
      int low = 0;
      int high = 0;
      PracticeWordLevels(globals.practice_settings[1], genre_choice != 0, &low, &high);
      LoadWordListAtRandomLevel(kGeneralWordSlot, low, high);
      constexpr float kPoints[3][3] = {
          {410.0f, 200.0f, -100.0f}, {415.0f, 120.0f, 0.0f}, {420.0f, 200.0f, -100.0f}};
      // The unsigned cast keeps the index at 0 to 2 even for a negative random number.
      const int spot = static_cast<int>(static_cast<std::uint32_t>(NextRandom()) % 3u);
      SpawnPracticeEnemy(kPoints[spot][0], kPoints[spot][1], kPoints[spot][2]);
      ++count;
      // Keeps the counter bounded in unlimited play, where it doesn't decide when to stop.
      if (unlimited && count >= kUnlimitedPractice) count = 0;
    }
    return;
  }
  // Reached once the target number has been spawned; the practice is over when the last of them is
  // gone.
  if (GetActiveEnemyCount() == 0) Item(kItemPracticeOver) = 1;
}

void TutorialModeTask::Practice() {
  StartHandshake();
  if (EndHandshake()) return;
  if (!IsTopStateBelow(1)) return;
  if (GetTutorialGlobals().practice_state[2] < kUnlimitedPractice) tally.Draw();
  SpawnPracticeWave();
}

void TutorialModeTask::SetUpCourse(int course) {
  switch (course) {
    case 0:
      LoadNamedList(1, "cource1_m1");
      break;
    case 1:
      LoadNamedList(1, "cource2_m1");
      LoadNamedList(2, "cource2_m2");
      break;
    case 2:
      // Replaces the five lives from the constructor, so the first life lost fails this course.
      GetSideRecord(0).lives = 1;
      LoadNamedList(0, "cource3_m1");
      break;
    case 3:
      LoadNamedList(2, "cource4_m1_010");
      LoadNamedList(3, "cource4_m1_020");
      LoadNamedList(4, "cource4_m1_040");
      InstallCourse4EventHooks();
      break;
    case 4:
      SetWordListLevel(kSetWordLevel, 5, 8);
      LoadNamedList(5, "cource5_m1");
      break;
    default:
      break;
  }
}

void TutorialModeTask::StartClosingScript() {
  const int course = CourseOf(GetStageNumber());
  // Without an event table (a mode made on its own) there is no script to go to.
  if (course < 0 || GetEventImage().empty()) return;
  // The table holds the area before the variant, but the call takes the variant first: course
  // index 1 starts variant 9 in area 0.
  StartEventScript(kClosingScripts[course][1], kClosingScripts[course][0], GetStageNumber());
}

void TutorialModeTask::WinCourse() {
  finished = 1;
  result_disp.Show(0);
  platform::LogDebug("tutorial mode: course %d won", CourseOf(GetStageNumber()) + 1);
  StartClosingScript();
}

void TutorialModeTask::LoseCourse() {
  finished = 1;
  failed = 1;
  result_disp.Show(1);
  platform::LogDebug("tutorial mode: course %d lost", CourseOf(GetStageNumber()) + 1);
  StartClosingScript();
}

// Works between the end of mission 5 and that of mission 6. While flag 207 is down the countdown
// is held at 600; once it is up, the 600th frame wakes an enemy and the count starts again.
void TutorialModeTask::StepPursuit() {
  if (MissionDone(kPursuitMission) || !MissionDone(kPursuitMission - 1)) return;
  const std::int32_t ten_seconds = 10 * 60;
  if (!ItemSet(kPursuitFlag)) {
    pursuit_countdown = ten_seconds;
    return;
  }
  if (--pursuit_countdown > 0) return;
  ForEachEnemy(&WakeFirstKind7, nullptr);
  pursuit_countdown = ten_seconds;
}

void TutorialModeTask::StepCourse5Clock() {
  if (MissionDone(kCourse5LastMission)) return;
  // Flags 192 to 194 are commands, cleared once obeyed. Flag 195 is a state: the clock is drawn
  // and can lose the course only while it is set.
  if (ItemSet(192)) {
    clock.Init(60 * 60, 0, 0);
    Item(192) = 0;
  }
  if (ItemSet(193)) {
    clock.Freeze();
    Item(193) = 0;
  }
  if (ItemSet(194)) {
    clock.Unfreeze();
    Item(194) = 0;
  }
  clock.Step();
  if (ItemSet(195)) {
    clock.Draw(360.0f, 10.0f, 0);
    if (clock.Remaining() <= 0) LoseCourse();
  }
}

void TutorialModeTask::StepMissions(int course) {
  if (!mission_disp.IsFinished()) {
    mission_disp.Step();
    mission_disp.Draw();
  }
  if (course == 3) StepPursuit();
  if (course == 4) StepCourse5Clock();
  // Stands after the course 5 clock because running out of time finishes the course there, and the
  // missions must not be judged after that.
  if (finished != 0) return;
  for (const MissionRow& row : kMissions) {
    if (row.course != course || MissionDone(row.mission)) continue;
    if (ItemSet(row.mission)) {
      mission_disp.Show(row.mission);
      Item(row.mission) = 0;
      if (course == 0) CreateTutorialComboArrow(combo_target);
    }
    bool success = false;
    bool failure = Lives() <= 0;
    if (row.success_flag < 0) {
      success = GetPlayerTypingStats(0).gauge > combo_target;
    } else if (ItemSet(row.success_flag)) {
      // For mission 2, success flag 205 with flag 204 still down counts as a failure, not as a
      // wait.
      if (row.needed_flag >= 0 && !ItemSet(row.needed_flag))
        failure = true;
      else
        success = true;
    }
    if (row.failure_flag >= 0 && ItemSet(row.failure_flag)) failure = true;
    // Failure is tested before success, so losing the last life in the frame of a success still
    // loses the course.
    if (failure) {
      LoseCourse();
      return;
    }
    if (!success) continue;
    Item(kItemMissionDoneBase + row.mission) = 1;
    result_disp.Show(2);
    if (row.list != nullptr) LoadNamedList(row.list_slot, row.list);
    if (row.set_flag >= 0) Item(row.set_flag) = 1;
    switch (row.then) {
      case OnSuccess::kWin:
        WinCourse();
        return;
      case OnSuccess::kRestartStage:
        KillAllEnemies();
        // Sends course index 1 back into its stage with another script variant; mission 1 is
        // already marked done, so only mission 2 remains to be judged.
        if (!GetEventImage().empty()) StartEventScript(kCourse2RestartVariant, 0, GetStageNumber());
        return;
      case OnSuccess::kNextMission:
        // The loop goes on, so a later mission whose flags are already set is handled in the same
        // frame.
        break;
    }
  }
}

// SetUpCourse runs once, in the frame that answers the start flag. The result banner is stepped
// before EndHandshake, which waits for it to finish. After the course is decided, StepMissions
// runs on only while a mission banner is still up.
void TutorialModeTask::Course() {
  const int course = CourseOf(GetStageNumber());
  if (StartHandshake()) SetUpCourse(course);
  if (!ItemSet(kItemStartHandled)) return;
  if (!result_disp.IsFinished()) {
    result_disp.Step();
    result_disp.Draw();
  }
  if (EndHandshake()) return;
  if (finished == 0 || !mission_disp.IsFinished()) StepMissions(course);
}

void CreateTutorialModeTask(std::span<const std::uint8_t>) {
  if (SpawnTask<TutorialModeTask>() == nullptr)
    platform::LogError("KZ_ERROR: no task heap left for the tutorial mode");
}

}  // namespace kwal
