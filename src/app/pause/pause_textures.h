#pragma once
// The pause textures: three texture slots from the pause archive, each shown
// by a free sprite definition whose single part puts the slot's texture at
// (0, 0). Definition 0 is the pause menu's quit confirmation, 1 the quit
// dialog, 2 the quit dialog's cursor bar.

#include <cstdint>
#include <string_view>

#include "render2d/sprite_put.h"
#include "render3d/texture.h"

namespace kwal {

inline constexpr int kPauseSpriteCount = 3;
inline constexpr int kPauseSpriteConfirmation = 0;
inline constexpr int kPauseSpriteQuitDialog = 1;
inline constexpr int kPauseSpriteQuitCursor = 2;

// The archive and confirmation member that a region and language read;
// empty names when the combination loads nothing.
struct PauseArchiveChoice {
  std::string_view archive;
  std::string_view confirmation_member;
};
PauseArchiveChoice ChoosePauseArchive(int region, int language);

// The member a definition's slot reads from the chosen archive, and the size
// of the definition's picture.
std::string_view PauseTextureMember(int definition, const PauseArchiveChoice& choice);
struct PauseSpriteSize {
  std::int16_t width;
  std::int16_t height;
};
PauseSpriteSize GetPauseSpriteSize(int definition);

// `LoadPauseTextures`: with this build's region and language code.
void LoadPauseTextures();
// The same for a given region and language code. A missing archive or member
// leaves its slot as it was (empty at start).
void LoadPauseTexturesFor(int region, int language);
// `ReleasePauseTextures`: the definitions' parts lose their textures and the
// three slots are given back (game shut-down).
void ReleasePauseTextures();

// The texture in a slot (null when empty or for another index).
KzTexture* GetPauseTexture(int definition);
const FreeSpriteDef* GetPauseSpriteDef(int definition);

// `PutPauseSprite`: `PutSpriteDef` of a pause definition at scale 1 x 1. An
// empty slot draws nothing.
void PutPauseSprite(int definition, std::uint16_t anchor_flags, float x, float y, float depth, int immediate,
                    float alpha);

}  // namespace kwal
