#pragma once
// The event script's shared state: where the interpreter is in the script,
// what a waiting opcode waits for, the stage position (which stage, event
// scene and variant run), the call stack, the skip flags and the item flags.
// They are globals that outlive the stage's task tree: the stage-play scene
// sets the position before a build, and the stage flow and the play states
// read them afterwards.

#include <array>
#include <cstdint>

namespace kwal {

class EventCtrlTask;

// A script position is a byte offset into the event file.
using EventOffset = std::uint32_t;
inline constexpr std::int64_t kNoEventPosition = -1;

struct EventScriptState {
  std::int32_t wait_flag = 0;                       // the current opcode waits; ends the frame's run
  std::int32_t current_opcode = 0;                  // the opcode last fetched
  std::int64_t opcode_position = kNoEventPosition;  // the record whose opcode was last fetched
  EventOffset script_pointer = 0;                   // the next record to run
  std::int32_t frame_counter = -1;                  // countdown of the frame waits; -1 idle
  std::int32_t flush_counter = 0;                   // frames `EVENT_WAIT_FLUSHDATA` has waited on loads
  // The targets of the count waits, each 0 while none waits: the live-target
  // count's (`EVENT_WAIT_ENNUM` and its frame-bounded form), the active-enemy
  // count's (`EVENT_WAIT_ENALV` and its frame-bounded form) and the word
  // boxes'. The enemies read the first two: one still counted toward a
  // pending wait is not one the script waits to see gone.
  std::int32_t live_target_wait = 0;
  std::int32_t active_enemy_wait = 0;
  std::int32_t word_box_wait = 0;
  std::int32_t waits_may_end = 0;                   // recomputed at the start of every frame's run
  EventCtrlTask* controller = nullptr;
  // Set when a record could not be run (the script points outside the file,
  // an unknown opcode, a call 17 deep ...): the script runs nothing more
  // until it is positioned again.
  bool stopped = false;
  // The frame's run used up its opcode budget (reported once per position).
  bool budget_reported = false;
};

// `StagePosition`. The stage number itself is the game's current stage
// number (gamestate/stage_number.h).
struct StagePosition {
  std::int16_t event_scene = 0;
  std::int16_t variant = 0;
  std::int16_t next_stage = 0;
  std::int16_t route_choice = 0;        // 0 to 2, set by the route and floor selections
  std::int16_t return_event_scene = 0;  // written by the floor selection
  std::int16_t last_route = 0;          // 0 or 1, read by the game modes
  std::int16_t chapter_counter = 0;     // the story chapter 1 to 5
  // The route the running chapter is played on: the last route taken when
  // the chapter began, or the one a route selection within it took. A
  // floor selection's choice is the next chapter's and leaves it alone.
  std::int16_t played_route = 0;
};

inline constexpr int kEventCallDepth = 16;

struct SavedEventPosition {
  bool saved = false;
  EventOffset pointer = 0;
  std::int16_t stage = 0;
  std::int16_t event_scene = 0;
  std::int16_t variant = 0;
  std::int16_t route_choice = 0;
};

struct EventCallStack {
  int depth = 0;
  std::array<EventOffset, kEventCallDepth> returns{};
  SavedEventPosition saved;  // `EVENT_SET_EVT_PTR` / `EVENT_JMP_EVT_PTR`
};

struct EventSkipState {
  std::uint8_t skippable = 0;         // between `EVENT_SKIP` 1 and `EVENT_SKIP` 0
  std::uint8_t skip_requested = 0;    // a player's skip key, the chapter movie, or stages 36 to 52
  std::uint8_t skipping = 0;          // honoured by the cancel task; cleared by `EVENT_SKIP` 0
  std::uint8_t skip_in_progress = 0;  // the first frame of a skip
};

inline constexpr int kEventItemCount = 256;

EventScriptState& GetEventScriptState();
StagePosition& GetStagePosition();
EventCallStack& GetEventCallStack();
EventSkipState& GetEventSkipState();
// `EventItemFlags`: flags and small counters by item number.
std::array<std::int8_t, kEventItemCount>& GetEventItemFlags();

// `EventSkipFlag`: the skipping flag, as the pause reads it (the pause does
// not open while the script skips).
std::int32_t GetEventSkipFlag();
void SetEventSkipFlag(std::int32_t value);

// Every stage build: the item flags cleared and the saved position forgotten.
void ResetEventStageState();

}  // namespace kwal
