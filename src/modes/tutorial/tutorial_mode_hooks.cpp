/*
 * Judges the tutorial's course stages from typing events and answers the quiz hooks of course 4.
 * The handlers are plain functions, so they look up the stage or the mode when called; a verdict
 * goes out as an item flag, as closed word boxes or as zero lives. The five event hooks share one
 * pool, which has to be filled before it is drawn from. The combo gauge is a task of its own that
 * ends on an item flag.
 */
#include "modes/tutorial/tutorial_mode_hooks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "gamestate/typing_stats.h"
#include "modes/mode_carry_record.h"
#include "modes/tutorial/tutorial_mode.h"
#include "render2d/game_sheet.h"
#include "render2d/system_mask.h"
#include "stage/event/event_script_state.h"
#include "stage/side_record.h"
#include "typing/colli_obj_task.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

constexpr std::int32_t kQuizRight = 0x2000;
constexpr std::int32_t kQuizWrong = 0x4000;

std::int8_t& Item(int n) { return GetEventItemFlags()[static_cast<std::size_t>(n)]; }

bool Mission1Done() { return Item(kItemMissionDoneBase + 1) != 0; }

// A missing box or judge reads as 0: no quiz bit, and a wrong word while item 192 is 3.
std::int32_t BoxAttributes(SingleWordBoxClass* box) {
  const TypingJudge* judge = box != nullptr ? box->Judge(0) : nullptr;
  return judge != nullptr ? judge->attributes : 0;
}

void TakeAllLives() { GetSideRecord(0).lives = 0; }

void OnTutorialWordComplete(int, SingleWordBoxClass* box, int, int value, int, const KeyStatsTable&) {
  if (auto* mode = CurrentModeAs<TutorialModeTask>()) mode->tally.CountKill(0);
  switch (GetStageNumber()) {
    case 74:
      // 120 sets the flag, 119 does not; once mission 1 is done no value sets it.
      if (!Mission1Done() && Item(202) == 0 && value > 119) Item(202) = 1;
      return;
    case 76: {
      const std::int32_t attributes = BoxAttributes(box);
      if (Item(192) == 2) {
        if ((attributes & kQuizRight) != 0) CloseAllTutorialBoxes();
        if ((attributes & kQuizWrong) != 0) TakeAllLives();
      } else if (Item(192) == 3) {
        // Only the low four bits count: 0x2001 gives 1 and closes the boxes, 3 takes the lives.
        if ((attributes & 0xF) != 1)
          TakeAllLives();
        else
          CloseAllTutorialBoxes();
      }
      return;
    }
    default:
      return;
  }
}

void OnTutorialMissKey(int, SingleWordBoxClass*) {
  if (GetStageNumber() != 77) return;
  // No key may be missed while the course's test runs.
  if (GetGameStateDepth() > 0) TakeAllLives();
}

void OnTutorialModeHook1() {
  if (GetStageNumber() == 74) Item(204) = 1;
}

void OnTutorialModeHook2() {
  if (GetStageNumber() == 74 && Mission1Done()) TakeAllLives();
}

// Course 4's candidate pool of quiz attributes or word choices.
std::vector<std::int32_t> g_pool;

// Draws without putting back, so one filling yields each entry once in random order. An empty pool
// gives -1 before the modulo could divide by zero.
std::int32_t TakeFromPool() {
  if (g_pool.empty()) return -1;
  const std::size_t at = static_cast<std::size_t>(NextRandom()) % g_pool.size();
  const std::int32_t value = g_pool[at];
  g_pool.erase(g_pool.begin() + static_cast<std::ptrdiff_t>(at));
  return value;
}

void LoadNamed(int slot, std::string_view name) {
  for (int index = 0; index < kWordListNameCount; ++index)
    if (kWordListNames[static_cast<std::size_t>(index)] == name) LoadWordListFile(slot, index);
}

std::int32_t Course4ShowQuiz(std::int32_t, std::int32_t, std::int32_t) {
  for (int n = 0; n < GetWordBoxCount(); ++n) {
    SingleWordBoxClass* box = GetWordBoxAt(n);
    if (box == nullptr || (BoxAttributes(box) & (kQuizRight | kQuizWrong)) != 0) continue;
    box->SetVisible(false);
    box->SetEnabled(false);
    PlaceWordBox(box->id, 0.0f, 10000.0f, 1.0f);
  }
  SetBrainWordMode(1, 8, 0, 10);
  LoadNamed(1, "cource4_m2");
  g_pool = {kQuizRight, kQuizWrong, kQuizWrong};
  return 0;
}

std::int32_t Course4PickQuizFlag(std::int32_t, std::int32_t, std::int32_t) {
  const std::int32_t flag = TakeFromPool();
  // On -1 the earlier flags stay; cast to unsigned it would set all 32 bits.
  if (flag >= 0) SetWordSelectFlags(static_cast<std::uint32_t>(flag));
  return flag;
}

