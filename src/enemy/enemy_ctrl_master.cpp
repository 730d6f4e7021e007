/*
 * Ranks the enemies by distance from the camera, pushes overlapping ones apart, and keeps the
 * values they share: side points, look time, kill counts and texture sets. Enemies enter the
 * registered list through RegisterEnemy; chkEnemyPush sorts that list into the ranking and then
 * empties it. ForEachEnemy therefore visits those registered since the last sort, while the rank
 * queries read the last sorted result. The free functions reach the one current master through
 * g_master and return a neutral value or do nothing when there is none.
 */
#include "enemy/enemy_ctrl_master.h"

#include <cmath>

#include "app/models/model_banks.h"
#include "app/objects/tbl_obj_task.h"
#include "app/scenes/scene_machine.h"
#include "enemy/enemy_entries.h"
#include "enemy/enemy_task.h"
#include "enemy/flock/aphid_swarm.h"
#include "enemy/kill_all_follow_up.h"
#include "enemy/kinds/enemy_ko_ebitan.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "render3d/mesh_iterators.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/enemy_counts.h"
#include "stage/event/event_interpreter.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

constexpr int kFramesPerSecond = 60;
// Sorts an enemy to the end and, in chkEnemyPush, exempts it from taking its own push turn.
constexpr float kFarKey = 10000.0f;
// Puts the dead behind living enemies at ordinary distances but ahead of the far ones; unlike
// those, they still take a push turn.
constexpr float kDeadKey = 9000.0f;
constexpr int kAttractDemoScene = 7;
constexpr int kMultiKillGrade = 4;
constexpr int kBodyCount = 33;
constexpr std::int32_t kChangeTextureSetOpcode = 17;

enemyCtrlMaster* g_master = nullptr;
KillAllFollowUp g_kill_all_follow_up = nullptr;

// Scenes 6 and 7 count without a look at the play state, but every scene also needs the screen
// state to be kScreenPlay.
bool DuringPlay() {
  const int scene = GetCurrentScene();
  const bool play_scene =
      (scene == kSceneStagePlay && GetPlayState().state == kPlayStatePlay) || scene == 6 || scene == 7;
  return play_scene && GetStagePlayGlobals().screen_state == kScreenPlay;
}

bool IsLocked(const EnemyTask& enemy) {
  for (int player = 0; player < 2; ++player) {
    const TypingJudge* judge = enemy.judges.For(player);
    if (judge != nullptr && judge->locked != 0) return true;
  }
  return false;
}

// The key is the distance across the floor, with height ignored. A lock by either player halves
// it, so a locked enemy at 40 gets 20 and ranks ahead of a free one at 30. The death test comes
// before the position test, so a dead enemy gets its own key wherever it is.
float SortKey(const EnemyTask& enemy) {
  if (enemy.kind == kWordBoxEnemyKind) return kFarKey;
  if (enemy.IsDead()) return kDeadKey;
  const Vec3& aim = enemy.view_position;
  if (aim.z >= 0.0f) return kFarKey;
  if (enemy.body == 21 && (enemy.enemy_flags & kEnemyActive) == 0) return kFarKey;
  const float key = std::sqrt(aim.x * aim.x + aim.z * aim.z);
  return IsLocked(enemy) ? key * 0.5f : key;
}

float PushFactor(int action, float a_attack, float a_slow, float a_other) {
  if (action == 3) return a_attack;
  if (action == 2 || action == 8) return a_slow;
  return a_other;
}

}  // namespace

// Stages outside 0 to 52 get the same row as stage 0.
LookTimeRow GetLookTimeRow(int stage) {
  if (stage == 0) return {4, 2, 60};
  if (stage == 1) return {4, 2, 120};
  if (stage >= 2 && stage <= 4) return {3, 1, 90};
  if (stage == 5) return {2, 0, 60};
  if (stage >= 6 && stage <= 9) return {5, 3, 120};
  if (stage == 10 || stage == 11) return {4, 2, 120};
  if (stage >= 12 && stage <= 17) return {3, 1, 90};
  if (stage == 18) return {2, 0, 60};
  if (stage == 19) return {5, 3, 120};
  if (stage >= 20 && stage <= 52) return {4, 2, 120};
  return {4, 2, 60};
}

