#pragma once
// `NpcTask`: a scripted character of a stage (a partner, a bystander, a
// figure of a cut scene), placed by spawn kind 1 of the event script or by
// the game-over screen. It plays motions under a small job script carried in
// its placement record, waits on its motion clock, on frame counts, on the
// camera's path position or on the script's item flags, and ends when the
// camera reaches a given point of its path. Some characters carry extras: a
// gun, a lamp with a moving point light, two hand-held objects, an accessory.
// Its states stop while a menu or the pause is open.
//
// Placement record: the 20-byte head of placed objects (the sub-type is the
// model set, a character code such as '1'), then i16 words: 0 first motion,
// 1 start frame (0: none), 2 end path id, 3 end path time, 4.. job commands.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "typing/colli_obj_task.h"
#include "app/objects/cloth.h"
#include "app/objects/mot_obj_task.h"
#include "app/objects/shadow_putter.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "engine/live_handle.h"

namespace kwal {

class CShadowObject;

// The bone slots of a model set that cast shadows and the shadow shape of
// each (empty for a set without shadows); the hostages share them.
struct ShadowNodeList {
  std::span<const std::int32_t> slots;
  std::span<const std::int32_t> kinds;
};
ShadowNodeList ShadowNodesOf(std::int32_t set);

// NPC flag bits.
inline constexpr std::uint32_t kNpcKeepsHeight = 0x1;     // clear: stands on the ground every frame
inline constexpr std::uint32_t kNpcNotCollidable = 0x2;  // not registered; killed at once at its end
inline constexpr std::uint32_t kNpcEndsOnSkip = 0x4;
inline constexpr std::uint32_t kNpcCastsShadows = 0x8;
inline constexpr std::uint32_t kNpcStartFlags = 31;

// Wait modes of the job script.
inline constexpr std::int32_t kNpcRunsJob = -1;
inline constexpr std::int32_t kNpcWaitRunCounter = 0;
inline constexpr std::int32_t kNpcWaitClock = 1;
inline constexpr std::int32_t kNpcWaitFrames = 2;
inline constexpr std::int32_t kNpcWaitCameraPath = 3;
inline constexpr std::int32_t kNpcWaitItemFlag = 25;
inline constexpr std::int32_t kNpcWaitIdleLoop = 27;
inline constexpr std::int32_t kNpcHalted = 28;

inline constexpr int kLiveNpcCount = 32;
// The character of model set 49 wears three cloths on its motion slot 4.
inline constexpr std::int32_t kNpcClothModelSet = 49;
inline constexpr std::int32_t kNpcClothKinds[3] = {10, 12, 13};
inline constexpr std::int32_t kClothSlot = 4;
inline constexpr int kMaxNpcShadowNodes = 19;

class NpcTask : public MotObjTask,
                public TblObjTask,
                public ColliObjTask,
                public ShadowPutterObject,
                public virtual SystemTaskLevelCheck {
 public:
  // Built from the record's model set (byte 1), after CreateNpcTask chose it.
  explicit NpcTask(std::span<const std::uint8_t> record);
  ~NpcTask() override;

  // The states, in the order they run each frame.
  void PreCtrl();
  void AddNpcShadow();
  void Ctrl();
  void PostCtrl();
  // Job states (job command 11).
  void pfGun();
  void pmGun();
  void st1_p01_g_Job();
  void st1_p01_g_JobStep();
  void st1_p01_g_JobPut();
  void ch2_p00_c_Job();
  void end_03_dz_Job();
  void end_05_mm_Job();
  void zb01Accessory();

  // `RunNpcJob`: commands run while no wait holds.
  void RunNpcJob();
  // `StepNpcJobWait`: once a frame, before the job runs.
  void StepNpcJobWait();
  void PutShadow() override;

  // What the job commands reach.
  std::int32_t current_motion() const { return channels[0].motion; }
  float motion_frame() const { return channels[0].wrapped; }

  std::size_t job_offset = 0;  // of the next job command, in the record
  std::uint32_t npc_flags = kNpcStartFlags;
  std::int32_t wait_mode = kNpcRunsJob;
  std::int32_t wait_value = 0;
  std::int32_t second_wait_value = 0;
  std::int32_t run_counter = -1;
  std::int32_t end_requested = 0;
  std::int32_t job_kind = 0;
  std::int32_t item_flag_index = 0;
  std::int32_t idle_loop = 0;
  float saved_clock_rate = 0.0f;
  std::int32_t job_frames = 0;
  std::int32_t shadow_node_count = 0;
  std::array<CShadowObject*, kMaxNpcShadowNodes> shadow_nodes{};
  std::unique_ptr<MotObjTask> left_held;
  std::unique_ptr<MotObjTask> right_held;
  std::array<std::unique_ptr<ICloth>, 3> cloths;
  std::int32_t cloth_reset_request = 0;
  std::int32_t cloth_frames = 0;
  std::int16_t character = 0;
  // What the NPC's chains follow; empty for the NPCs without them.
  LiveHandle<SystemTask2> attachment_owner;
  std::int16_t end_path = 0;
  std::int16_t end_path_time = 0;

 private:
  void RunJobCommand();
  // A job state that finds the NPC ending removes itself; true then.
  bool LeavesForEnd();
  void KillOnNextRun();
  void RemoveThisState();
  // Ends the named state on its next run.
  void EndState(const char* name);
  void StartJob(std::int32_t kind);
  void DropHeldObjects();
  void DrawGun(const Vec3& offset);
  // The cloths step with motion slot 4 (or are placed afresh after a reset
  // request) and are drawn.
  void StepCloths();
  void DrawCharacterModel();
  void CreateShadowNodes();
  bool ReachedEndPoint() const;
  float GroundHeight() const;
};

// `CreateNpcTask`: chooses the model set and character (the model set is
// written back into byte 1 of the record), creates the NPC in the creator's
// task list and enters it in the live table (not when all 32 are taken).
// Null when the task heap is full or the record is shorter than its head.
NpcTask* CreateNpcTask(std::span<const std::uint8_t> record);

// The live NPC table.
NpcTask* GetLiveNpc(int index);
int CountLiveNpcs();

// The model set and character CreateNpcTask gives a record's sub-type.
struct NpcCast {
  std::uint8_t model_set;
  std::int16_t character;
};
NpcCast ChooseNpcCast(std::uint8_t sub_type);

// The spawner of spawn kind 1.
void SpawnNpcTask(std::span<const std::uint8_t> record);

}  // namespace kwal
