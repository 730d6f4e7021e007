/*
 * Creates, fills and releases the device textures behind texture records, using one shared device
 * description that also carries optional hooks. Textures with CPU pixels go into the managed pool
 * and are built on demand, as a cube, a mip chain or a plain texture according to the state flags.
 * Empty textures are render targets, created through a registry hook if one is set. Since that
 * registry is given the address of the pointer inside the record, the pointer has to be forgotten
 * before the record is freed. SetTextureDevice must have supplied a device before anything can be
 * created.
 */
#include "render3d/texture_device.h"

#include <utility>

#include "platform/gfx/d3dx_texture.h"

namespace kwal {

using platform::D3DFORMAT;
using platform::Failed;
using platform::GfxSurface;
using platform::GfxTexture;
using platform::HRESULT;

namespace {

// Pairs a format code, held in bits 4 to 7 of the creation flags, with a device format. One table
// is searched by code, the other by format.
struct FormatCodeRow {
  uint32_t code;
  D3DFORMAT format;
};

// Format codes of the creation flags; any other code is A8R8G8B8.
constexpr FormatCodeRow kFormatCodes[] = {
    {0x20, platform::D3DFMT_A1R5G5B5},
    {0x30, platform::D3DFMT_R5G6B5},
    {0x40, platform::D3DFMT_A4R4G4B4},
    {0x50, platform::D3DFMT_X8R8G8B8},
};

// The format code that matches each back-buffer format.
constexpr FormatCodeRow kBackBufferCodes[] = {
    {0x10, platform::D3DFMT_A8R8G8B8}, {0x50, platform::D3DFMT_X8R8G8B8}, {0x30, platform::D3DFMT_R5G6B5},
    {0x20, platform::D3DFMT_X1R5G5B5}, {0x20, platform::D3DFMT_A1R5G5B5}, {0x40, platform::D3DFMT_A4R4G4B4},
};

// The single device description that all functions here read; until it is set, creation fails on
// the null device.
TextureDevice& CurrentDevice() {
  static TextureDevice device;
  return device;
}

// Gives a resource back through the release hook if there is one, otherwise by its own Release,
// and nulls the caller's pointer. A second call on the same pointer therefore does nothing.
template <class Resource>
void ReleaseDeviceResource(Resource** resource) {
  if (*resource == nullptr) return;
  const TextureDevice& device = CurrentDevice();
  if (device.release) {
    device.release(*resource);
  } else {
    (*resource)->Release();
  }
  *resource = nullptr;
}

// Tells the registry to drop the address of a texture pointer. What it passes on is the location
// of the pointer, not the texture, so it applies even after the pointer has become null.
void ForgetHolder(GfxTexture** holder) {
  const TextureDevice& device = CurrentDevice();
  if (device.forget_holder) device.forget_holder(holder);
}

// Fills one level (or cube face) from 0xAARRGGBB texels.
bool LoadSurface(GfxSurface* surface, const std::vector<uint32_t>& pixels, size_t first, int32_t width,
                 int32_t height) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The sign tests guard the size_t product above, which would be huge for a negative side. A
  // vector that is too short is refused, so the copy doesn't read past its end.
  if (surface == nullptr || width <= 0 || height <= 0 || pixels.size() < first + count) return false;
  // The source rows are tightly packed at four bytes per texel; D3DX converts them to the
  // surface's own format.
  return !Failed(platform::D3DXLoadSurfaceFromMemory(
      surface, pixels.data() + first, platform::D3DFMT_A8R8G8B8, static_cast<uint32_t>(width) * 4,
      static_cast<uint32_t>(width), static_cast<uint32_t>(height)));
}

bool CreateCube(KzTexture* record, platform::GfxDevice* device) {
  KzTextureImage& image = record->image;
  if (image.width <= 0) return false;
  platform::GfxCubeTexture* cube = nullptr;
  if (Failed(device->CreateCubeTexture(static_cast<uint32_t>(image.width), 1, 0, image.format,
                                       platform::D3DPOOL_MANAGED, &cube))) {
    return false;
  }
  // The device formats of this platform all keep their texels in row order;
  // none asks for the swizzled order.
  const size_t face_texels = static_cast<size_t>(image.width) * static_cast<size_t>(image.width);
  // Faces follow one another in the pixel vector: with a width of 64, face 2 starts at texel 2 *
  // 4,096 = 8,192.
  for (uint32_t face = 0; face < 6; ++face) {
    GfxSurface* surface = nullptr;
    cube->GetCubeMapSurface(static_cast<platform::D3DCUBEMAP_FACES>(face), 0, &surface);
    const bool loaded = LoadSurface(surface, image.pixels, face * face_texels, image.width, image.width);
    // Fetching a surface adds a reference, so it is released whether or not the load worked,
    // before the failure is handled.
    if (surface != nullptr) surface->Release();
    if (!loaded) {
      ReleaseDeviceResource(&cube);
      return false;
    }
  }
  // The record gets the cube after all six faces are loaded, so a failed attempt leaves its
  // pointer null and a later call can try again.
  image.cube_texture = cube;
  return true;
}

bool CreateMipChain(KzTexture* record, platform::GfxDevice* device) {
  KzTextureImage& image = record->image;
  const int32_t level_count = image.level_count;
  // The top level has nothing above it to be filtered from.
  if (level_count <= 0 || level_count > kTextureMaxLevels || image.levels[0].pixels.empty()) return false;
  GfxTexture* texture = nullptr;
  if (Failed(device->CreateTexture(static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height),
                                   static_cast<uint32_t>(level_count), 0, image.format,
                                   platform::D3DPOOL_MANAGED, &texture))) {
    return false;
  }
  bool ok = true;
  // The count asked for is 1 to kTextureMaxLevels and never 0, which Direct3D would read as a full
  // chain, so the index into the levels array stays in range.
  const uint32_t levels = texture->GetLevelCount();
  for (uint32_t level = 0; ok && level < levels; ++level) {
    GfxSurface* surface = nullptr;
    texture->GetSurfaceLevel(level, &surface);
    const KzTextureLevel& entry = image.levels[level];
    if (!entry.pixels.empty()) {
      ok = LoadSurface(surface, entry.pixels, 0, entry.width, entry.height);
    } else {
      GfxSurface* above = nullptr;
      // Level 0 can't get here, as its pixels were checked to be non-empty, so level - 1 doesn't
      // wrap. Going from the top down means the level above is already filled when it is filtered.
      texture->GetSurfaceLevel(level - 1, &above);
      ok = above != nullptr && surface != nullptr &&
           !Failed(platform::D3DXLoadSurfaceFromSurface(surface, above));
      if (above != nullptr) above->Release();
    }
    if (surface != nullptr) surface->Release();
  }
  if (!ok) {
    ReleaseDeviceResource(&texture);
    return false;
  }
  image.mip_texture = texture;
  return true;
}

