#pragma once
// `TAnimalFlock` (spawn kind 9): a flock of small creatures. One task owns
// its members (`CMola`), creates each on its spawn frame, steps and draws
// them, and keeps what they share: the home point they circle, the attack
// area they gather in before an attack, and the lock that lets one member
// at a time attack, with 60 frames between attacks.

#include <cstdint>
#include <memory>
#include <span>

#include "app/objects/system_task_level_check.h"
#include "enemy/flock/animal_list.h"
#include "enemy/flock/flock_records.h"
#include "engine/math_types.h"

namespace kwal {

class CAnimal;

// Frames that must pass after an attack began before the next may begin.
inline constexpr int kFlockAttackSpacing = 60;

class IFlock {
 public:
  virtual ~IFlock() = default;
  // The member leaves the list (iterators step past it) and is deleted once
  // the flock's step is over.
  virtual void RemoveMember(CAnimal* member) = 0;
  virtual bool CanStartAttack() const = 0;
  virtual void BeginAttack() = 0;
  virtual void EndAttack() = 0;
  // An iterator over the members; destroying it releases it.
  virtual std::unique_ptr<AnimalListIterator> CreateIterator() const = 0;
  virtual Vec4 GetHome() const = 0;
  virtual Vec4 GetCentroid() const = 0;
  // The attack area's centre with its half-size as the fourth value.
  virtual Vec4 GetAttackArea() const = 0;
  virtual float GetHomeRadius() const = 0;
};

class TAnimalFlock : public IFlock, public virtual SystemTaskLevelCheck {
 public:
  explicit TAnimalFlock(FlockRecord record);
  ~TAnimalFlock() override;

  void ctrl();
  void disp();

  void RemoveMember(CAnimal* member) override;
  bool CanStartAttack() const override;
  void BeginAttack() override;
  void EndAttack() override;
  std::unique_ptr<AnimalListIterator> CreateIterator() const override;
  Vec4 GetHome() const override { return home_; }
  Vec4 GetCentroid() const override { return centroid_; }
  Vec4 GetAttackArea() const override;
  float GetHomeRadius() const override { return home_radius_; }

  const AnimalList& members() const { return members_; }
  int frame_counter() const { return frame_counter_; }
  int frames_since_attack() const { return frames_since_attack_; }
  int attack_lock() const { return attack_lock_; }

 private:
  FlockRecord record_;
  AnimalList members_;
  AnimalListIterator iterator_;
  Vec4 home_{};
  Vec4 centroid_{};
  int frame_counter_ = 0;
  int frames_since_attack_ = 0;
  int attack_lock_ = 0;
  float home_radius_ = 0.0f;
  // Members that left during the step, deleted when it is over.
  std::vector<std::unique_ptr<CAnimal>> removed_;
};

// `CreateAnimalFlock`: the spawner of kind 9. A record that fails its checks
// makes nothing.
void CreateAnimalFlock(std::span<const std::uint8_t> record);

}  // namespace kwal
