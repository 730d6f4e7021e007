// STAND-IN: see stage_build_standins.h.
#include "stage/play/stage_build_standins.h"

#include <utility>

#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {
namespace {

// A StageTaskCreator receives nothing but the list, so the step is a template argument: each
// instantiation is its own function and knows its own name.
template <int kStep>
void StandInCreator(SYSTEM_TASK*) {
  const char* name = StageBuildStepName(static_cast<StageBuildStep>(kStep));
  NoteStandInCall(name);
  platform::LogDebug("stage build stand-in: %s makes nothing", name);
}

// Expands to one creator per step from 0 up, so a table index equals the step's value.
template <int... kSteps>
StageTaskCreators MakeTable(std::integer_sequence<int, kSteps...>) {
  return {&StandInCreator<kSteps>...};
}

}  // namespace

StageTaskCreators MakeStandInStageTaskCreators() {
  return MakeTable(std::make_integer_sequence<int, static_cast<int>(StageBuildStep::kCount)>{});
}

}  // namespace kwal
