#pragma once
// `FontMgrClass`: one font of the game. Glyphs are rasterised into cells of
// a glyph bitmap, converted into a system-memory staging texture of the
// atlas's format and copied to the atlas texture that the sprite put draws
// from. A glyph cell is shared by reference count between the strings that
// cached it; freed cells go to the back of the free list, so the cell freed
// longest ago is reused first.
//
// Text is Shift-JIS (CP932), a null-terminated byte string; see
// font_char_codes.h for how it splits into character codes.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/font_rasterizer.h"
#include "platform/gfx/gfx_device.h"
#include "render2d/font_atlas_backend.h"

namespace kwal {

// Style bits of a font.
inline constexpr uint32_t kFontBold = 0x1;
inline constexpr uint32_t kFontItalic = 0x2;

// Glyph quads: anchor top left, no render options.
inline constexpr uint32_t kGlyphSpriteFlags = 5;
inline constexpr float kTextDepth = 0.0001f;

struct GlyphCell {
  uint16_t code = 0;
  int32_t reference_count = 0;
  uint32_t cell_index = 0;
  uint32_t column = 0;
  uint32_t row = 0;
  float u_left = 0.0f;
  float v_top = 0.0f;
  float u_right = 0.0f;
  float v_bottom = 0.0f;
};

class FontMgrClass {
 public:
  explicit FontMgrClass(FontAtlasBackend* backend) : backend_(backend) {}
  virtual ~FontMgrClass();
  FontMgrClass(const FontMgrClass&) = delete;
  FontMgrClass& operator=(const FontMgrClass&) = delete;

  // `FontMgrClass::Create`: the atlas of the cell size with the first format
  // the device takes (none is not an error: the font then draws nothing) and
  // the face named (CP932), else the fall-back faces. The error of a failed
  // staging lock; D3DERR_INVALIDCALL for a cell size below 1; E_FAIL when no
  // face can be opened.
  platform::HRESULT Create(platform::GfxDevice* device, int32_t cell_width, int32_t cell_height,
                           const char* face_name, uint32_t style);
  // `FontMgrClass::Release`: the textures and the face; the glyph map stays.
  void Release();

  // `FontMgrClass::CacheString`: one reference for every character; a
  // character with no cell left is skipped. With `render_now` each new
  // glyph is rendered and uploaded at once.
  void CacheString(const char* text, bool render_now);
  // `FontMgrClass::ReleaseString`: drops one reference per character; the
  // atlas pixels stay.
  void ReleaseString(const char* text);
  // `FontMgrClass::ClearGlyphs`: every cell back on the free list, in
  // character-code order.
  void ClearGlyphs();

  // The draws: one quad per cached glyph; characters without a glyph are not
  // drawn but still move the pen, by the cell width for a full-width
  // character and half of it for a half-width one.
  // `FontMgrClass::DrawString`: cells of the font's size at the text depth.
  void DrawString(int x, int y, const char* text, uint32_t argb);
  // `FontMgrClass::DrawStringRange`: only the glyphs numbered from `first`
  // up to below `end` (counting drawn glyphs; -1 leaves a side open).
  void DrawStringRange(int x, int y, float z, const char* text, uint32_t argb, int first, int end);
  // `FontMgrClass::DrawStringSized`: cells of w x h.
  void DrawStringSized(int x, int y, float z, int w, int h, const char* text, uint32_t argb);
  // `FontMgrClass::DrawStringCentered`: as sized, scaled by the scale
  // factor, with the string's advance centred on x.
  void DrawStringCentered(int x, int y, float z, int w, int h, const char* text, uint32_t argb);

  // `FontMgrClass::UpdateTexture`: renders every cached glyph and uploads
  // the atlas once. False when a texture, the device or the face is missing.
  bool UpdateTexture();
  // `FontMgrClass::RenderGlyph`: renders one glyph into its cell and uploads.
  bool RenderGlyph(uint16_t code, uint32_t column, uint32_t row);
  // `FontMgrClass::UploadAtlas`: the device's texture update, staging to atlas.
  bool UploadAtlas();
  // `FontMgrClass::ReleaseDeviceObjects`: both textures (device lost).
  void ReleaseDeviceObjects();
  // `FontMgrClass::RestoreDevice`: both textures again in the format chosen
  // at creation, every cached glyph rendered again, one upload.
  bool RestoreDevice(platform::GfxDevice* device);
  // `FontMgrClass::DumpAtlas`: the glyph bitmap as a 24-bit BMP file (a
  // diagnostic; the game names it "FontTex.bmp"). False when the staging
  // texture cannot be locked or the file cannot be written.
  bool DumpAtlas(const std::filesystem::path& file);

  const GlyphCell* FindGlyph(uint16_t code) const;
  // Counts every change of the glyphs held or of the atlas's texels: a
  // drawing of text kept elsewhere is still what the font would draw while
  // this stays the same.
  uint64_t glyph_revision() const { return glyph_revision_; }
  const std::map<uint16_t, GlyphCell>& glyphs() const { return glyphs_; }
  const std::deque<uint32_t>& free_cells() const { return free_cells_; }
  uint32_t cell_width() const { return cell_width_; }
  uint32_t cell_height() const { return cell_height_; }
  uint32_t atlas_width() const { return atlas_width_; }
  uint32_t atlas_height() const { return atlas_height_; }
  int32_t cell_count() const { return cell_count_; }
  uint32_t format_code() const { return format_code_; }
  platform::D3DFORMAT format() const { return format_; }
  float scale() const { return scale_; }
  FontAtlasTexture* atlas_texture() const { return atlas_; }
  platform::GfxTexture* staging_texture() const { return staging_; }
  const platform::GlyphCanvas* canvas() const { return canvas_.get(); }
  const platform::GlyphRasterizer* rasterizer() const { return rasterizer_.get(); }

 private:
  // Both textures in one format; false (holding neither) when either is refused.
  bool CreateDeviceObjects(uint32_t format_code, platform::D3DFORMAT format);
  platform::HRESULT ClearStagingFirstPixel(platform::D3DFORMAT format);
  bool CanRender() const;
  void DrawGlyphText(uint16_t code, uint32_t column, uint32_t row);
  void ConvertCell(const platform::D3DLOCKED_RECT& locked, uint32_t column, uint32_t row);
  void PutGlyph(const GlyphCell& glyph, int x, int y, int w, int h, float z, uint32_t argb);

  FontAtlasBackend* backend_;
  std::unique_ptr<platform::GlyphCanvas> canvas_;          // the glyph bitmap, atlas-sized
  std::unique_ptr<platform::GlyphRasterizer> rasterizer_;  // the face
  platform::GfxDevice* device_ = nullptr;
  FontAtlasTexture* atlas_ = nullptr;
  platform::GfxTexture* staging_ = nullptr;
  float scale_ = 1.0f;
  uint32_t cell_width_ = 0;
  uint32_t cell_height_ = 0;
  uint32_t atlas_width_ = 0;
  uint32_t atlas_height_ = 0;
  uint32_t format_code_ = 0;
  platform::D3DFORMAT format_ = platform::D3DFMT_UNKNOWN;
  int32_t cell_count_ = 0;
  std::deque<uint32_t> free_cells_;
  std::map<uint16_t, GlyphCell> glyphs_;
  // Taken from one sequence for every font, so that a font made anew never
  // repeats a revision another held.
  static uint64_t NextGlyphRevision();
  uint64_t glyph_revision_ = NextGlyphRevision();
};

}  // namespace kwal
