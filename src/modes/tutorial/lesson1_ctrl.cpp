/*
 * Runs lesson 1 as a page machine: the menu page updates the cursor, a decision plays the item's
 * voice, then a sub-lesson task is spawned and watched until it reports itself done. The
 * sub-lessons are separate tasks that play a page script, with a per-frame step for what the
 * script cannot do, such as waiting for a SHIFT key. Progress passes through the lesson flags: a
 * sub-lesson sets its flag before it raises done, and the menu then reads the flag to open the
 * next item. The menu owns the running sub-lesson and kills it, at its end or with itself.
 */
#include "modes/tutorial/lesson1_ctrl.h"

#include <algorithm>

#include "engine/task_system.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/progress_flags.h"
#include "gamestate/pulse_values.h"
#include "gamestate/sound_ids.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/lesson1_scripts.h"
#include "modes/tutorial/lesson1_texts.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_controllers.h"
#include "modes/tutorial/tutorial_task.h"
#include "platform/log.h"
#include "render2d/font_module.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/name_sheet.h"
#include "render2d/result_sheet.h"
#include "render2d/system_mask.h"
#include "render2d/tutorial_sheet.h"
#include "stage/npc/npc_menu_board.h"

namespace kwal {
namespace {

constexpr int kLessonOne = 0;
constexpr int kMenuFont = 1;
constexpr int kTextFont = 0;
constexpr float kZ = 0.0001f;
constexpr int kKeySound = 15;
constexpr int kMissSound = 7;
constexpr std::int32_t kLeftShift = 0x2A;
constexpr std::int32_t kRightShift = 0x36;
constexpr std::uint8_t kKanaInputLayout = 1;
constexpr int kLessonSelectReturnPage = 13;

enum MenuPage : std::int32_t { kMenuStart = 0, kMenu = 3, kChosen = 6, kRunning = 8, kMenuAgain = 9 };

bool KanaLayout() { return GetUserData().input_method == kKanaInputLayout; }

// Called from within the cursor's update, so the menu's page can change in the middle of its own
// hook. The data pointer is the menu, as its constructor set it.
bool OnDecide(MenuCursor&, std::int32_t, void* data) {
  auto* menu = static_cast<lesson1CtrlTask*>(data);
  menu->SetPage(kChosen);
  return true;
}

bool OnCancel(MenuCursor&, std::int32_t, void*) {
  SwitchTutorialController(kTutorialKindLessonSelect, kLessonSelectReturnPage);
  return true;
}

tutorialCtrlTask* CreateSubLesson(int item) {
  switch (item) {
    case 0:
      return SpawnTask<lesson1_1CtrlTask>();
    case 1:
      return SpawnTask<lesson1_2CtrlTask>();
    case 2:
      return SpawnTask<lesson1_3CtrlTask>();
    default:
      return SpawnTask<lesson1_4CtrlTask>();
  }
}

// The pages on which each sub-lesson is recorded: the page after its
// success banner.
constexpr std::int32_t kRecordPages[kLesson1SubLessons] = {22, 32, 40, 34};

}  // namespace

// Counts flags from the first and stops at a gap: with 0 and 1 set it returns 3, with 0 and 2 set
// it returns 2. The last sub-lesson's flag is not looked at, since nothing opens after it, so the
// result stays within 1 to 4.
int UnlockedSubLessons() {
  int done = 0;
  while (done < kLesson1SubLessons - 1 && GetLessonFlag(kLessonOne, done)) ++done;
  return done + 1;
}

lesson1CtrlTask::lesson1CtrlTask() {
  AcquireMenuSheet();
  AcquireNameSheet();
  AcquireKeyInfoSheet();
  AcquireTutorialSheet();
  for (const char* caption : kLesson1MenuCaptions) FontCacheString(kMenuFont, caption, false);
  FontUpdateTexture(kMenuFont);
  unlocked = UnlockedSubLessons();
  cursor.Init();
  cursor.rowCount = 1;
  // The items are columns of a single row, although Draw stacks them downwards. Limiting the count
  // to the open items keeps the cursor off the locked ones.
  cursor.columnCount = unlocked;
  cursor.columnWrap = 1;
  cursor.decide = &OnDecide;
  cursor.decideData = this;
  cursor.cancel = &OnCancel;
  // -1 stands for no sub-lesson running.
  SetGameVar(kRunningSubLessonVar, -1);
}

lesson1CtrlTask::~lesson1CtrlTask() {
  // The lesson can be left while a sub-lesson still plays; it must not outlive its menu.
  if (running != nullptr) running->Kill();
  for (const char* caption : kLesson1MenuCaptions) FontReleaseString(kMenuFont, caption);
  ReleaseTutorialSheet();
  ReleaseKeyInfoSheet();
  ReleaseNameSheet();
  ReleaseMenuSheet();
}

// Speaks up after 600 and 1200 frames on the menu, then with the later line at 1800, 2400 and so
// on. The timer restarts when the menu page is entered afresh.
void lesson1CtrlTask::StepPrompts() {
  ++prompt_timer;
  if (prompt_timer == 600 || prompt_timer == 1200) {
    PlayLessonVoice(kLesson1ReminderVoice, kLesson1ReminderVoice);
    SetNaviIdleSet(7);
  } else if (prompt_timer >= 1800 && prompt_timer % 600 == 0) {
    PlayLessonVoice(kLesson1LateReminderVoice, kLesson1LateReminderVoice);
    SetNaviIdleSet(8);
  }
}

void lesson1CtrlTask::PageHook() {
  switch (page) {
    case kMenuStart:
    case kMenuAgain:
      SetNaviIdleSet(6);
      PlayLessonVoice(kLesson1MenuVoice, kLesson1MenuVoice);
      prompt_timer = 0;
      SetPage(kMenu);
      break;
    case kMenu:
      cursor.Update();
      selection = cursor.column;
      // A decision or cancel inside the update may have left the menu, and a reminder would then
      // talk over what follows.
      if (page == kMenu) StepPrompts();
      break;
    case kChosen:
      if (frames_in_page == 0) {
        SetNaviIdleSet(5);
        PlayLessonVoice(kLesson1ItemVoice + selection, kLesson1ItemVoice + selection);
        break;
      }
      // The voice's wait counts down from the line's end whatever the page's
      // frames.
      if (const bool voice_done = IsLessonVoiceDone(); frames_in_page > 60 && voice_done) {
        // Written before the sub-lesson is made, so its constructor already runs with the new
        // number in place.
        SetGameVar(kRunningSubLessonVar, selection);
        running = CreateSubLesson(selection);
        platform::LogDebug("tutorial: sub-lesson 1-%d starts", selection + 1);
        if (running != nullptr) running->SetPage(0);
        SetPage(kRunning);
      }
      break;
    case kRunning:
      if (running == nullptr || running->done == 0) break;
      SetGameVar(kRunningSubLessonVar, -1);
      // Opens at most one item per finished run, and only if the last open one has its flag. With
      // two open, replaying the first leaves the count at 2; finishing the second makes it 3.
      if (unlocked < kLesson1SubLessons && GetLessonFlag(kLessonOne, unlocked - 1)) ++unlocked;
      platform::LogDebug("tutorial: lesson 1 offers %d sub-lessons", unlocked);
      cursor.columnCount = unlocked;
      running->Kill();
      // Cleared right after the kill, or the destructor would kill the same task again.
      running = nullptr;
      SetPage(kMenuStart);
      break;
    default:
      break;
  }
  Draw();
}

// Four black bars leave a window from (20, 35) to (620, 348) for the lesson. Depth decides what
// covers what: the smaller z lies in front, so the half-clear panel at 0.0002 is behind, then come
// the frames at kZ, and the captions at half of kZ are on top.
void lesson1CtrlTask::Draw() const {
  constexpr std::uint32_t kBorder = 0xFF000000u;
  DrawSystemMaskRect(kBorder, 0.0f, 0.0f, kZ, 640.0f, 35.0f);
  DrawSystemMaskRect(kBorder, 0.0f, 35.0f, kZ, 20.0f, 348.0f);
  DrawSystemMaskRect(kBorder, 620.0f, 35.0f, kZ, 20.0f, 348.0f);
  DrawSystemMaskRect(kBorder, 0.0f, 348.0f, kZ, 640.0f, 132.0f);
  if (page == kMenuStart) return;
  DrawSystemMaskRect(0x80FFFFFFu, 205.0f, 50.0f, 0.0002f, 403.0f, 285.0f);
  DrawTutorialLessonBackground(20.0f, 35.0f, kZ, 600.0f, 312.0f);
  DrawTutorialLessonTitleFrame(320.0f, 67.0f, kZ, 1.0f, 0xFFFFFFFFu);
  DrawNameLessonTitle(0, 64.0f, 35.0f, kZ * 0.9f, 1.0f);
  if (page == kMenu) {
    for (int item = 0; item < kLesson1SubLessons; ++item) {
      const float y = 120.0f + 50.0f * static_cast<float>(item);
      // Locked items are drawn too, dimmed and with grey captions, so the player sees what is
      // still to come.
      const bool open = item < unlocked;
      DrawTutorialLessonSelect(item == cursor.column ? 1 : 0, 230.0f, y - 8.0f, kZ, 1.0f,
                               open ? 0xFFFFFFFFu : 0x80FFFFFFu);
      FontDrawStringZ(kMenuFont, 250, static_cast<int>(y), kZ * 0.5f, kLesson1MenuCaptions[item],
                      open ? 0xFFFFFFFFu : 0xFF808080u);
    }
    DrawTutorialLessonKey(0, 40.0f, 300.0f, kZ, 1.0f);
    DrawTutorialLessonKey(1, 40.0f, 260.0f, kZ, 1.0f);
    DrawTutorialLessonKey(2, 40.0f, 220.0f, kZ, 1.0f);
  } else if (page == kRunning) {
    // The running sub-lesson's label takes the title's place: its plate
    // lies over the title's plate (64, 35).
    DrawTutorialSubtitleFrame(64.0f, 35.0f, kZ * 0.7f, 1.0f);
    FontDrawStringZ(kMenuFont, 80, 43, kZ * 0.5f, kLesson1MenuCaptions[std::clamp(selection, 0, 3)],
                    0xFFFFFFFFu);
  }
}

// The player's layout is read here once and picks the script for the task's whole life. The texts
// are cached before the script is set, and the destructor releases the same rows.
lesson1SubCtrl::lesson1SubCtrl(int sub) : sub_lesson(sub), record_page(kRecordPages[sub]) {
  for (const PageTextRow& row : Lesson1Texts(sub_lesson)) FontCacheString(kTextFont, row.text, false);
  FontUpdateTexture(kTextFont);
  const LessonScript script = Lesson1Script(sub_lesson, KanaLayout());
  SetPageScript(script.rows, script.display);
}

lesson1SubCtrl::~lesson1SubCtrl() {
  for (const PageTextRow& row : Lesson1Texts(sub_lesson)) FontReleaseString(kTextFont, row.text);
}

void lesson1SubCtrl::PageHook() {
  // The script's own pages end just before this one. The flag must be set before done, because the
  // menu checks it as soon as it sees done; moving on a page keeps the recording from running
  // twice.
  if (page == record_page) {
    SetLessonFlag(kLessonOne, sub_lesson);
    platform::LogDebug("tutorial: sub-lesson 1-%d gone through", sub_lesson + 1);
    done = 1;
    SetPage(record_page + 1);
    return;
  }
  if (page == record_page + 1) return;  // the menu ends this sub-lesson
  StepPage();
}

namespace {

constexpr int kDemonstrationPage = 5;
constexpr std::int32_t kTypingKeySound = 0x20FA9;
constexpr std::int32_t kLateKeySounds[] = {0x170FA9, 0x180FA9, 0x190FA9};
constexpr int kBoardPresets[2] = {2, 0};
constexpr std::int32_t kPanelLeft = 290;
constexpr std::int32_t kPanelTop = 135;
constexpr std::int32_t kPanelWidth = 275;
constexpr std::int32_t kPanelHeight = 185;

}  // namespace

lesson1_1CtrlTask::lesson1_1CtrlTask() : lesson1SubCtrl(0) {
  for (int i = 0; i < 2; ++i) {
    NpcMenuDispTask2* board = CreateNpcMenuDispTask2(kBoardPresets[i]);
    boards[static_cast<std::size_t>(i)] = board;
    if (board == nullptr) continue;
    // Each board takes half the panel: 275 / 2 = 137, so they start at x 290 and 427, and the last
    // pixel column of the panel stays uncovered.
    const std::int32_t half = kPanelWidth / 2;
    board->SetScreenRect(kPanelLeft + i * half, kPanelTop, half, kPanelHeight, true);
    board->EnableMotion();
    board->ReturnToIdle();
    // The boards exist from the start but stay unseen until the demonstration page.
    board->SetVisible(false, false);
  }
}

lesson1_1CtrlTask::~lesson1_1CtrlTask() {
  for (NpcMenuDispTask2* board : boards)
    if (board != nullptr) board->Kill();
}

// Visibility is set anew on each call, so the boards vanish by themselves when the script turns
// the page.
void lesson1_1CtrlTask::StepPage() {
  const bool shown = page == kDemonstrationPage;
  for (NpcMenuDispTask2* board : boards)
    if (board != nullptr) board->SetVisible(shown, false);
  if (!shown) return;
  DrawSystemMaskRect(0x80404040u, static_cast<float>(kPanelLeft), static_cast<float>(kPanelTop), 0.0002f,
                     static_cast<float>(kPanelWidth), static_cast<float>(kPanelHeight));
  // The panel is still drawn in a pause, but the sounds stop here: a motion clock standing at 1 or
  // 53 would repeat its sound every frame.
  if (boards[0] == nullptr || IsLessonPaused()) return;
  const int frame = static_cast<int>(boards[0]->channels[0].time);
  if (frame == 1) PlaySeByKey(kTypingKeySound);
  // Each time the clock reads 53 the next of the three sounds plays; after the third this spot
  // stays silent for the rest of the task's life.
  if (frame == 53 && late_key_sounds < 3) PlaySeByKey(kLateKeySounds[late_key_sounds++]);
}

bool lesson1_4CtrlTask::EitherShiftHeld() const {
  return IsLessonKeyHeld(kLeftShift) || IsLessonKeyHeld(kRightShift);
}

// Supplies what the script leaves open. Pages 4, 10 and 12 have no page-turning row, so nothing
// moves on until the right SHIFT key is pressed here; pages 3 and 6 turn by the script and get
// just a blinking key or a repeated prompt. From page 18 on, the symbol keys are checked.
void lesson1_4CtrlTask::StepPage() {
  const bool kana = KanaLayout();
  const auto prompt_again = [this] {
    // The first repeat comes in the 600th frame of the page, when the count from 0 stands at 599.
    if (frames_in_page % 600 == 599) PlayLessonVoice(kShiftPromptVoice, kShiftPromptVoice);
  };
  switch (page) {
    case 3:
      DrawTutorialSpecialKey(357.0f, 135.0f, kZ, 1.0f, GetBlinkLevel());
      return;
    case 4:
      if (IsLessonKeyPressed(kLeftShift) || IsLessonKeyPressed(kRightShift))
        SetPage(page + 1);
      else
        prompt_again();
      return;
    case 6:
      prompt_again();
      return;
    case 10:
      if (IsLessonKeyPressed(kRightShift))
        SetPage(page + 1);
      else
        prompt_again();
      return;
    case 12:
      if (IsLessonKeyPressed(kLeftShift))
        SetPage(page + 1);
      else
        prompt_again();
      return;
    default:
      break;
  }
  // The last romaji key is on page 28 and page 29 is a pause, so this jumps from 30 straight to
  // the recording page, 34, passing over the remaining pauses and the banner page.
  if (!kana && page == 30) {
    SetPage(record_page);
    return;
  }
  const std::int32_t key = ShiftLessonKey(page, kana);
  // Without SHIFT held nothing is judged: the asked key alone neither counts nor sounds as a miss.
  if (key < 0 || !EitherShiftHeld()) return;
  if (IsLessonKeyPressed(key)) {
    PlaySoundId(kKeySound);
    SetPage(page + 1);
  } else if (CheckWrongLessonKey(key)) {
    PlaySoundId(kMissSound);
  }
}

tutorialCtrlTask* CreateLesson1Ctrl(SYSTEM_TASK* list) {
  return CreateTask<lesson1CtrlTask>(list, list->prev, nullptr);
}

}  // namespace kwal
