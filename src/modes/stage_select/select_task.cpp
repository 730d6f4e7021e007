/*
 * Runs the stage select as four collision objects around one shared record, then hands the choice
 * to stage play. The spawner creates the objects, resets the record and fills its counts from the
 * event image. The selectors write straight into the play globals for stage number and event
 * scene, so drawing, checking and starting all read the same values. Confirming clears the
 * record's active field: the title and selectors drop their states on their next run, while the
 * start object goes on to one last state that sets up play.
 */
#include "modes/stage_select/select_task.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <string>

#include "app/input/pad_library.h"
#include "app/input/pads.h"
#include "app/models/model_banks.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/matrix_stack.h"
#include "engine/task_state.h"
#include "gamestate/stage_number.h"
#include "modes/stage_select/select_stepping.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_script_starts.h"
#include "stage/event/event_script_state.h"
#include "stage/event/event_table_walk.h"
#include "stage/player/player_task.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

// Set while the stage select is up.
constexpr std::uint32_t kSelectScreenFlag = 0x40;
// A side may join once play starts.
constexpr std::uint32_t kPlayStartFlag = 0x2;

constexpr float kLetterStep = 2.5f;
constexpr int kGlyphModel = 44;
constexpr int kStartModel = 43;
constexpr float kStartScale = 1.5f;
constexpr std::int32_t kSpinStep = 4096;
constexpr int kRouteStages = 4;
constexpr int kAreasPerRouteStage = 25;

// STAGE, the separate glyph, SELECT.
constexpr int kTitleModels[] = {32, 33, 14, 20, 18, 44, 32, 18, 25, 18, 16, 33};

// The route byte a stage of the story starts with when it is entered at an
// area from the stage select: the demo story's stages are all reached on
// their first way.
constexpr std::uint8_t kSelectRoutes[kRouteStages][kAreasPerRouteStage] = {};

StageSelectGlobals g_select;

std::span<const std::uint8_t> Image() { return GetEventImage(); }

bool StageSelectable(int stage) { return StageHasEventScripts(Image(), stage); }

int SelectedArea() { return GetStagePosition().event_scene; }

bool AreaMissing(int stage, int area) {
  // The area stepping asks about values it has not wrapped yet, -1 among them. The range test
  // answers false for those and keeps them away from the table lookup.
  return area >= 0 && area < CountEventSceneEntries(Image(), stage) &&
         EventSceneEntry(Image(), stage, area) == -1;
}

// The ending is built by its own play state, not by a script; every other
// stage needs the script a start at `area` runs.
bool StartableHere(int stage, int area) {
  return stage == kEndingStage || HasStartScript(Image(), stage, area);
}

void DrawModelAt(int model, float x, float y, float z, std::int32_t angle, float scale) {
  // A character without a model maps to 0, so it leaves a gap instead of drawing something.
  if (model <= 0) return;
  // Starting from the identity keeps the transform of the model drawn before out of this one.
  KzLoadIdentity();
  KzTranslate(x, y, z);
  KzRotateY(static_cast<Angle16>(angle));
  if (scale != 1.0f) KzScale(scale, scale, scale);
  DrawModel(model);
}

}  // namespace

StageSelectGlobals& GetStageSelectGlobals() { return g_select; }

SelectTask::SelectTask(int object_type)
    : ColliObjTask(1.5f), type(object_type), model_base(object_type == 4 ? kStartModel : 4) {
  position = {type == 1   ? -14.0f
              : type == 2 ? -7.5f
              : type == 3 ? 0.0f
                          : 5.0f,
              type == 1 ? 20.0f : 15.0f, -30.0f};
  // Each object registers a single state, picked by its type; the start object, type 4, takes the
  // default branch.
  switch (type) {
    case 1:
      AddState(this, &SelectTask::Select01_Put, 0, "&SelectTask::Select01_Put", this);
      break;
    case 2:
      AddState(this, &SelectTask::Select02_Put, 0, "&SelectTask::Select02_Put", this);
      break;
    case 3:
      AddState(this, &SelectTask::Select03_Put, 0, "&SelectTask::Select03_Put", this);
      break;
    default:
      AddState(this, &SelectTask::Select04_Put, 0, "&SelectTask::Select04_Put", this);
      break;
  }
}

// True means the state has already been removed, so the caller must return without drawing or
// registering.
bool SelectTask::DropStateWhenInactive() {
  if (g_select.active != 0) return false;
  RemoveState(this);
  return true;
}

void SelectTask::StepSpin() {
  if (spin_timer > 0) {
    --spin_timer;
    spin_angle += kSpinStep;
  }
  // On the step that brings the timer to 0 the angle is reset in the same call, so the letters
  // come to rest unturned however far they had spun.
  if (spin_timer <= 0) spin_angle = 0;
}

