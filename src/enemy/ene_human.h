#pragma once
// `EneHuman`: the walking, attacking enemy with a skeleton. Every zombie and
// human-like kind derives from it and overrides some of its virtual
// operations. On top of the enemy base it adds shot damage per body part
// (from how near the player's aim ray passes each part), body-part damage
// levels, a flinch and death chosen by the body group hit, shadows by bone,
// motion-keyed sounds and afterimages, and its behaviour: the command stream
// of its placement record and, once that ends, the chase with its action
// machine (approach, close in, attack, recoil, back off, wait) toward one of
// the two players (ene_human_behaviour.cpp, ene_human_actions.cpp).

#include <cstdint>
#include <span>

#include "app/objects/c_object.h"
#include "app/objects/shadow_putter.h"
#include "enemy/ene_human_tables.h"
#include "enemy/enemy_ctrl_master.h"
#include "enemy/enemy_task.h"
#include "enemy/human_materials.h"

namespace kwal {

class CShadowObject;
class maruiKageTask;

// Action states of the chase.
enum EnemyAction : int {
  kActionStart = 0,
  kActionApproach = 1,
  kActionClose = 2,
  kActionAttack = 3,
  kActionAttackEnd = 4,
  kActionRecoil = 5,
  kActionBackOff = 6,
  kActionDecide = 7,
  kActionWait = 8,
  kActionSpecial = 9,
};

inline constexpr int kBehaviourCommandCount = 68;
inline constexpr std::uint16_t kEndOfStream = 0xFFFF;
// A loop whose commands all finish at once runs at most this many commands
// in one frame; the rest wait for the next frame.
inline constexpr int kCommandsPerFrameLimit = 256;

// State priorities of the human-type enemy.
inline constexpr std::int32_t kHumanDeadChkPriority = 1;
inline constexpr std::int32_t kHumanCtrlPriority = 0x50001;
inline constexpr std::int32_t kHumanFunctionInitPriority = 0x30001;
inline constexpr std::int32_t kHumanCtrl0Priority = 0x40001;
inline constexpr std::int32_t kHumanDispPriority = 0x70004;

class EneHuman : public EnemyTask, public IShadowPutter, public CObject {
 public:
  // A behaviour command: a member of the command table.
  using Command = void (EneHuman::*)();

  explicit EneHuman(std::span<const std::uint8_t> record);
  ~EneHuman() override;

  // Virtual operations in slot order. Slots 0 to 2 are the motion base's
  // (`GetSlotModel` = DrawSlotModel, an empty slot, `SetSlotMatrix`); slots
  // 3 to 15 are the enemy base's (`Draw`, `MotionSound`, `DeadChk`,
  // `PreCtrl`, `PostCtrl`, `EntryCam`, `DeadDelay`, `CalcLookPoint`,
  // `CalcBodySphere`, `GetAimPoint`, `FollowGround`, `AttachWord`,
  // `TakeShot`); the human-type enemy overrides these:
  void MotionSound() override;     // 4
  void CalcLookPoint() override;   // 10
  void CalcBodySphere() override;  // 11
  Vec3 GetAimPoint() override;     // 12
  void AttachWord() override;      // 14
  void TakeShot() override;        // 15
  // and adds:
  virtual void Ctrl();                                       // 16: the behaviour, or DeadCtrl when dead
  virtual void DeadCtrl() {}                                 // 17
  virtual void DispState();                                  // 18: "&EneHuman::Disp", the draw
  virtual void Ctrl0();                                      // 19: hits, damage, start of death
  virtual void DeadMotion();                                 // 20: watching the death motion
  virtual void DeadWait();                                   // 21: the afterimage runs out
  virtual void StartDead();                                  // 22
  virtual void TakeItem(int /*b*/, int /*a*/) {}             // 23
  virtual void DamagePart(int part);                         // 24
  virtual void HitReaction(int row);                         // 25: the flinch
  virtual void SelectAttack(int start);                      // 26
  virtual Vec3 GetAttackOrigin();                            // 27
  virtual void TurnToTarget(const Vec3& d, float distance);  // 28
  virtual void ActApproach();                                // 29: action 1
  virtual void DecideAttack();                               // 30
  virtual void ActClose();                                   // 31: action 2
  virtual void ActAttack();                                  // 32: action 3
  virtual void ActAttackEnd();                               // 33: action 4
  virtual void ActRecoil();                                  // 34: action 5
  virtual void ActWait();                                    // 35: action 8
  virtual void ActBackOff();                                 // 36: action 6
  virtual void ActSpecial() {}                               // 37: action 9
  virtual void SelectMotion(const Vec3& d, float distance);  // 38
  virtual void AttackHit();                                  // 39

