#pragma once
// `athtekaTekkotuTask`: the steel girder an armed Athteca swings. It is an
// animated model of its own whose motion follows the owner's, held at the
// owner's right hand, and a hit target without a word: shots spark on it and
// count for the shooting side but never break it. While the owner attacks it
// leaves afterimages. It falls, fading, when the hand is shot off or when the
// dying owner's death motion lets go of it.

#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "enemy/items/ene_item_base_task.h"
#include "typing/colli_obj_task.h"

namespace kwal {

inline constexpr int kGirderAfterimages = 4;
inline constexpr int kGirderModelSet = 46;
inline constexpr int kGirderRestMotion = 1014;
inline constexpr int kGirderHandSlot = 16;
// Shots on the whole girder, rather than one of its slots 1 to 5, mark this.
inline constexpr int kGirderFirstHitSlot = 1;
inline constexpr int kGirderLastHitSlot = 5;

struct GirderAfterimage {
  Matrix4 matrix = kIdentityMatrix;
  float alpha = 0.0f;
};

class athtekaTekkotuTask : public eneItemBaseTask, public MotObjTask, public ColliObjTask {
 public:
  explicit athtekaTekkotuTask(EnemyTask& owner);

  // Alpha-blended while the girder fades.
  void Disp() override;

  // The girder's motion for an owner motion.
  static int MotionFor(int owner_motion);
  // The frame of an owner death motion at which the girder is let go; -1
  // for a motion that keeps it.
  static float FallFrame(int owner_motion);

  float alpha = 1.0f;
  Matrix4 matrix = kIdentityMatrix;
  GirderAfterimage afterimages[kGirderAfterimages];
  std::int32_t next_afterimage = 0;
  // The slots (bits 1 to 5) the hit judgement found hit.
  std::uint32_t slot_hits = 0;
  bool falling = false;

 private:
  void Ctrl();
  void Fall();
  void CtrlSupliment();
  void DispState();
  bool LetGo(const EnemyTask& owner) const;
  void SparkAtHitSlots();
  void Attach(const EnemyTask& owner);
};

}  // namespace kwal
