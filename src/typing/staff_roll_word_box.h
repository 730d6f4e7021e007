#pragma once
// `StaffRollWordBoxClass` (box type 9): the box of a staff-roll name, owned
// by a word-box enemy that circles down the screen. The box draws itself
// into a texture of its own and puts it turned edge-on with the enemy's
// circling (the width follows -sin(y / 50), a negative width mirrors the
// image) and shrunk with the enemy's depth. It shows no key flashes, misses
// or brackets; typed down, it shatters. The manager makes staff-roll boxes
// while the staff-roll word mode is on.

#include <cstdint>

#include "engine/math_types.h"
#include "typing/single_word_box.h"

namespace kwal {

// The staff-roll texture's size.
inline constexpr int kStaffRollTextureWidth = 512;
inline constexpr int kStaffRollTextureHeight = 128;

// What the box reads of an owner that is a word-box enemy: where the enemy
// puts its box (screen x and y, a depth) and its countdown (-1 for none).
struct StaffRollOwner {
  Vec3 box{};
  int countdown = -1;
};
// True, with the enemy's state, when `owner` is a word-box enemy. The
// enemies install it; without it no owner is one.
using StaffRollOwnerQuery = bool (*)(const ColliObjTask& owner, StaffRollOwner* out);
void SetStaffRollOwnerQuery(StaffRollOwnerQuery query);

class StaffRollWordBoxClass : public SingleWordBoxClass {
 public:
  StaffRollWordBoxClass();
  ~StaffRollWordBoxClass() override;

  // No back plate and no frame.
  void DrawBack(std::uint32_t) override {}
  void DrawFrame(std::uint32_t) override {}
  void DrawShown() override;
  void Ctrl() override;
  void Put() override;
  // Its own Put draws all it shows; nothing is drawn ahead.
  void PrepareTextTexture(BoxTextureTarget&) override {}
  // Only the finish, always as the shatter effect.
  void React(int kind, int side) override;
  float GetScale() const override { return flip_scale; }

  std::uint8_t scale_by_depth = 1;
  float flip_scale = 1.0f;
  // Created for the box alone; null when the device gives none.
  KzTexture* flip_texture = nullptr;

 private:
  // The enemy's state, when the owner is a word-box enemy.
  bool ReadOwner(StaffRollOwner* out) const;
};

// flipScale at an enemy's box depth: full size in front of -15, nothing
// beyond -115.
float StaffRollScaleAtDepth(float z);

}  // namespace kwal