  // As a shadow putter.
  void PutShadow() override;
  int GetObjectId() const override { return id; }
  bool IsSameObject(const IShadowPutter* other) const override {
    return other != nullptr && other->GetObjectId() == id;
  }
  bool IsSameObject(const CObject* other) const override { return CObject::IsSameObject(other); }

  // The first run of the state records the model's materials and hands the
  // state on to WearTextureSet.
  void FunctionInit();
  // While alive: the controller's texture set worn when it changes (set 7,
  // none, puts the model's own textures back).
  void WearTextureSet();
  // `EneHuman::RestoreTextures`: the model's own textures back, the record
  // freed.
  void RestoreTextures();

  // The behaviour: the command at the command pointer becomes the current
  // behaviour (the end word makes the chase the behaviour for good).
  void NextCommand();
  void ResetBehaviour();
  void SetCommandPointer(std::size_t pointer);
  // Runs the current behaviour once, and the commands that finish at once
  // after it, up to the per-frame limit.
  void RunBehaviour();
  // One step of the action machine at this distance to the target point.
  void ActionStep(float distance);
  void KeepNearCameraPath();
  // Moves toward (or away from) the target point until the attack's reach.
  void MoveTowardTarget(float distance);
  // The chase (command 0): turn, act and move toward the target side.
  void Chase();

  // Damage from a shot: returns the damage row used.
  int CalcDamage();
  void StartFinalDeath();
  void RestartDeathBlink();
  void SpawnHitEffects();

  // Part tests on a motion slot.
  bool IsPartLost(int slot) const;
  bool IsPartTorn(int slot) const;
  bool IsPartGone(int slot) const;
  // Shows no variant of the slot's part (one past its last): the part is gone.
  void HideSlotPart(int slot);
  // Shows the variant, or hides the part for a variant past its last.
  void ShowSlotVariant(int slot, int variant);
  // The motion slot of a body part (0: the skeleton has no such part).
  int PartSlot(int part) const;
  bool IsAttackUsable(int attack_kind) const;
  // How far from a bone's centre a shot still hits it directly.
  float PartHitRadius(int slot) const;

  // Motion helpers: the current motion, its frame and whether it has ended.
  int Motion() const { return channels[0].motion; }
  float MotionTime() const { return channels[0].time; }
  float MotionLength() const;
  bool MotionEnded() const { return ended != 0; }
  void PlayMotion(int motion, float start, int blend);

  // Commands the behaviour ran in this frame's Ctrl.
  int CommandsRunThisFrame() const { return commands_this_frame_; }

  // The command stream as 16-bit words, from the parameter block's start.
  std::uint16_t Word(std::size_t index) const;
  std::int16_t SignedWord(std::size_t index) const { return static_cast<std::int16_t>(Word(index)); }
  std::int32_t LongWord(std::size_t index) const;
  float FloatWord(std::size_t index) const;

  // Members, after the bases.
  const DamageRow* damage_rows = nullptr;
  int damage_row_count = 0;
  int skeleton_type = 1;
  int last_hit_group = 0;
  float afterimage_timer = 0.0f;
  float shadow_scale = 1.0f;
  int attack_row = 0;
  float height_weight = 0.0f;
  float attack_wait = 0.0f;
  // The enemy the attack's reach test leaves out: itself, unless a kind
  // names another (a chain's member that stands in its line by design).
  EnemyHandle reach_test_excluded;
  int idle_motion = 0;
  int walk_motion = 0;
  int walk_base_motion = 0;
  int run_motion = 0;
  int retreat_motion = 0;
  const ReactionTable* reactions = nullptr;
  CShadowObject** shadow_nodes = nullptr;
  int shadow_node_count = 0;
  // The round shadow under the enemy while both live (the shadow clears it).
  maruiKageTask* blob_shadow = nullptr;
  int shot_counter = 0;
  int texture_set_applied = kNoTextureSet;
  int texture_set_wanted = kNoTextureSet;
  HumanMaterials materials;
  Command behaviour = nullptr;
  float behaviour_duration = 0.0f;
  float behaviour_elapsed = 0.0f;
  std::size_t command_pointer = 0;  // word index into the parameter block
  std::size_t loop_mark = 0;        // 0: none
  // The chosen attack row's values.
  float reach = 0.0f;
  float hit_frame = 0.0f;
  int damage_kind = 0;
  // Part motion byte of command 38 and the special sub-commands' own state.
  int special_phase = 0;
  const AttackRow* attack_rows = nullptr;
  int attack_row_count = 0;
  float look_height = 0.0f;
  // The chase's distance to the target point this frame.
  float target_distance = 0.0f;

