// Opcodes that move the script: event-scene starts, jumps between scripts,
// calls and returns, the skip section, the item flags and the hook call.
#include <string>

#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "engine/random.h"
#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_items.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kAttractDemoScene = 7;
constexpr int kChapterStage = 91;
// Stages below this keep a list of the event scenes visited (the ending
// choice reads them); a list holds 15 entries and its end mark.
constexpr int kStagesWithVisitLists = 10;
constexpr int kVisitEntries = 15;
// Mission stages: their skippable sections always skip.
constexpr int kFirstAlwaysSkipStage = 36;
constexpr int kLastAlwaysSkipStage = 52;

// What every event-scene start does, besides the visit list.
void EventSceneStartStep() {
  // A fixed seed at each event-scene start makes the random numbers drawn after it repeat from one
  // showing to the next.
  if (GetCurrentScene() == kAttractDemoScene) SeedRandom(0);
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.mode_start_flag = 1;
  if (IsAttractDemo()) globals.player_control = 1;
}

}  // namespace

// Bounds check shared by the item opcodes. On a bad number it stops the script and returns null,
// and the caller must then neither write nor advance.
std::int8_t* EventItemAt(const EventRecord& record, int word_index) {
  const std::int32_t item = record.Word(word_index);
  if (item >= 0 && item < kEventItemCount) return &GetEventItemFlags()[item];
  StopEventScript(("item number " + std::to_string(item) + " is outside 0 to 255").c_str());
  return nullptr;
}

// Restarts the scene's frame count and, in stages 0 to 9, notes the scene as visited. One write
// index serves the lists of all these stages; once it reaches 15, further visits go unrecorded,
// which leaves the last entry for the end mark.
void EventInitScene(const EventRecord& record) {
  StagePlayGlobals& globals = GetStagePlayGlobals();
  globals.event_scene_frames = 0;
  const int stage = GetStageNumber();
  if (stage >= 0 && stage < kStagesWithVisitLists && globals.visit_write_index < kVisitEntries) {
    globals.visit_lists[stage][globals.visit_write_index++] =
        static_cast<std::uint8_t>(GetStagePosition().event_scene);
  }
  AdvanceEventScript(record);
  EventSceneStartStep();
}

// The same start as EventInitScene, but the scene's frame count and the visit list stay as they
// are.
void EventDemoKeyStart(const EventRecord& record) {
  AdvanceEventScript(record);
  EventSceneStartStep();
}

// Word 1 equal to 1 opens a skippable section, and any other value closes it. Opening clears the
// progress mark left by an earlier skip; in stages 36 to 52 it also requests the skip at once,
// without waiting for the player.
void EventSkip(const EventRecord& record) {
  EventSkipState& skip = GetEventSkipState();
  if (record.Word(1) == 1) {
    skip.skippable = 1;
    skip.skip_in_progress = 0;
    const int stage = GetStageNumber();
    if (stage >= kFirstAlwaysSkipStage && stage <= kLastAlwaysSkipStage) skip.skip_requested = 1;
  } else {
    skip.skippable = 0;
    skip.skipping = 0;
  }
  AdvanceEventScript(record);
}

// Chapters 1 to 4 have a script of their own in stage 91; any other chapter
// value goes on as `EVENT_RETEVT`. Like `EVENT_CHGEND`, the jump sets the
// event scene and variant and keeps the stage number.
void EventChangeChapter(const EventRecord& record) {
  StagePosition& position = GetStagePosition();
  const int chapter = position.chapter_counter;
  if (chapter < 1 || chapter > 4) {
    EventReturnEvent(record);
    return;
  }
  // Chapter 3, for example, goes to the script of stage 91, scene 3, variant 0.
  position.event_scene = static_cast<std::int16_t>(chapter);
  position.variant = 0;
  GoToScriptOf(kChapterStage, chapter, 0);
}

// The variant is raised before the jump because the target is looked up from the stage position.
// The record is not stepped over, as the jump itself sets where the script goes on.
void EventReturnEvent(const EventRecord&) {
  StagePosition& position = GetStagePosition();
  ++position.variant;
  GoToStagePositionScript();
}

// The ending number becomes the event scene, always with variant 1, and the position is updated to
// match the script jumped to.
void EventChangeEnding(const EventRecord&) {
  StagePosition& position = GetStagePosition();
  const int ending = GetStagePlayGlobals().ending_number;
  position.event_scene = static_cast<std::int16_t>(ending);
  position.variant = 1;
  GoToScriptOf(kEndingStage, ending, 1);
}

