/*
 * Loads small picture archives and draws their members as one-part sprites. The title and menu
 * extras go into ArchiveGroups objects that load once and then serve the Put functions, which draw
 * nothing before that. The logo pictures are instead bound into the sprite definitions reached
 * through LogoSpriteDef, and are released again by ReleaseLogoTextures.
 */
#include "frontend/front_end_archives.h"

#include <array>

#include "app/shell/region_language.h"
#include "render2d/sheet_rects.h"
#include "render2d/sprite_put.h"
#include "render3d/texture.h"
#include "render3d/texture_loaders.h"

namespace kwal {
namespace {

constexpr float kGlyphDepth = 0.00002f;
constexpr float kEditionDepth = 0.000008f;
// Group numbers are indices into the member tables: entry 35 of kMenuExtrasMembers is end.dds, and
// entries 1 and 2 of kTitleExtrasMembers are the two glyphs.
constexpr int kEditionGroup = 35;
constexpr int kApostropheGroup = 1;
constexpr int kDoubleQuoteGroup = 2;
constexpr int kRegionJapan = 2;

// One-part sprite groups over an archive's textures.
template <std::size_t N>
struct ArchiveGroups {
  std::array<FreeSpritePart, N> parts{};
  // Each definition points into parts of the same object, so a copy would still refer to the
  // original's parts.
  std::array<FreeSpriteDef, N> definitions{};
  std::array<KzTexture*, N> textures{};
  bool loaded = false;

  // Needs at least N members. The loaded flag is set even when a texture came back null, so a
  // missing member is not tried again.
  void Load(const char* path, std::span<const ArchiveMember> members) {
    if (loaded) return;
    for (std::size_t i = 0; i < N; ++i) {
      textures[i] = LoadTextureFile(path, members[i].name);
      parts[i] = {
          0,          static_cast<int16_t>(members[i].width), static_cast<int16_t>(members[i].height), 0, 0,
          textures[i]};
      definitions[i] = {static_cast<int16_t>(members[i].width), static_cast<int16_t>(members[i].height), 1,
                        &parts[i]};
    }
    loaded = true;
  }

  void Put(int group, uint16_t anchor, float x, float y, float z) {
    if (!loaded || group < 0 || static_cast<std::size_t>(group) >= N || textures[group] == nullptr) return;
    PutSpriteDef(0, anchor, &definitions[group], x, y, z, 1.0f, 1.0f, 1.0f);
  }
};

ArchiveGroups<kTitleExtrasGroupCount> g_title_extras;
ArchiveGroups<kMenuExtrasGroupCount> g_menu_extras;
std::array<KzTexture*, 2> g_logo_textures{};

}  // namespace

void LoadLogoArchive() {
  // Gives back the textures of an earlier load before their pointers are overwritten.
  ReleaseLogoTextures();
  for (std::size_t i = 0; i < g_logo_textures.size(); ++i) {
    g_logo_textures[i] = LoadTextureFile(kLogoArchivePath, kLogoArchiveMembers[i].name);
  }
  // Group 0 shows the first picture in this region, the second elsewhere.
  KzTexture* shown = g_logo_textures[GetRegionCode() == kRegionJapan ? 0 : 1];
  for (int entry = 0; entry < kLogoSpriteCount; ++entry) LogoSpriteDef(entry).parts[0].texture = shown;
}

void ReleaseLogoTextures() {
  // The definitions are unbound before the textures go, so none is left pointing at a released
  // one.
  for (int entry = 0; entry < kLogoSpriteCount; ++entry) LogoSpriteDef(entry).parts[0].texture = nullptr;
  for (KzTexture*& texture : g_logo_textures) {
    if (texture != nullptr) KzTextureRelease(texture);
    texture = nullptr;
  }
}

void LoadTitleExtrasArchive() { g_title_extras.Load(kTitleExtrasArchivePath, kTitleExtrasMembers); }

void LoadMenuExtrasArchive() { g_menu_extras.Load(kMenuExtrasArchivePath, kMenuExtrasMembers); }

void PutEditionSprite() { g_menu_extras.Put(kEditionGroup, kAnchorTopCentre, 320, 200, kEditionDepth); }

void PutJimakuGlyph62(float x, float y) {
  g_title_extras.Put(kApostropheGroup, kAnchorTopCentre, x, y, kGlyphDepth);
}

void PutJimakuGlyph63(float x, float y) {
  g_title_extras.Put(kDoubleQuoteGroup, kAnchorTopCentre, x, y, kGlyphDepth);
}

}  // namespace kwal
