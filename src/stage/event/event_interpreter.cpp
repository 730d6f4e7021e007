/*
 * Runs the stage's event script: finds it in the event file image, then executes its records one
 * after another until one waits or the frame's budget is spent. Stage, event scene and variant
 * lead through three tables to a script offset, which becomes the script pointer. Each pass of the
 * run loop measures the record there and hands it to its handler, which moves the pointer or sets
 * the wait flag. Position, wait and stop flags live in the shared event script state, so handlers
 * and the loop work on the same data. A stopped script stays stopped until it is positioned again.
 */
#include "stage/event/event_interpreter.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "app/loading/archive_files.h"
#include "app/pause/game_state_stack.h"
#include "app/pause/pause_state.h"
#include "app/scenes/scene_machine.h"
#include "engine/unusable_data_files.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/event/event_handler_defaults.h"
#include "stage/event/event_image.h"
#include "stage/event/event_opcode_table.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kAttractDemoScene = 7;
constexpr int kPlayingPlayerState = 5;

std::span<const std::uint8_t> g_image_override;
std::array<EventHandler, kEventOpcodeCount> g_handlers = MakeDefaultEventHandlers();

using LocationStatus = EventScriptLocation::Status;

EventScriptLocation At(LocationStatus status, EventOffset offset = 0) { return {status, offset}; }

// Reads a table entry that must hold an offset inside the file (or -1).
std::optional<std::int32_t> TableEntry(std::span<const std::uint8_t> image, std::int64_t table,
                                       std::int64_t index) {
  if (table < 0 || index < 0) return std::nullopt;
  // The sum is formed in 64 bits, so a large index cannot wrap round to an offset that looks
  // valid.
  return ReadImageWord(image, table + 4 * index);
}

// One of these conditions is enough: time left on the clock, either side in state 5, or the
// attract demo.
bool ComputeWaitsMayEnd() {
  return GetPlayClock().time_left > 0 || GetSideRecord(0).state == kPlayingPlayerState ||
         GetSideRecord(1).state == kPlayingPlayerState || IsAttractDemo();
}

// Reads the script pointer as it is now, so a handler has to stop the script before advancing it
// if the message is to name its own record. The reason is appended outside the fixed buffer and so
// is not cut at its size.
std::string DescribeStop(const char* reason) {
  const StagePosition& position = GetStagePosition();
  char where[160];
  std::snprintf(
      where, sizeof where,
      "event script (stage %d, event scene %d, variant %d) stopped at offset %u: ", GetStageNumber(),
      position.event_scene, position.variant, GetEventScriptState().script_pointer);
  return where + std::string(reason);
}

void ReportBudget(const EventScriptState& script) {
  platform::LogWarning(
      "event script: %d opcodes in one frame without a wait (at offset %u); it goes on next frame",
      kEventOpcodeBudgetPerFrame, script.script_pointer);
}

}  // namespace

std::span<const std::uint8_t> GetEventImage() {
  // Empty means "no override", so an empty image cannot itself be used as one.
  if (!g_image_override.empty()) return g_image_override;
  const std::uint8_t* table = GetEventTable();
  if (table == nullptr) return {};
  return {table, GetEventTableBytes()};
}

// Only the view is stored. The bytes belong to the caller and must outlive the override.
void SetEventImageOverride(std::span<const std::uint8_t> image) { g_image_override = image; }

// For stage 2, event scene 1, variant 1: the word at offset 8 gives the scene table S, the word at
// S + 4 gives the variant list V, and the word at V + 4 gives the script. A negative stage or
// event scene is answered with kOutsideFile, a negative variant with kNoVariant.
EventScriptLocation LocateEventScript(std::span<const std::uint8_t> image, int stage, int event_scene,
                                      int variant) {
  const std::optional<std::int32_t> scenes = TableEntry(image, 0, stage);
  if (!scenes) return At(LocationStatus::kOutsideFile);
  if (*scenes == -1) return At(LocationStatus::kNoStage);
  const std::optional<std::int32_t> variants = TableEntry(image, *scenes, event_scene);
  if (!variants) return At(LocationStatus::kOutsideFile);
  // -1 is a missing event scene (or the stage's end), -2 the table's end.
  if (*variants < 0) return At(LocationStatus::kNoEventScene);
  if (variant < 0) return At(LocationStatus::kNoVariant);
  // The list has no stored length, only its closing -1. Going straight to the wanted entry could
  // step over that -1 and take unrelated data for a script offset.
  for (int index = 0; index <= variant; ++index) {
    const std::optional<std::int32_t> script = TableEntry(image, *variants, index);
    if (!script) return At(LocationStatus::kOutsideFile);
    if (*script == -1) return At(LocationStatus::kNoVariant);
    if (index == variant) {
      // Only the first opcode word is tested here; whole records are measured when they run.
      if (!ReadImageWord(image, *script)) return At(LocationStatus::kOutsideFile);
      return At(LocationStatus::kFound, static_cast<EventOffset>(*script));
    }
  }
  return At(LocationStatus::kNoVariant);
}

