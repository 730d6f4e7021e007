#pragma once
// `TimeAttackCtrlTask`: the time-attack controller (spawn kind 28). The
// stage is played against a 180-second clock; each hit a side takes costs
// five seconds (not in a game against a clone). While time remains nobody
// loses lives; when it runs out both sides' lives drop to 0 and the stage's
// own game over follows. The clock runs only while play is shown, and the
// stage's tips come up as system messages.

#include <cstdint>
#include <span>

#include "modes/mode_ctrl_task.h"
#include "modes/time_attack/system_message_disp.h"

namespace kwal {

inline constexpr std::int32_t kTimeAttackSeconds = 180;
inline constexpr std::int32_t kTimeAttackPenaltySeconds = 5;
inline constexpr int kTimeAttackLives = 10;

class TimeAttackCtrlTask : public ModeCtrlTask {
 public:
  TimeAttackCtrlTask();
  ~TimeAttackCtrlTask() override;
  void Exec();

  std::int32_t saved_life = 0;
  SystemMessageDisp system_message;

 private:
  void HandTimeOutToTheGameOver();
};

// `CreateTimeAttackCtrlTask`: the spawner of kind 28.
void CreateTimeAttackCtrlTask(std::span<const std::uint8_t> record);
TimeAttackCtrlTask* SpawnTimeAttackCtrlTask();

}  // namespace kwal
