/*
 * Turns zip members, texture-archive entries and DDS images in memory into device textures held by
 * shared records. The loaders hand LoadCached a key and a lambda, which runs only when the key has
 * no record yet. The lambda reads the bytes, creates a managed texture on the device from
 * GetTextureDevice and lets TakeDeviceTexture store it; returning false makes LoadCached discard
 * the record. Reduced loads also depend on KzTextureDetail and on g_extra_archive, which
 * KzLoadTextureImage sets and later archive loads still see.
 */
#include "render3d/texture_loaders.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/unusable_data_files.h"
#include "engine/zip_archive.h"
#include "platform/gfx/d3dx_dds.h"
#include "platform/gfx/d3dx_texture.h"
#include "platform/log.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_device.h"

namespace kwal {

using platform::D3DFORMAT;
using platform::Failed;
using platform::GfxTexture;
using platform::HRESULT;

namespace {

// Set by KzLoadTextureImage for images of the extra archive, which are never
// reduced; the archive loaders see whatever the last image load left.
bool g_extra_archive = false;

// Compared with the whole red mask of the header; 0 lets through headers that give no red mask.
constexpr uint32_t kAcceptedRedMasks[] = {0, 0x7C00, 0xF000, 0xF800, 0xFC00, 0xFF0000};

// The size test comes first because the subtraction would wrap round for a name shorter than the
// suffix.
bool EndsWith(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
}

// Only all-lower or all-upper suffixes count, so "a.Dds" is not a DDS name.
bool IsDdsName(std::string_view name) { return EndsWith(name, ".dds") || EndsWith(name, ".DDS"); }
bool IsTgaName(std::string_view name) { return EndsWith(name, ".tga") || EndsWith(name, ".TGA"); }

// Returns false so that a loader can log and fail in one statement. The explicit length is needed
// because a string_view need not end in a zero byte.
bool Refuse(std::string_view name, const std::string& reason) {
  platform::LogWarning("texture %.*s: %s", static_cast<int>(name.size()), name.data(), reason.c_str());
  return false;
}

// Keeps a loaded device texture in the record: plain, or as a mip chain whose
// level table holds the sizes of the device texture's levels.
void TakeDeviceTexture(KzTexture* record, GfxTexture* texture, bool mip_chain, int32_t source) {
  // The size and format come from the created texture, not from the file, so after a reduced load
  // the record holds the reduced size.
  platform::D3DSURFACE_DESC desc{};
  texture->GetLevelDesc(0, &desc);
  KzTextureImage& image = record->image;
  image.format = desc.Format;
  image.source = source;
  image.width = static_cast<int32_t>(desc.Width);
  image.height = static_cast<int32_t>(desc.Height);
  if (!mip_chain) {
    image.texture = texture;
    return;
  }
  // The flag and mip_texture are set together; a plain record uses the texture field instead.
  record->state_flags |= kTextureMipChain;
  image.mip_texture = texture;
  // The level table has room for kTextureMaxLevels entries, so the count is capped before the loop
  // writes to it.
  image.level_count = static_cast<int32_t>(std::min<uint32_t>(texture->GetLevelCount(), kTextureMaxLevels));
  for (int32_t level = 0; level < image.level_count; ++level) {
    platform::D3DSURFACE_DESC level_desc{};
    texture->GetLevelDesc(static_cast<uint32_t>(level), &level_desc);
    image.levels[level].width = static_cast<int32_t>(level_desc.Width);
    image.levels[level].height = static_cast<int32_t>(level_desc.Height);
    image.levels[level].pixels.clear();
  }
}

// The header of a DDS image LoadReducedDds takes; what is wrong with it
// otherwise.
std::optional<std::string> ReadReducedDdsHeader(std::span<const uint8_t> file, platform::DdsHeader* header) {
  // Nothing returned means the header is usable, with both sides between 1 and kDdsMaxDimension.
  std::string error;
  if (!platform::ReadDdsHeader(file, header, &error)) return error;
  if (!IsAcceptedReducedDds(header->four_cc, header->red_mask)) {
    char reason[80];
    std::snprintf(reason, sizeof reason, "DDS pixel format not accepted (code 0x%08X, red mask 0x%X)",
                  header->four_cc, header->red_mask);
    return std::string(reason);
  }
  if (header->width == 0 || header->height == 0 || header->width > platform::kDdsMaxDimension ||
      header->height > platform::kDdsMaxDimension) {
    return std::string("DDS size out of range");
  }
  return std::nullopt;
}

// One level is requested from D3DX whatever `mip_chain` says; that argument only chooses which
// fields of the record hold the texture.
bool LoadReducedDds(KzTexture* record, std::span<const uint8_t> file, bool mip_chain, std::string_view name) {
  platform::GfxDevice* device = GetTextureDevice().device;
  if (device == nullptr) return Refuse(name, "no device");
  std::string error;
  platform::DdsHeader header;
  if (const std::optional<std::string> problem = ReadReducedDdsHeader(file, &header)) {
    return Refuse(name, *problem);
  }
  // Each side is reduced by itself, so the proportions can change: at detail 0 a 256 x 8 image
  // becomes 64 x 8.
  const auto width = static_cast<uint32_t>(
      ReducedTextureSide(static_cast<int32_t>(header.width), KzTextureDetail, g_extra_archive));
  const auto height = static_cast<uint32_t>(
      ReducedTextureSide(static_cast<int32_t>(header.height), KzTextureDetail, g_extra_archive));
  GfxTexture* texture = nullptr;
  const HRESULT result = platform::D3DXCreateTextureFromFileInMemoryEx(
      device, file.data(), static_cast<uint32_t>(file.size()), width, height, 1, 0, platform::D3DFMT_UNKNOWN,
      platform::D3DPOOL_MANAGED, nullptr, &texture, &error);
  if (Failed(result)) return Refuse(name, error);
  TakeDeviceTexture(record, texture, mip_chain, kTextureSourceDds);
  return true;
}

// The formats a TGA whose own format the device refuses is tried in, in order.
std::vector<D3DFORMAT> TgaFallbackFormats(D3DFORMAT format) {
  // Formats with alpha fall back only to formats with alpha, and opaque ones only to opaque ones.
  // Each list also contains the format asked for, which is therefore tried a second time. An empty
  // list lets the first failure stand.
  switch (format) {
    case platform::D3DFMT_A8R8G8B8:
    case platform::D3DFMT_A1R5G5B5:
    case platform::D3DFMT_A4R4G4B4:
      return {platform::D3DFMT_A4R4G4B4, platform::D3DFMT_A8R8G8B8, platform::D3DFMT_A1R5G5B5};
    case platform::D3DFMT_R8G8B8:
    case platform::D3DFMT_X8R8G8B8:
    case platform::D3DFMT_R5G6B5:
    case platform::D3DFMT_X1R5G5B5:
    case platform::D3DFMT_X4R4G4B4:
      return {platform::D3DFMT_R5G6B5, platform::D3DFMT_X1R5G5B5, platform::D3DFMT_X4R4G4B4,
              platform::D3DFMT_X8R8G8B8, platform::D3DFMT_R8G8B8};
    default:
      return {};
  }
}

// `bad_data` is raised when the image itself is refused (not the device).
bool LoadTga(KzTexture* record, std::span<const uint8_t> file, std::string_view name, bool* bad_data) {
  platform::GfxDevice* device = GetTextureDevice().device;
  // `bad_data` stays as it was here, so LoadTextureFile does not remember the member as failed and
  // a call made once a device exists can still load it.
  if (device == nullptr) return Refuse(name, "no device");
  std::string error;
  platform::D3DXIMAGE_INFO info;
  const auto size = static_cast<uint32_t>(file.size());
  if (Failed(platform::D3DXGetImageInfoFromFileInMemory(file.data(), size, &info, &error))) {
    *bad_data = true;
    return Refuse(name, error);
  }
  // Only the format differs between attempts; size and level count stay those of the file.
  const auto create = [&](D3DFORMAT format, GfxTexture** texture) {
    return platform::D3DXCreateTextureFromFileInMemoryEx(device, file.data(), size, info.Width, info.Height,
                                                         info.MipLevels, 0, format, platform::D3DPOOL_MANAGED,
                                                         nullptr, texture, &error);
  };
  GfxTexture* texture = nullptr;
  HRESULT result = create(info.Format, &texture);
  // Data that cannot be decoded would fail in any format, so the fallbacks are tried only after
  // other errors.
  if (Failed(result) && result != platform::D3DXERR_INVALIDDATA) {
    for (const D3DFORMAT format : TgaFallbackFormats(info.Format)) {
      result = create(format, &texture);
      if (!Failed(result)) break;
    }
  }
  if (Failed(result)) {
    *bad_data = result == platform::D3DXERR_INVALIDDATA;
    return Refuse(name, error);
  }
  TakeDeviceTexture(record, texture, info.MipLevels > 1, kTextureSourceTga);
  return true;
}

// Unlike LoadReducedDds this ignores the detail level and does not check the pixel format first;
// D3DX_DEFAULT takes the sides from the file.
bool LoadFullSizeDds(KzTexture* record, std::span<const uint8_t> file, std::string_view name,
                     bool* bad_data) {
  platform::GfxDevice* device = GetTextureDevice().device;
  if (device == nullptr) return Refuse(name, "no device");
  std::string error;
  GfxTexture* texture = nullptr;
  const HRESULT result = platform::D3DXCreateTextureFromFileInMemoryEx(
      device, file.data(), static_cast<uint32_t>(file.size()), platform::D3DX_DEFAULT, platform::D3DX_DEFAULT,
      1, 0, platform::D3DFMT_UNKNOWN, platform::D3DPOOL_MANAGED, nullptr, &texture, &error);
  if (Failed(result)) {
    *bad_data = result == platform::D3DXERR_INVALIDDATA;
    return Refuse(name, error);
  }
  TakeDeviceTexture(record, texture, false, kTextureSourceDds);
  return true;
}

// The cache step every loader shares: the cached record, or a new one that
// `load` fills (false drops it again).
template <class Load>
KzTexture* LoadCached(std::string_view key, Load load) {
  KzNameCache& cache = TextureNameCache();
  KzNameCacheNode* node = KzNameCacheFind(key, &cache);
  // A hit costs only a reference. `load` does not run, so the arguments it captured have no effect
  // on the record returned.
  if (node->value != 0) {
    auto* cached = reinterpret_cast<KzTexture*>(node->value);
    ++cached->reference_count;
    return cached;
  }
  // The placeholder goes before the load, so a failure leaves no node behind. Keeping the pointer
  // would also be risky, since any search passing a node with value 0 deletes it.
  KzNameCacheRemove(node);
  auto* record = new KzTexture;
  LinkTextureRecord(record);
  if (!load(record)) {
    // Undoes the steps in reverse: the device texture goes first, then the link, and the record is
    // freed last.
    KzTextureReleaseDevice(record);
    UnlinkTextureRecord(record);
    delete record;
    return nullptr;
  }
  // This search makes a new node, and the value is stored at once so that no other search can
  // remove it as a placeholder.
  node = KzNameCacheFind(key, &cache);
  node->value = reinterpret_cast<uint64_t>(record);
  // The one reference belongs to the caller; the cache does not count its own pointer.
  record->reference_count = 1;
  // The key is copied because the view may point to text that does not outlive the call.
  record->name.assign(key);
  record->state_flags |= kTextureOwnsName;
  return record;
}

// Plain and mip-chain loads share the entry address as key, so whichever comes first decides the
// kind of record both get.
KzTexture* LoadArchiveEntry(std::string_view entry_address, bool mip_chain) {
  return LoadCached(entry_address, [&](KzTexture* record) {
    if (!IsDdsName(entry_address)) return false;  // .bmp, .pic and the rest
    std::vector<uint8_t> member;
    if (!OpenTextureArchiveEntry(entry_address, &member))
      return Refuse(entry_address, "no such archive member");
    return LoadReducedDds(record, member, mip_chain, entry_address);
  });
}

}  // namespace

// DXT codes pass whatever their mask; any other code is judged by the red mask alone.
bool IsAcceptedReducedDds(uint32_t four_cc, uint32_t red_mask) {
  if (four_cc == platform::D3DFMT_DXT1 || four_cc == platform::D3DFMT_DXT2 ||
      four_cc == platform::D3DFMT_DXT3 || four_cc == platform::D3DFMT_DXT4 ||
      four_cc == platform::D3DFMT_DXT5) {
    return true;
  }
  return std::find(std::begin(kAcceptedRedMasks), std::end(kAcceptedRedMasks), red_mask) !=
         std::end(kAcceptedRedMasks);
}

// Needs no device, so its answer depends on the image bytes only.
std::optional<std::string> DdsImageProblem(std::span<const uint8_t> image) {
  platform::DdsHeader header;
  if (std::optional<std::string> problem = ReadReducedDdsHeader(image, &header)) return problem;
  // A picture cut short has a whole header: its levels tell.
  platform::DdsImage levels;
  std::string error;
  if (!platform::ParseDds(image, &levels, &error)) return error;
  return std::nullopt;
}

// A side of 256 gives 256 at detail 2, 128 at detail 1 and 64 at detail 0. Since sides below 16
// are left alone, the smallest reduced side is 16 >> 2 = 4.
int32_t ReducedTextureSide(int32_t size, int32_t detail, bool extra_archive) {
  if (extra_archive || size < 16) return size;
  // Levels outside 0 to 2 count as the nearest of them.
  const int32_t shift = 2 - std::clamp(detail, 0, 2);
  return size >> shift;
}

KzTexture* LoadTextureFile(std::string_view archive_path, std::string_view member_name) {
  // Members whose data failed are not read again: the sheets ask for their
  // rows on every draw.
  const auto failed_key = [&] { return DataFileLabel(archive_path).append("/").append(member_name); };
  // Until some read has failed, the first test spares building the key string on each call.
  if (HasAnyReadFailed() && HasReadFailed(failed_key())) return nullptr;
  // The cache key is the member name without the archive, so equal names in two archives share one
  // record. The failure key does include the archive.
  return LoadCached(member_name, [&](KzTexture* record) {
    const bool tga = IsTgaName(member_name);
    if (!tga && !IsDdsName(member_name)) return false;
    ZipArchivePtr archive = rwops_open_file(archive_path);
    // An archive that does not open is not remembered here as a failed member, so the next call
    // tries again.
    if (archive == nullptr) return false;
    // ZipLocateMember takes a C string, and the view may lack the closing zero.
    const std::string name(member_name);
    std::vector<uint8_t> member;
    bool bad_data = false;
    bool loaded = false;
    if (ZipLocateMember(archive.get(), name.c_str()) != kZipOk ||
        ZipReadWholeCurrentMember(archive.get(), member) != kZipOk) {
      bad_data = true;
      Refuse(member_name, "no such archive member");
    } else {
      loaded = tga ? LoadTga(record, member, member_name, &bad_data)
                   : LoadFullSizeDds(record, member, member_name, &bad_data);
    }
    // Reached with `bad_data` false when the device refused a sound image; that is neither
    // remembered nor reported, and a later call may succeed.
    if (bad_data) {
      RememberFailedRead(failed_key());
      ReportUnusableDataFile(DataFileLabel(archive_path),
                             "its member \"" + name + "\" is missing or is not an image the game can load");
    }
    return loaded;
  });
}

KzTexture* KzLoadArchiveTexture(std::string_view entry_address) {
  return LoadArchiveEntry(entry_address, false);
}

KzTexture* KzLoadArchiveMipTexture(std::string_view entry_address) {
  return LoadArchiveEntry(entry_address, true);
}

KzTexture* KzLoadTextureImage(const void* image, std::string_view name) {
  // Set before the cache lookup, so even a hit changes what later archive loads see.
  g_extra_archive = name.find("tex_kwal_extra") != std::string_view::npos;
  return LoadCached(name, [&](KzTexture* record) {
    // The caller must have set KzTextureImageSize to the length of this image. Refusing negative
    // values keeps the cast below from turning them into huge sizes.
    if (image == nullptr || KzTextureImageSize <= 0) return Refuse(name, "no image");
    const std::span<const uint8_t> file(static_cast<const uint8_t*>(image),
                                        static_cast<size_t>(KzTextureImageSize));
    platform::DdsHeader header;
    std::string error;
    // Read here only for the mip count; LoadReducedDds reads the header again and checks format
    // and size.
    if (!platform::ReadDdsHeader(file, &header, &error)) return Refuse(name, error);
    return LoadReducedDds(record, file, header.mip_map_count != 0, name);
  });
}

}  // namespace kwal
