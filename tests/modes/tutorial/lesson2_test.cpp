// Lesson 2 on the task heap: the drill key lists per layout, the hints as a
// key takes longer, SHIFT keys, the worst keys' order, the judge and the
// retry, the kana layout's skipped drill and the enemy practice's words.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "engine/load_queue.h"
#include "engine/random.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "game/wiring/record_services_wiring.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/lesson2_ctrl.h"
#include "modes/tutorial/lesson2_tables.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/lesson_time.h"
#include "modes/tutorial/time_gauge.h"
#include "modes/tutorial/tutorial_globals.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

// Plays Lesson 2's sub-lesson tasks with the keys, the held keys, the clock and the remark voices
// all taken from globals. A typical test creates a sub-lesson, jumps to a page with SetPage, waits
// in UntilAsked for the drill to want a key and replies with Answer, which sets the clock before
// pressing. Results are read from the task's own fields and from g_remarks. The page numbers
// belong to the sub-lesson: page 9 is the worst-keys page in the first one and leads to the SHIFT
// drill in the second.
std::set<std::int32_t> g_pressed;
std::set<std::int32_t> g_held;
std::vector<std::int32_t> g_remarks;
std::uint32_t g_tick = 0;
bool Pressed(std::int32_t code) { return g_pressed.count(code) != 0; }
bool Held(std::int32_t code) { return g_held.count(code) != 0; }
void NoVoice(std::int32_t) {}
void NoStop() {}
bool Silent() { return false; }
void Remark(std::int32_t index) { g_remarks.push_back(index); }
// The drill measures its times with this clock, so a test can give an answer that took exactly
// 4500 ms without running the frames for it.
std::uint32_t Tick() { return g_tick; }
constexpr LessonDevices kDevices{&Pressed, &Held, &NoVoice, &NoStop, &Silent, &Remark, &Tick};

constexpr std::int32_t kLeftShift = 0x2A;

