/*
 * Runs the route choice made over the story map. StartFloorSelection stops the play clock, resets
 * the shared selection globals, puts up both word boxes and the completion hook, and spawns the
 * task, whose constructor opens the map. On each run ctrl holds the camera and watches the globals
 * for a choice, then passes the side to the screen until that reports a result. Only after that
 * are the route and return scene stored, play resumed and the task removed.
 */
#include "stage/route/floor_select_task.h"

#include <array>

#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "gamestate/game_vars.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"
#include "stage/route/selection_words.h"
#include "stage/route/story_map_screen.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr std::uint32_t kSelectionPlayFlags = 0x210;
constexpr int kLeftWordPosition = 2;
constexpr int kRightWordPosition = 5;
constexpr std::int32_t kStoryGameVar = 5;
// Stage 2's event scene 16 starts chapters 2 to 4 from the story selection.
constexpr int kHubStage = 2;
constexpr int kHubEventScene = 16;

// The selection whose map screen is up; null without one.
const FloorSelectTask* g_map_shown_by = nullptr;

struct FloorView {
  Vec3 position;
  int pitch;
  int yaw;
  int roll;
};

// Rows 0 to 3 are the usual views of stages 1 to 4, and rows 4 to 7 the same stages' views for
// particular event scenes. The order must match FloorCameraViewRow.
constexpr std::array<FloorView, 8> kFloorViews = {{
    {{400.0f, 62.0f, -1650.0f}, 0, 0, 0},
    {{570.0f, 47.0f, 184.0f}, 0, 0xC000, 0},
    {{0.0f, -46.0f, -566.0f}, 0, 0x8000, 0},
    {{0.0f, 13.0f, -54.0f}, 0, 0x8000, 0},
    {{-273.0f, -7.0f, -2388.0f}, 0, 0xC000, 0},
    {{-530.0f, 11.0f, -795.0f}, 0, 0xC000, 0},
    {{0.0f, -7.0f, 237.0f}, 0, 0, 0},
    {{-2452.0f, 13.0f, 2177.0f}, 0, 0, 0},
}};

// The event scene the stage flow returns to after the choice.
std::int16_t ReturnEventScene(int chapter, bool left) {
  switch (chapter) {
    case 2:
    case 3:
      return left ? 8 : 0;
    case 4:
      return left ? 13 : 0;
    case 5:
      return 0;
    default:
      // Other chapters keep the value already there, which the constructor set to -1.
      return GetStagePosition().return_event_scene;
  }
}

// Overwrites the camera's current slot on every run of ctrl, before the choice is looked at, so
// the view holds during the wait as well.
void HoldFloorView() {
  CameraTask* camera = GetCameraTask();
  if (camera == nullptr) return;
  const StagePosition& position = GetStagePosition();
  const FloorView& view =
      kFloorViews[static_cast<std::size_t>(FloorCameraViewRow(GetStageNumber(), position.event_scene))];
  CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
  slot.position = view.position;
  slot.pitch = view.pitch;
  slot.yaw = view.yaw;
  slot.roll = view.roll;
}

}  // namespace

// Stage 3 gives row 6 in event scene 14 and row 2 otherwise. Any stage other than 2 to 4 uses rows
// 4 and 0, so the result is always a valid index into kFloorViews.
int FloorCameraViewRow(int stage, int event_scene) {
  switch (stage) {
    case 2:
      return event_scene == 6 || event_scene == 16 ? 5 : 1;
    case 3:
      return event_scene == 14 ? 6 : 2;
    case 4:
      return event_scene == 11 ? 7 : 3;
    default:
      return event_scene == 3 ? 4 : 0;
  }
}

FloorSelectTask::FloorSelectTask() {
  StagePosition& position = GetStagePosition();
  position.return_event_scene = -1;
  // The chapter must be settled before the map opens, because the screen is given it. Stage 3
  // moves on to chapter 4.
  if (!(GetStageNumber() == kHubStage && position.event_scene == kHubEventScene)) {
    position.chapter_counter = static_cast<std::int16_t>(GetStageNumber() + 1);
  }
  // A story not started from the story selection shows the quick game's map.
  const bool story_variant = GetGameVar(kStoryGameVar) != kGameVarAbsent;
  screen = OpenStoryMapScreen(story_variant, position.chapter_counter);
  platform::LogDebug("floor selection: the %s map shows chapter %d%s",
                     story_variant ? "story" : "quick-story", position.chapter_counter,
                     screen != nullptr ? "" : " (no screen)");
  // Without a screen the selection still runs, but IsFloorMapShown stays false.
  if (screen != nullptr) g_map_shown_by = this;
  AddState(this, &FloorSelectTask::ctrl, 0, "&FloorSelectTask::ctrl", this);
}

FloorSelectTask::~FloorSelectTask() {
  // Only the task that owns the mark clears it, so a late destruction cannot hide the map of a
  // newer selection.
  if (g_map_shown_by == this) g_map_shown_by = nullptr;
}

bool IsFloorMapShown() { return g_map_shown_by != nullptr; }

void FloorSelectTask::ctrl() {
  HoldFloorView();
  SelectionGlobals& selection = GetSelectionGlobals();
  if (selection.chosen_count < 1) return;
  StagePosition& position = GetStagePosition();
  // Stored as soon as a side is chosen; route_choice below waits until the screen has its result.
  position.last_route = selection.choice_side;
  if (screen != nullptr) {
    screen->SetRouteChoice(selection.choice_side);
    // The side is handed over again on each run until the result is there. With no screen the
    // choice takes effect at once.
    if (!screen->HasRouteResult()) return;
  }
  const bool left = selection.choice_side == kChoiceLeft;
  position.route_choice = selection.choice_side;
  position.return_event_scene = ReturnEventScene(position.chapter_counter, left);
  // From here the setup of StartFloorSelection is reversed: flags cleared, floor_chosen set, clock
  // running and bars closing.
  GameFlags &= ~kSelectionPlayFlags;
  selection.floor_chosen = 1;
  GetPlayClock().play_active = 1;
  GetStagePlayGlobals().screen_state = kScreenBarsClosing;
  platform::LogDebug("floor selection: the %s way into chapter %d, back to event scene %d",
                     left ? "left-hand" : "right-hand", position.chapter_counter,
                     position.return_event_scene);
  if (screen != nullptr) screen->Finish();
  screen = nullptr;
  // Cleared here rather than left to the destructor, so IsFloorMapShown turns false as soon as the
  // choice is done.
  if (g_map_shown_by == this) g_map_shown_by = nullptr;
  KillSelf();
}

void StartFloorSelection() {
  GetPlayClock().play_active = 0;
  GetStagePlayGlobals().screen_state = kScreenBarsOpening;
  SelectionGlobals& selection = GetSelectionGlobals();
  // ctrl acts on any count of 1 or more, so a count left from an earlier selection would decide
  // this one at once. The reset therefore comes before the task is spawned.
  selection.chosen_count = 0;
  selection.countdown = 0;
  selection.choice_side = kChoiceNone;
  ApplySelectionWordSettings();
  CreateRootSelectWordbox(kLeftWordPosition);
  CreateRootSelectWordbox(kRightWordPosition);
  GameFlags |= kSelectionPlayFlags;
  selection.floor_chosen = 0;
  SetWordCompleteHook(&FloorSelectionWordHook);
  SpawnTask<FloorSelectTask>();
}

}  // namespace kwal
