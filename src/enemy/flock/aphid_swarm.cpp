/*
 * Breeds a swarm of aphids around a nest and rations their attacks. The task's first step places
 * the aphids and then hands over to Step, which plays the buzzing, runs the attack delay down and
 * ends the task when no aphid is left. Aphids ask TakeAttackSlot for a place in front of the
 * camera and give it back through FreeAttackSlot; RemoveAphid takes them off the books. g_swarms
 * lists the living swarms for lookups from outside.
 */
#include "enemy/flock/aphid_swarm.h"

#include <algorithm>
#include <cmath>

#include "app/sound/sound_effects.h"
#include "enemy/enemy_entries.h"
#include "enemy/flock/aphid_task.h"
#include "enemy/flock/flock_common.h"
#include "engine/angle_math.h"
#include "engine/random.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "gamestate/stage_number.h"
#include "platform/log.h"
#include "stage/camera/camera_task.h"
#include "stage/collision/colli_ctrl_task.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

constexpr int kBuzzSounds[3] = {1973929, 2039465, 2105001};
constexpr int kNestStaysStage = 75;
constexpr float kNestProbeDepth = 100.0f;
// The probe of a bred aphid's place runs 100 units at 45 degrees down.
constexpr float kProbeReach = 70.710678f;

// Every swarm alive, in the order they were made; the last is the current one.
std::vector<AphidMasterTask*> g_swarms;

bool TwoSidesPlaying() { return GetSideGlobals().playing_side_count == 2; }

}  // namespace

// Columns of three, 1.67 apart across and 1.5 apart in height, 7 units along negative z. Slot 4 is
// column 1, middle row: (-0.83, 0, -7). Both divisions are done in integers on purpose, before the
// cast.
Vec3 AphidSlotPoint(int slot) {
  return {static_cast<float>(slot / 3) * 1.6666666f - 2.5f, static_cast<float>(slot % 3 - 1) * 1.5f, -7.0f};
}

AphidMasterTask::AphidMasterTask(const AphidNestRecord& record)
    : nest_(record.nest), radius_(record.radius), attack_distance_(record.attack_distance) {
  AddState(this, &AphidMasterTask::breedingAphid, 1, "&AphidMasterTask::breedingAphid", this);
  int count = record.count;
  // Half as many again for two sides, rounded down: 5 becomes 7.
  if (TwoSidesPlaying()) count = count * 3 / 2;
  const auto difficulty = static_cast<float>(CreatureDifficultyStep());
  speed_ = (TwoSidesPlaying() ? difficulty * 0.00625f + 0.13f : difficulty * 0.0059375f + 0.105f) /
           kGlobalSpeedScale;
  // Sized once and not resized afterwards, so an aphid's number stays its index here.
  aphids_.assign(static_cast<std::size_t>(count), nullptr);
  g_swarms.push_back(this);
}

AphidMasterTask::~AphidMasterTask() {
  // Aphids that outlive a swarm torn down with the stage must not reach it.
  for (AphidTask* aphid : aphids_) {
    if (aphid != nullptr) aphid->master = nullptr;
  }
  std::erase(g_swarms, this);
}

void AphidMasterTask::breedingAphid() {
  if (GetStageNumber() != kNestStaysStage) {
    const Vec3 below = {nest_.x, nest_.y - kNestProbeDepth, nest_.z};
    // Sets the nest down on whatever lies within 100 units below it; with nothing there it stays
    // where the record put it.
    if (rayTestObjects(below, nest_, nullptr) != 0) nest_ = GetMeshQueryResult().point;
  }
  SYSTEM_TASK* node = &task_node;
  for (std::size_t i = 0; i < aphids_.size(); ++i) {
    Vec3 at = nest_;
    // The first aphid sits on the nest itself; the others are scattered around it, from 1 unit out
    // towards the radius.
    if (i > 0) {
      const auto angle = static_cast<Angle16>(NextRandom() * 256);
      const float distance = 1.0f + NextRandomFloat() * (radius_ - 1.0f);
      const float sx = KzSin(angle), cz = KzCos(angle);
      const Vec3 point = {nest_.x + sx * distance, nest_.y, nest_.z + cz * distance};
      const Vec3 end = {point.x + sx * kProbeReach, point.y - kProbeReach, point.z + cz * kProbeReach};
      if (rayTestObjects(end, point, nullptr) != 0) {
        const Vec3& hit = GetMeshQueryResult().point;
        // Only x and z come from the hit, the height stays the nest's. If the probe meets nothing,
        // the aphid starts at the nest.
        at = {hit.x, nest_.y, hit.z};
      }
    }
    AphidTask* aphid =
        CreateTask<AphidTask>(node->list, node->list->prev, node, at, static_cast<int>(i), this);
    if (aphid == nullptr) {
      platform::LogWarning("the task heap is full: aphid %zu was not bred", i);
      // The entry stays null, which the other methods skip, and live_count_ counts only aphids
      // that were made.
      continue;
    }
    aphids_[i] = aphid;
    ++live_count_;
  }
  platform::LogDebug("aphid swarm: %d bred at (%.1f, %.1f, %.1f)", live_count_, static_cast<double>(nest_.x),
                     static_cast<double>(nest_.y), static_cast<double>(nest_.z));
  // Replaces this state, so breeding happens once.
  SetState(this, &AphidMasterTask::Step, this);
}

