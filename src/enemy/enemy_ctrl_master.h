#pragma once
// `enemyCtrlMaster`: the stage's enemy controller. Every frame it ranks the
// enemies that registered themselves (the most pressing first), pushes them
// apart and away from the camera, keeps the side points enemies walk toward,
// shortens the time the camera looks at dead enemies, gives the multi-kill
// bonus, keeps the active-enemy count honest and holds the texture sets an
// event can put on every human-type enemy. Free functions give the rest of
// the game the list.

#include <cstdint>

#include "app/objects/system_task_level_check.h"
#include "engine/math_types.h"
#include "render3d/texture.h"

namespace kwal {

class EnemyTask;

inline constexpr int kEnemyListSize = 50;
// The texture sets: the last texture of the "game" bank's models 344 to
// 350, set 7 the models' own textures.
inline constexpr int kTextureSetCount = 7;
inline constexpr int kNoTextureSet = 7;
inline constexpr std::int32_t kFirstTextureSetModel = 344;

class enemyCtrlMaster : public virtual SystemTaskLevelCheck {
 public:
  enemyCtrlMaster();
  ~enemyCtrlMaster() override;

  void chkEnemyPush();
  void calcPlayerVec();
  void calcEnemyLookTime();
  void playerKillEnemyChk();
  void enemyNumChk();

  std::uint16_t enemy_serial = 0;
  std::uint16_t body_serials[33] = {};
  EnemyTask* sorted[kEnemyListSize] = {};
  EnemyTask* registered[kEnemyListSize] = {};
  int count = 0;
  Vec3 side_points[3] = {};
  float kickback[2] = {};
  std::int16_t kills[2] = {};
  int look_time = 0;
  int look_play_counter = 0;
  int options = 0;
  int texture_set_index = kNoTextureSet;
  KzTexture* texture_sets[kTextureSetCount] = {};

 private:
  // `LoadEnemyTextureSets`: the "game" bank loaded at once.
  void LoadEnemyTextureSets();
};

enemyCtrlMaster* GetEnemyCtrlMaster();
// `CreateEnemyCtrlMaster` at the end of `list` (the stage build).
void CreateEnemyCtrlMaster(SYSTEM_TASK* list);

// `RegisterEnemy`: a registration beyond the 50th of a frame is dropped.
void RegisterEnemy(EnemyTask* enemy);
// An enemy that ends leaves both lists at once, so that no rank points at it.
void UnregisterEnemy(const EnemyTask* enemy);
std::uint16_t NextEnemySerial();
std::uint16_t NextBodySerial(int body);
void GetSidePoint(Vec3* out, int index);
float GetSideKickback(int side);
void CountSideKill(int side);
int GetLookTime();
bool IsGoreEnabled();
// The controller's texture set: its index (7, none, without a controller),
// the texture of set 0 to 6 (null for none), and the index's cell, which the
// event script writes (null without a controller).
int GetTextureSetIndex();
KzTexture* GetTextureSet(int index);
int* GetTextureSetIndexCell();
// `EVENT_CHG_REPSHDTEX` (opcode 17): the texture set := the record's word
// (nothing without a controller); installed by the shell.
struct EventRecord;
void EventChangeTextureSet(const EventRecord& record);
void InstallEnemyTextureSetOpcode();
// Calls `function` on this frame's registered enemies in registration order
// until the list ends or it answers false.
void ForEachEnemy(bool (*function)(EnemyTask* enemy, void* argument), void* argument);
// `KillActiveEnemy`: the enemy's word box disabled and hidden, then it dies.
bool KillActiveEnemy(EnemyTask* enemy, void* argument);
void KillAllEnemies();
// The enemy at a rank of the last sorted list (null past its end), and its
// action state (0 without one).
EnemyTask* GetRankedEnemy(int rank);
int GetRankedEnemyAction(int rank);
// `CanReachSide`: whether the enemy at `rank` has a free way to the camera:
// no enemy of a lower rank (other than `self`) stands within the two push
// sizes times `factor` of the line between them. Rank 0 always has.
bool CanReachSide(int rank, float factor, const EnemyTask* self);
void SetAllEnemiesDeadDelay();
int CountObjectsOfKind(int kind);
// `HasLineOfSight`: the ranked enemy can be seen from the camera.
bool HasLineOfSight(int rank);
// `CanAttackFromRank`: a clear way to the camera and a line of sight.
bool CanAttackFromRank(const EnemyTask* self, int rank, float factor);

// The look-time row of a stage {start, end, span} in seconds.
struct LookTimeRow {
  int start;
  int end;
  int span;
};
LookTimeRow GetLookTimeRow(int stage);

}  // namespace kwal