 protected:
  // Registers the seven states under the human-type enemy's names.
  void AddStates();
  void SetupTables();
  void SetupShadows(int style);
  float ComputeAttackWait() const;
  void ApplyPartDamage(std::uint32_t hit_parts);
  std::uint32_t HitParts() const;

  // Commands of the behaviour stream (ene_human_behaviour.cpp).
  void Cmd00Chase();
  void Cmd01Life();
  void Cmd02Sub();
  void Cmd03Motion();
  void Cmd04Place();
  void Cmd05WalkMotion();
  void Cmd06Idle();
  void Cmd07Walk();
  void Cmd08Run();
  void Cmd09Attack();
  void Cmd10Reacts();
  void Cmd11Decides();
  void Cmd12Tears();
  void Cmd13ReactionChance();
  void Cmd14Wait();
  void Cmd15TurnToSide();
  void Cmd16TurnToYaw();
  void Cmd17MotionFrame();
  void Cmd18MotionEnd();
  void Cmd19CameraPath();
  void Cmd20CameraFrame();
  void Cmd21LiveTargets();
  void Cmd22ActiveEnemies();
  void Cmd23ItemFlag();
  void Cmd24WalkTo();
  void Cmd25Active();
  void Cmd26SkipNearTest();
  void Cmd27ActiveOnFullHit();
  void Cmd28FollowGround();
  void Cmd29Walls();
  void Cmd30Pushed();
  void Cmd31CameraLooks();
  void Cmd32LookWeight();
  void Cmd33LookAfterDeath();
  void Cmd34DeathEffect();
  void Cmd35MotionClocks();
  void Cmd36MotionFlags();
  void Cmd37Collidable();
  void Cmd38PartMotion();
  void Cmd39LeavePoint();
  void Cmd40Hold();
  void Cmd41Sound();
  void Cmd42SoundWithHandle();
  void Cmd43Effect();
  void Cmd44Immortal();
  void Cmd45KilledInAttack();
  void Cmd46AttachWord();
  void Cmd47NoWord();
  void Cmd48WordKind();
  void Cmd49BoxOffset();
  void Cmd51DieQuietly();
  void Cmd52SetItemFlag();
  void Cmd53WaitWordBoxes();
  void Cmd54SetBoxFlags();
  void Cmd55ClearBoxFlags();
  void Cmd56LoopMark();
  void Cmd57Loop();
  void Cmd58CountItem();
  void Cmd59JumpIfCounted();
  void Cmd60EnableBox();
  void Cmd61PlaceBox();
  void Cmd62DeadDelay();
  void Cmd63AttackChase();
  void Cmd64ClockRate();
  void Cmd65WaitItemValue();
  void Cmd66AttackWait();
  void Cmd67Nothing();

  // Sub-commands of command 2.
  void FixedAttacker(int variant, int wait);
  void HangingAttacker(int wait);

  // The timed commands' test: one frame more, met at the duration.
  bool TimeUp();
  // Finishes the current command: the pointer moves past `words` argument
  // words and the next command is fetched; `run_now` lets it run in this
  // frame.
  void Finish(std::size_t words, bool run_now = true);

 public:
  static const Command kCommandTable[kBehaviourCommandCount];

 protected:
  bool fetched_ = false;    // a command finished at once and the next may run
  bool ran_first_ = false;  // the current command ran at least once
  int commands_this_frame_ = 0;
  Vec3 held_target_{};
};

// The attacker limit: how many enemies (by rank) may close in and attack at
// once. 2 after the game-rule reset.
int GetAttackerLimit();
// The part-damage increment `which` (0 or 1) that the last kill left for
// every enemy's body parts.
int SharedPartIncrement(int which);
void SetAttackerLimit(int limit);

// Whether the enemy stands inside the camera's horizontal view cone (ahead
// of the camera, and no further to the side than the screen's edge plus
// its body).
bool IsInHorizontalViewCone(const EnemyTask& enemy);

// Moves the enemy toward (or away from) the target point until the attack's
// reach (the close-in step of action 2).
void ApproachAdjust(EneHuman& enemy, const Vec3& target, float distance);

// The spawner of a plain human-type enemy.
void CreateEneHuman(std::span<const std::uint8_t> record);

}  // namespace kwal
