/*
 * Runs the lesson 2 menu and its three sub-lessons, each a page machine whose `PageHook` switches
 * on the current page. The menu page copies the cursor's column into `selection`, the chosen page
 * plays that item's voice and spawns the matching task, and the running page waits for the child's
 * `done`. A sub-lesson stores its lesson flag before it raises `done`, so the menu can read the
 * flag, open the next item and kill the child. Apart from 2-1's gauge demo, the sub-lessons only
 * lay out page numbers and arguments for the exercises of `lesson2ChildTask`.
 */
#include "modes/tutorial/lesson2_ctrl.h"

#include <algorithm>

#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/lesson2_tables.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/time_gauge.h"
#include "modes/tutorial/tutorial_controllers.h"
#include "modes/tutorial/tutorial_task.h"
#include "platform/log.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/preview_target.h"
#include "render2d/system_mask.h"
#include "render2d/tutorial_sheet.h"

namespace kwal {
namespace {

// The flag calls count lessons from 0, so lesson 2 has index 1.
constexpr int kLessonTwo = 1;
constexpr float kZ = 0.0001f;
constexpr std::uint8_t kKanaInputLayout = 1;
constexpr int kLessonSelectReturnPage = 13;

enum MenuPage : std::int32_t { kMenuStart = 0, kMenu = 3, kChosen = 6, kRunning = 8, kMenuAgain = 9 };

bool KanaLayout() { return GetUserData().input_method == kKanaInputLayout; }

// Called through the cursor, with `data` being the menu task the constructor stored in
// `decideData`. A column outside 0 to 2 is refused, because the column becomes the sub-lesson
// index.
bool OnDecide(MenuCursor& cursor, std::int32_t, void* data) {
  if (cursor.column < 0 || cursor.column >= kLesson2SubLessons) return false;
  static_cast<lesson2CtrlTask*>(data)->SetPage(kChosen);
  return true;
}

bool OnCancel(MenuCursor&, std::int32_t, void*) {
  SwitchTutorialController(kTutorialKindLessonSelect, kLessonSelectReturnPage);
  return true;
}

lesson2ChildTask* CreateSubLesson(int item) {
  switch (item) {
    case 0:
      return SpawnTask<lesson2_1CtrlTask>();
    case 1:
      return SpawnTask<lesson2_2CtrlTask>();
    default:
      return SpawnTask<lesson2_3CtrlTask>();
  }
}

// The four strips leave an opening from (20, 35) to (620, 348) for the lesson panel. The side
// strips run down to y 383 and so overlap the bottom one, which leaves no gap at the corners.
void DrawFrameRects() {
  constexpr std::uint32_t kBorder = 0xFF000000u;
  DrawSystemMaskRect(kBorder, 0.0f, 0.0f, kZ, 640.0f, 35.0f);
  DrawSystemMaskRect(kBorder, 0.0f, 35.0f, kZ, 20.0f, 348.0f);
  DrawSystemMaskRect(kBorder, 620.0f, 35.0f, kZ, 20.0f, 348.0f);
  DrawSystemMaskRect(kBorder, 0.0f, 348.0f, kZ, 640.0f, 132.0f);
}

// Each sub-lesson owns a block of ten ids, so `set` must stay below 10: sub-lesson 1, set 3 is the
// base id plus 13. `Lesson2PageLines` keys its texts by the same sum.
std::int32_t TextVoice(int sub_lesson, int set) { return kLesson2TextVoice + sub_lesson * 10 + set; }

}  // namespace

// Gives 1 to 3. The flag of 2-3 is not counted, since no item follows it.
int UnlockedLesson2SubLessons() {
  return 1 + (GetLessonFlag(kLessonTwo, 0) ? 1 : 0) + (GetLessonFlag(kLessonTwo, 1) ? 1 : 0);
}

// The four sheets taken here are given back in reverse order by the destructor. `columnCount`
// holds only the open items, and -1 in the game variable means that no sub-lesson is running.
lesson2CtrlTask::lesson2CtrlTask() {
  AcquireMenuSheet();
  AcquireNameSheet();
  AcquireKeyInfoSheet();
  AcquireTutorialSheet();
  unlocked = UnlockedLesson2SubLessons();
  cursor.Init();
  cursor.rowCount = 1;
  cursor.columnCount = unlocked;
  cursor.columnWrap = 1;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  SetGameVar(kRunningLesson2Var, -1);
}

lesson2CtrlTask::~lesson2CtrlTask() {
  if (running != nullptr) running->Kill();
  ReleaseTutorialSheet();
  ReleaseKeyInfoSheet();
  ReleaseNameSheet();
  ReleaseMenuSheet();
}

// Counts calls since the menu page was entered. The first reminder comes at 600 and 1200, the late
// one at 1800 and then every further 600 (2400, 3000 and so on).
void lesson2CtrlTask::StepPrompts() {
  ++prompt_timer;
  if (prompt_timer == 600 || prompt_timer == 1200) {
    PlayLessonVoice(kLesson2ReminderVoice, kLesson2ReminderVoice);
    SetNaviIdleSet(7);
  } else if (prompt_timer >= 1800 && prompt_timer % 600 == 0) {
    PlayLessonVoice(kLesson2LateReminderVoice, kLesson2LateReminderVoice);
    SetNaviIdleSet(8);
  }
}

void lesson2CtrlTask::PageHook() {
  switch (page) {
    case kMenuStart:
    case kMenuAgain:
      SetNaviIdleSet(6);
      PlayLessonVoice(kLesson2MenuVoice, kLesson2MenuVoice);
      prompt_timer = 0;
      SetPage(kMenu);
      break;
    case kMenu:
      cursor.Update();
      // Copied after the update, so the chosen page works with the very column that was decided
      // on.
      selection = cursor.column;
      // The decide callback can leave the menu during `Update`; the reminders must not go on then.
      if (page == kMenu) StepPrompts();
      break;
    case kChosen:
      if (frames_in_page == 0) {
        SetNaviIdleSet(5);
        PlayLessonVoice(kLesson2ItemVoice + selection, kLesson2ItemVoice + selection);
        break;
      }
      // The sub-lesson starts only when more than 60 frames have passed and the item's voice is
      // over. The initializer queries the voice on each of these frames, even before frame 61.
      if (const bool voice_done = IsLessonVoiceDone(); frames_in_page > 60 && voice_done) {
        SetGameVar(kRunningLesson2Var, selection);
        running = CreateSubLesson(selection);
        platform::LogDebug("tutorial: sub-lesson 2-%d starts", selection + 1);
        SetPage(kRunning);
      }
      break;
    case kRunning:
      if (running == nullptr || running->done == 0) break;
      SetGameVar(kRunningLesson2Var, -1);
      // `unlocked - 1` is the last open item, so only passing that one opens another: with 1 open,
      // flag 0 raises the count to 2. Replaying 2-1 with 2 open tests flag 1 and changes nothing
      // while 2-2 is unpassed.
      if (unlocked < kLesson2SubLessons && GetLessonFlag(kLessonTwo, unlocked - 1)) ++unlocked;
      platform::LogDebug("tutorial: lesson 2 offers %d sub-lessons", unlocked);
      cursor.columnCount = unlocked;
      // The child's `done` and flag have been read by now; the pointer is cleared so that the
      // destructor does not kill the task again.
      running->Kill();
      running = nullptr;
      SetPage(kMenuStart);
      break;
    default:
      break;
  }
  Draw();
}

// The z factors step down from 0.9 to 0.7 to 0.5, giving the title, the sub-lesson's plate and its
// label each a depth of their own.
void lesson2CtrlTask::DrawPanel() const {
  DrawFrameRects();
  DrawTutorialLessonBackground(20.0f, 35.0f, kZ, 600.0f, 312.0f);
  DrawTutorialLessonTitleFrame(320.0f, 67.0f, kZ, 1.0f, 0xFFFFFFFFu);
  DrawNameLessonTitle(1, 64.0f, 35.0f, kZ * 0.9f, 1.0f);
  if (page == kRunning) {
    // The running sub-lesson's label takes the title's place: its plate
    // lies over the title's plate (64, 35).
    DrawTutorialSubtitleFrame(64.0f, 35.0f, kZ * 0.7f, 1.0f);
    DrawNameLessonClause(1, std::clamp(selection, 0, 2), 78.0f, 39.0f, kZ * 0.5f, 1.0f);
  }
}

void lesson2CtrlTask::Draw() const {
  if (page == kMenuStart) {
    DrawFrameRects();
    return;
  }
  // The panel goes through the preview target and comes back full screen;
  // without a target it is drawn straight.
  if (BeginPreviewRender() != 0) {
    DrawPanel();
    EndPreviewRender();
    DrawPreviewImage(0.0f, 0.0f, 640.0f, 480.0f, kZ, 0);
  } else {
    DrawPanel();
  }
  if (page != kMenu) return;
  for (int item = 0; item < kLesson2SubLessons; ++item) {
    // The cursor's columns are laid out downwards, at y 120, 170 and 220. Items still locked are
    // drawn too, half transparent and with a grey label.
    const float y = 120.0f + 50.0f * static_cast<float>(item);
    const bool open = item < unlocked;
    DrawTutorialLessonSelect(item == cursor.column ? 1 : 0, 230.0f, y - 8.0f, kZ, 1.0f,
                             open ? 0xFFFFFFFFu : 0x80FFFFFFu);
    DrawTutorialLessonClause(kLessonTwo, item, open ? 0xFFFFFFFFu : 0xFF808080u, 250.0f, y - 8.0f, kZ * 0.5f,
                             1.0f);
  }
  DrawTutorialLessonKey(0, 40.0f, 300.0f, kZ, 1.0f);
  DrawTutorialLessonKey(1, 40.0f, 260.0f, kZ, 1.0f);
  DrawTutorialLessonKey(2, 40.0f, 220.0f, kZ, 1.0f);
}

// ----- 2-1 ---------------------------------------------------------------

lesson2_1CtrlTask::lesson2_1CtrlTask() {
  sub_lesson = 0;
  SetStageNumber(kLesson2Stages[0]);
  SetPage(0);
}

// Pages 2 to 5 each speak one line of the gauge demo. Sub-step 0 sets the page up and sub-step 1
// waits for the voice's end or Enter, so a page must be entered with the sub-step at 0. The gauge
// made on page 2 lives until page 5 ends it.
void lesson2_1CtrlTask::StepGaugeDemo() {
  switch (page) {
    case 2:
      if (SubStep() == 0) {
        EndGauge();
        gauge = CreateTimeGauge();
        if (gauge != nullptr) {
          gauge->SetPos(217.0f, 250.0f, kZ);
          gauge->SetGaugePage(kGaugeFull);
        }
        PlayLessonVoice(kGaugeDemoVoice, kGaugeDemoVoice);
        ++SubStep();
      } else if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        SetPage(3);
      }
      DrawTutorialKeyCap(0x1E, 358.0f, 130.0f, kZ, 2.0f, 1.0f);
      return;
    case 3:
      if (SubStep() == 0) {
        if (gauge != nullptr) gauge->SetGaugePage(kGaugeTiming);
        // The start of the demo's clock. Page 2 returns before the `SetTime` call below because
        // this value is not set yet at that point.
        demo_start = LessonTick();
        PlayLessonVoice(kGaugeDemoVoice + 1, kGaugeDemoVoice + 1);
        ++SubStep();
      } else if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        SetPage(4);
      }
      break;
    case 4:
      if (SubStep() == 0) {
        PlayLessonVoice(kGaugeDemoVoice + 2, kGaugeDemoVoice + 2);
        ++SubStep();
      } else if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        SetPage(5);
      }
      break;
    case 5:
      if (SubStep() == 0) {
        PlayLessonVoice(kGaugeDemoVoice + 3, kGaugeDemoVoice + 3);
        ++SubStep();
      } else if (IsLessonVoiceDone() || IsEnterPressed()) {
        StopLessonVoice();
        EndGauge();
        SetPage(6);
        return;
      }
      break;
    default:
      return;
  }
  if (gauge != nullptr) gauge->SetTime(LessonTick() - demo_start);
  DrawTutorialKeyCap(0x1E, 358.0f, 130.0f, kZ, 2.0f, 1.0f);
}