void SelectTask::StartSpin() {
  // One and a half times the frame rate, so 90 steps at 60. A new selection during a spin starts
  // it over.
  spin_timer = FrameRate * 3 / 2;
  spin_angle = 0;
}

// Runs at the end of each selector and start state, so an object stops registering as soon as its
// state is dropped. The view position is refreshed first, to go with the registration of this
// frame.
void SelectTask::Register() {
  view_position = CameraViewPoint(position);
  registerCollisionObject(this);
}

// Later tests win: both buttons pressed together give -1, and a hit overrides either button.
int SelectTask::StepDirection(std::uint32_t next_button, std::uint32_t previous_button) {
  int direction = 0;
  if (IsAnyPlayerButtonPressed(next_button)) direction = 1;
  if (IsAnyPlayerButtonPressed(previous_button)) direction = -1;
  if ((flags & (kColliHitBySide0 | kColliHitBySide1)) != 0) {
    // Cleared as soon as it is read, so one hit makes one step instead of repeating every frame.
    flags &= ~(kColliHitBySide0 | kColliHitBySide1);
    direction = IsPlayerButtonHeld(0, kPadDecide) ? -1 : 1;
  }
  return direction;
}

void SelectTask::Select01_Put() {
  if (DropStateWhenInactive()) return;
  for (int i = 0; i < static_cast<int>(std::size(kTitleModels)); ++i) {
    DrawModelAt(kTitleModels[i], position.x + kLetterStep * static_cast<float>(i), position.y, position.z, 0,
                1.0f);
  }
}

void SelectTask::Select02_Put() {
  if (DropStateWhenInactive()) return;
  const int direction = StepDirection(kPadUp, kPadDown);
  if (direction != 0) {
    const int stage = StepSelectedStage(GetStageNumber(), direction, g_select.stage_count, &StageSelectable);
    SetStageNumber(static_cast<std::int16_t>(stage));
    // Area numbers belong to one stage's table, and the old one may not exist in the new stage, so
    // each stage step goes back to 0.
    GetStagePosition().event_scene = 0;
    StartSpin();
  }
  StepSpin();
  const int stage = GetStageNumber();
  const float x = position.x;
  // The ones digit keeps its place whether or not there is a tens digit. Stage 37 draws 3 at x -
  // 2.5 and 7 at x; stage 112 would show as 12, because the tens are taken modulo 10.
  if (stage < 10) {
    DrawModelAt(SelectLetterModel(static_cast<char>('0' + stage)), x, position.y, position.z, spin_angle,
                1.0f);
  } else {
    DrawModelAt(SelectLetterModel(static_cast<char>('0' + stage / 10 % 10)), x - kLetterStep, position.y,
                position.z, spin_angle, 1.0f);
    DrawModelAt(SelectLetterModel(static_cast<char>('0' + stage % 10)), x, position.y, position.z, spin_angle,
                1.0f);
  }
  DrawModelAt(kGlyphModel, x + kLetterStep, position.y, position.z, spin_angle, 1.0f);
  Register();
}

void SelectTask::Select03_Put() {
  if (DropStateWhenInactive()) return;
  const int stage = GetStageNumber();
  const int direction = StepDirection(kPadRight, kPadLeft);
  if (direction != 0) {
    // A stage number outside the 128 slots gets a count of 0, which the stepping turns into area 0
    // without reading the array.
    const int count = stage >= 0 && stage < kSelectStageSlots ? g_select.area_counts[stage] : 0;
    const int area =
        StepSelectedArea(SelectedArea(), direction, count, [stage](int a) { return AreaMissing(stage, a); });
    GetStagePosition().event_scene = static_cast<std::int16_t>(area);
    StartSpin();
  }
  StepSpin();
  const int area = SelectedArea();
  const std::string label = SelectAreaLabel(area, AreaMissing(stage, area));
  const float x = position.x;
  // Only the label of a missing scene begins with a dash. Otherwise the digits sit at indexes 6
  // and 7: "Scene 07" has '0' and '7' there.
  if (label.front() == '-') {
    DrawModelAt(kGlyphModel, x, position.y, position.z, spin_angle, 1.0f);
  } else {
    DrawModelAt(SelectLetterModel(label[6]), x - kLetterStep, position.y, position.z, spin_angle, 1.0f);
    DrawModelAt(SelectLetterModel(label[7]), x, position.y, position.z, spin_angle, 1.0f);
    if (label.size() > 8 && label[8] != ' ') {
      DrawModelAt(SelectLetterModel(label[8]), x + 2.0f, position.y - 0.6f, position.z, spin_angle, 0.5f);
    }
  }
  Register();
}

