#pragma once
// The sprite put: a sprite of the sprite banks (by index) or a free sprite
// definition drawn at a position, depth, scale and alpha, with the 16-bit
// anchor and mirror flags word that all 2D drawing of the game uses.

#include <cstdint>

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

}  // namespace kwal
