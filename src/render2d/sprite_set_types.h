#pragma once
// The records of the sprite sets: the sprite definitions (a sprite is one or
// more rectangular parts, each a texture slot), the banks that group the
// sprites for loading, and the texture names that address a slot's texture
// inside its bank's zip image.

#include <cstdint>

namespace kwal {

inline constexpr int kSpriteCount = 2373;
inline constexpr int kSpriteBankCount = 46;
inline constexpr int kSpriteSetCount = 6;
// The index that draws nothing.
inline constexpr uint16_t kNoSprite = 0xFFFF;

// A bank part: the texture slot and where the part sits in its sprite. Width
// and height are the part texture's size; drawing takes the texture's own.
struct SpriteBankPart {
  int16_t texture_slot;
  int16_t width;
  int16_t height;
  int16_t x;
  int16_t y;
};

struct SpriteDef {
  int16_t width;
  int16_t height;
  int16_t part_count;  // 0: an empty sprite
  const SpriteBankPart* parts;
};

// ":" hexadecimal local-header offset "," hexadecimal member size; empty for
// a slot no sprite of the set uses.
struct SpriteTextureName {
  char text[20];
};

struct SpriteSet {
  const SpriteDef* const* definitions;  // kSpriteCount entries
  const SpriteTextureName* texture_names;
  int32_t texture_name_count;  // names given; slots past them have none
  int16_t texture_count;
  int16_t bank_files[kSpriteBankCount];  // file numbers in "SPR.AFS", -1: none
  const char* prefix;
};

}  // namespace kwal