void SelectTask::Select04_Put() {
  // A decide press is recorded as a hit by side 0, so pad and shot pass through the same check and
  // the same start below.
  if (IsAnyPlayerButtonPressed(kPadDecide)) flags |= kColliHitBySide0;
  if ((flags & (kColliHitBySide0 | kColliHitBySide1)) != 0 && !StartableHere(GetStageNumber(), SelectedArea())) {
    // The selectors can show an event scene the stage does not have
    // ("--------"), or one only an earlier script jumps into (the chapters'
    // stage); starting it would leave the screen black with the script
    // stopped, so the start waits for a scene that can begin play.
    flags &= ~(kColliHitBySide0 | kColliHitBySide1);
    platform::LogInfo("stage select: stage %d cannot start at event scene %d", GetStageNumber(), SelectedArea());
  }
  if ((flags & (kColliHitBySide0 | kColliHitBySide1)) != 0) {
    GameFlags &= ~kSelectScreenFlag;
    // This makes the other three objects drop their states. The start object does not test the
    // field itself, since its state has to last until the handover has run.
    g_select.active = 0;
    platform::LogInfo("stage select: stage %d, area %d", GetStageNumber(), SelectedArea());
    // Returning right after the switch skips drawing and registering, so the object offers no new
    // target once the start is confirmed.
    SetState(this, &SelectTask::StartSelectedStage, this);
    return;
  }
  DrawModelAt(model_base, position.x, position.y, position.z, angle_y, kStartScale);
  Register();
}

void SelectTask::StartSelectedStage() {
  GameFlags = (GameFlags & ~kSelectScreenFlag) | kPlayStartFlag;
  const int stage = GetStageNumber();
  const int area = SelectedArea();
  StagePosition& position_of_play = GetStagePosition();
  StagePlayGlobals& globals = GetStagePlayGlobals();
  position_of_play.chapter_counter = static_cast<std::int16_t>(stage);
  if (stage == kEndingStage) {
    GetPlayState().state = kPlayStateEndingStart;
  } else {
    // Stages beyond the chapter records can still be started; they just leave no entry here.
    if (stage >= 0 && stage < kChapterRecordCount)
      globals.chapter_stages[stage] = static_cast<std::uint8_t>(stage);
    // The stage is built anew from its event scene `area`, and the sides
    // start on it as on a stage a mode screen hands over.
    RestartSidesInPlay();
    GetPlayState().state = kPlayStateRebuild;
  }
  // The route rows begin at stage 1, so stage 1 reads row 0 but writes route byte 1. The last test
  // bounds that write, separately from the tests that bound the table read.
  if (stage >= 1 && stage <= kRouteStages && area >= 0 && area < kAreasPerRouteStage &&
      stage < kRouteByteCount) {
    globals.route_bytes[stage] = kSelectRoutes[stage - 1][area];
  }
  position_of_play.event_scene = static_cast<std::int16_t>(area);
  // Tells a start at the first scene from a later one: area 0 gives 0, area 7 gives 1.
  position_of_play.variant = static_cast<std::int16_t>(area == 0 ? 0 : 1);
  position_of_play.next_stage = static_cast<std::int16_t>(stage + 1);
  // Ends the object's last state; left in place, it would run again and set the play state anew
  // over the stage being started.
  RemoveState(this);
}

void CreateSelectTask(std::span<const std::uint8_t>) {
  for (int type : {4, 3, 2, 1}) SpawnTask<SelectTask>(type);
  GameFlags |= kSelectScreenFlag;
  // Replacing the whole record drops the counts of an earlier visit. The constructors do not read
  // the active field, so it may be set after the spawns, but it must be 1 before the objects'
  // states first run or they would remove themselves.
  g_select = StageSelectGlobals{};
  g_select.active = 1;
  GetStagePlayGlobals().player_control = 1;
  const std::span<const std::uint8_t> image = Image();
  // The cap keeps the loop below inside the count array.
  g_select.stage_count = std::min(CountStageTableEntries(image), kSelectStageSlots);
  for (int stage = 0; stage < g_select.stage_count; ++stage) {
    const int entries = CountEventSceneEntries(image, stage);
    // Six entries give a count of 5, so the selector wraps over areas 0 to 4. A stage with no
    // entries stays at 0 instead of becoming -1.
    g_select.area_counts[static_cast<std::size_t>(stage)] = entries > 0 ? entries - 1 : 0;
  }
  // Height 17 lies between the title at 20 and the other objects at 15, and all four stand at z
  // -30. Their fixed positions are laid out for this view, so moving the camera means placing them
  // again.
  SetCameraPos({0.0f, 17.0f, 0.0f});
  SetCameraAngles(0, 0, 0);
  platform::LogDebug("stage select: %d stage numbers in the event file", g_select.stage_count);
}

}  // namespace kwal