// Each exercise takes a run of pages: the exercise, speed result, slowest keys, judgement, then
// the failed and retry pages. The judgement's page plus its offset is the page after the retry
// page: 10 + 5 = 15, 19 + 5 = 24, 28 + 5 = 33. The failed page lies two before that sum and the
// retry page one before, so moving a page means changing the offset as well.
void lesson2_1CtrlTask::PageHook() {
  UpdateCursor();
  if (page != 25) DrawBaseBox();
  switch (page) {
    case 0:
      SetPage(1);
      return;
    case 1:
      if (SubStep() == 0) SetNaviIdleSet(6);
      TextPage({}, TextVoice(0, 3));
      return;
    case 2:
    case 3:
    case 4:
    case 5:
      StepGaugeDemo();
      return;
    case 6:
      TextPage(Lesson2PageLines(0, 0), TextVoice(0, 0));
      return;
    case 7:
      // The target of 39 is larger than the key list of kind 0 (26 keys, or 25 in kana), so keys
      // have to come up more than once.
      KeyDrill(7, 39, 0);
      return;
    case 16:
      KeyDrill(16, 74, 1);
      return;
    case 25:
      EnemyPractice(25, 30, 2);
      return;
    case 8:
    case 17:
    case 26:
      ShowSpeedResult();
      return;
    case 9:
    case 18:
    case 27:
      ShowWorstKeys();
      return;
    case 10:
      JudgeExercise(10, 5);
      return;
    case 19:
      JudgeExercise(19, 5);
      return;
    case 28:
      JudgeExercise(28, 5);
      return;
    case 13:
    case 22:
    case 31:
      ShowFailed();
      return;
    case 14:
      RetryExercise(7);
      return;
    case 23:
      RetryExercise(16);
      return;
    case 32:
      RetryExercise(25);
      return;
    case 15:
      TextPage(Lesson2PageLines(0, 1), TextVoice(0, 1));
      return;
    case 24:
      TextPage(Lesson2PageLines(0, 2), TextVoice(0, 2));
      return;
    case 33:
      TextPage({}, TextVoice(0, 4));
      return;
    case 34:
      // The flag is stored before `done`, since the menu reads it as soon as it sees `done`. Page
      // 35 has no case, so this runs once and the task then waits to be killed.
      SetLessonFlag(kLessonTwo, 0);
      platform::LogDebug("tutorial: sub-lesson 2-1 passed");
      done = 1;
      SetPage(35);
      return;
    default:
      return;
  }
}