void EventSelectStage(const EventRecord&) {
  GoToStagePositionScript();
  // Set after the jump, so this is the value that remains when the handler returns.
  GetEventScriptState().opcode_position = kNoEventPosition;
}

// Remembers the record after this one, so a jump back does not save again. There is a single slot:
// a second save replaces the first.
void EventSavePosition(const EventRecord& record) {
  const StagePosition& position = GetStagePosition();
  SavedEventPosition& saved = GetEventCallStack().saved;
  saved.saved = true;
  saved.pointer = record.End();
  saved.stage = GetStageNumber();
  saved.event_scene = position.event_scene;
  saved.variant = position.variant;
  saved.route_choice = position.route_choice;
  AdvanceEventScript(record);
}

// With nothing saved the record is stepped over. The slot is not cleared by the jump, so the same
// position can be returned to repeatedly.
void EventJumpSavedPosition(const EventRecord& record) {
  const SavedEventPosition& saved = GetEventCallStack().saved;
  if (!saved.saved) {
    AdvanceEventScript(record);
    return;
  }
  StagePosition& position = GetStagePosition();
  // The stage number and position go back together with the pointer, so later opcodes that look up
  // scripts by position start from the saved place.
  SetStageNumber(saved.stage);
  position.event_scene = saved.event_scene;
  position.variant = saved.variant;
  position.route_choice = saved.route_choice;
  JumpEventScript(saved.pointer);
}

void EventCall(const EventRecord& record) {
  const std::int32_t target = record.Word(1);
  if (target < 0) {
    StopEventScriptOnDamage("EVENT_CALL to a negative offset");
    return;
  }
  // The return point is the end of this record; returning to its start would make the same call
  // again.
  EventScriptCall(record.End(), static_cast<EventOffset>(target));
}

void EventReturn(const EventRecord&) {
  EventCallStack& calls = GetEventCallStack();
  if (calls.depth <= 0) {
    StopEventScript("EVENT_RET with no call to return from");
    return;
  }
  // The depth counts the stored return points, so it is lowered before the read: at depth 2 the
  // entry read is number 1, and one call stays open.
  JumpEventScript(calls.returns[--calls.depth]);
}

void EventCallHook(const EventRecord& record) {
  CallEventHook(record.Word(1), record.Word(2), record.Word(3), record.Word(4));
  AdvanceEventScript(record);
}

// Starts the script of the stage, scene and variant in words 1 to 3. Clearing the depth drops
// return points into the script left behind, so an EventReturn without a new call stops the
// script.
void EventForceSetEvent(const EventRecord& record) {
  StartEventScript(record.Word(1), record.Word(2), record.Word(3));
  GetEventCallStack().depth = 0;
}

void EventItemOn(const EventRecord& record) {
  if (std::int8_t* item = EventItemAt(record, 1)) {
    *item = 1;
    AdvanceEventScript(record);
  }
}

// The flag is a signed byte: 127 raised once more becomes -128, which EventJumpIfItem still takes
// as set.
void EventItemIncrement(const EventRecord& record) {
  if (std::int8_t* item = EventItemAt(record, 1)) {
    *item = static_cast<std::int8_t>(*item + 1);
    AdvanceEventScript(record);
  }
}

// Only the low byte of word 2 is kept: 300 is stored as 44, and 256 as 0.
void EventItemSet(const EventRecord& record) {
  if (std::int8_t* item = EventItemAt(record, 1)) {
    *item = static_cast<std::int8_t>(record.Word(2));
    AdvanceEventScript(record);
  }
}

// Jumps on any value but 0, negative ones included. The target is checked only when the jump is
// taken.
void EventJumpIfItem(const EventRecord& record) {
  const std::int8_t* item = EventItemAt(record, 1);
  if (item == nullptr) return;
  if (*item == 0) {
    AdvanceEventScript(record);
    return;
  }
  const std::int32_t target = record.Word(2);
  if (target < 0) {
    StopEventScriptOnDamage("Event_JMP_ITEM_ON to a negative offset");
    return;
  }
  JumpEventScript(static_cast<EventOffset>(target));
}

void EventStepOver(const EventRecord& record) { AdvanceEventScript(record); }

}  // namespace kwal
