#pragma once
// `MiModeTask`: the mission mode's controller (spawn kind 20). It starts a
// mission with its banner (or, in a continuation part, takes over the lives,
// counters and clock of the part before), counts the play into the mission
// counters, cycles the visible commands on the mission panel, shows the
// success or failure banner when the stage is cleared, lets the script take
// its losing branch once no command can be met any more, and leaves for the
// mode select at the stage's end.

#include <cstdint>
#include <span>

#include "modes/mode_ctrl_task.h"
#include "stage/mode_display/disp_elements.h"

namespace kwal {

// The success or failure banner, shown while the stage-cleared signal is up.
class MissionEnd final : public _Disp {
 public:
  MissionEnd();
  ~MissionEnd();
  MissionEnd(const MissionEnd&) = delete;
  MissionEnd& operator=(const MissionEnd&) = delete;
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override;

  std::int32_t frames = 0;
  std::int32_t row = 0;
  std::uint8_t success = 0;
};

// The mission panel: one visible command at a time, the next every three
// seconds, with the commands passed so far lit.
class MissonCommandCounter final : public _Disp {
 public:
  MissonCommandCounter();
  ~MissonCommandCounter();
  MissonCommandCounter(const MissonCommandCounter&) = delete;
  MissonCommandCounter& operator=(const MissonCommandCounter&) = delete;
  void Ctrl() override;
  void Disp() override;

  std::int32_t frames = 0;
  std::int32_t shown = 0;
  std::int32_t count = 0;
  std::int32_t passed = 0;
};

class MiModeTask : public ModeCtrlTask {
 public:
  MiModeTask();
  ~MiModeTask() override;
  void Exec();

  Ready start_banner;
  MissionEnd end;
  MissonCommandCounter command_counter;
  std::uint8_t lost_handled = 0;
};

// The result-sheet rows a mission's result shows: its area film and the
// mission captions.
void QueueMissionResultArtwork(int stage);

// `CreateMiModeTask`: the spawner of kind 20.
void CreateMiModeTask(std::span<const std::uint8_t> record);
MiModeTask* SpawnMiModeTask();

}  // namespace kwal