std::int32_t EventRecord::Word(int index) const {
  // A 12-byte record holds words 0 to 2: index 2 needs 12 bytes and passes, index 3 needs 16 and
  // gives 0, even if the file goes on.
  if (index < 0 || static_cast<std::size_t>(index) * 4 + 4 > length) return 0;
  return ReadImageWord(image, static_cast<std::int64_t>(offset) + 4 * index).value_or(0);
}

void SetEventOpcodeHandler(std::int32_t opcode, EventHandler handler) {
  if (opcode < 0 || opcode >= kEventOpcodeCount) return;
  g_handlers[opcode] = handler != nullptr ? handler : MakeDefaultEventHandlers()[opcode];
}

EventHandler GetEventOpcodeHandler(std::int32_t opcode) {
  if (opcode < 0 || opcode >= kEventOpcodeCount) return nullptr;
  return g_handlers[opcode];
}

void ResetEventOpcodeHandlers() { g_handlers = MakeDefaultEventHandlers(); }

void EventHandlerNotInstalled(const EventRecord& record) {
  const EventOpcodeInfo* info = GetEventOpcodeInfo(record.opcode);
  const std::string name = info != nullptr ? info->name : std::to_string(record.opcode);
  StopEventScript((name + " has no handler: the library that owns it was not installed").c_str());
}

void AdvanceEventScript(const EventRecord& record) { GetEventScriptState().script_pointer = record.End(); }

void JumpEventScript(EventOffset target) { GetEventScriptState().script_pointer = target; }

void SetEventWait() { GetEventScriptState().wait_flag = 1; }

// Once the flag is clear, the run loop carries on with the next record in the same frame.
void CompleteEventWait(const EventRecord& record) {
  EventScriptState& script = GetEventScriptState();
  script.wait_flag = 0;
  script.frame_counter = -1;
  AdvanceEventScript(record);
}

void StopEventScript(const char* reason) {
  EventScriptState& script = GetEventScriptState();
  // Only the first stop is logged; later reasons are dropped until the script is positioned again.
  if (!script.stopped) platform::LogError("KZ_ERROR: %s", DescribeStop(reason).c_str());
  script.stopped = true;
}

void StopEventScriptOnDamage(const char* reason) {
  EventScriptState& script = GetEventScriptState();
  // The report's own "KZ_ERROR:" line says where the script stopped.
  if (!script.stopped) ReportEventFileDamage(DescribeStop(reason));
  script.stopped = true;
}

void ReportEventFileDamage(const std::string& what) {
  ReportUnusableDataFile(DataFileLabel(std::string(kDataRoot) + kArchiveFolder + kEventTableName), what);
}

bool IsEventSkipping() { return GetEventSkipState().skipping != 0; }

// The 0 returned on failure is also a legal value, so a caller that must tell them apart checks
// the stopped flag.
float ReadEventFloat(std::int32_t offset) {
  const std::optional<float> value = ReadImageFloat(GetEventImage(), offset);
  if (value) return *value;
  StopEventScriptOnDamage(
      ("a parameter block at offset " + std::to_string(offset) + " lies outside the event file").c_str());
  return 0.0f;
}

std::span<const std::uint8_t> ReadEventBlock(std::int32_t offset, std::size_t bytes) {
  const std::span<const std::uint8_t> image = GetEventImage();
  // The check comes before subspan, which has undefined behaviour outside the span; it also turns
  // away negative offsets.
  if (IsImageRangeInside(image, offset, static_cast<std::int64_t>(bytes)))
    return image.subspan(offset, bytes);
  StopEventScriptOnDamage(
      ("a parameter block at offset " + std::to_string(offset) + " lies outside the event file").c_str());
  return {};
}