std::int32_t Course4RestoreQuiz(std::int32_t, std::int32_t, std::int32_t) {
  ResetWordModeCandidates();
  SetWordSelectFlags(0);
  int placed = 0;
  for (int n = 0; n < GetWordBoxCount(); ++n) {
    SingleWordBoxClass* box = GetWordBoxAt(n);
    // The reverse of the test in Course4ShowQuiz: here the boxes with a quiz bit are the ones
    // handled.
    if (box == nullptr || (BoxAttributes(box) & (kQuizRight | kQuizWrong)) == 0) continue;
    box->SetVisible(true);
    box->SetEnabled(true);
    // Counts placed boxes, not list positions, so skipped ones leave no gap: y 100, 260, 420.
    PlaceWordBox(box->id, 320.0f, 100.0f + 160.0f * static_cast<float>(placed++), 1.0f);
  }
  return 0;
}

std::int32_t Course4FillWordPool(std::int32_t, std::int32_t, std::int32_t) {
  g_pool = {1, 3, 6};
  return 0;
}

std::int32_t Course4PickPoolWord(std::int32_t, std::int32_t, std::int32_t) {
  // The pool 1, 3, 6 gives one draw for the ok list and two for the ng list. An empty pool changes
  // neither list nor flags.
  const std::int32_t pick = TakeFromPool();
  if (pick == 1) {
    SetWordSelectFlags(1);
    LoadNamed(5, "cource4_m3_ok");
  } else if (pick == 3 || pick == 6) {
    SetWordSelectFlags(0);
    LoadNamed(5, "cource4_m3_ng");
  }
  return pick;
}

// `TutorialComboArrowTask`: the combo gauge with the target mark, pulsing
// until the script switches it off.
class TutorialComboArrowTask final : public virtual SystemTask2 {
 public:
  explicit TutorialComboArrowTask(float target) : target_(target) {
    AcquireGameSheet();
    AddState(this, &TutorialComboArrowTask::Ctrl, 0, "&TutorialDispItemTask::Ctrl", this);
  }
  ~TutorialComboArrowTask() override { DropGameSheet(); }

  void Ctrl() {
    if (Item(kItemComboGaugeOff) == 1 || phase_ > 1) {
      KillSelf();
      return;
    }
    // Half a sine wave over 36 frames: 0 at frame 0, 1 at frame 18 and 0 again at frame 36, never
    // negative.
    const float pulse = std::sin(static_cast<float>((frames_ * 5) % 180) * 3.14159265f / 180.0f);
    const float alpha = phase_ == 0 ? pulse : 1.0f;
    const PlayerTypingStats& stats = GetPlayerTypingStats(0);
    // Without a positive limit in the stats the gauge is measured against the default, which also
    // keeps the divisions below from a zero.
    const float full = stats.gauge_limit > 0.0f ? stats.gauge_limit : kGaugeLimit;
    const float value = std::clamp(stats.gauge / full, 0.0f, 1.0f);
    const auto a = static_cast<std::uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f) << 24;
    // Right of the function keys' tiles, which the HUD draws 64 wide from
    // x 20, 50 apart, to x 234.
    constexpr float kX = 240.0f;
    constexpr float kY = 440.0f;
    DrawSystemMaskRect(0xFF202020u, kX, kY, 0.0001f, 270.0f, 16.0f);
    // 26 wide when empty and 26 + 244 = 270 when full, the width of the dark strip.
    DrawSystemMaskRect(a | 0x00FFC000u, kX, kY + 2.0f, 0.0001f, value * 244.0f + 26.0f, 12.0f);
    // On the bar's own scale, so the bar's end reaches the mark when the gauge equals the target:
    // half of full puts both at x 240 + 122 + 26 = 388.
    DrawSystemMaskRect(0xFFFF0000u, kX + target_ / full * 244.0f + 26.0f, kY - 4.0f, 0.0001f, 2.0f, 24.0f);
    if (IsTopStateBelow(1)) ++frames_;
  }

 private:
  float target_;
  int frames_ = 0;
  int phase_ = 0;
};

}  // namespace

void InstallTutorialModeHooks() {
  SetWordCompleteHook(&OnTutorialWordComplete);
  SetMissKeyHook(&OnTutorialMissKey);
  SetModeHook1(&OnTutorialModeHook1);
  SetModeHook2(&OnTutorialModeHook2);
  SetCorrectKeyHook(nullptr);
  SetTargetDropHook(nullptr);
}

void RemoveTutorialModeHooks() {
  SetWordCompleteHook(nullptr);
  SetMissKeyHook(nullptr);
  SetModeHook1(nullptr);
  SetModeHook2(nullptr);
  ClearEventHooks();
  g_pool.clear();
}

void InstallCourse4EventHooks() {
  SetEventHook(&Course4ShowQuiz, 0);
  SetEventHook(&Course4PickQuizFlag, 1);
  SetEventHook(&Course4RestoreQuiz, 2);
  SetEventHook(&Course4FillWordPool, 3);
  SetEventHook(&Course4PickPoolWord, 4);
}

void CloseAllTutorialBoxes() {
  // From the end, so a box that leaves the list as it closes does not shift those still to visit.
  for (int n = GetWordBoxCount() - 1; n >= 0; --n) {
    SingleWordBoxClass* box = GetWordBoxAt(n);
    if (box != nullptr && box->owner != nullptr) box->owner->CloseWordBox();
  }
}

// Item 50 must not be 1 by the task's first frame, or the gauge ends before it is drawn.
void CreateTutorialComboArrow(float combo_target) { SpawnTask<TutorialComboArrowTask>(combo_target); }

}  // namespace kwal
