#pragma once
// The texture record: one per texture of the game, reference counted and
// shared by name through the texture name cache. Loaded textures come from
// texture_loaders.h, empty ones from KzCreateTexture (texture_device.h); all
// are given back with KzTextureRelease.
//
// Every record is also on one ring, so that device textures can be released
// all at once at shut-down.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/gfx_device.h"
#include "render3d/texture_name_cache.h"

namespace kwal {

// Creation flags.
inline constexpr uint32_t kTextureFormatGiven = 0x1;
inline constexpr uint32_t kTextureKindMask = 0xE;  // bits 1-3; kinds 0 and 1 honour the format code
inline constexpr uint32_t kTextureFormatCodeMask = 0xF0;
inline constexpr uint32_t kTextureNotCached = 0x200;

// State flags.
inline constexpr uint32_t kTextureMipChain = 0x1;
inline constexpr uint32_t kTextureCube = 0x2;
inline constexpr uint32_t kTextureOwnsName = 0x4;
inline constexpr uint32_t kTextureStatic = 0x8;  // device texture and memory outlive every release

// Where the image came from.
inline constexpr int32_t kTextureSourceBmp = 0;
inline constexpr int32_t kTextureSourceTga = 1;  // .tga or .pic
inline constexpr int32_t kTextureSourceDds = 2;
inline constexpr int32_t kTextureSourceEmpty = -1;

inline constexpr int kTextureMaxLevels = 10;

struct KzTextureLevel {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB; empty: filtered down from the level above
};

struct KzTextureImage {
  platform::D3DFORMAT format = platform::D3DFMT_UNKNOWN;
  int32_t source = kTextureSourceEmpty;
  int32_t width = 0;
  int32_t height = 0;
  // The CPU copy (0xAARRGGBB), where the texture keeps one; a cube texture
  // keeps its six faces one after the other.
  std::vector<uint32_t> pixels;
  platform::GfxTexture* texture = nullptr;
  platform::GfxCubeTexture* cube_texture = nullptr;
  std::array<KzTextureLevel, kTextureMaxLevels> levels;
  int32_t level_count = 0;
  platform::GfxTexture* mip_texture = nullptr;
};

struct KzTexture {
  uint32_t creation_flags = 0;
  KzTexture* ring_previous = nullptr;
  KzTexture* ring_next = nullptr;
  uint32_t state_flags = 0;
  int32_t reference_count = 0;
  // The cache key: the owned copy (state bit 2), or else the number that
  // stands for it.
  std::string name;
  uint32_t name_number = 0;
  KzTextureImage image;
};

// Texture detail level for reduced-size loads: 2 full size, 1 half, 0 a
// quarter (2 at start; other Parts set it before loading).
extern int32_t KzTextureDetail;

// Bytes of the file image the next KzLoadTextureImage reads; set by its callers.
extern int32_t KzTextureImageSize;

// The name cache of textures (the model and node caches are tables of their own).
KzNameCache& TextureNameCache();

// Puts a record on the ring of all records (at the tail) and takes it off.
void LinkTextureRecord(KzTexture* record);
void UnlinkTextureRecord(KzTexture* record);
// The records on the ring, oldest first.
std::vector<KzTexture*> TextureRecords();

// The five-byte key that stands for a record's name number.
std::string TextureNumberKey(uint32_t number);

// `KzTextureRelease`: false for null. Drops one reference; the last one (or a
// record whose count is already 0) releases the device textures (unless
// static), removes the record's cache node (unless not cached), takes it off
// the ring and frees it (unless static).
bool KzTextureRelease(KzTexture* record);

int32_t KzTextureGetWidth(const KzTexture* record);
int32_t KzTextureGetHeight(const KzTexture* record);

// The device texture drawing binds: the mip-chain texture, the cube texture
// or the plain one; null when there is none.
platform::GfxBaseTexture* KzTextureGetDeviceTexture(const KzTexture* record);

}  // namespace kwal
