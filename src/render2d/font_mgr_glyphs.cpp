// The glyph cache of a font: cells handed out and taken back by reference
// count, and glyphs rendered into their cells and uploaded.
#include <cstring>

#include "render2d/font_atlas_layout.h"
#include "render2d/font_char_codes.h"
#include "render2d/font_mgr_class.h"

namespace kwal {

// The increment comes before the return, so the first revision is 1 and 0 is left for
// FontGlyphRevision to report a font that does not exist.
uint64_t FontMgrClass::NextGlyphRevision() {
  static uint64_t revisions = 0;
  return ++revisions;
}

// The pointer leads into the map and stays good while other glyphs are added, but not once
// ReleaseString or ClearGlyphs drops this one.
const GlyphCell* FontMgrClass::FindGlyph(uint16_t code) const {
  const auto found = glyphs_.find(code);
  return found != glyphs_.end() ? &found->second : nullptr;
}

void FontMgrClass::CacheString(const char* text, bool render_now) {
  uint16_t code = 0;
  while (NextCharCode(text, &code)) {
    if (const auto found = glyphs_.find(code); found != glyphs_.end()) {
      ++found->second.reference_count;
      continue;
    }
    // The walk goes on when no cell is free, because later characters may already be cached and
    // must still get their reference.
    if (free_cells_.empty()) continue;
    const uint32_t cell = free_cells_.front();
    const uint32_t columns = atlas_width_ / cell_width_;
    GlyphCell glyph;
    glyph.code = code;
    glyph.reference_count = 1;
    glyph.cell_index = cell;
    // Cells are numbered row by row. In an atlas 512 pixels wide with 32-pixel cells there are 16
    // columns, so cell 35 lies in column 3, row 2.
    glyph.column = cell % columns;
    glyph.row = cell / columns;
    const CellUv uv =
        CellTexCoords(cell_width_, cell_height_, atlas_width_, atlas_height_, glyph.column, glyph.row);
    glyph.u_left = uv.u_left;
    glyph.v_top = uv.v_top;
    glyph.u_right = uv.u_right;
    glyph.v_bottom = uv.v_bottom;
    // Each call locks the staging texture and ends in an upload, so for many new glyphs it is
    // cheaper to pass false and call UpdateTexture once afterwards. The position is passed in
    // because the glyph is not in the map yet.
    if (render_now) RenderGlyph(code, glyph.column, glyph.row);
    glyphs_.emplace(code, glyph);
    glyph_revision_ = NextGlyphRevision();
    free_cells_.pop_front();
  }
}

void FontMgrClass::ReleaseString(const char* text) {
  uint16_t code = 0;
  while (NextCharCode(text, &code)) {
    const auto found = glyphs_.find(code);
    if (found == glyphs_.end()) continue;
    if (--found->second.reference_count < 1) {
      // The cell index has to be read before the erase, which destroys the entry that holds it.
      free_cells_.push_back(found->second.cell_index);
      glyphs_.erase(found);
      glyph_revision_ = NextGlyphRevision();
    }
  }
}

// Reference counts are disregarded: strings that still count on their glyphs must be cached again
// before they show. The cells go behind those already free.
void FontMgrClass::ClearGlyphs() {
  for (const auto& [code, glyph] : glyphs_) free_cells_.push_back(glyph.cell_index);
  glyphs_.clear();
  glyph_revision_ = NextGlyphRevision();
}

bool FontMgrClass::CanRender() const {
  return device_ != nullptr && atlas_ != nullptr && staging_ != nullptr && canvas_ != nullptr &&
         rasterizer_ != nullptr;
}

void FontMgrClass::DrawGlyphText(uint16_t code, uint32_t column, uint32_t row) {
  // A half-width character is drawn with a space after it, so that the two
  // bytes fill the cell and the opaque background wipes what it held.
  char text[2];
  // A full-width code holds its first byte in the high half, so 0x82A0 becomes the bytes 0x82,
  // 0xA0. The array has no terminator; its length is always two.
  if (IsTwoByteCode(code)) {
    text[0] = static_cast<char>(code >> 8);
    text[1] = static_cast<char>(code & 0xFF);
  } else {
    text[0] = static_cast<char>(code);
    text[1] = ' ';
  }
  rasterizer_->DrawText(canvas_.get(), static_cast<int>(column * cell_width_),
                        static_cast<int>(row * cell_height_), text);
}

// Copies one cell from the glyph bitmap to the locked staging texture, converting each pixel. The
// caller must hold the lock and have drawn the glyph into the bitmap first.
void FontMgrClass::ConvertCell(const platform::D3DLOCKED_RECT& locked, uint32_t column, uint32_t row) {
  const uint32_t left = column * cell_width_;
  const uint32_t top = row * cell_height_;
  auto* bits = static_cast<uint8_t*>(locked.pBits);
  // Format codes with 0x10 in the high four bits are written as 4-byte texels, the others as
  // 2-byte ones.
  const bool wide = (format_code_ & 0xF0) == 0x10;
  for (uint32_t y = top; y < top + cell_height_; ++y) {
    // Pitch is in bytes and may be larger than a row of texels, whereas the bitmap's rows are
    // counted in whole pixels.
    uint8_t* line = bits + static_cast<size_t>(y) * static_cast<size_t>(locked.Pitch);
    const uint32_t* source = canvas_->pixels() + static_cast<size_t>(y) * canvas_->width();
    for (uint32_t x = left; x < left + cell_width_; ++x) {
      const uint32_t pixel = ConvertGlyphPixel(source[x], format_code_);
      if (wide) {
        std::memcpy(line + size_t{x} * 4, &pixel, 4);
      } else {
        const auto texel = static_cast<uint16_t>(pixel);
        std::memcpy(line + size_t{x} * 2, &texel, 2);
      }
    }
  }
}

bool FontMgrClass::RenderGlyph(uint16_t code, uint32_t column, uint32_t row) {
  if (!CanRender()) return false;
  DrawGlyphText(code, column, row);
  platform::D3DLOCKED_RECT locked{};
  if (!platform::Succeeded(staging_->LockRect(0, &locked, nullptr, platform::D3DLOCK_NOSYSLOCK)))
    return false;
  ConvertCell(locked, column, row);
  // The staging texture must be unlocked before it can serve as the source of the upload.
  if (!platform::Succeeded(staging_->UnlockRect(0))) return false;
  return UploadAtlas();
}

// One lock spans all the glyphs and one upload follows, whereas RenderGlyph does both for a single
// cell.
bool FontMgrClass::UpdateTexture() {
  if (!CanRender()) return false;
  platform::D3DLOCKED_RECT locked{};
  if (!platform::Succeeded(staging_->LockRect(0, &locked, nullptr, platform::D3DLOCK_NOSYSLOCK)))
    return false;
  for (const auto& [code, glyph] : glyphs_) {
    if (glyph.reference_count <= 0) continue;
    DrawGlyphText(code, glyph.column, glyph.row);
    ConvertCell(locked, glyph.column, glyph.row);
  }
  if (!platform::Succeeded(staging_->UnlockRect(0))) return false;
  return UploadAtlas();
}

bool FontMgrClass::UploadAtlas() {
  if (device_ == nullptr || staging_ == nullptr || atlas_ == nullptr) return false;
  // A new revision is taken before the device answers, so a failed upload also makes drawings kept
  // elsewhere count as stale.
  glyph_revision_ = NextGlyphRevision();
  return platform::Succeeded(device_->UpdateTexture(staging_, backend_->AtlasDeviceTexture(atlas_)));
}

}  // namespace kwal