// On failure the script pointer keeps its old value and the script is stopped. On success a
// stopped script becomes runnable again and may give its budget warning once more.
bool GoToScriptOf(int stage, int event_scene, int variant) {
  const EventScriptLocation location = LocateEventScript(GetEventImage(), stage, event_scene, variant);
  EventScriptState& script = GetEventScriptState();
  if (location.status != LocationStatus::kFound) {
    const char* what = location.status == LocationStatus::kOutsideFile
                           ? "its tables point outside the event file"
                       : location.status == LocationStatus::kNoStage      ? "the stage has no scripts"
                       : location.status == LocationStatus::kNoEventScene ? "no such event scene"
                                                                          : "no such variant";
    const std::string reason = "no script for stage " + std::to_string(stage) + ", event scene " +
                               std::to_string(event_scene) + ", variant " + std::to_string(variant) + ": " +
                               what;
    // A script that is not there is the caller's concern; tables that point
    // outside the file are damage.
    if (location.status == LocationStatus::kOutsideFile) {
      StopEventScriptOnDamage(reason.c_str());
    } else {
      StopEventScript(reason.c_str());
    }
    return false;
  }
  platform::LogDebug("event script: stage %d, event scene %d, variant %d", stage, event_scene, variant);
  script.script_pointer = location.offset;
  script.stopped = false;
  script.budget_reported = false;
  return true;
}

bool GoToStagePositionScript() {
  const StagePosition& position = GetStagePosition();
  return GoToScriptOf(GetStageNumber(), position.event_scene, position.variant);
}

// StartEventScript(2, -1, -1) changes only the variant.
void StartEventScript(int variant, int event_scene, int stage) {
  StagePosition& position = GetStagePosition();
  if (variant >= 0) position.variant = static_cast<std::int16_t>(variant);
  if (event_scene >= 0) position.event_scene = static_cast<std::int16_t>(event_scene);
  if (stage >= 0) SetStageNumber(static_cast<std::int16_t>(stage));
  EventScriptState& script = GetEventScriptState();
  // Reads the stage position back, so the fields above have to be written first.
  GoToStagePositionScript();
  script.opcode_position = kNoEventPosition;
  script.wait_flag = 0;
}

bool EventScriptCall(EventOffset return_position, EventOffset target) {
  EventCallStack& calls = GetEventCallStack();
  // Sixteen calls fill the stack; the seventeenth is refused before anything is written, and the
  // script pointer stays put.
  if (calls.depth >= kEventCallDepth) {
    StopEventScript("EVENT_CALL nested deeper than 16 calls");
    return false;
  }
  calls.returns[calls.depth++] = return_position;
  JumpEventScript(target);
  return true;
}

void PositionEventScript(EventCtrlTask* controller) {
  StagePosition& position = GetStagePosition();
  position.variant = (GetCurrentScene() == kAttractDemoScene || position.event_scene == 0) ? 0 : 1;
  EventScriptState& script = GetEventScriptState();
  // Wipes the whole state, so it must come before the script is positioned and before the
  // controller is stored.
  script = EventScriptState{};
  GoToStagePositionScript();
  GetEventSkipState() = EventSkipState{};
  GetPlayClock().play_active = 0;
  script.controller = controller;
  GetEventCallStack().depth = 0;
}

void runEventScript() {
  EventScriptState& script = GetEventScriptState();
  // Refreshed ahead of the stopped test, so the flag stays current even when no script runs.
  script.waits_may_end = ComputeWaitsMayEnd() ? 1 : 0;
  if (script.stopped) return;
  const std::span<const std::uint8_t> image = GetEventImage();
  // The state test is repeated before each opcode, so a handler that makes it false ends the run
  // there. The wait flag is not tested on entry: a waiting record's handler is called again each
  // frame until it completes the wait.
  for (int run = 0; IsTopStateBelow(1); ++run) {
    if (run == kEventOpcodeBudgetPerFrame) {
      // Warns once, not every frame, for a script that keeps using up its budget.
      if (!script.budget_reported) ReportBudget(script);
      script.budget_reported = true;
      return;
    }
    // Kept apart from the script pointer, which the handler may move while the record still needs
    // its own offset.
    const EventOffset at = script.script_pointer;
    const std::optional<std::int32_t> opcode = ReadImageWord(image, at);
    if (!opcode) {
      StopEventScriptOnDamage("the script runs past the end of the event file");
      return;
    }
    script.current_opcode = *opcode;
    if (script.opcode_position != at) script.opcode_position = at;
    const EventRecordLength length = MeasureEventRecord(image, at);
    if (length.status != EventRecordLength::Status::kOk) {
      const EventOpcodeInfo* info = GetEventOpcodeInfo(*opcode);
      StopEventScriptOnDamage(("record " +
                               (info != nullptr ? std::string(info->name) : std::to_string(*opcode)) + " " +
                               DescribeRecordStatus(length.status))
                                  .c_str());
      return;
    }
    // The opcode indexes the table unchecked, so this must stay behind the measurement, which has
    // to refuse unknown opcodes.
    g_handlers[*opcode](EventRecord{*opcode, at, length.bytes, image});
    if (script.stopped || script.wait_flag != 0) return;
  }
}

}  // namespace kwal
