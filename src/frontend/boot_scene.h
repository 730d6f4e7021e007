#pragma once
// Scene 0, the boot loader: its one task, `JvsConTask`, brings the data layer
// up one step after another (one step per frame where a step has to wait)
// and then hands over to the logo scene. Sound effects stay muted until the
// last step. A loader that fails ends the program with its "KZ_ERROR:"
// message instead of leaving the boot waiting on a blank screen.

#include <cstdint>
#include <optional>

#include "engine/task_system.h"
#include "stage/play/command_line_stage.h"

namespace kwal {

// Steps of the boot.
inline constexpr std::int32_t kBootStepStartArchives = 0;
inline constexpr std::int32_t kBootStepPartitions = 1;
inline constexpr std::int32_t kBootStepPlayState = 2;
inline constexpr std::int32_t kBootStepEventScript = 3;
inline constexpr std::int32_t kBootStepQueueEmpty = 4;
inline constexpr std::int32_t kBootStepDone = 5;
// A loader failed; the program is being stopped.
inline constexpr std::int32_t kBootStepFailed = 6;

class JvsConTask : public virtual SystemTask2 {
 public:
  JvsConTask();
  ~JvsConTask() override;

  void loop();
  void Finish();

  std::int32_t step = 0;
  std::int32_t progress = 0;

 private:
  void Fail(const char* message, bool already_logged = false);
};

// The boot task's current step; -1 while none runs.
std::int32_t GetBootStep();

// Where the boot asks for the stage to go straight into ("--stage N" of the
// command line, the first time the boot of a run ends), installed by the
// shell. Without it (or after null) the boot goes on to its successor.
using StartStageQuery = std::optional<CommandLineStageStart> (*)();
void SetStartStageQuery(StartStageQuery query);

}  // namespace kwal