enemyCtrlMaster::enemyCtrlMaster() {
  g_master = this;
  ResetSideChoice();
  ClearKoEbitanGroups();
  AddState(this, &enemyCtrlMaster::chkEnemyPush, 1, "&enemyCtrlMaster::chkEnemyPush", this);
  AddState(this, &enemyCtrlMaster::calcPlayerVec, 0x10001, "&enemyCtrlMaster::calcPlayerVec", this);
  AddState(this, &enemyCtrlMaster::calcEnemyLookTime, 0x20001, "&enemyCtrlMaster::calcEnemyLookTime", this);
  AddState(this, &enemyCtrlMaster::playerKillEnemyChk, 0x30001, "&enemyCtrlMaster::playerKillEnemyChk", this);
  AddState(this, &enemyCtrlMaster::enemyNumChk, 0x40001, "&enemyCtrlMaster::enemyNumChk", this);
  LoadEnemyTextureSets();
  look_time = GetCurrentScene() == kAttractDemoScene ? 4 : GetLookTimeRow(GetStageNumber()).start;
  look_play_counter = 0;
  options = 0;
}

void enemyCtrlMaster::LoadEnemyTextureSets() {
  LoadModelBankAndWait(kFirstTextureSetModel);
  for (int set = 0; set < kTextureSetCount; ++set) {
    texture_sets[set] = nullptr;
    const ModelSlot* slot = GetModelSlot(kFirstTextureSetModel + set);
    // A set whose model did not load keeps its null, which GetTextureSet passes on to the caller.
    if (slot == nullptr || slot->model == nullptr || !IsResourceLoaded(slot->state)) continue;
    Kz3DMeshIter* iter = Kz3DMeshIterCreate(slot->model);
    // Each texture found overwrites the one before, so the set ends up with the last texture of
    // the last mesh that has one.
    while (Kz3DMeshIterNext(iter) != nullptr) {
      while (LayerTexture* texture = Kz3DMaterialIterNext(iter)) texture_sets[set] = texture;
    }
    Kz3DMeshIterFree(iter);
  }
  texture_set_index = kNoTextureSet;
}

enemyCtrlMaster::~enemyCtrlMaster() {
  // Clears the pointer only if it is still this master's, so a newer master created earlier than
  // this destruction stays reachable.
  if (g_master == this) g_master = nullptr;
}