bool CreatePlain(KzTexture* record, platform::GfxDevice* device) {
  KzTextureImage& image = record->image;
  // Records without a CPU copy are refused here. A render target from KzCreateTexture starts
  // without one, so its lost texture can't be rebuilt this way.
  if (image.pixels.empty() || image.width <= 0 || image.height <= 0) return false;
  GfxTexture* texture = nullptr;
  if (Failed(device->CreateTexture(static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height), 1,
                                   0, image.format, platform::D3DPOOL_MANAGED, &texture))) {
    return false;
  }
  GfxSurface* surface = nullptr;
  texture->GetSurfaceLevel(0, &surface);
  const bool ok = LoadSurface(surface, image.pixels, 0, image.width, image.height);
  if (surface != nullptr) surface->Release();
  if (!ok) {
    ReleaseDeviceResource(&texture);
    return false;
  }
  image.texture = texture;
  return true;
}

}  // namespace

void SetTextureDevice(TextureDevice device) { CurrentDevice() = std::move(device); }

const TextureDevice& GetTextureDevice() { return CurrentDevice(); }

D3DFORMAT TextureFormatFromFlags(uint32_t creation_flags) {
  // Flags 0x31 have the format-given bit, kind 0 and code 0x30, giving R5G6B5. Flags 0x30 lack
  // that bit and give A8R8G8B8, as does a kind above 1, whatever the code.
  const uint32_t kind = (creation_flags & kTextureKindMask) >> 1;
  if ((creation_flags & kTextureFormatGiven) == 0 || kind > 1) return platform::D3DFMT_A8R8G8B8;
  const uint32_t code = creation_flags & kTextureFormatCodeMask;
  for (const FormatCodeRow& row : kFormatCodes) {
    if (row.code == code) return row.format;
  }
  return platform::D3DFMT_A8R8G8B8;
}

KzTexture* KzCreateTexture(int32_t width, int32_t height, uint32_t creation_flags) {
  const TextureDevice& device = CurrentDevice();
  if (device.device == nullptr || width <= 0 || height <= 0) return nullptr;
  auto* record = new KzTexture;
  // The record has no name and isn't entered in the cache, so this flag keeps KzTextureRelease
  // from looking for a node to remove.
  record->creation_flags = creation_flags | kTextureNotCached;
  record->image.format = TextureFormatFromFlags(creation_flags);
  record->image.source = kTextureSourceEmpty;
  LinkTextureRecord(record);
  // The holder lies inside the heap record, so its address stays valid for the registry until the
  // record is deleted.
  GfxTexture** holder = &record->image.texture;
  const HRESULT result =
      device.create_registered
          ? device.create_registered(holder, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                     platform::D3DUSAGE_RENDERTARGET, record->image.format)
          : device.device->CreateTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1,
                                         platform::D3DUSAGE_RENDERTARGET, record->image.format,
                                         platform::D3DPOOL_DEFAULT, holder);
  platform::D3DSURFACE_DESC desc{};
  // The description is read back so that the record stores the size the device really made, which
  // may differ from the one asked for.
  if (Failed(result) || *holder == nullptr || Failed((*holder)->GetLevelDesc(0, &desc))) {
    ReleaseDeviceResource(holder);
    // The registry must let go of the holder before the delete below, or it would keep an address
    // in freed memory. The ring link is removed first for the same reason.
    ForgetHolder(holder);
    UnlinkTextureRecord(record);
    delete record;
    return nullptr;
  }
  record->image.width = static_cast<int32_t>(desc.Width);
  record->image.height = static_cast<int32_t>(desc.Height);
  // The caller owns this one reference and gives it back with KzTextureRelease.
  record->reference_count = 1;
  return record;
}

