#pragma once
// `RescueTask` (spawn kind 2): a hostage held by guards. The hostage is a
// motion model playing a small script of its own; its guards are ordinary
// enemies made from placement records. Killing every guard, or the leader,
// before a guard plays its execution motion up to its execution frame
// rescues the hostage: a life (life mode) or ten seconds (time mode) for
// the one side that plays the rescue. A failure costs difficulty and shows
// the no-bonus notice. The other side is kept from the keyboard while the
// task lives. The guards are held by weak handles: a guard whose task went
// is forgotten.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "app/objects/mot_obj_task.h"
#include "app/objects/shadow_putter.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "enemy/enemy_handle.h"
#include "enemy/rescue/rescue_record.h"
#include "typing/colli_obj_task.h"

namespace kwal {

class CShadowObject;
class IJimaku;

// Rescue flag bits.
inline constexpr std::uint32_t kRescueNoFloor = 0x1;
inline constexpr std::uint32_t kRescueNoHit = 0x2;
inline constexpr std::uint32_t kRescueNoLookPoint = 0x4;
inline constexpr std::uint32_t kRescueEnd = 0x8;
inline constexpr std::uint32_t kRescueRescued = 0x10;
inline constexpr std::uint32_t kRescueFailed = 0x20;
inline constexpr std::uint32_t kRescueLeaderKilled = 0x40;

// Wait kinds of the hostage's script.
inline constexpr std::int32_t kRescueRunsScript = -1;
inline constexpr std::int32_t kRescueWaitMotionEnds = 0;
inline constexpr std::int32_t kRescueWaitClock = 1;
inline constexpr std::int32_t kRescueWaitFrames = 2;
inline constexpr std::int32_t kRescueWaitCamera = 3;
inline constexpr std::int32_t kRescueStopped = 17;

inline constexpr std::int32_t kHostageModelSetOfSide1 = 49;
inline constexpr std::int32_t kRescueBannerFrames = 60;
inline constexpr int kMaxRescueShadowNodes = 15;

struct RescueGuard {
  EnemyHandle enemy;  // empty once dead, gone or never made
  std::int32_t record_offset = 0;
  std::int32_t reaction_script = -1;
  std::int32_t surrender_script = 0;
  std::int16_t execution_motion = -1;  // -1: passive, or already used
  std::int16_t execution_frame = 0;
  bool leader = false;
};

class RescueTask : public MotObjTask,
                   public ColliObjTask,
                   public ShadowPutterObject,
                   public TblObjTask,
                   public virtual SystemTaskLevelCheck {
 public:
  // `file` is the whole event file; the record lies inside it.
  RescueTask(std::span<const std::uint8_t> record, std::span<const std::uint8_t> file, const RescueBlock& block);
  ~RescueTask() override;

  // The states.
  void PreCtrl();
  void End();
  void CheckEnemy();
  void Ctrl();
  void PostCtrl();
  void AddBonusLife();
  void AddBonusTime();
  void pf01Gun();
  void pm02Gun();
  void TurnToPlayer();
  void DispRescue();
  void DispMarker();
  void CryForHelp();
  void CryCountdown();
  void CryForHelp01();

  // `RunScript`: records run while no wait holds.
  void RunScript();
  // `StepWait`: once a frame, before the script runs.
  void StepWait();
  void Rescued();
  void Failed();
  void PutShadow() override;

  std::span<const std::uint8_t> file;
  RescueBlock block;
  std::size_t script = 0;  // file offset of the next record
  std::int32_t leader_script = 0;
  std::uint32_t rescue_flags = 0;
  std::int32_t wait_kind = kRescueRunsScript;
  std::int32_t wait_value = 0;
  std::int32_t second_wait_value = 0;
  std::int32_t play_count = -1;
  std::int32_t display_mode = 0;
  std::int32_t random_value = 0;
  std::int32_t cry_voice = 0;
  IJimaku* held_line = nullptr;  // owned until the countdown ends
  std::int32_t held_line_frames = 0;
  std::int16_t bonus_amount = 0;
  std::int16_t bonus_countdown = 0;
  // Frames of the banner; kept apart from the bonus countdown, which may
  // run at the same time.
  std::int32_t banner_counter = 0;
  std::int32_t alive_count = 0;
  std::vector<RescueGuard> guards;
  float marker_x = 320.0f;
  float marker_y = 240.0f;
  std::int32_t bonus_side = 0;
  std::int32_t shadow_node_count = 0;
  std::array<CShadowObject*, kMaxRescueShadowNodes> shadow_nodes{};

 private:
  void RunRecord();
  void StartDisplayMode(std::int32_t mode);
  void SpeakCry();
  void DrawGun(const Vec3& offset);
  void ReleaseHeldLine();
  void CreateShadowNodes();
  void MakeGuards();
  void SendGuardTo(RescueGuard& guard, std::int32_t script_offset);
  void UpdateMarker();
  float FloorHeight() const;
  Vec3 NodeWorldPosition(int node) const;
};

// The marker counter the banner and the danger lights share.
std::int32_t& RescueMarkerCounter();

// `DangerLightTask`: made with mode 0 (push) just before a guard and mode 1
// (pop) just after it, so that the red tint brackets that guard alone while
// the marker blinks.
class DangerLightTask : public virtual SystemTaskLevelCheck {
 public:
  explicit DangerLightTask(std::int32_t mode);
  void DangerPushLight();
  void DangerPopLight();
};

// The light scale of the danger light at marker counter t (0 < t < 60).
float DangerLightScale(std::int32_t t);

// Scream `index` (0 to 2, taken modulo 3) of the hostage's model set.
std::int32_t HostageScream(std::int32_t model_set, std::int32_t index);

// A voice's subtitle line and frames for the display language code.
struct VoiceSubtitle {
  std::int16_t line;
  std::int16_t frames;
};
std::optional<VoiceSubtitle> GetVoiceSubtitle(std::int32_t voice, int language_code);

// `CreateRescueTask`: the task after the current one; null when the record
// or its block is damaged or the heap is full.
RescueTask* CreateRescueTask(std::span<const std::uint8_t> record);
// The spawner's form.
void SpawnRescueTask(std::span<const std::uint8_t> record);

}  // namespace kwal
