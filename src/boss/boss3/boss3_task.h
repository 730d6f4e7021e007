#pragma once
// `Boss3Task`: the third boss, a plant monster made of many part tasks around
// one invisible controller. The controller owns the life, runs the phase
// script, starts one attack at a time in a fixed rotation, moves the camera
// along the attack's path, keeps the level that speeds the attacks up, takes
// the damage its parts report and plays the boss's sounds.
//
// `DmgPartsClass` is the base of every part that can be hurt.

#include <array>
#include <cstdint>
#include <span>

#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "boss/boss3/boss3_rules.h"
#include "boss/boss3/boss3_script.h"
#include "engine/math_types.h"
#include "typing/colli_obj_task.h"

namespace kwal {

class Boss3Task;
struct KzTexture;

// Behaviour flags.
inline constexpr std::uint32_t kBoss3DamageSuspended = 0x1;
inline constexpr std::uint32_t kBoss3NoLookPoint = 0x2;

// Part flags.
inline constexpr std::uint32_t kPartImmune = 0x1;
inline constexpr std::uint32_t kPartAttacking = 0x4;

inline constexpr std::int32_t kBoss3Model = 3889;

// What the boss's tasks share.
struct Boss3SharedState {
  std::int32_t quiz_answered = 0;
  std::int32_t quiz_result = 0;  // 0 no answer, 1 right, 2 an answer was typed
  std::int32_t quiz_correct_choice = 0;
  std::int32_t live_pollen = 0;
  std::int32_t pollen_ends_fight = 0;
  std::int32_t attack_index = 0;
  std::int32_t genre = kBoss3AnyGenre;
  std::int32_t category = kBoss3AnyCategory;
  // Set when a face's tongue box was taken by a lock miss; cleared when a
  // tongue box is made.
  bool face_lock = false;
};
Boss3SharedState& GetBoss3SharedState();

// A record of the boss's part lists.
struct Boss3PartRecord {
  std::int32_t kind;  // 1 tentacle, 2 root, 3 under-face part, 4 upper face, 5..8 decoration, -1 end
  float x, y, z;
  std::int32_t angle_x, angle_y, angle_z;
};

class DmgPartsClass : public ColliObjTask {
 public:
  DmgPartsClass() : ColliObjTask(4.0f) {}
  ~DmgPartsClass() override = default;

  void Init(Boss3Task* owner, int part_kind, float collision_radius);
  // The damage this frame's hits deal (0 when none, when immune or when the
  // quiz filter refused the word).
  std::int32_t TakeHits();
  void RegisterCollision();
  void SetImmune(bool on);

