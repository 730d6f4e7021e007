// `EVENT_NEXTEV`: the next variant of the event scene, or, when it has none,
// the event scene the stage flow names; when that event scene does not exist
// the stage is over and the between-stages script of stage 89 runs.
#include <string>

#include "app/scenes/scene_machine.h"
#include "gamestate/stage_number.h"
#include "stage/event/event_handlers.h"
#include "stage/event/stage_end.h"
#include "stage/event/stage_flow_table.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kBetweenStagesStage = 89;

bool EventSceneExists(int stage, int event_scene) {
  const EventScriptLocation location = LocateEventScript(GetEventImage(), stage, event_scene, 1);
  return location.status != EventScriptLocation::Status::kNoEventScene &&
         location.status != EventScriptLocation::Status::kNoStage && event_scene >= 0;
}

// Kind 3: back to the position the floor selection saved, one chapter down.
void ReturnToSavedScene() {
  RunStageEndStep();
  StagePosition& position = GetStagePosition();
  SetStageNumber(position.chapter_counter);
  position.next_stage = position.chapter_counter;
  position.event_scene = position.return_event_scene;
  --position.chapter_counter;
  position.variant = 1;
  position.route_choice = 0;
  GoToStagePositionScript();
}

}  // namespace

void EventNextEvent(const EventRecord&) {
  StagePosition& position = GetStagePosition();
  const int stage = GetStageNumber();
  const int scene = position.event_scene;
  const EventScriptLocation next_variant =
      LocateEventScript(GetEventImage(), stage, scene, position.variant + 1);
  if (next_variant.status == EventScriptLocation::Status::kFound) {
    ++position.variant;
    JumpEventScript(next_variant.offset);
    return;
  }

  const StageFlowRow* row = GetStageFlowRow(stage, scene);
  if (row == nullptr) {
    // No stage-flow row (a stage above 87, or an event scene beyond its
    // rows): the stage ends here rather than reading past the table.
    RunStageEndStep();
    StopEventScript(("no stage-flow row for stage " + std::to_string(stage) + ", event scene " +
                     std::to_string(scene) + "; the stage ends")
                        .c_str());
    return;
  }
  int next_scene = scene;
  switch (row->kind) {
    case kFlowGoto:
      next_scene = row->target[0];
      break;
    case kFlowChoice:
      if (position.route_choice < 0 || position.route_choice > 2) {
        StopEventScript(
            ("route choice " + std::to_string(position.route_choice) + " is outside 0 to 2").c_str());
        return;
      }
      next_scene = row->target[position.route_choice];
      break;
    case kFlowNext:
      next_scene = scene + 1;
      break;
    case kFlowReturn:
      ReturnToSavedScene();
      return;
    default:
      break;
  }
  position.variant = 1;
  if (EventSceneExists(stage, next_scene)) {
    position.event_scene = static_cast<std::int16_t>(next_scene);
    GoToStagePositionScript();
    return;
  }

  // The stage is over.
  RunStageEndStep();
  const int chapter = position.chapter_counter;
  if (chapter >= 1 && chapter <= 3) {
    position.event_scene = position.return_event_scene;
  } else {
    const StageFlowRow* before = GetStageFlowRow(stage, next_scene - 1);
    position.event_scene = before != nullptr ? before->target[0] : position.event_scene;
    // A "next" row names no scene (its target 0 is -1), yet stage 8 comes back
    // to itself and the other stages go on to the next one at this event
    // scene: the next build starts at the stage's first event scene instead
    // of one that no stage has.
    if (position.event_scene < 0) position.event_scene = 0;
  }
  GoToScriptOf(kBetweenStagesStage, 0, 0);
}

}  // namespace kwal
