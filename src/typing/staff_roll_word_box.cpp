/*
 * Draws a word box flat into a texture of its own, then puts that texture on the screen with a
 * width and height that follow the owner's position. Ctrl updates the scale from the owner's
 * depth, Put leads through the base class to DrawShown, and React turns a finish into the shatter.
 * The owner's state comes through one installed query shared by all these boxes.
 */
#include "typing/staff_roll_word_box.h"

#include <cmath>

#include "typing/colli_obj_task.h"
#include "engine/frame_pacer.h"
#include "render2d/sheet_rects.h"
#include "render3d/texture.h"
#include "render3d/texture_device.h"
#include "typing/box_texture_target.h"
#include "typing/text_texture_pool.h"
#include "typing/word_box_commands.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

constexpr float kDepth = 0.0001f;
constexpr std::uint32_t kOwnerBeingRemoved = 0x80;
// The enemy's countdown below which its box is finished.
constexpr int kLastCountdownFrames = 2;

StaffRollOwnerQuery g_query = nullptr;

float F(int value) { return static_cast<float>(value); }

}  // namespace

void SetStaffRollOwnerQuery(StaffRollOwnerQuery query) { g_query = query; }

float StaffRollScaleAtDepth(float z) {
  // Linear between the two limits: z = -65 gives (100 - 50) / 100 = 0.5, and z = -115 gives 0, so
  // there is no jump at the far end.
  if (z >= -15.0f) return 1.0f;
  if (z < -115.0f) return 0.0f;
  return (100.0f - (-z - 15.0f)) / 100.0f;
}

StaffRollWordBoxClass::StaffRollWordBoxClass() {
  type = kBoxStaffRoll;
  flip_texture = KzCreateTexture(kStaffRollTextureWidth, kStaffRollTextureHeight, kTextTextureFlags);
}

StaffRollWordBoxClass::~StaffRollWordBoxClass() {
  // This texture comes from KzCreateTexture and not from the pool, so the box must release it
  // itself.
  if (flip_texture != nullptr) KzTextureRelease(flip_texture);
}

bool StaffRollWordBoxClass::ReadOwner(StaffRollOwner* out) const {
  return owner != nullptr && g_query != nullptr && g_query(*owner, out);
}

void StaffRollWordBoxClass::Ctrl() {
  // The base step runs first, so the finished state set below is the one that stands.
  SingleWordBoxClass::Ctrl();
  StaffRollOwner enemy;
  if (!ReadOwner(&enemy)) {
    flip_scale = 1.0f;
    return;
  }
  if (scale_by_depth != 0) flip_scale = StaffRollScaleAtDepth(enemy.box.z);
  if (enemy.countdown < kLastCountdownFrames) SetState(kBoxFinished);
}

void StaffRollWordBoxClass::Put() {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return;
  if ((owner->flags & kOwnerBeingRemoved) != 0) return;
  PutShownOrClosing();
}

void StaffRollWordBoxClass::DrawShown() {
  if (rendering_to_texture != 0) {
    // Already inside a texture (the shatter's image): drawn flat.
    SingleWordBoxClass::DrawShown();
    return;
  }
  const WordBoxRect placed = rect;
  // Moved to the origin so the picture fills the texture's top left corner, where the UVs below
  // expect it; rect is restored before any early return.
  rect = {0, 0, placed.Width(), placed.Height()};
  bool drawn = false;
  {
    BoxTextureTarget target;
    if (target.Open(flip_texture)) {
      target.Clear();
      rendering_to_texture = 1;
      SingleWordBoxClass::DrawShown();
      DrawKeyAnimes();
      rendering_to_texture = 0;
      drawn = true;
    }
  }
  rect = placed;
  StaffRollOwner enemy;
  if (!drawn || !ReadOwner(&enemy) || !GetFramePacer().draw_flag()) return;
  // Turned edge-on as the enemy circles; a negative width is the mirror
  // image, drawn with the texture's columns reversed.
  const float width = -std::sin(enemy.box.y / 50.0f) * flip_scale * F(placed.Width());
  const float height = flip_scale * F(placed.Height());
  const float u_right = F(placed.Width()) / F(kStaffRollTextureWidth);
  const float v_bottom = F(placed.Height()) / F(kStaffRollTextureHeight);
  // At box.y = 0 the sine is 0 and the box is edge-on; near 78.5 it is 1, giving full width but
  // negative, so the picture is mirrored.
  const bool mirrored = width < 0.0f;
  const float drawn_width = std::fabs(width);
  DrawTextureRectUV(0xffffffffu, flip_texture, F(CentreX()) - drawn_width / 2, F(CentreY()) - height / 2, kDepth,
                    drawn_width, height, kAnchorTopLeft, mirrored ? u_right : 0.0f, 0.0f,
                    mirrored ? 0.0f : u_right, v_bottom);
}

void StaffRollWordBoxClass::React(int kind, int) {
  if (kind != kReactFinish) return;
  // Without an image the box finishes with no shatter.
  KzTexture* image = RenderToTexture();
  if (image != nullptr) AddBrokenAnime(this, image, rect);
}

}  // namespace kwal
