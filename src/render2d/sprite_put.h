#pragma once
// The sprite put: a sprite of the sprite banks (by index) or a free sprite
// definition drawn at a position, depth, scale and alpha, with the 16-bit
// anchor and mirror flags word that all 2D drawing of the game uses.

#include <cstdint>

#include "render3d/quad_blocks.h"
#include "render3d/texture.h"

namespace kwal {

// A part of a free sprite definition: the five fields of a bank part (only x,
// y and the texture are used) and the texture it shows.
struct FreeSpritePart {
  int16_t texture_slot = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t x = 0;
  int16_t y = 0;
  KzTexture* texture = nullptr;
};

// A free sprite definition, owned by the module that draws it.
struct FreeSpriteDef {
  int16_t width = 0;
  int16_t height = 0;
  int16_t part_count = 0;
  FreeSpritePart* parts = nullptr;
};

// `PutSprite`: rotation 0, colour 0xFFFFFFFF.
void PutSprite(int immediate, uint16_t anchor_flags, int sprite, float x, float y, float z, float scale_x,
               float scale_y, float alpha);
// `PutSpriteEx`: with an ARGB colour and a rotation (65,536 to a turn).
void PutSpriteEx(uint32_t argb, int16_t rotation, int sprite, float x, float y, float z, float scale_x,
                 float scale_y, uint16_t anchor_flags, float alpha, int immediate);
// `PutSpriteDef`: a free sprite definition.
void PutSpriteDef(int immediate, uint16_t anchor_flags, const FreeSpriteDef* definition, float x, float y,
                  float z, float scale_x, float scale_y, float alpha);

// `PutSpriteBeam`: sprite 62 stretched and turned between two points, in
// orange, drawn at once (the route lines).
void PutSpriteBeam(float x1, float y1, float x2, float y2, float z, float alpha, float thickness);
// `PutLogoSprite`: entry 0 or 1 of the logo sprite definitions, queued, top
// centre anchored, at scale 1.
void PutLogoSprite(uint16_t logo_sprite, float x, float y, float z, float alpha);

// `PutSpriteCore` and `PutSpriteDefCore`: what the entry points above share.
void PutSpriteCore(int sprite, uint16_t anchor_flags, float x, float y, float z, float scale_x, float scale_y,
                   int16_t rotation, float alpha, uint32_t argb, int immediate);
void PutSpriteDefCore(int immediate, uint16_t anchor_flags, const FreeSpriteDef* definition, float x, float y,
                      float z, float scale_x, float scale_y, float alpha);

// The logo sprite definitions: two 512 x 256 sprites of one part at (0, 0)
// whose textures the logo screen fills while its artwork is loaded.
inline constexpr int kLogoSpriteCount = 2;
FreeSpriteDef& LogoSpriteDef(int entry);

// Where finished sprite blocks go: by default KzDrawSpriteParam (immediate)
// or KzQueueSpriteParam. Tests install a recorder; null restores the default.
using SpriteBlockSink = int (*)(const SpriteBlock& block, bool immediate);
void SetSpriteBlockSink(SpriteBlockSink sink);

// `CSprObjBase`: one sprite on screen; derived screens override Put.
class CSprObjBase {
 public:
  CSprObjBase() = default;
  virtual ~CSprObjBase() = default;
  // `PutSprite` with the object's flags, index and place at scale 1 x 1 and alpha 1.
  virtual void Put(int immediate);

  uint16_t sprite = 0;  // kNoSprite draws nothing
  float x = 0.0f;
  float y = 0.0f;
  float z = 1.0f;
  int16_t anchor_flags = 5;
};

}  // namespace kwal
