#pragma once
// The game's two fonts and their entry points: font 0 (32 x 32 cells, the
// face of the settings key "appearance") and font 1 (24 x 24 cells, the face
// of the key "input"), created at game initialisation and released at
// shut-down. Every call with a font index outside 0 and 1, or before the
// fonts exist, does nothing (or fails).

#include <cstdint>
#include <filesystem>

#include "platform/gfx/gfx_device.h"
#include "render2d/font_atlas_backend.h"
#include "render2d/font_mgr_class.h"

namespace kwal {

inline constexpr int kFontCount = 2;
inline constexpr size_t kFontFaceNameSize = 260;

// A row of the font table.
struct FontTableEntry {
  uint32_t cell_width;
  uint32_t cell_height;
  const char* settings_key;  // where the face name comes from
  uint32_t style;
};

inline constexpr FontTableEntry kFontTable[kFontCount] = {
    {32, 32, "appearance", 0},
    {24, 24, "input", 0},
};

// What the fonts are built on; the application sets it once the device
// exists and before ReadFontSettings.
struct FontServices {
  platform::GfxDevice* device = nullptr;
  FontAtlasBackend* atlas = nullptr;
  std::filesystem::path settings_file;
};
void SetFontServices(const FontServices& services);

// `ReadFontSettings`: the two face names from the section "font" of the
// settings file (default "ＭＳ ゴシック", at most 259 bytes each), then both
// fonts created. False only when the fonts cannot be allocated.
bool ReadFontSettings();
// `FontShutdown`: both fonts released and destroyed.
void FontShutdown();

// The font, or null.
FontMgrClass* GetFont(int index);
// The face name read for a font (CP932); empty before ReadFontSettings.
const char* GetFontFaceName(int index);

// `FontCacheString`, `FontReleaseString`: a null text does nothing.
void FontCacheString(int index, const char* text, bool render_now);
void FontReleaseString(int index, const char* text);
// `FontUpdateTexture`.
bool FontUpdateTexture(int index);
// The font's glyph revision (see FontMgrClass::glyph_revision); 0 without it.
uint64_t FontGlyphRevision(int index);
// `FontClearAllGlyphs`: every glyph cache emptied (every scene change).
void FontClearAllGlyphs();

// `FontDrawString`: at the text depth.
void FontDrawString(int index, int x, int y, const char* text, uint32_t argb);
// `FontDrawStringZ`.
void FontDrawStringZ(int index, int x, int y, float z, const char* text, uint32_t argb);
// `FontDrawStringCentered` and `FontDrawStringSized`: font 0 in w x h cells.
void FontDrawStringCentered(uint32_t argb, int x, int y, float z, int w, int h, const char* text);
void FontDrawStringSized(uint32_t argb, int x, int y, float z, int w, int h, const char* text);

// `FontsOnLostDevice`: both fonts' textures released.
void FontsOnLostDevice();
// `FontsOnResetDevice`: both fonts' textures rebuilt and their glyphs
// rendered again; false at the first font that fails.
bool FontsOnResetDevice(platform::GfxDevice* device);

}  // namespace kwal
