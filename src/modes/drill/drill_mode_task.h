#pragma once
// `DrillModeTask`: the controller of a drill (spawn kind 19, stages 20 to
// 35). It sets up the drill's word lists, lives, clock and tally, installs
// the hooks through which the typing core and the script report to it, runs
// the drill's own rule every frame, decides the end and the placing, shows
// the end banner and leaves for the next scene. The script and the
// controller talk through item flags: 128 the drill may start, 129 started,
// 130 finished (the banner runs), 131 banner done, 132 leave, 133 left.

#include <cstdint>
#include <span>

#include "engine/math_types.h"
#include "modes/drill/drill_camera_ease.h"
#include "modes/drill/drill_displays.h"
#include "modes/drill/drill_endurance_meter.h"
#include "modes/drill/drill_marathon.h"
#include "modes/drill/drill_odd_one_out.h"
#include "modes/drill/drill_tables.h"
#include "modes/drill/drill_thrown_items.h"
#include "modes/mode_ctrl_task.h"
#include "stage/countdown/countdown_gauge.h"

namespace kwal {

class SingleWordBoxClass;

inline constexpr int kItemDrillMayStart = 128;
inline constexpr int kItemDrillStarted = 129;
inline constexpr int kItemDrillFinished = 130;
inline constexpr int kItemDrillBannerDone = 131;
inline constexpr int kItemDrillLeave = 132;
inline constexpr int kItemDrillLeft = 133;

// What the drills share beside the controller: the round counter, the
// anchor word the held items set, the grid and the per-side counts.
struct DrillWork {
  std::int32_t anchor = 0;
  std::int32_t side_counts[2] = {0, 0};
  DrillGridState grid;
  std::int32_t wave_counts[2] = {0, 0};
  float wave_ratio = 0.5f;
  DrillWaveSpecials wave_specials;
  Vec3 camera_offset{};
};
DrillWork& GetDrillWork();
// Whether a side meets every mission command of the drill stage.
bool DrillSidePasses(int side, int stage);
std::int32_t& DrillRound();

// Held in the game's sheet reference while the controller lives.
class DrillSheetReference {
 public:
  DrillSheetReference();
  ~DrillSheetReference();
  DrillSheetReference(const DrillSheetReference&) = delete;
  DrillSheetReference& operator=(const DrillSheetReference&) = delete;
};

class DrillModeTask : public ModeCtrlTask {
 public:
  DrillModeTask();
  ~DrillModeTask() override;
  void Exec();

  // The frame's per-drill rule and drawing.
  void StepDrillRule();
  void DecideEnd();
  // The mission check the end banner needs: stage 25 looks at side 0
  // alone, the others at every playing side.
  bool MissionPassed() const;

  DrillEnd drill_end{kDrillBannerFailure};
  DrillSheetReference sheet_ref;
  Fire fire;
  CountdownGauge gauge;
  // The one-blow reaction window counts its own frames: a second mode clock
  // would restart the stage's shared play time.
  std::int32_t blow_window = 0;
  std::int32_t blow_frames = 0;
  BlowResult blow_result;
  std::int32_t stage = 0;
  bool keep_alive[2] = {false, false};
  bool start_seen = false;
  bool end_decided = false;
  // Stage 25.
  std::int32_t bomb_state = 0;
  std::int32_t bomb_seen = 0;
  std::int32_t bomb_frames = 0;
  std::int32_t bomb_time = 0;
  // Stage 28.
  DrillOddRound odd_round;
  // Stage 29: 1 while the second boss's summon is on its way, for the
  // heads-up display.
  std::uint8_t summon_notice = 0;
  // Stage 32.
  std::int32_t meter_round = 0;
  DrillMeterPhase meter_phase = DrillMeterPhase::kWait;
  std::int32_t meter_frames = 0;
  DrillValueBand band{-1, -1};
  // Stage 33.
  DrillThrowState throws;
  // Stage 34.
  DrillMarathonState marathon;
  std::int32_t marathon_frames = 0;
  DrillMarathonRun marathon_run;
  // Stage 35.
  DrillSpeedScoreState speed_score;
  DrillCameraEaseState camera_ease;
};

// The hooks (each does nothing while no drill is current).
void OnDrillWordComplete(int side, int grade, int keys, std::int32_t word_ms);
// `box` is the box the key missed (null when none is known).
void OnDrillMissKey(int side, SingleWordBoxClass* box);
void OnDrillAnyKey(int side, int key);
void* OnDrillSpawnRecord(void* record);

// The running drill's answer time: its gauge's frames left, which colours the
// word boxes of the odd-one-out stage; -1 while no drill runs.
int RunningDrillAnswerFrames();

// The held item's anchor: 1 when it changed the word, else 0.
int DrillAnchorOn();
int DrillAnchorOff();

void CreateDrillModeTask(std::span<const std::uint8_t> record);
DrillModeTask* SpawnDrillModeTask();

}  // namespace kwal