// ----- 2-2 ---------------------------------------------------------------

lesson2_2CtrlTask::lesson2_2CtrlTask() {
  sub_lesson = 1;
  SetStageNumber(kLesson2Stages[1]);
  SetPage(1);
}

// In the kana layout page 9 is swapped for 16 ahead of the switch, so page 10 is not reached;
// `DrillKeys` has no keys for its kind 4 there. The judgement offsets differ with the page gaps: 5
// + 4 = 9, 13 + 3 = 16, 20 + 5 = 25.
void lesson2_2CtrlTask::PageHook() {
  // The kana layout has no SHIFT symbol drill: its text page leads to the
  // final test's.
  if (page == 9 && KanaLayout()) SetPage(16);
  UpdateCursor();
  if (page != 17) DrawBaseBox();
  switch (page) {
    case 1:
      TextPage(Lesson2PageLines(1, 0), TextVoice(1, 0));
      return;
    case 2:
      KeyDrill(2, 39, 3);
      return;
    case 10:
      KeyDrill(10, 39, 4);
      return;
    case 17:
      EnemyPractice(17, 39, 5);
      return;
    case 3:
    case 11:
    case 18:
      ShowSpeedResult();
      return;
    case 4:
    case 12:
    case 19:
      ShowWorstKeys();
      return;
    case 5:
      JudgeExercise(5, 4);
      return;
    case 13:
      JudgeExercise(13, 3);
      return;
    case 20:
      JudgeExercise(20, 5);
      return;
    case 7:
    case 14:
    case 23:
      ShowFailed();
      return;
    case 8:
      RetryExercise(2);
      return;
    case 15:
      RetryExercise(10);
      return;
    case 24:
      RetryExercise(17);
      return;
    case 9:
      TextPage(Lesson2PageLines(1, 3), TextVoice(1, 3));
      return;
    case 16:
      TextPage(Lesson2PageLines(1, 2), TextVoice(1, 2));
      return;
    case 25:
      TextPage({}, TextVoice(1, 4));
      return;
    case 26:
      SetLessonFlag(kLessonTwo, 1);
      platform::LogDebug("tutorial: sub-lesson 2-2 passed");
      done = 1;
      SetPage(27);
      return;
    default:
      return;
  }
}

