#pragma once
// Copies of a human-type enemy's body drawn with it: a planar shadow that
// squashes each body part onto the floor along the scene light, a mirror
// image under a reflecting floor, and a round blob shadow under its feet.
// Each is a task tied to its enemy; the planar and blob shadows fade out
// after the enemy's death.

#include <cstdint>

#include "enemy/items/ene_item_base_task.h"
#include "engine/math_types.h"

namespace kwal {

class EneHuman;

inline constexpr std::int32_t kBlobShadowModel = 307;
inline constexpr std::uint32_t kShadowBlendWord = 0x1900;

// One body part of a copy: the node (motion slot) and the model drawn there.
struct CopyPart {
  int slot;
  int model;
};

class copyBodyTask : public eneItemBaseTask {
 public:
  // `owner` is a human-type enemy (the creators below take one).
  copyBodyTask(EnemyTask& owner, int skeleton_type, float floor_height);
  EneHuman* owner() const;

  // Draws one part; nothing in this class.
  virtual void DrawPart(int /*node*/, int /*slot*/, int /*model*/) {}
  // The state of each skeleton type: every part of its list.
  void Disp_Large();
  void Disp_Normal();
  void Disp_Small();
  void Disp_Fat();

  std::int16_t skeleton_type;
  float floor_height;

 protected:
  void DrawParts(int type);
};

// The parts each skeleton type draws, in order (model 0 draws nothing).
int CopyPartCount(int skeleton_type);
CopyPart CopyPartAt(int skeleton_type, int index);

class shadowBodyTask : public copyBodyTask {
 public:
  shadowBodyTask(EnemyTask& owner, int skeleton_type, float floor_height);
  void DrawPart(int node, int slot, int model) override;
  void MatCtrl();
  void DeadChk();

  Matrix4 shadow_matrix{};
  std::uint8_t matrix_valid = 0;
  float alpha = 1.0f;
};

class mirrorBodyTask : public copyBodyTask {
 public:
  using copyBodyTask::copyBodyTask;
  void DrawPart(int node, int slot, int model) override;
};

class maruiKageTask : public eneItemBaseTask {
 public:
  // `owner` is a human-type enemy; it knows its blob shadow while both live.
  maruiKageTask(EnemyTask& owner, float size, float target_alpha);
  ~maruiKageTask() override;
  EneHuman* owner() const;
  void Ctrl();
  void Disp();
  // Where the shadow is drawn: under the enemy, lifted a little, scaled.
  Matrix4 PlaceMatrix() const;

  float scale;
  float alpha = 0.0f;
  float target_alpha;
  float lift;
};

// The creators put the task after the enemy (it steps once the enemy has
// posed its bones) and make nothing when the task heap is full.
shadowBodyTask* CreateShadowBody(EneHuman* enemy, int skeleton_type);
mirrorBodyTask* CreateMirrorBody(EneHuman* enemy, int skeleton_type, float floor_height);
maruiKageTask* CreateBlobShadow(EneHuman* enemy, float size, float target_alpha);

// The shadow matrix that projects along `light` onto the plane y = h + 0.1;
// false (matrix unchanged) when the light is within 0.01 of horizontal.
bool ProjectOntoFloor(const Vec3& light, float h, Matrix4* matrix);

}  // namespace kwal