class Lesson2Test : public SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    MallocInit();
    ClearGameStateStack();
    ClearGameVars();
    SetLessonDevices(&kDevices);
    InstallRecordServices();
    ResetSlotPlayerData(0);
    SelectPlayerSlot(0);
    GetUserData().input_method = 0;
    // A fixed seed makes the drill draw its keys in the same order on each run.
    SeedRandom(7);
    g_tick = 0;
    g_remarks.clear();
    // No guide flash left by an earlier test's keys.
    GetKeyFlashList().clear();
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    // Tasks are removed before the services and devices they may call.
    KillTaskList(list_);
    RemoveRecordServices();
    SetLessonDevices(nullptr);
    ClearGameVars();
    GetUserData().input_method = 0;
    SelectGuestDefaults();
    InitLoadQueue();
    MallocInit();
  }
  void Frame(std::set<std::int32_t> pressed = {}) {
    g_pressed = std::move(pressed);
    RunTaskList(list_);
    g_pressed.clear();
    // The clock moves on after the tasks have run, so frames spent waiting also use up time. A
    // test that needs an exact time sets g_tick again before its Frame.
    g_tick += 17;
  }
  // Frames until the drill asks for a key (sub-step 4).
  void UntilAsked(lesson2ChildTask* sub) {
    // The limit of 200 frames turns a drill that doesn't ask into a failure instead of an endless
    // loop. The ASSERT leaves this helper but not the test that called it.
    for (int i = 0; i < 200 && sub->SubStep() != 4; ++i) Frame();
    ASSERT_EQ(sub->SubStep(), 4);
  }
  // Answers the drilled key after `ms` milliseconds.
  void Answer(lesson2ChildTask* sub, std::uint32_t ms) {
    // The time counts from the moment the key was asked: with key_start at 3400, an answer of 500
    // ms puts the clock at 3900.
    g_tick = sub->key_start + ms;
    // A negative shift_mark means the key is wanted without SHIFT.
    if (sub->shift_mark >= 0) g_held = {kLeftShift};
    Frame({sub->key});
    g_held.clear();
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST(Lesson2TablesTest, EachDrillHasItsLayoutsKeysAndKindFourNoneForKana) {
  struct Case {
    int kind;
    bool kana;
    std::size_t size;
    int shifted;
  };
  // Kinds 2 and 6 have no drill list, and kind 4 has none for kana; all of these give an empty
  // list.
  const Case kCases[] = {{0, false, 26, 0}, {0, true, 25, 0}, {1, false, 36, 0},  {1, true, 21, 1},
                         {3, false, 9, 0},  {3, true, 11, 7}, {4, false, 20, 11}, {4, true, 0, 0},
                         {2, false, 0, 0},  {6, true, 0, 0}};
  for (const Case& c : kCases) {
    const auto keys = DrillKeys(c.kind, c.kana);
    EXPECT_EQ(keys.size(), c.size) << c.kind << " " << c.kana;
    int shifted = 0;
    // An entry carries the key code in its low byte and kDrillShiftBit above it, so the code has
    // to be masked out before the hint lookup.
    for (std::uint16_t key : keys) {
      if ((key & kDrillShiftBit) != 0) ++shifted;
      EXPECT_NE(FindKeyHint(key & 0xFF), nullptr) << "every drilled key has its hint row: " << (key & 0xFF);
    }
    EXPECT_EQ(shifted, c.shifted) << c.kind << " " << c.kana;
  }
  EXPECT_EQ(KeyHintTable().size(), 48u);
}

TEST(Lesson2TablesTest, PracticeWordsNameTheirKeys) {
  struct Case {
    const char* text;
    std::uint8_t key;
    std::int32_t mark;
  };
  const Case kCases[] = {{"\x82\x60", 0x1E, 0},            // Ａ
                         {"\x82\x4f", 0x0B, 0},            // ０
                         {"\x81\x49", 0x02, kShiftMark},   // ！
                         {"\x82\xa0", 0x04, 0},            // あ
                         {"\x82\xc1", 0x2C, kShiftMark}};  // っ
  for (const Case& c : kCases) {
    const LessonWord* word = FindLessonWord(c.text);
    ASSERT_NE(word, nullptr) << c.text;
    EXPECT_EQ(word->key, c.key);
    EXPECT_EQ(word->mark, c.mark);
  }
  EXPECT_EQ(FindLessonWord("\x8c\xa2"), nullptr) << "a word outside the table";
  // The kana list directly follows the other list of the same kind. A kind without lists gives -1.
  EXPECT_EQ(LessonPracticeList(2, false) + 1, LessonPracticeList(2, true));
  EXPECT_EQ(LessonPracticeList(7, false), -1);
}

// The hints narrow from the key's hand to its half, then lose a key every
// five frames.
TEST_F(Lesson2Test, TheHintsNarrowAsTheKeyTakesLonger) {
  auto* sub = CreateTask<lesson2_1CtrlTask>(list_, list_->prev, nullptr);
  ASSERT_NE(sub, nullptr);
  // Page 7 is the drill itself, so the explaining pages before it are passed over.
  sub->SetPage(7);
  UntilAsked(sub);
  const KeyHint* own = FindKeyHint(sub->key);
  ASSERT_NE(own, nullptr);
  g_tick = sub->key_start + 1600;
  Frame();
  Frame();
  EXPECT_EQ(sub->hint_stage, 1);
  // The two hands share the 48 hint rows: 20 keys for hand 0 and 28 for the other.
  EXPECT_EQ(sub->hint_list.size(), own->hand == 0 ? 20u : 28u);
  g_tick = sub->key_start + 3100;
  Frame();
  Frame();
  EXPECT_EQ(sub->hint_stage, 2);
  for (std::int32_t key : sub->hint_list) {
    EXPECT_EQ(FindKeyHint(key)->hand, own->hand);
    EXPECT_EQ(FindKeyHint(key)->half, own->half);
  }
  const std::size_t half = sub->hint_list.size();
  for (int i = 0; i < 10; ++i) {
    // Frame adds 17 ms each time, so the clock is set back to keep the key at 4600 ms throughout.
    // Ten frames leave room for two keys to go.
    g_tick = sub->key_start + 4600;
    Frame();
  }
  EXPECT_LT(sub->hint_list.size(), half);
}

// A SHIFT key counts only with SHIFT held; another key is a miss that
// flashes it.
TEST_F(Lesson2Test, AShiftKeyIsOnlyTakenWithShiftHeld) {
  auto* sub = CreateTask<lesson2_2CtrlTask>(list_, list_->prev, nullptr);
  ASSERT_NE(sub, nullptr);
  sub->SetPage(10);
  // The keys come in random order, so the test answers plain ones quickly until one with SHIFT
  // turns up.
  for (int tries = 0; tries < 60; ++tries) {
    UntilAsked(sub);
    if (sub->shift_mark >= 0) break;
    Answer(sub, 500);
  }
  ASSERT_EQ(sub->shift_mark, kShiftMark);
  const int before = sub->count;
  // The right key without SHIFT neither counts nor flashes.
  Frame({sub->key});
  EXPECT_EQ(sub->count, before);
  EXPECT_TRUE(GetKeyFlashList().empty()) << "no guide flash for the missing SHIFT";
  // The wrong key must differ from the one asked, so 0x1F stands in when 0x1E is the drilled key.
  Frame({sub->key == 0x1E ? 0x1F : 0x1E});
  EXPECT_EQ(sub->count, before);
  Answer(sub, 700);
  EXPECT_EQ(sub->count, before + 1);
  EXPECT_EQ(sub->key_table[static_cast<std::size_t>(sub->key)].mark, kShiftMark);
  GetKeyFlashList().clear();
}

// Three fast keys give a praise, a slow key its band's remark; the last key
// none.
TEST_F(Lesson2Test, RemarksFollowTheKeysTimesAndTheLastKeyGetsNone) {
  auto* sub = CreateTask<lesson2_1CtrlTask>(list_, list_->prev, nullptr);
  ASSERT_NE(sub, nullptr);
  sub->SetPage(7);
  // The third 300 ends a run of three fast keys and gives set 0; 1600 gives set 1. The next two
  // fast keys are one short of a praise, then 3500 gives set 2 and 5000 gives set 3.
  const std::uint32_t times[] = {300, 300, 300, 1600, 300, 300, 3500, 5000};
  std::vector<int> sets;
  for (std::uint32_t ms : times) {
    UntilAsked(sub);
    g_remarks.clear();
    Answer(sub, ms);
    // A remark is one of several voices, so its id is traced back to the set it belongs to.
    for (std::int32_t id : g_remarks)
      for (int set = 0; set < kRemarkSets; ++set)
        for (std::int32_t v : RemarkVoices(set))
          if (v == id) sets.push_back(set);
  }
  EXPECT_EQ(sets, (std::vector<int>{0, 1, 2, 3}));
  // Makes the next key the last one. Its 5000 ms would bring a remark of set 3 anywhere else in
  // the drill.
  sub->target = sub->count + 1;
  UntilAsked(sub);
  g_remarks.clear();
  Answer(sub, 5000);
  EXPECT_TRUE(g_remarks.empty());
}

TEST_F(Lesson2Test, TheWorstKeysAreSortedSlowestFirstWithMeasuredKeysBeforeTheRest) {
  auto* sub = CreateTask<lesson2_3CtrlTask>(list_, list_->prev, nullptr);
  ASSERT_NE(sub, nullptr);
  sub->ClearLessonKeyTable(5);
  // The measured mark, not the time, tells a key answered in 0 ms from one that was not asked.
  sub->RecordKeyTime(0x10, 0, 0);
  sub->RecordKeyTime(0x1E, 0, 2000);
  sub->RecordKeyTime(0x1E, 0, 900);  // slower times are kept
  sub->RecordKeyTime(0x20, kShiftMark, 4000);
  const auto sorted = sub->SortedKeys();
  EXPECT_EQ(sorted[0].key, 0x20);
  EXPECT_EQ(sorted[1].key, 0x1E);
  EXPECT_EQ(sorted[1].worst_ms, 2000u);
  EXPECT_EQ(sorted[2].key, 0x10) << "a measured 0 ms key before the unmeasured";
  EXPECT_EQ(sorted[3].measured, 0);
}

// The worst-keys page decides: a key of 6 s (E+) or one of 4.5 s (D+)
// fails; 4.499 s passes. A failed exercise goes through its failed and
// retry pages back to its start with a cleared table, results included.
TEST_F(Lesson2Test, TheJudgePassesOrFailsByTheSlowestKeyAndTheRetryRepeats) {
  struct Case {
    std::uint32_t slowest_ms;
    std::int32_t page_after_judge;
  };
  // Page 15 is the way on after a pass and 13 the failed page. A slowest time of 0 adds no second
  // key, which leaves the 100 ms one as the slowest.
  const Case kCases[] = {{4499, 15}, {4500, 13}, {6000, 13}, {0, 15}};
  for (const Case& c : kCases) {
    auto* sub = CreateTask<lesson2_1CtrlTask>(list_, list_->prev, nullptr);
    ASSERT_NE(sub, nullptr);
    sub->ClearLessonKeyTable(2);
    sub->RecordKeyTime(0x1E, 0, 100);
    if (c.slowest_ms > 0) sub->RecordKeyTime(0x1F, 0, c.slowest_ms);
    sub->SetPage(9);
    // 0x1C is Enter, pressed in every frame to move through the pages. The frame limits in these
    // loops keep a stuck page from hanging the test.
    for (int i = 0; i < 200 && sub->GetPage() == 9; ++i) Frame({0x1C});
    // The verdict has to be stored by the time page 9 is left, since page 10 chooses the next page
    // after it.
    EXPECT_EQ(sub->slow, c.page_after_judge == 13 ? 1 : 0) << c.slowest_ms;
    for (int i = 0; i < 300 && sub->GetPage() == 10; ++i) Frame({0x1C});
    EXPECT_EQ(sub->GetPage(), c.page_after_judge) << c.slowest_ms;
    if (c.page_after_judge == 13) {
      for (int i = 0; i < 600 && sub->GetPage() != 7; ++i) Frame({0x1C});
      EXPECT_EQ(sub->GetPage(), 7) << "the retry goes back to the drill";
      UntilAsked(sub);
      EXPECT_EQ(sub->count, 0);
      EXPECT_EQ(sub->key_table[0x1F].measured, 0);
      EXPECT_EQ(sub->retry, 0) << "the exercise clears it: both result pages follow";
    }
    sub->Kill();
    Frame();
  }
}

TEST_F(Lesson2Test, UnderTheKanaLayoutTheSecondSubLessonSkipsItsShiftDrill) {
  for (bool kana : {false, true}) {
    GetUserData().input_method = kana ? 1 : 0;
    auto* sub = CreateTask<lesson2_2CtrlTask>(list_, list_->prev, nullptr);
    ASSERT_NE(sub, nullptr);
    // No frame has run yet, so creating the task is what sets the stage number.
    EXPECT_EQ(GetStageNumber(), 68);
    // The SHIFT drill has no kana keys, so under that layout one frame is enough to go on to page
    // 16.
    sub->SetPage(9);
    Frame();
    EXPECT_EQ(sub->GetPage(), kana ? 16 : 9);
    sub->Kill();
    Frame();
  }
}

// A whole drill: every key answered fast passes to the next text page.
TEST_F(Lesson2Test, AFastDrillPassesToItsNextExercise) {
  auto* sub = CreateTask<lesson2_1CtrlTask>(list_, list_->prev, nullptr);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(GetStageNumber(), 67);
  sub->SetPage(7);
  // The drill is over after 39 answers.
  for (int k = 0; k < 39; ++k) {
    UntilAsked(sub);
    Answer(sub, 400);
  }
  for (int i = 0; i < 40 && sub->GetPage() == 7; ++i) Frame();
  EXPECT_EQ(sub->GetPage(), 8);
  // The gauge belongs to the drill, and the task must not keep a pointer to it once the drill's
  // page is left.
  EXPECT_EQ(sub->gauge, nullptr);
  // At 400 ms a key the judge passes. A failure would lead back to page 7 and the loop would run
  // out before page 15.
  for (int i = 0; i < 600 && sub->GetPage() < 15; ++i) Frame({0x1C});
  EXPECT_EQ(sub->GetPage(), 15);
}

TEST_F(Lesson2Test, TheMenuOpensSubLessonsInOrder) {
  EXPECT_EQ(UnlockedLesson2SubLessons(), 1);
  SetLessonFlag(1, 1);
  // The result is one more than the number of flags set: flag 1 alone gives 2, and both give 3.
  EXPECT_EQ(UnlockedLesson2SubLessons(), 2);
  SetLessonFlag(1, 0);
  EXPECT_EQ(UnlockedLesson2SubLessons(), 3);
}

}  // namespace
}  // namespace kwal::testing