KzTexture* KzCreateBackBufferTexture(int32_t width, int32_t height) {
  platform::GfxDevice* device = CurrentDevice().device;
  GfxSurface* back_buffer = nullptr;
  if (device == nullptr ||
      Failed(device->GetBackBuffer(0, platform::D3DBACKBUFFER_TYPE_MONO, &back_buffer)) ||
      back_buffer == nullptr) {
    return nullptr;
  }
  platform::D3DSURFACE_DESC desc{};
  const HRESULT result = back_buffer->GetDesc(&desc);
  back_buffer->Release();
  if (Failed(result)) return nullptr;
  // 0x10 is the default for a back-buffer format missing from the table. TextureFormatFromFlags
  // has no row for it and so falls back to A8R8G8B8. An R5G6B5 back buffer gives 0x30, passed on
  // as 0x31.
  uint32_t code = 0x10;
  for (const FormatCodeRow& row : kBackBufferCodes) {
    if (row.format == desc.Format) {
      code = row.code;
      break;
    }
  }
  // The code only counts with the format-given bit.
  return KzCreateTexture(width, height, code | kTextureFormatGiven);
}

// Makes sure the record has its device texture, and answers true at once if it exists, even
// without a device. The cube flag is tested before the mip flag, so it wins when both are set.
bool KzTextureCreateDevice(KzTexture* record) {
  if (record == nullptr) return false;
  platform::GfxDevice* device = CurrentDevice().device;
  if ((record->state_flags & kTextureCube) != 0) {
    if (record->image.cube_texture != nullptr) return true;
    return device != nullptr && CreateCube(record, device);
  }
  if ((record->state_flags & kTextureMipChain) != 0) {
    if (record->image.mip_texture != nullptr) return true;
    return device != nullptr && CreateMipChain(record, device);
  }
  if (record->image.texture != nullptr) return true;
  return device != nullptr && CreatePlain(record, device);
}

void KzTextureReleaseDevice(KzTexture* record) {
  // Static records keep their device textures, including when all records are released at once.
  if (record == nullptr || (record->state_flags & kTextureStatic) != 0) return;
  ReleaseDeviceResource(&record->image.texture);
  ReleaseDeviceResource(&record->image.cube_texture);
  ReleaseDeviceResource(&record->image.mip_texture);
  // Only the plain texture is ever created through the registry.
  ForgetHolder(&record->image.texture);
}

void KzReleaseDeviceTextures() {
  // Only device textures go; the records stay on the ring with their CPU pixels, so
  // KzTextureCreateDevice can build those textures again.
  for (KzTexture* record : TextureRecords()) KzTextureReleaseDevice(record);
}

// Copies the back buffer into the record's existing texture: the positive Z face of a cube, or the
// top level otherwise. It creates nothing, so a record without a device texture gives false.
bool KzTextureGrabBackBuffer(KzTexture* record) {
  platform::GfxDevice* device = CurrentDevice().device;
  if (record == nullptr || device == nullptr) return false;
  GfxSurface* target = nullptr;
  if ((record->state_flags & kTextureCube) != 0) {
    if (record->image.cube_texture != nullptr) {
      record->image.cube_texture->GetCubeMapSurface(platform::D3DCUBEMAP_FACE_POSITIVE_Z, 0, &target);
    }
  } else if (platform::GfxTexture* texture = (record->state_flags & kTextureMipChain) != 0
                                                 ? record->image.mip_texture
                                                 : record->image.texture;
             texture != nullptr) {
    texture->GetSurfaceLevel(0, &target);
  }
  if (target == nullptr) return false;
  GfxSurface* back_buffer = nullptr;
  bool ok = !Failed(device->GetBackBuffer(0, platform::D3DBACKBUFFER_TYPE_MONO, &back_buffer)) &&
            back_buffer != nullptr;
  // A null rectangle list with a count of 0 copies the whole surface. CopyRects neither stretches
  // nor converts, so target and back buffer have to agree in format and the target must be large
  // enough.
  if (ok) ok = !Failed(device->CopyRects(back_buffer, nullptr, 0, target, nullptr));
  // Both surfaces are released on success and on failure alike, since each was handed out with a
  // reference of its own.
  if (back_buffer != nullptr) back_buffer->Release();
  target->Release();
  return ok;
}

}  // namespace kwal
