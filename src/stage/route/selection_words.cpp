/*
 * Turns a completed selection word into a left or right choice held in one shared globals struct.
 * A word-complete hook counts the completion and derives the side from the screen position of the
 * word that owns the box; each word task then sees the count in its own PreCtrl step, disables its
 * box and ends once the countdown is below 1. The tasks share nothing but these globals, so the
 * count must be back at 0 before new words are created, or they would be disabled at their first
 * step.
 */
#include "stage/route/selection_words.h"

#include <array>

#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/hook_slots.h"
#include "stage/enemy_counts.h"
#include "typing/single_word_box.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

struct ScreenPoint {
  float x;
  float y;
};

// The two lower places stand 20 pixels higher than the rest of the layout
// would put them, so that their boxes and lock-on marks end above the side
// panels' lives.
constexpr std::array<ScreenPoint, kSelectionPositionCount> kPositions = {{
    {150.0f, 150.0f},
    {126.0f, 330.0f},
    {216.0f, 293.0f},
    {480.0f, 150.0f},
    {513.0f, 330.0f},
    {427.0f, 293.0f},
}};

constexpr float kBoxDepth = -10.0f;
constexpr float kScreenMiddle = 320.0f;
constexpr int kFramesPerSecond = 60;
constexpr int kCountdownSeconds = 5;
constexpr int kSelectionWordList = 4;  // "general_040"
constexpr std::uint32_t kBoxFlagsCleared = 0xF00;
constexpr std::int32_t kPreCtrlPriority = 1;

SelectionGlobals g_selection;

void NoteChoice(const SingleWordBoxClass* box) {
  ++g_selection.chosen_count;
  // The middle splits the six places: x 216 is left, x 427 is right. A box with no selection word
  // behind it reads as -1 and so counts as left.
  g_selection.choice_side = SelectionWordScreenX(box) >= kScreenMiddle ? kChoiceRight : kChoiceLeft;
}

}  // namespace

SelectionGlobals& GetSelectionGlobals() { return g_selection; }

void ApplySelectionWordSettings() {
  SetWordGenre(kAnyGenre);
  SetWordCategory(kAnyCategory);
  SetWordSelectFlags(0);
  SetWordBoxesRunWhilePaused(true);
  LoadWordListFile(kGeneralWordSlot, kSelectionWordList);
}

void RouteSelectionWordHook(int, SingleWordBoxClass* box, int, int, int, const KeyStatsTable&) {
  g_selection.countdown = kCountdownSeconds * kFramesPerSecond;
  NoteChoice(box);
}

// Leaves the countdown untouched, so with it at 0 the boxes end at their next step instead of
// staying for 300 frames.
void FloorSelectionWordHook(int, SingleWordBoxClass* box, int, int, int, const KeyStatsTable&) {
  NoteChoice(box);
  SetWordCompleteHook(nullptr);
}

RootSelectWordboxTask::RootSelectWordboxTask(int index)
    : ColliObjTask(1.0f),
      position_index(index),
      screen_x(kPositions[static_cast<std::size_t>(index)].x),
      screen_y(kPositions[static_cast<std::size_t>(index)].y) {
  flags = 0;
  AddLiveTargets(1);
  if (word_box_id == -1) {
    AttachWordBox(kGeneralWordSlot);
    ClearWordBoxFlags(word_box_id, kBoxFlagsCleared);
    ShowWordBox(word_box_id, true);
    PlaceWordBox(word_box_id, screen_x, screen_y, kBoxDepth);
  }
  AddState(this, &RootSelectWordboxTask::PreCtrl, kPreCtrlPriority, "&RootSelectWordboxTask::PreCtrl", this);
}

RootSelectWordboxTask::~RootSelectWordboxTask() {
  RemoveWordBox();
  AddLiveTargets(-1);
}

void RootSelectWordboxTask::PreCtrl() {
  if (g_selection.chosen_count < 1) return;
  EnableWordBox(word_box_id, false);
  if (g_selection.countdown < 1) KillSelf();
}

RootSelectWordboxTask* CreateRootSelectWordbox(int position_index) {
  // The constructor indexes the place table unchecked, so a bad index has to stop here.
  if (position_index < 0 || position_index >= kSelectionPositionCount) return nullptr;
  return SpawnTask<RootSelectWordboxTask>(position_index);
}

float SelectionWordScreenX(const SingleWordBoxClass* box) {
  if (box == nullptr) return -1.0f;
  const auto* word = dynamic_cast<const RootSelectWordboxTask*>(box->owner);
  return word != nullptr ? word->screen_x : -1.0f;
}

}  // namespace kwal
