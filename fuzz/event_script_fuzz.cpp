// Arbitrary bytes as the event file "EVTBL.BIN": the script of a position the
// input's last three bytes choose (stage, event scene, variant; the demo data's
// seed starts stage 1) is run for a bounded number of frames through the
// game's own handlers. The interpreter must stop damaged scripts with a
// diagnostic, never read outside the file, and keep its call stack within
// its 16 entries.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "platform/log.h"
#include "stage/event/event_interpreter.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace {

constexpr int kFrames = 40;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    kwal::platform::SetLogSink([](kwal::platform::LogLevel, std::string_view) {});
    kwal::MallocInit();
    return true;
  }();
  (void)quiet;
  const std::vector<std::uint8_t> image(data, data + size);
  kwal::InitLoadQueue();
  kwal::ClearGameStateStack();
  kwal::ResetEventOpcodeHandlers();
  kwal::GetEventScriptState() = kwal::EventScriptState{};
  kwal::GetEventCallStack() = kwal::EventCallStack{};
  kwal::GetEventSkipState() = kwal::EventSkipState{};
  kwal::ResetEventStageState();
  kwal::GetStagePlayGlobals() = kwal::StagePlayGlobals{};
  kwal::GetPlayClock() = kwal::PlayClock{};
  kwal::GetPlayClock().time_left = 1800;
  kwal::SetEventImageOverride(image);

  const int stage = size >= 3 ? data[size - 3] % 92 : 1;
  const int scene = size >= 3 ? data[size - 2] % 8 : 0;
  const int variant = size >= 3 ? data[size - 1] % 4 : 0;
  kwal::StartEventScript(variant, scene, stage);
  for (int frame = 0; frame < kFrames; ++frame) {
    ++kwal::GlobalFrameCount;
    kwal::runEventScript();
    if (kwal::GetLoadQueuePending() > 0) kwal::StepLoadQueue();
    const kwal::EventCallStack& calls = kwal::GetEventCallStack();
    Check(calls.depth >= 0 && calls.depth <= kwal::kEventCallDepth);
    if (kwal::GetEventScriptState().stopped) break;
  }
  kwal::SetEventImageOverride({});
  kwal::InitLoadQueue();
  return 0;
}
