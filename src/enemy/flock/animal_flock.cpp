/*
 * Runs a flock as one task: ctrl steps the members, deletes those that left, adds those whose
 * frame has come and then averages the positions, while disp draws them. Members reach back
 * through IFlock to leave the list, to ask for the attack lock and to read the shared places.
 */
#include "enemy/flock/animal_flock.h"

#include <utility>

#include "enemy/flock/flock_common.h"
#include "enemy/flock/mola.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"

namespace kwal {

// iterator_ registers itself with members_, so members_ must stay declared before it: built first,
// destroyed last.
TAnimalFlock::TAnimalFlock(FlockRecord record) : record_(std::move(record)), iterator_(members_) {
  AddState(this, &TAnimalFlock::ctrl, 0x10001, "&TAnimalFlock::ctrl", this);
  AddState(this, &TAnimalFlock::disp, 0x20004, "&TAnimalFlock::disp", this);
  home_ = {record_.home.x, record_.home.y, record_.home.z, 0.0f};
  centroid_ = home_;
  home_radius_ = record_.home_radius;
}

TAnimalFlock::~TAnimalFlock() {
  // The members' states still reach the flock while they go.
  removed_.clear();
  members_.Clear();
}

void TAnimalFlock::ctrl() {
  for (CAnimal* member = iterator_.First(); member != nullptr; member = iterator_.Next()) member->Ctrl();
  // A member may remove itself inside its own Ctrl, so its deletion waits until the walk is over
  // and none of its methods is still running.
  removed_.clear();
  for (const FlockMemberRecord& member : record_.members) {
    // New members come after the walk and get their first Ctrl on the next step. The counter rises
    // by one per step, so the equality meets each frame once, beginning with 0.
    if (member.spawn_frame == frame_counter_) members_.Append(std::make_unique<CMola>(member, *this));
  }
  ++frame_counter_;
  ++frames_since_attack_;
  // An empty flock has no centre; the last one stays.
  if (members_.count() == 0) return;
  Vec4 sum{};
  for (CAnimal* member = iterator_.First(); member != nullptr; member = iterator_.Next()) {
    const Vec4 p = member->GetPosition();
    sum = {sum.x + p.x, sum.y + p.y, sum.z + p.z, sum.w + p.w};
  }
  const float n = static_cast<float>(members_.count());
  centroid_ = {sum.x / n, sum.y / n, sum.z / n, sum.w / n};
}

void TAnimalFlock::disp() {
  for (CAnimal* member = iterator_.First(); member != nullptr; member = iterator_.Next()) member->Disp();
}

void TAnimalFlock::RemoveMember(CAnimal* member) {
  std::unique_ptr<CAnimal> gone = members_.Unlink(member);
  if (gone != nullptr) removed_.push_back(std::move(gone));
}

bool TAnimalFlock::CanStartAttack() const {
  // The count must exceed 60, so the 61st step after an attack began is the first to allow
  // another. A new flock starts at 0 and waits just as long.
  return frames_since_attack_ > kFlockAttackSpacing && attack_lock_ == 0;
}

void TAnimalFlock::BeginAttack() {
  attack_lock_ = 1;
  frames_since_attack_ = 0;
}

void TAnimalFlock::EndAttack() { attack_lock_ = 0; }

std::unique_ptr<AnimalListIterator> TAnimalFlock::CreateIterator() const {
  return std::make_unique<AnimalListIterator>(members_);
}

Vec4 TAnimalFlock::GetAttackArea() const {
  return {record_.attack_centre.x, record_.attack_centre.y, record_.attack_centre.z,
          record_.attack_half_size};
}

void CreateAnimalFlock(std::span<const std::uint8_t> record) {
  std::optional<FlockRecord> flock = ReadFlockRecord(record, SpawnImage());
  if (!flock) return;
  // Read before the record is moved into the task, for use in both messages.
  const int members = static_cast<int>(flock->members.size());
  if (SpawnTask<TAnimalFlock>(std::move(*flock)) == nullptr) {
    platform::LogWarning("the task heap is full: a flock of %d was not made", members);
    return;
  }
  platform::LogDebug("flock: %d members", members);
}

}  // namespace kwal
