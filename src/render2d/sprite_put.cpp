/*
 * Turns a sprite index or a free definition into sprite blocks, which Emit hands to the draw call,
 * the queue or an installed sink. The index entry points meet in PutSpriteCore and the definition
 * ones in PutSpriteDefCore, where alpha is clamped and empty definitions are dropped. A sprite of
 * one part becomes one block with the caller's flags; several parts go through PutParts, which
 * places each with the matrix stack. The sink and the logo definitions are the state kept between
 * calls.
 */
#include "render2d/sprite_put.h"

#include <algorithm>
#include <cmath>

#include "engine/direction_angles.h"
#include "engine/matrix_stack.h"
#include "render2d/sprite_banks.h"
#include "render2d/sprite_sets.h"
#include "render3d/quads_2d.h"

namespace kwal {
namespace {

// The low two bits pick the column (1 left, 2 centre, 3 right) and the next two the row (1 top, 2
// middle, 3 bottom): 6 is 4 + 2, top centre.
constexpr uint32_t kAnchorBits = 0x0F;
constexpr uint32_t kMirrorH = 0x10;
constexpr uint32_t kMirrorV = 0x20;
constexpr uint16_t kAnchorTopLeft = 5;
constexpr uint16_t kAnchorTopCentre = 6;
constexpr uint16_t kAnchorCentre = 10;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
// The beam is orange and fully opaque.
constexpr uint32_t kBeamColour = 0xFFFF8000;
constexpr int kBeamSprite = 62;
// Single-part bank sprites keep their samples off the texture's edge texels.
constexpr float kEdgeInset = 0.01f;

SpriteBlockSink g_sink = nullptr;

FreeSpritePart g_logo_parts[kLogoSpriteCount] = {{0, 512, 256, 0, 0, nullptr}, {0, 512, 256, 0, 0, nullptr}};
FreeSpriteDef g_logo_defs[kLogoSpriteCount] = {{512, 256, 1, &g_logo_parts[0]},
                                               {512, 256, 1, &g_logo_parts[1]}};

int Emit(const SpriteBlock& block, bool immediate) {
  if (g_sink != nullptr) return g_sink(block, immediate);
  return immediate ? KzDrawSpriteParam(&block) : KzQueueSpriteParam(&block);
}

// The colour keeps only the low 24 bits, so 0xFFFF8000 becomes 0xFF8000 and the top byte of argb
// has no effect; only the alpha argument reaches the block.
SpriteBlock MakeBlock(KzTexture* texture, float x, float y, float z, float scale_x, float scale_y,
                      int16_t rotation, float alpha, uint32_t argb, uint32_t flags) {
  SpriteBlock block;
  KzSpriteSetTexture(&block, texture);
  block.x = x;
  block.y = y;
  block.depth = z;
  block.scale_x = scale_x;
  block.scale_y = scale_y;
  block.rotation = rotation;
  block.alpha = alpha;
  block.colour = argb & 0xFFFFFF;
  block.flags = flags;
  return block;
}

// Where a multi-part sprite's parts go, from its size, scale and flags.
struct Placement {
  float origin_x = 0.0f;
  float origin_y = 0.0f;
  float factor_x = 1.0f;
  float factor_y = 1.0f;
  uint32_t part_flags = 0;
  float anchor_x = 0.0f;
  float anchor_y = 0.0f;
};

Placement PlaceParts(int16_t width, int16_t height, uint16_t flags, float scale_x, float scale_y) {
  Placement place;
  uint32_t part_anchor = kAnchorTopLeft;
  const bool mirror_h = (flags & kMirrorH) != 0;
  const bool mirror_v = (flags & kMirrorV) != 0;
  // A mirrored axis starts at the far edge and counts back: with width 100 and scale 2 the origin
  // is 200, and a part at x 20 gets -20. The part then hangs by its far corner (7, 13 or 15), so
  // that it reaches back over its mirrored place.
  if (mirror_h) {
    place.origin_x = width * scale_x;
    place.factor_x = -1.0f;
    part_anchor = 7;
  }
  if (mirror_v) {
    place.origin_y = height * scale_y;
    place.factor_y = -1.0f;
    part_anchor = mirror_h ? 15 : 13;
  }
  // The caller's anchor is replaced because anchor_x and anchor_y below already account for it;
  // the mirror bits stay in each part's flags.
  place.part_flags = (flags & ~kAnchorBits) | part_anchor;
  // Whole pixels, halves truncated toward zero.
  const int w = width;
  const int h = height;
  int ax = 0;
  int ay = 0;
  switch (flags & kAnchorBits) {
    case 6:
      ax = -w / 2;
      break;
    case 7:
      ax = -w;
      break;
    case 9:
      ay = -h / 2;
      break;
    case 10:
      ax = -w / 2;
      ay = -h / 2;
      break;
    case 11:
      ax = -w;
      ay = -h / 2;
      break;
    case 13:
      ay = -h;
      break;
    case 14:
      ax = -w / 2;
      ay = -h;
      break;
    case 15:
      ax = -w;
      ay = -h;
      break;
    // Anchor 5 and values without a case, such as 0, leave the offset at zero, which is top left.
    default:
      break;
  }
  // These stay unscaled, unlike the origin: PutParts adds them to the part's place before the
  // matrix scales it.
  place.anchor_x = static_cast<float>(ax);
  place.anchor_y = static_cast<float>(ay);
  return place;
}

// Draws the parts through the kept matrix; `texture_of` gives a part's
// texture or null to skip it.
template <typename Part, typename TextureOf>
void PutParts(const Part* parts, int part_count, int16_t width, int16_t height, uint16_t flags, float x,
              float y, float z, float scale_x, float scale_y, int16_t rotation, float alpha, uint32_t argb,
              bool immediate, TextureOf texture_of) {
  const Placement place = PlaceParts(width, height, flags, scale_x, scale_y);
  // Starting from identity keeps the caller's matrix out of the offsets; the screen position is
  // added afterwards, so the parts turn about the sprite's anchor point. A part without a texture
  // is skipped by continue, not by a return, so the pop below is still reached.
  KzPushIdentity();
  KzRotateZ(static_cast<Angle16>(rotation));
  KzTranslate(place.origin_x, place.origin_y, 0.0f);
  KzScale(scale_x, scale_y, 1.0f);
  for (int i = 0; i < part_count; ++i) {
    KzTexture* texture = texture_of(parts[i]);
    if (texture == nullptr) continue;
    const Vec3 point{parts[i].x * place.factor_x + place.anchor_x,
                     parts[i].y * place.factor_y + place.anchor_y, 0.0f};
    Vec3 moved{};
    KzTransformPoint(point, &moved);
    const SpriteBlock block = MakeBlock(texture, x + moved.x, y + moved.y, z, scale_x, scale_y, rotation,
                                        alpha, argb, place.part_flags);
    Emit(block, immediate);
  }
  KzPopMatrix();
}

}  // namespace

void SetSpriteBlockSink(SpriteBlockSink sink) { g_sink = sink; }

// Any entry but 1 gives the first logo, so the index cannot leave the table.
FreeSpriteDef& LogoSpriteDef(int entry) { return g_logo_defs[entry == 1 ? 1 : 0]; }

void PutSpriteCore(int sprite, uint16_t anchor_flags, float x, float y, float z, float scale_x, float scale_y,
                   int16_t rotation, float alpha, uint32_t argb, int immediate) {
  // The index arrives as an int, so a 16-bit 0xFFFF matches kNoSprite, while -1 is caught by the
  // null that GetSpriteDefinition returns out of range.
  if (sprite == kNoSprite) return;
  const SpriteDef* definition = GetSpriteDefinition(sprite);
  if (definition == nullptr || definition->part_count <= 0 || definition->parts == nullptr) return;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  // A lone part's own x and y are not used: the block takes the caller's position, anchor and
  // mirror bits directly, with no matrix work.
  if (definition->part_count == 1) {
    KzTexture* texture = GetLoadedSpriteTexture(definition->parts[0].texture_slot);
    if (texture == nullptr) return;
    SpriteBlock block = MakeBlock(texture, x, y, z, scale_x, scale_y, rotation, alpha, argb, anchor_flags);
    block.u0 = kEdgeInset;
    block.u1 = 1.0f - kEdgeInset;
    block.v0 = kEdgeInset;
    block.v1 = 1.0f - kEdgeInset;
    Emit(block, immediate != 0);
    return;
  }
  PutParts(definition->parts, definition->part_count, definition->width, definition->height, anchor_flags, x,
           y, z, scale_x, scale_y, rotation, alpha, argb, immediate != 0,
           [](const SpriteBankPart& part) { return GetLoadedSpriteTexture(part.texture_slot); });
}

void PutSpriteDefCore(int immediate, uint16_t anchor_flags, const FreeSpriteDef* definition, float x, float y,
                      float z, float scale_x, float scale_y, float alpha) {
  if (definition == nullptr || definition->part_count <= 0 || definition->parts == nullptr) return;
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  if (definition->part_count == 1) {
    KzTexture* texture = definition->parts[0].texture;
    if (texture == nullptr) return;
    Emit(MakeBlock(texture, x, y, z, scale_x, scale_y, 0, alpha, kOpaqueWhite, anchor_flags), immediate != 0);
    return;
  }
  PutParts(definition->parts, definition->part_count, definition->width, definition->height, anchor_flags, x,
           y, z, scale_x, scale_y, 0, alpha, kOpaqueWhite, immediate != 0,
           [](const FreeSpritePart& part) { return part.texture; });
}

void PutSprite(int immediate, uint16_t anchor_flags, int sprite, float x, float y, float z, float scale_x,
               float scale_y, float alpha) {
  PutSpriteCore(sprite, anchor_flags, x, y, z, scale_x, scale_y, 0, alpha, kOpaqueWhite, immediate);
}

void PutSpriteEx(uint32_t argb, int16_t rotation, int sprite, float x, float y, float z, float scale_x,
                 float scale_y, uint16_t anchor_flags, float alpha, int immediate) {
  PutSpriteCore(sprite, anchor_flags, x, y, z, scale_x, scale_y, rotation, alpha, argb, immediate);
}

void PutSpriteDef(int immediate, uint16_t anchor_flags, const FreeSpriteDef* definition, float x, float y,
                  float z, float scale_x, float scale_y, float alpha) {
  PutSpriteDefCore(immediate, anchor_flags, definition, x, y, z, scale_x, scale_y, alpha);
}

void PutSpriteBeam(float x1, float y1, float x2, float y2, float z, float alpha, float thickness) {
  if (thickness < 1.0f) thickness = 1.0f;
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  const YawPitch direction = VecToYawPitch(dy, 0.0f, dx);
  const float length = std::sqrt(dx * dx + dy * dy);
  // The centre anchor sits on the midpoint. From (0, 0) to (48, 64) at thickness 16 the length is
  // 80, the place (24, 32) and the scale 10.015625 by 1. The thickness term keeps the width scale
  // above zero when both points coincide.
  PutSpriteEx(kBeamColour, static_cast<int16_t>(direction.yaw), kBeamSprite, (x1 + x2) / 2.0f,
              (y1 + y2) / 2.0f, z, length / 8.0f + thickness / 1024.0f, thickness / 16.0f, kAnchorCentre,
              alpha, 1);
}

void PutLogoSprite(uint16_t logo_sprite, float x, float y, float z, float alpha) {
  PutSpriteDef(0, kAnchorTopCentre, &LogoSpriteDef(logo_sprite), x, y, z, 1.0f, 1.0f, alpha);
}

void CSprObjBase::Put(int immediate) {
  PutSprite(immediate, static_cast<uint16_t>(anchor_flags), sprite, x, y, z, 1.0f, 1.0f, 1.0f);
}

}  // namespace kwal
