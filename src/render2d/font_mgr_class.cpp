// Creation and release of a font and of its device textures.
#include "render2d/font_mgr_class.h"

#include <cstring>

#include "render2d/font_atlas_layout.h"

namespace kwal {
namespace {

using platform::HRESULT;

// The faces tried after the one asked for ("ＭＳ ゴシック", "ＭＳ 明朝").
constexpr const char* kFallbackFaces[] = {
    "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E",
    "\x82\x6C\x82\x72 \x96\xBE\x92\xA9",
    "system",
};

}  // namespace

FontMgrClass::~FontMgrClass() { Release(); }

// Sets up the cell grid first, then the atlas and staging textures, then the canvas and the
// rasterizer. The textures need the atlas size, which follows from the cell height, and the result
// at the end depends on whether a face could be opened.
HRESULT FontMgrClass::Create(platform::GfxDevice* device, int32_t cell_width, int32_t cell_height,
                             const char* face_name, uint32_t style) {
  device_ = device;
  scale_ = 1.0f;
  if (cell_width < 1 || cell_height < 1) return platform::D3DERR_INVALIDCALL;
  cell_width_ = static_cast<uint32_t>(cell_width);
  cell_height_ = static_cast<uint32_t>(cell_height);
  atlas_width_ = atlas_height_ = AtlasSizeForCellHeight(cell_height_);
  // Cells of 24 by 24 get a 1024 atlas with 1024 / 24 = 42 whole cells each way, 1,764 in all; the
  // strip left over is unused.
  cell_count_ = AtlasCellCount(atlas_width_, atlas_height_, cell_width_, cell_height_);
  free_cells_.clear();
  for (int32_t cell = 0; cell < cell_count_; ++cell) free_cells_.push_back(static_cast<uint32_t>(cell));

  for (const AtlasFormat& candidate : kAtlasFormats) {
    // A format counts only when both textures could be made in it; otherwise the next one is
    // tried.
    if (!CreateDeviceObjects(candidate.code | kAtlasFormatCodeFlag, candidate.format)) continue;
    if (const HRESULT locked = ClearStagingFirstPixel(candidate.format); !platform::Succeeded(locked)) {
      return locked;
    }
    // Remembered so that RestoreDevice can make the textures again in the same format.
    format_code_ = candidate.code | kAtlasFormatCodeFlag;
    format_ = candidate.format;
    break;
  }

  canvas_ = std::make_unique<platform::GlyphCanvas>(atlas_width_, atlas_height_);
  const platform::FontStyle font_style{(style & kFontBold) != 0, (style & kFontItalic) != 0};
  rasterizer_ =
      platform::GlyphRasterizer::Open(face_name != nullptr ? face_name : "", cell_height_, font_style);
  // Leaves at once when the requested face opened, so a fallback never replaces it.
  for (const char* fallback : kFallbackFaces) {
    if (rasterizer_ != nullptr) break;
    rasterizer_ = platform::GlyphRasterizer::Open(fallback, cell_height_, font_style);
  }
  return rasterizer_ != nullptr ? platform::D3D_OK : platform::E_FAIL;
}

// Can run more than once, as it does when the destructor follows an explicit call, because each
// pointer is cleared once released.
void FontMgrClass::Release() {
  ReleaseDeviceObjects();
  rasterizer_.reset();
  canvas_.reset();
}

// Makes the atlas and its system-memory staging copy as a pair: on failure neither is kept, so the
// caller can try another format.
bool FontMgrClass::CreateDeviceObjects(uint32_t format_code, platform::D3DFORMAT format) {
  if (backend_ == nullptr || device_ == nullptr) return false;
  // KzCreateTexture honours the format code only with kTextureFormatGiven;
  // without it the atlas would always be A8R8G8B8 while the staging copy
  // takes the format being tried, and the device refuses to update between
  // different formats.
  atlas_ =
      backend_->CreateAtlasTexture(static_cast<int32_t>(atlas_width_), static_cast<int32_t>(atlas_height_),
                                   format_code | kTextureFormatGiven);
  if (atlas_ == nullptr) return false;
  if (!platform::Succeeded(device_->CreateTexture(atlas_width_, atlas_height_, 1, 0, format,
                                                  platform::D3DPOOL_SYSTEMMEM, &staging_))) {
    staging_ = nullptr;
    backend_->ReleaseAtlasTexture(atlas_);
    atlas_ = nullptr;
    return false;
  }
  return true;
}

platform::HRESULT FontMgrClass::ClearStagingFirstPixel(platform::D3DFORMAT format) {
  platform::D3DLOCKED_RECT locked{};
  const HRESULT result = staging_->LockRect(0, &locked, nullptr, platform::D3DLOCK_NOSYSLOCK);
  if (!platform::Succeeded(result)) return result;
  const platform::FormatInfo* info = platform::FindFormatInfo(format);
  // Clears one texel, 2 bytes in a 16-bit format and 4 in A8R8G8B8; a format without an entry
  // clears nothing.
  std::memset(locked.pBits, 0, info != nullptr ? info->bytes_per_texel : 0);
  return staging_->UnlockRect(0);
}

void FontMgrClass::ReleaseDeviceObjects() {
  if (staging_ != nullptr) {
    staging_->Release();
    staging_ = nullptr;
  }
  if (atlas_ != nullptr) {
    // An atlas exists only if the backend made it, so the backend pointer is not tested here.
    backend_->ReleaseAtlasTexture(atlas_);
    atlas_ = nullptr;
  }
}

// Rebuilds the textures on the given device in the format Create settled on. The glyph table is
// kept, so each character returns to the same cell and its texture coordinates stay valid.
bool FontMgrClass::RestoreDevice(platform::GfxDevice* device) {
  device_ = device;
  ReleaseDeviceObjects();
  if (!CreateDeviceObjects(format_code_, format_)) return false;
  if (!platform::Succeeded(ClearStagingFirstPixel(format_))) return false;
  // Every glyph again (the glyph bitmap survived, but the staging copy is
  // new), then one upload for all of them.
  platform::D3DLOCKED_RECT locked{};
  if (CanRender() &&
      platform::Succeeded(staging_->LockRect(0, &locked, nullptr, platform::D3DLOCK_NOSYSLOCK))) {
    for (const auto& [code, glyph] : glyphs_) {
      // The glyph goes onto the canvas first, because ConvertCell then carries that cell into the
      // locked staging copy.
      DrawGlyphText(code, glyph.column, glyph.row);
      ConvertCell(locked, glyph.column, glyph.row);
    }
    // Unlocked before the upload, since the device cannot update from a texture that is still
    // locked.
    staging_->UnlockRect(0);
  }
  return UploadAtlas();
}

}  // namespace kwal
