#pragma once
// `StaffRollCtrlTask`: the staff roll's controller (spawn kind 26). The
// credits come section by section: the section's caption fades in at the
// top while the stage's script sends its staff names as word-box enemies,
// one at a time, telling the controller through the mode signal bytes when
// a name is shown and when it is gone. A section whose names were all typed
// earns a wave of enemies. After the last section the end title fades in
// and out; then the ending: with no wave earned the edition logo and the
// stage's own ending script, with waves the script's second area first.
// The stage's end leads back to the menus.

#include <cstdint>
#include <span>

#include "modes/mode_ctrl_task.h"

namespace kwal {

struct StaffRollSection {
  const char* caption;  // null ends the table
  int names;
};

// The eight sections and the row without a caption that ends them.
std::span<const StaffRollSection> StaffRollSections();

// The staff roll's handshake with its script, on the mode signal bytes: the
// script sets a byte to 1, the controller clears it and sets the byte after
// it (its acknowledgement). A name shown and a name gone use the bytes of
// the stage-cleared and continuation pairs, which the staff roll has no other
// use for; the waves signal is the stage-cleared byte set to 2 once the
// roll is over.
inline constexpr int kSignalNameShown = 2;
inline constexpr int kSignalNameShownSeen = 3;
inline constexpr int kSignalNameFinished = 6;
inline constexpr int kSignalNameFinishedSeen = 7;
inline constexpr int kSignalWaves = 2;
inline constexpr std::uint8_t kWavesSignalValue = 2;

// The event script's area the roll's ending switches to when waves were
// earned.
inline constexpr int kStaffRollWaveArea = 2;

inline constexpr int kStaffRollWordSlot = 2;

class StaffRollCtrlTask : public ModeCtrlTask {
 public:
  StaffRollCtrlTask();
  ~StaffRollCtrlTask() override;

  void Exec();

  std::int32_t state = 0;
  std::int32_t frames = 0;
  std::int32_t section = 0;
  std::int32_t names_completed = 0;
  std::int32_t waves_spawned = 0;
  std::int32_t names_typed = 0;

 private:
  void Start();
  bool End();
  void Step();
  void StepNames();
  void SpawnWave();
  void Draw() const;
  void Enter(std::int32_t next);
};

// `CreateStaffRollCtrlTask`: the spawner of kind 26.
void CreateStaffRollCtrlTask(std::span<const std::uint8_t> record);
StaffRollCtrlTask* SpawnStaffRollCtrlTask();

}  // namespace kwal
