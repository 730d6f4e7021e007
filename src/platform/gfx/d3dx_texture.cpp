/*
 * Loads DDS and TGA file images into textures, and memory or surfaces into surfaces. ReadSource
 * brings either file kind to one SourceImage, whose levels hold stored bytes or decoded texels.
 * D3DXCreateTextureFromFileInMemoryEx then creates the texture, and FillLevels writes its levels
 * from the largest down, copying bytes where image and texture agree and otherwise going through
 * 0xAARRGGBB texels and, where sizes differ, the box filter. The surface functions skip the file
 * reading: D3DXLoadSurfaceFromSurface copies its source to memory and hands that to
 * D3DXLoadSurfaceFromMemory.
 */
#include "platform/gfx/d3dx_texture.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "platform/gfx/d3dx_dds.h"
#include "platform/gfx/d3dx_filter.h"
#include "platform/gfx/d3dx_pixels.h"
#include "platform/gfx/d3dx_tga.h"
#include "platform/gfx/gl_resources.h"

namespace kwal::platform {
namespace {

// One level of the file image: its stored bytes (DDS), or texels already
// decoded (TGA).
struct SourceLevel {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t pitch = 0;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  // A view, not a copy: the memory it points into must outlive the level. It is empty for a TGA,
  // which is how FillLevels tells that there are no stored bytes to copy.
  std::span<const uint8_t> bytes;
  std::vector<uint32_t> texels;
};

struct SourceImage {
  D3DXIMAGE_INFO info;
  std::vector<SourceLevel> levels;
};

bool SetError(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// With `decode` false a TGA gets neither bytes nor texels, so the image then serves for its `info`
// alone and must not reach FillLevels.
bool ReadSource(const void* data, uint32_t size, bool decode, SourceImage* image, std::string* error) {
  if (data == nullptr || size == 0) return SetError(error, "empty image");
  const std::span<const uint8_t> file(static_cast<const uint8_t*>(data), size);
  if (size >= 4 && file[0] == 'D' && file[1] == 'D' && file[2] == 'S' && file[3] == ' ') {
    DdsImage dds;
    if (!ParseDds(file, &dds, error)) return false;
    // Relies on ParseDds leaving at least one level when it succeeds.
    image->info = {
        dds.levels[0].width, dds.levels[0].height, 1,          static_cast<uint32_t>(dds.levels.size()),
        dds.format,          D3DRTYPE_TEXTURE,     D3DXIFF_DDS};
    for (const DdsLevel& level : dds.levels) {
      SourceLevel entry;
      entry.width = level.width;
      entry.height = level.height;
      entry.pitch = level.pitch;
      entry.format = dds.format;
      entry.bytes = level.bytes;
      image->levels.push_back(std::move(entry));
    }
    return true;
  }
  TgaInfo tga;
  SourceLevel level;
  if (decode ? !DecodeTga(file, &tga, &level.texels, error) : !ReadTgaInfo(file, &tga, error)) return false;
  image->info = {tga.width, tga.height, 1, 1, tga.format, D3DRTYPE_TEXTURE, D3DXIFF_TGA};
  level.width = tga.width;
  level.height = tga.height;
  level.format = tga.format;
  image->levels.push_back(std::move(level));
  return true;
}

std::vector<uint32_t> TexelsOf(const SourceLevel& level) {
  if (!level.texels.empty()) return level.texels;
  std::vector<uint32_t> texels(static_cast<size_t>(level.width) * level.height);
  ReadArgbTexels(level.format, level.bytes.data(), level.pitch, level.width, level.height, texels.data());
  return texels;
}

// A8R8G8B8 maps to itself, which the caller takes to mean that there is no other format to try.
D3DFORMAT SubstituteFormat(D3DFORMAT format) {
  return format == D3DFMT_R8G8B8 ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8;
}

HRESULT WriteTexels(GfxTexture* texture, uint32_t level, D3DFORMAT format,
                    const std::vector<uint32_t>& texels, uint32_t width, uint32_t height) {
  D3DLOCKED_RECT locked{};
  const HRESULT result = texture->LockRect(level, &locked, nullptr, 0);
  if (Failed(result)) return result;
  WriteArgbTexels(format, texels.data(), width, height, static_cast<uint8_t*>(locked.pBits),
                  static_cast<uint32_t>(locked.Pitch));
  return texture->UnlockRect(level);
}

HRESULT CopyLevel(GfxTexture* texture, uint32_t level, const SourceLevel& source, D3DFORMAT format) {
  D3DLOCKED_RECT locked{};
  const HRESULT result = texture->LockRect(level, &locked, nullptr, 0);
  if (Failed(result)) return result;
  const uint32_t rows = LevelRows(format, source.height);
  // The two pitches may differ; taking the smaller keeps the copy of one row from running into the
  // next row on either side.
  const uint32_t row_bytes = std::min<uint32_t>(source.pitch, static_cast<uint32_t>(locked.Pitch));
  for (uint32_t row = 0; row < rows; ++row) {
    std::memcpy(static_cast<uint8_t*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch,
                source.bytes.data() + static_cast<size_t>(row) * source.pitch, row_bytes);
  }
  return texture->UnlockRect(level);
}

// Fills every level of the texture from the image.
HRESULT FillLevels(GfxTexture* texture, const SourceImage& image) {
  const uint32_t level_count = texture->GetLevelCount();
  std::vector<uint32_t> above;  // texels of the level just written, when the next needs them
  uint32_t above_width = 0;
  uint32_t above_height = 0;
  for (uint32_t level = 0; level < level_count; ++level) {
    D3DSURFACE_DESC desc{};
    HRESULT result = texture->GetLevelDesc(level, &desc);
    if (Failed(result)) return result;
    const SourceLevel* match = nullptr;
    // Only the image level with the same index is tried. A 256 x 256 image with mips loaded into a
    // 128 x 128 texture does not use its own 128 level: level 0 is scaled from the 256 one and, as
    // no later index matches either, the rest are filtered down.
    if (level < image.levels.size() && image.levels[level].width == desc.Width &&
        image.levels[level].height == desc.Height) {
      match = &image.levels[level];
    }
    // The same test as for `match`, made one level ahead, with MipDimension giving the size the
    // next level should have. The two must agree: if this said no and the next level then found no
    // match, BoxFilter would read an empty or outdated `above`. A DDS that holds the whole chain
    // in the texture's size and format is copied without any decoding.
    const bool next_needs_texels =
        level + 1 < level_count &&
        !(level + 1 < image.levels.size() && image.levels[level + 1].width == MipDimension(desc.Width, 1) &&
          image.levels[level + 1].height == MipDimension(desc.Height, 1));

    if (match != nullptr && match->format == desc.Format && !match->bytes.empty()) {
      result = CopyLevel(texture, level, *match, desc.Format);
      if (next_needs_texels) above = TexelsOf(*match);
    } else {
      std::vector<uint32_t> texels;
      if (match != nullptr) {
        texels = TexelsOf(*match);
      } else if (level == 0) {
        const SourceLevel& top = image.levels[0];
        const std::vector<uint32_t> source = TexelsOf(top);
        texels = BoxFilter(source.data(), top.width, top.height, desc.Width, desc.Height);
      } else {
        texels = BoxFilter(above.data(), above_width, above_height, desc.Width, desc.Height);
      }
      result = WriteTexels(texture, level, desc.Format, texels, desc.Width, desc.Height);
      // Moved only after WriteTexels has read them. These are the texels before rounding to the
      // texture's format, so in a 16-bit texture the rounding does not add up from level to level.
      if (next_needs_texels) above = std::move(texels);
    }
    if (Failed(result)) return result;
    above_width = desc.Width;
    above_height = desc.Height;
  }
  return D3D_OK;
}

}  // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, uint32_t size, D3DXIMAGE_INFO* info,
                                         std::string* error) {
  if (info == nullptr) return D3DERR_INVALIDCALL;
  SourceImage image;
  // The pixels of a TGA are not looked at, so a file cut short in them passes here and fails in
  // D3DXCreateTextureFromFileInMemoryEx.
  if (!ReadSource(data, size, false, &image, error)) return D3DXERR_INVALIDDATA;
  *info = image.info;
  return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, uint32_t size,
                                            uint32_t width, uint32_t height, uint32_t mip_levels,
                                            uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                            D3DXIMAGE_INFO* info, GfxTexture** texture, std::string* error) {
  if (device == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  *texture = nullptr;
  SourceImage image;
  if (!ReadSource(data, size, true, &image, error)) return D3DXERR_INVALIDDATA;
  if (width == 0 || width == D3DX_DEFAULT) width = image.info.Width;
  if (height == 0 || height == D3DX_DEFAULT) height = image.info.Height;
  // Direct3D reads a level count of 0 as the full chain down to 1 x 1.
  if (mip_levels == D3DX_DEFAULT) mip_levels = 0;
  if (format != D3DFMT_UNKNOWN && !CanConvertFormat(format)) {
    SetError(error, "no conversion into format " + std::to_string(format));
    return D3DERR_INVALIDCALL;
  }

  GfxTexture* created = nullptr;
  const D3DFORMAT own = format == D3DFMT_UNKNOWN ? image.info.Format : format;
  HRESULT result = device->CreateTexture(width, height, mip_levels, usage, own, pool, &created);
  // FillLevels asks each level for its format, so it needs no word of a substitution made here.
  if (result == D3DERR_INVALIDCALL && SubstituteFormat(own) != own) {
    result = device->CreateTexture(width, height, mip_levels, usage, SubstituteFormat(own), pool, &created);
  }
  if (Failed(result)) {
    SetError(error,
             "the device refused a " + std::to_string(width) + " x " + std::to_string(height) + " texture");
    return result;
  }
  result = FillLevels(created, image);
  if (Failed(result)) {
    // The caller's pointer is still null at this point, so the new texture has to be released
    // here.
    created->Release();
    SetError(error, "the texture's levels could not be written");
    return result;
  }
  // Nothing writes a loaded image again: where OpenGL holds its pixels the
  // memory copy goes (the recording device's textures keep theirs).
  if (auto* gl_texture = dynamic_cast<GlTexture*>(created)) gl_texture->DropMemoryCopy();
  // Describes the file, not the texture: size, level count and format can differ from what was
  // created.
  if (info != nullptr) *info = image.info;
  *texture = created;
  return D3D_OK;
}

HRESULT D3DXLoadSurfaceFromMemory(GfxSurface* dest, const void* source, D3DFORMAT source_format,
                                  uint32_t source_pitch, uint32_t source_width, uint32_t source_height) {
  if (dest == nullptr || source == nullptr || source_width == 0 || source_height == 0 ||
      !CanConvertFormat(source_format)) {
    return D3DERR_INVALIDCALL;
  }
  D3DSURFACE_DESC desc{};
  HRESULT result = dest->GetDesc(&desc);
  if (Failed(result)) return result;
  if (!CanConvertFormat(desc.Format)) return D3DERR_INVALIDCALL;
  // The data goes by way of texels even when size and format agree, so compressed data is decoded
  // and encoded anew. The destination is locked only after that, and a format refused above leaves
  // it untouched.
  std::vector<uint32_t> texels(static_cast<size_t>(source_width) * source_height);
  ReadArgbTexels(source_format, static_cast<const uint8_t*>(source), source_pitch, source_width,
                 source_height, texels.data());
  if (source_width != desc.Width || source_height != desc.Height) {
    texels = BoxFilter(texels.data(), source_width, source_height, desc.Width, desc.Height);
  }
  D3DLOCKED_RECT locked{};
  result = dest->LockRect(&locked, nullptr, 0);
  if (Failed(result)) return result;
  WriteArgbTexels(desc.Format, texels.data(), desc.Width, desc.Height, static_cast<uint8_t*>(locked.pBits),
                  static_cast<uint32_t>(locked.Pitch));
  return dest->UnlockRect();
}

HRESULT D3DXLoadSurfaceFromSurface(GfxSurface* dest, GfxSurface* source) {
  if (dest == nullptr || source == nullptr) return D3DERR_INVALIDCALL;
  D3DSURFACE_DESC desc{};
  HRESULT result = source->GetDesc(&desc);
  if (Failed(result)) return result;
  D3DLOCKED_RECT locked{};
  result = source->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  if (Failed(result)) return result;
  // A copy, so that a level can be loaded from a level of the same texture.
  const size_t bytes = static_cast<size_t>(locked.Pitch) * LevelRows(desc.Format, desc.Height);
  const std::vector<uint8_t> copy(static_cast<const uint8_t*>(locked.pBits),
                                  static_cast<const uint8_t*>(locked.pBits) + bytes);
  // Unlocked before the load, which locks `dest`, as both may belong to one texture. Loading a 64
  // x 64 level into the 32 x 32 one below it averages blocks of 2 x 2.
  source->UnlockRect();
  return D3DXLoadSurfaceFromMemory(dest, copy.data(), desc.Format, static_cast<uint32_t>(locked.Pitch),
                                   desc.Width, desc.Height);
}

}  // namespace kwal::platform
