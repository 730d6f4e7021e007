#pragma once
// The event interpreter: runs the current stage script opcode by opcode each
// frame until an opcode waits. Scripts are found in the event file through
// three tables (stage number, event scene, variant); every record is measured
// against the file before its handler runs, and a script that points outside
// the file, holds an unknown opcode or calls too deep stops with a
// "KZ_ERROR:" diagnostic instead of running on.
//
// Handler contract: a handler gets the measured record; before it returns it
// either advances the script past the record (or jumps), or sets the wait
// flag and leaves the script on its record.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "stage/event/event_script_state.h"

namespace kwal {

// Opcodes run in one frame at most; a script that has not waited by then goes
// on next frame (a jump loop would otherwise hang the game inside a frame).
inline constexpr int kEventOpcodeBudgetPerFrame = 10'000;

// The event file the interpreter reads: the one the boot loaded, or the
// image a test or tool set in its place (an empty span goes back).
std::span<const std::uint8_t> GetEventImage();
void SetEventImageOverride(std::span<const std::uint8_t> image);

// Finding a script: the stage table at offset 0, then the event-scene table
// (-1: no such event scene), then the variant table (a list ended by -1).
struct EventScriptLocation {
  enum class Status : std::uint8_t { kFound, kNoStage, kNoEventScene, kNoVariant, kOutsideFile };
  Status status = Status::kOutsideFile;
  EventOffset offset = 0;
};
EventScriptLocation LocateEventScript(std::span<const std::uint8_t> image, int stage, int event_scene,
                                      int variant);

// A record as its handler sees it.
struct EventRecord {
  std::int32_t opcode = 0;
  EventOffset offset = 0;
  std::size_t length = 0;
  std::span<const std::uint8_t> image;

  // Word `index` of the record (0 is the opcode); 0 outside the record.
  std::int32_t Word(int index) const;
  // The low half of word `index`, signed.
  std::int16_t Half(int index) const { return static_cast<std::int16_t>(Word(index)); }
  std::span<const std::uint8_t> Bytes() const { return image.subspan(offset, length); }
  EventOffset End() const { return offset + static_cast<EventOffset>(length); }
};

using EventHandler = void (*)(const EventRecord& record);

// The handler table. Subsystems that own opcodes install their handlers; a
// null handler puts the default back.
void SetEventOpcodeHandler(std::int32_t opcode, EventHandler handler);
EventHandler GetEventOpcodeHandler(std::int32_t opcode);
void ResetEventOpcodeHandlers();

// For handlers.
void AdvanceEventScript(const EventRecord& record);
void JumpEventScript(EventOffset target);
void SetEventWait();
// The wait is over: the wait flag and the frame countdown cleared, the script
// advanced past the record.
void CompleteEventWait(const EventRecord& record);
// Stops the script with a "KZ_ERROR:" line naming where it was.
void StopEventScript(const char* reason);
// The same for a script that cannot go on because the event file is damaged
// (something it points to lies outside the file, a record cannot be
// measured): the line is the report of the file as unusable data.
void StopEventScriptOnDamage(const char* reason);
// A reader outside the interpreter found the event file damaged: reported as
// unusable data (unusable_data_files.h), which ends the run with the
// data-error status.
void ReportEventFileDamage(const std::string& what);
bool IsEventSkipping();
// The float at a file offset of a parameter block; stops the script and
// answers 0 when it lies outside the file.
float ReadEventFloat(std::int32_t offset);
// `bytes` bytes at a file offset; stops the script and answers an empty span
// when they lie outside the file.
std::span<const std::uint8_t> ReadEventBlock(std::int32_t offset, std::size_t bytes);
// Moves the script to (stage, event scene, variant) of the stage position, or
// stops it when that script does not exist.
bool GoToStagePositionScript();
// Moves the script to another position's script without changing the stage
// position; stops it when that script does not exist.
bool GoToScriptOf(int stage, int event_scene, int variant);

// `StartEventScript`: each argument that is not negative replaces its field
// of the stage position; the script moves there, the opcode position and the
// wait flag are cleared.
void StartEventScript(int variant, int event_scene, int stage);
// `EventScriptCall`: pushes the return position and moves to the target;
// refused (the script stops) at depth 16.
bool EventScriptCall(EventOffset return_position, EventOffset target);
// What the controller's construction does: the variant chosen (0 for event
// scene 0 and in scene 7, else 1), the script positioned, the counters, the
// skip flags and the call stack cleared.
void PositionEventScript(EventCtrlTask* controller);

// `runEventScript`: one frame's run.
void runEventScript();

}  // namespace kwal
