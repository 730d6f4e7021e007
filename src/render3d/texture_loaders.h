#pragma once
// Loading textures into shared records. Each loader looks its cache key up
// first: a record already cached comes back with one more reference. A new
// record is loaded, cached under its key with one reference, or, when the
// load fails, dropped with its cache node (null).
//
// DDS images from texture archives and file images are reduced-size loads:
// only DXT1 to DXT5 or images whose red mask is 0, 0x7C00, 0xF000, 0xF800,
// 0xFC00 or 0xFF0000 are accepted, and sides of 16 or more shrink with the
// texture detail level (KzTextureDetail) unless the image comes from the
// extra archive. A damaged image is refused with a warning in the log.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "render3d/texture.h"

namespace kwal {

// `LoadTextureFile`: a member of a zip archive (opened through the data
// folder), the cache key being the member name. ".tga"/".TGA" members load at
// their own size and format, falling back to other formats when the device
// refuses; ".dds"/".DDS" members load at full size with one level; any other
// name fails.
KzTexture* LoadTextureFile(std::string_view archive_path, std::string_view member_name);

// `KzLoadArchiveTexture`: a texture-archive entry address (texture_archive.h)
// naming a ".dds"/".DDS" member: a reduced-size load with one level.
KzTexture* KzLoadArchiveTexture(std::string_view entry_address);

// `KzLoadArchiveMipTexture`: the same as a mip-chain record (state bit 0),
// its level table read back from the device texture.
KzTexture* KzLoadArchiveMipTexture(std::string_view entry_address);

// `KzLoadTextureImage`: a DDS file image in memory of KzTextureImageSize
// bytes, cached under `name`. A header mip count other than 0 makes a
// mip-chain record. A name containing "tex_kwal_extra" marks the image as
// one of the extra archive, never reduced (until a load under another name).
KzTexture* KzLoadTextureImage(const void* image, std::string_view name);

// The acceptance rule of reduced-size loads, on the raw header fields.
bool IsAcceptedReducedDds(uint32_t four_cc, uint32_t red_mask);

// What makes a DDS file image one KzLoadTextureImage refuses whatever the
// device (its header, pixel format, size, or levels cut short); nothing when it is one it
// loads. Readers tell damaged data from a missing device with it.
std::optional<std::string> DdsImageProblem(std::span<const uint8_t> image);

// The size a reduced-size load gives a side of `size` texels.
int32_t ReducedTextureSide(int32_t size, int32_t detail, bool extra_archive);

}  // namespace kwal