// ----- 2-3 ---------------------------------------------------------------

lesson2_3CtrlTask::lesson2_3CtrlTask() {
  sub_lesson = 2;
  SetStageNumber(kLesson2Stages[2]);
  SetPage(0);
}

// One exercise only, with a judgement offset of 5 + 6 = 11. A retry goes back to page 2 and skips
// the introduction.
void lesson2_3CtrlTask::PageHook() {
  UpdateCursor();
  switch (page) {
    case 0:
      SetPage(1);
      return;
    case 1:
      TextPage(Lesson2PageLines(2, 0), TextVoice(2, 0));
      return;
    case 2:
      EnemyPractice(2, 50, 6);
      return;
    case 3:
      ShowSpeedResult();
      return;
    case 4:
      ShowWorstKeys();
      return;
    case 5:
      JudgeExercise(5, 6);
      return;
    case 9:
      ShowFailed();
      return;
    case 10:
      RetryExercise(2);
      return;
    case 11:
      TextPage({}, TextVoice(2, 4));
      return;
    case 12:
      SetLessonFlag(kLessonTwo, 2);
      platform::LogDebug("tutorial: sub-lesson 2-3 passed");
      done = 1;
      SetPage(13);
      return;
    default:
      return;
  }
}

// `list` must not be null, as its `prev` link is read here.
tutorialCtrlTask* CreateLesson2Ctrl(SYSTEM_TASK* list) {
  return CreateTask<lesson2CtrlTask>(list, list->prev, nullptr);
}

}  // namespace kwal