// Works from the farthest enemy to the nearest, comparing each with those ranked before it and
// finally with the camera. An enemy is moved only in its own turn or in that of one ranked behind
// it, so its position is settled once its turn ends, and the camera has the last word.
void enemyCtrlMaster::chkEnemyPush() {
  float keys[kEnemyListSize];
  for (int i = 0; i < count; ++i) {
    sorted[i] = registered[i];
    keys[i] = SortKey(*sorted[i]);
  }
  // Insertion sort, equal keys keep their order.
  for (int i = 1; i < count; ++i) {
    const float key = keys[i];
    EnemyTask* enemy = sorted[i];
    int j = i - 1;
    for (; j >= 0 && keys[j] > key; --j) {
      keys[j + 1] = keys[j];
      sorted[j + 1] = sorted[j];
    }
    keys[j + 1] = key;
    sorted[j + 1] = enemy;
  }
  // Clears the ranks past the count, so that none keeps an enemy from an earlier frame.
  for (int i = count; i < kEnemyListSize; ++i) sorted[i] = nullptr;
  const Vec3 camera = GetCameraPos();
  for (int rank = count - 1; rank >= 0; --rank) {
    EnemyTask& self = *sorted[rank];
    self.rank = rank;
    if (keys[rank] == kFarKey) continue;
    for (int j = rank - 1; j >= -1; --j) {
      const bool against_camera = j < 0;
      EnemyTask* other = against_camera ? nullptr : sorted[j];
      // Enemies at different heights do not push each other; the tolerance is that of the
      // nearer-ranked one.
      if (other != nullptr && std::fabs(self.position.y - other->position.y) > other->push_height_tolerance)
        continue;
      const float h = against_camera ? 1.0f : self.push_size + other->push_size;
      const Vec3 from = against_camera ? camera : other->position;
      const float dx = self.position.x - from.x;
      const float dz = self.position.z - from.z;
      const float d = std::sqrt(dx * dx + dz * dz);
      if (d >= h) continue;
      // Points from the other one to this one. At distance 0 there is no direction, and the test
      // avoids dividing by zero.
      const float ux = d > 0.0f ? dx / d : 0.0f;
      const float uz = d > 0.0f ? dz / d : 0.0f;
      // The camera keeps a full distance of 1, whatever the enemy's push flag or action.
      if (against_camera) {
        self.position.x = camera.x + ux * h;
        self.position.z = camera.z + uz * h;
        continue;
      }
      if ((self.enemy_flags & kEnemyPushed) != 0) {
        // Two enemies on the same spot have no direction to part in, so a random offset separates
        // them for later frames.
        if (d == 0.0f) {
          self.position.x += NextRandomFloat() - 0.5f;
          self.position.z += NextRandomFloat() - 0.5f;
        } else {
          // Moves by a share of the overlap. With sizes 3 and 2 at distance 3 the overlap is 2, so
          // a factor of 0.3 moves it 0.6. Action 3 has factor 0 and holds its ground.
          const float a = PushFactor(self.action, 0.0f, 0.1f, 0.3f);
          self.position.x += ux * (h - d) * a;
          self.position.z += uz * (h - d) * a;
        }
      }
      if ((other->enemy_flags & kEnemyPushed) != 0 && d != 0.0f) {
        self.enemy_flags |= 0x80000;
        // The enemy ranked nearer yields less than the one behind: 0.1 against 0.3, or 0.02
        // against 0.1 for actions 2 and 8.
        const float b = PushFactor(other->action, 0.0f, 0.02f, 0.1f);
        other->position.x -= ux * (h - d) * b;
        other->position.z -= uz * (h - d) * b;
      }
    }
  }
  // Empties the list for the next round of registrations; without this the enemies would pile up
  // until the list was full.
  for (int i = 0; i < kEnemyListSize; ++i) registered[i] = nullptr;
  count = 0;
}

void enemyCtrlMaster::calcPlayerVec() {
  const int scene = GetCurrentScene();
  float w = 1.0f;
  if (scene == kSceneStagePlay || scene == 13) {
    // In these two scenes the side points and kickback collapse to zero unless both side records
    // are in state 5.
    w = GetSideRecord(0).state == 5 && GetSideRecord(1).state == 5 ? 1.0f : 0.0f;
  }
  const Matrix4& m = GetCameraToWorldMatrix();
  side_points[0] = {-w * m.m[0][0], -w * m.m[0][1], -w * m.m[0][2]};
  side_points[1] = {w * m.m[0][0], w * m.m[0][1], w * m.m[0][2]};
  side_points[2] = {0.0f, 0.0f, 0.0f};
  kickback[0] = -w;
  kickback[1] = w;
}

void enemyCtrlMaster::calcEnemyLookTime() {
  if (!DuringPlay()) return;
  ++look_play_counter;
  const LookTimeRow row = GetLookTimeRow(GetStageNumber());
  const int span = row.span * kFramesPerSecond;
  if (look_play_counter < span) {
    // Runs in a straight line from start to end. With start 4, end 2 and span 60, frame 1800 of
    // 3600 gives 120 + 2 * 1800 * 60 / 3600 = 180 frames. Multiplying before dividing keeps the
    // integer result from losing the fraction.
    look_time = row.end * kFramesPerSecond +
                (row.start - row.end) * (span - look_play_counter) * kFramesPerSecond / span;
  } else {
    look_time = row.end * kFramesPerSecond;
  }
}

void enemyCtrlMaster::playerKillEnemyChk() {
  for (int side = 0; side < 2; ++side) {
    // Two or more kills by one side since the last run earn a single bonus; a third kill adds
    // nothing. Both counts then start again from zero.
    if (kills[side] >= 2) AddKillTimeBonus(5 * kFramesPerSecond, side, kMultiKillGrade);
  }
  kills[0] = kills[1] = 0;
}

void enemyCtrlMaster::enemyNumChk() {
  // Brings the active count back to zero when no live target is left to account for it.
  if (GetLiveTargetCount() == 0 && GetActiveEnemyCount() > 0) AddActiveEnemies(-GetActiveEnemyCount());
}