void AphidMasterTask::Step() {
  // Also ends a swarm for which no aphid could be made.
  if (live_count_ <= 0) {
    KillSelf();
    return;
  }
  start_slot_ = RandomUpTo(kAphidSlotCount - 1);
  // The fewer aphids, the rarer the buzz: 1 chance in 29 per step with one left, 1 in 20 with ten,
  // 1 in 10 above that.
  const int odds = live_count_ <= 10 ? 30 - live_count_ : 10;
  if (NextRandom() % odds == 0) PlaySe(kBuzzSounds[RandomUpTo(2)]);
  attack_delay_ -= 1.0f / kGlobalSpeedScale;
}

int AphidMasterTask::AttackLimit() {
  // Word speed kind 2 at difficulty step 9 gives 2 + 2 = 4, or 8 with two sides playing. The clamp
  // comes before the doubling, so two sides can reach 12.
  const int limit = std::clamp(GetStagePlayGlobals().word_speed_kind + CreatureDifficultyStep() / 4, 1, 6);
  return TwoSidesPlaying() ? 2 * limit : limit;
}

// Answers the slot taken, or -1 when the delay still runs, the limit is reached, no side can be
// chosen or the range is full. view_point is written only on success.
int AphidMasterTask::TakeAttackSlot(const Vec3& position, Vec3* view_point) {
  if (attack_delay_ > 0.0f) return -1;
  if (attacking_ >= AttackLimit()) return -1;
  const int side = ChooseTargetSideNear(CameraViewPoint(position));
  if (side < 0) return -1;
  // With both sides in the game each side's aphids take the half of the grid
  // in front of it.
  const bool halves = GetSideGlobals().sides_in_game == 2;
  const int first = halves && side == 1 ? kAphidSlotCount / 2 : 0;
  const int range = halves ? kAphidSlotCount / 2 : kAphidSlotCount;
  for (int k = 0; k < range; ++k) {
    // start_slot_ is drawn over the whole grid; the modulo folds it into the range, and the loop
    // then tries each slot of the range once, from a place that changes every step.
    const int slot = first + (start_slot_ + k) % range;
    if (slots_[slot] != 0) continue;
    slots_[slot] = 1;
    *view_point = AphidSlotPoint(slot);
    ++attacking_;
    return slot;
  }
  return -1;
}

void AphidMasterTask::FreeAttackSlot(int slot) {
  // Lets through the -1 of a failed request without effect. Whether the slot was taken is not
  // asked, so each one must be given back just once to keep attacking_ right.
  if (slot < 0 || slot >= kAphidSlotCount) return;
  slots_[slot] = 0;
  if (attacking_ > 0) --attacking_;
}

void AphidMasterTask::RemoveAphid(int number) {
  // The null test makes a second call for the same aphid do nothing, so live_count_ drops once per
  // aphid.
  if (number < 0 || static_cast<std::size_t>(number) >= aphids_.size() || aphids_[number] == nullptr) return;
  aphids_[number] = nullptr;
  --live_count_;
}

void AphidMasterTask::KillAll() {
  for (AphidTask* aphid : aphids_) {
    // Aphids already dying are left to finish.
    if (aphid != nullptr && aphid->state != kAphidDying) aphid->Die();
  }
}

void CreateAphidMasterTask(std::span<const std::uint8_t> record) {
  const std::optional<AphidNestRecord> nest = ReadAphidNestRecord(record);
  if (!nest) return;
  if (SpawnTask<AphidMasterTask>(*nest) == nullptr) {
    platform::LogWarning("the task heap is full: an aphid nest was not made");
  }
}

AphidMasterTask* GetCurrentAphidSwarm() { return g_swarms.empty() ? nullptr : g_swarms.back(); }

void KillAllAphids() {
  // A swarm whose aphids all die stays until its next step, so the list
  // holds still while it is walked.
  for (AphidMasterTask* swarm : std::vector<AphidMasterTask*>(g_swarms)) swarm->KillAll();
}

}  // namespace kwal
