#pragma once
// The legs a crawler kind leaves behind when they are shot off:
// `kageoTheLowerHalfOfTheBody` is a body of its own (the owner's model set)
// that stands where the owner stood, waits a few frames until the owner's
// fall has begun, then shows only the hips and legs while the owner shows
// only the rest, plays its collapse and goes; a Kageo's legs decay as they
// go. `HideLegParts` is the owner's side of that split (also used by a Kageo
// placed already crawling).

#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "enemy/enemy_handle.h"
#include "enemy/kinds/death_variants.h"

namespace kwal {

class EneHuman;

inline constexpr int kHipSlot = 17;
inline constexpr int kFirstLegSlot = 18;
inline constexpr int kLastLegSlot = 27;
inline constexpr int kLowerHalfSplitDelay = 6;

// One variant of the lower half: the owner's fall (returned to the caller),
// the legs' own collapse and the frames before the split.
struct LowerHalfVariant {
  int upper_fall_motion;
  int lower_motion;
  int split_delay;
};
// Variants 0 and 1 are the Kageo's, 2 and 3 the Ebitan's; null outside.
const LowerHalfVariant* FindLowerHalfVariant(int variant);

class kageoTheLowerHalfOfTheBody : public MotObjTask, public DeadTexChg, public virtual SystemTaskLevelCheck {
 public:
  kageoTheLowerHalfOfTheBody(EneHuman& owner, int variant);
  ~kageoTheLowerHalfOfTheBody() override;

  // Alpha-blended while the alpha is below 1.
  void Disp() override;

  bool Split() const { return split_delay <= 0; }

  EnemyHandle owner;  // the upper body; it may go first
  int split_delay = kLowerHalfSplitDelay;
  float body_radius = 3.5f;
  float alpha = 1.0f;
  bool ebitan = false;
  bool decay_started = false;

 private:
  void Ctrl0();
  void CtrlKageo();
  void CtrlEbitan();
  void DispState();
  void DoSplit();
  void PushOut();
};

// `CreateKageoLowerHalf` / `CreateEbitanLowerHalf`: the lower half of
// variant r (or r + 2), made after the current task; the owner's fall motion
// of that variant either way (nothing is made when the heap is full).
int CreateKageoLowerHalf(EneHuman& enemy, int r);
int CreateEbitanLowerHalf(EneHuman& enemy, int r);

// `HideLegParts`: the legs hidden and the hips at their upper stump.
void HideLegParts(MotObjTask& enemy);
// Every bone model of the body shown again (a pooled body goes back whole).
void ShowAllBoneModels(MotObjTask& body);
// Whether the bone's models are hidden (false without a model).
bool IsBoneModelHidden(const MotObjTask& body, int bone);

}  // namespace kwal