  Boss3Task* boss = nullptr;
  DmgPartsClass* next = nullptr;
  std::uint32_t part_flags = 0;
  std::uint32_t hit_flags = 0;
  std::int32_t kind = 0;
  float hit_depth = 0.0f;
  std::int32_t sub_bar = 0;
  std::array<std::int32_t, 2> damage{};
  // The collision sphere's centre in the part's own frame (kind 2 aims it
  // along the tentacle's tip).
  Vec3 sphere_offset{};
  // A part whose sphere rides one of its bones puts the bone's point here
  // each draw and sets the flag.
  bool sphere_at_bone = false;
  Vec3 bone_point{};
};

class Boss3Task : public TblObjTask,
                  public ColliObjTask,
                  public virtual SystemTaskLevelCheck,
                  private Boss3ScriptHost {
 public:
  using Hook = void (Boss3Task::*)();

  explicit Boss3Task(std::span<const std::uint8_t> record);
  ~Boss3Task() override;

  void PreCtrl();
  void Ctrl();
  void PostCtrl();
  void chgCamCtrlWait();
  void chgCamCtrlMove();

  void SetPhase(int phase) override;
  void ChangeLevel(int n);
  void PlaySound(std::int32_t key);
  void PlayRandomGrunt();
  void AddHitPart(DmgPartsClass* part);
  void StartAttackNow() { StartAttack(); }
  void EndAttackNow() { EndAttack(); }
  // The damage step (`ApplyPartDamage`).
  void ApplyPartDamage();
  const Boss3Script& Script() const { return script_; }
  Boss3Script& MutableScript() { return script_; }

  std::int32_t life = 0;
  std::int32_t max_life = 0;
  std::uint32_t behaviour = 0;
  std::int32_t dead = 0;
  std::int32_t phase = kBoss3Entrance;
  std::int32_t level = 0;
  std::int32_t attack_level = 0;
  std::int32_t attack_count = 0;
  std::int32_t attack_just_started = 0;
  std::int32_t high_look = 0;
  std::int32_t attack_type = kBoss3NoAttack;
  std::int32_t sector = 0;
  std::uint16_t camera_yaw = 0;
  std::uint16_t part_yaw = 0;
  std::uint16_t facing_yaw = 0;
  std::int32_t part_mask = 0;
  std::int32_t route = -1;
  std::int32_t attack_broken = 0;
  std::int32_t player_hit = 0;
  std::int32_t holders = 0;
  std::int32_t active_parts = 0;
  std::int32_t camera_move_request = 0;
  std::int32_t camera_moving = 0;
  std::int32_t sub_bar_count = 0;
  std::int32_t history_index = 0;
  std::array<Boss3HistoryEntry, 2> history{};
  Matrix4 launch_frame = kIdentityMatrix;
  Hook pre_hook = nullptr;
  Hook post_hook = nullptr;
  Boss3LifeRow life_row{};
  DmgPartsClass* hit_head = nullptr;
  DmgPartsClass* hit_tail = nullptr;
  std::int32_t last_sound = 0;
  std::int32_t idle_frames = 0;
  std::int32_t voice_cooldown = 0;
  // The camera move of the attack.
  std::int32_t camera_path = -1;
  float camera_time = 0.0f;
  float camera_end = 0.0f;
  KzTexture* advice_texture = nullptr;

 private:
  friend struct Boss3PhaseHooks;
  void ScriptHook();
  void FightHook();
  void OfferLookPoint();
  void SoundTick();
  void SpawnPartList(std::span<const Boss3PartRecord> list);

  // Boss3ScriptHost.
  bool CameraReached(int path, int time) override;
  bool IsStageModePlay() override;
  void StartAttack() override;
  void EndAttack() override;
  bool IsAttackBusy() override;
  void AddEnemiesPresent(int delta) override;
  void AddEnemiesAlive(int delta) override;
  void SetLookPointOff(bool off) override;
  void ResetCameraSlots() override;
  std::int32_t Random() override;
  void SuspendDamage(bool on) override;
  void SpawnStandingParts() override;

  Boss3Script script_;
  bool constructing_ = false;
  int present_counted_ = 0;
  int alive_counted_ = 0;
};

// The list spawned at construction (faces and decorations) and the one the
// entrance script spawns (tentacles, roots, under-face parts).
std::span<const Boss3PartRecord> Boss3StandingPartList();
std::span<const Boss3PartRecord> Boss3GroundPartList();

// The life left after a part's hits of this frame: each active side's
// damage once, never below 0, nothing once the life is gone.
std::int32_t Boss3LifeAfterHit(std::int32_t life, const DmgPartsClass& part,
                               const std::array<int, 2>& active);
// The attack breaks when every registered sub-bar is empty or the life has
// fallen to the threshold.
bool Boss3AttackBreaks(int sub_bar_count, std::span<const float> sub_bars, std::int32_t life,
                       std::int32_t threshold);

// `CreateBoss3QuizOdaiTask`: the quiz attack's theme box.
void CreateBoss3QuizOdaiTask();

// `CreateBoss3Task`: spawn kind 11.
void CreateBoss3Task(std::span<const std::uint8_t> record);
Boss3Task* GetCurrentBoss3();

// The rule index of the stage (the play-mode value).
int Boss3RuleIndex();

}  // namespace kwal