enemyCtrlMaster* GetEnemyCtrlMaster() { return g_master; }

void CreateEnemyCtrlMaster(SYSTEM_TASK* list) { CreateTask<enemyCtrlMaster>(list, list->prev, list); }

void RegisterEnemy(EnemyTask* enemy) {
  if (g_master == nullptr || enemy == nullptr) return;
  // An enemy over the limit is also not pushed and not visited by ForEachEnemy in that round.
  if (g_master->count >= kEnemyListSize) {
    platform::LogWarning("enemy control: more than %d enemies this frame; the rest are not ranked",
                         kEnemyListSize);
    return;
  }
  g_master->registered[g_master->count++] = enemy;
}

void UnregisterEnemy(const EnemyTask* enemy) {
  if (g_master == nullptr || enemy == nullptr) return;
  // The ranking keeps a hole so that the other enemies' ranks do not shift; readers of a rank must
  // expect null.
  for (EnemyTask*& ranked : g_master->sorted) {
    if (ranked == enemy) ranked = nullptr;
  }
  int kept = 0;
  // This list is closed up instead, because ForEachEnemy stops at the first null and chkEnemyPush
  // dereferences every entry below the count.
  for (int i = 0; i < g_master->count; ++i) {
    if (g_master->registered[i] != enemy) g_master->registered[kept++] = g_master->registered[i];
  }
  for (int i = kept; i < g_master->count; ++i) g_master->registered[i] = nullptr;
  g_master->count = kept;
}

std::uint16_t NextEnemySerial() { return g_master != nullptr ? g_master->enemy_serial++ : 0; }

std::uint16_t NextBodySerial(int body) {
  if (g_master == nullptr || body < 0 || body >= kBodyCount) return 0;
  return g_master->body_serials[body]++;
}

// Any index other than 0 or 1 gives the third point, which is the zero vector.
void GetSidePoint(Vec3* out, int index) {
  if (g_master == nullptr) {
    *out = {};
    return;
  }
  *out = g_master->side_points[index == 0 || index == 1 ? index : 2];
}

float GetSideKickback(int side) {
  if (g_master == nullptr || (side != 0 && side != 1)) return 0.0f;
  return g_master->kickback[side];
}

void CountSideKill(int side) {
  if (g_master != nullptr && (side == 0 || side == 1)) ++g_master->kills[side];
}

int GetLookTime() { return g_master != nullptr ? g_master->look_time : 0; }

bool IsGoreEnabled() { return g_master != nullptr && (g_master->options & 0x10) != 0; }

int GetTextureSetIndex() { return g_master != nullptr ? g_master->texture_set_index : kNoTextureSet; }

KzTexture* GetTextureSet(int index) {
  if (g_master == nullptr || index < 0 || index >= kTextureSetCount) return nullptr;
  return g_master->texture_sets[index];
}

// Points into the master itself, so the pointer must not be kept beyond the master's life.
int* GetTextureSetIndexCell() { return g_master != nullptr ? &g_master->texture_set_index : nullptr; }

void EventChangeTextureSet(const EventRecord& record) {
  // The index is stored unchecked; GetTextureSet answers one that is out of range with null. The
  // script advances even without a master.
  if (int* cell = GetTextureSetIndexCell()) *cell = record.Word(1);
  platform::LogDebug("event opcode EVENT_CHG_REPSHDTEX: the enemies' texture set := %d", record.Word(1));
  AdvanceEventScript(record);
}

void InstallEnemyTextureSetOpcode() {
  SetEventOpcodeHandler(kChangeTextureSetOpcode, &EventChangeTextureSet);
}

// The callback returns false to end the walk. It must not unregister the enemy it is given: the
// list would close up and the next enemy would be skipped.
void ForEachEnemy(bool (*function)(EnemyTask* enemy, void* argument), void* argument) {
  if (g_master == nullptr) return;
  for (int i = 0; i < g_master->count && g_master->registered[i] != nullptr; ++i) {
    if (!function(g_master->registered[i], argument)) return;
  }
}

// Kind 8 is among those left alone. The enemy is only flagged as dead, after its word box is
// disabled and hidden, and the walk goes on in every case.
bool KillActiveEnemy(EnemyTask* enemy, void*) {
  const int kind = enemy->kind;
  const bool killable = (kind >= 3 && kind <= 7) || (kind >= 9 && kind <= 13) || kind == kWordBoxEnemyKind;
  if (killable && !enemy->IsDead()) {
    EnableWordBox(enemy->word_box_id, false);
    ShowWordBox(enemy->word_box_id, false);
    enemy->SetFlags(kEnemyDead);
  }
  return true;
}

void SetKillAllFollowUp(KillAllFollowUp follow_up) { g_kill_all_follow_up = follow_up; }

void KillAllEnemies() {
  ForEachEnemy(&KillActiveEnemy, nullptr);
  KillAllAphids();
  if (g_kill_all_follow_up != nullptr) g_kill_all_follow_up();
}

void SetAllEnemiesDeadDelay() {
  ForEachEnemy(
      [](EnemyTask* enemy, void*) {
        enemy->SendToDeadDelay();
        return true;
      },
      nullptr);
}

int CountObjectsOfKind(int kind) { return CountTableObjectsOfKind(kind); }

EnemyTask* GetRankedEnemy(int rank) {
  if (g_master == nullptr || rank < 0 || rank >= kEnemyListSize) return nullptr;
  return g_master->sorted[rank];
}

// An empty rank gives 0, the same as an enemy whose action is 0.
int GetRankedEnemyAction(int rank) {
  const EnemyTask* enemy = GetRankedEnemy(rank);
  return enemy != nullptr ? enemy->action : 0;
}

// Tests whether a nearer-ranked enemy stands in the lane from this rank to the camera, which is
// the origin of view space. Rank 0 has nobody ahead and passes at once. The caller's own enemy is
// skipped so that it cannot block itself.
bool CanReachSide(int rank, float factor, const EnemyTask* self) {
  if (rank < 0) return false;
  if (rank == 0) return true;
  const EnemyTask* ranked = GetRankedEnemy(rank);
  if (ranked == nullptr) return false;
  const Vec3& p = ranked->view_aim_point;
  // The unit vector from the ranked enemy toward the camera, across the floor.
  const float length = std::sqrt(p.x * p.x + p.z * p.z);
  const float ux = length > 0.0f ? -p.x / length : 0.0f;
  const float uz = length > 0.0f ? -p.z / length : 0.0f;
  for (int j = rank - 1; j >= 0; --j) {
    const EnemyTask* other = GetRankedEnemy(j);
    if (other == nullptr || other == self) continue;
    const float vx = other->view_aim_point.x - p.x;
    const float vz = other->view_aim_point.z - p.z;
    const float along = vx * ux + vz * uz;
    // The squared sideways distance from the lane. From (0, -10) in x and z, an enemy at (3, -5)
    // gives 9 + 25 - 25 = 9, so 3. With sizes 2 and 2 it blocks at factor 1 (needs 4) but not at
    // 0.5 (needs 2).
    const float squared = vx * vx + vz * vz - along * along;
    // Rounding can bring the square slightly below zero, where the root would be NaN and compare
    // as clear; zero or less therefore counts as blocked.
    if (squared <= 0.0f || std::sqrt(squared) < (other->push_size + ranked->push_size) * factor) return false;
  }
  return true;
}

bool HasLineOfSight(int rank) {
  if (g_master == nullptr || rank < 0 || rank >= kEnemyListSize) return false;
  EnemyTask* enemy = g_master->sorted[rank];
  if (enemy == nullptr) return false;
  // Enemies without the wall flag skip the ray and always count as seeing the camera.
  if ((enemy->enemy_flags & kEnemyHitsWalls) == 0) return true;
  // Refreshes the sphere centre that the ray starts from.
  enemy->CalcBodySphere();
  return rayTestObjects(enemy->body_sphere_centre, GetCameraPos(), enemy) == 0;
}

bool CanAttackFromRank(const EnemyTask* self, int rank, float factor) {
  // The lane test comes first, so the ray is cast only when no enemy is in the way.
  return CanReachSide(rank, factor, self) && HasLineOfSight(rank);
}

}  // namespace kwal
