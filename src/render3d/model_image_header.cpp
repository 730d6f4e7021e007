/*
 * Checks and writes the fixed header in front of model and object images: magic, platform word,
 * version and chunk length, in that order from byte 0. The model and object checks differ only in
 * the descriptor they pass, and each check reports its result through SetModelImageError.
 */
#include "render3d/model_image_header.h"

#include <cstring>

#include "render3d/image_bytes.h"
#include "render3d/model_error.h"

namespace kwal {
namespace {

// Updated by each image long enough to hold a header, even one that is then rejected.
ImageVersion g_last_version;

}  // namespace

void SetModelImageError(int32_t result) {
  // Indexed by the check's result: 3 records error 6, while 5 and 7 both record 8. Results outside
  // 1 to 8 leave the last error alone.
  constexpr int32_t kErrorOfResult[] = {0, 4, 5, 6, 10, 8, 7, 8, 9};
  if (result >= 1 && result <= 8) Kz3DSetLastError(kErrorOfResult[result]);
}

int32_t CheckImageHeader(std::span<const uint8_t> image, uint32_t* chunk_length,
                         const ImageDescriptor& descriptor) {
  int32_t result = kImageAccepted;
  if (image.size() < kImageHeaderSize) {
    result = kImageDamaged;
  } else {
    const uint32_t version = ReadLe32(image.data() + 8);
    g_last_version = {static_cast<uint16_t>(version >> 16), static_cast<uint16_t>(version & 0xFFFF)};
    const uint32_t length = ReadLe32(image.data() + 12);
    if (std::memcmp(image.data(), descriptor.magic, 4) != 0) {
      result = kImageWrongMagic;
    } else if (std::memcmp(image.data() + 4, kImagePlatformWord, 4) != 0) {
      // The tests run in a fixed order and the first to fail decides the result.
      result = kImageWrongPlatform;
    } else if (g_last_version.major != descriptor.major || g_last_version.minor > descriptor.highest_minor) {
      // The major number must match exactly; an older minor is accepted.
      result = kImageWrongVersion;
    } else if (length > image.size() - kImageHeaderSize) {
      // The size test above keeps this subtraction from wrapping. Bytes after the chunk are
      // allowed.
      result = kImageDamaged;
    } else if (chunk_length != nullptr) {
      *chunk_length = length;
    }
  }
  SetModelImageError(result);
  return result;
}

int32_t CheckModelImageHeader(std::span<const uint8_t> image, uint32_t* chunk_length) {
  return CheckImageHeader(image, chunk_length, kModelImageDescriptor);
}

int32_t CheckObjectImageHeader(std::span<const uint8_t> image, uint32_t* chunk_length) {
  return CheckImageHeader(image, chunk_length, kObjectImageDescriptor);
}

ImageVersion LastImageVersion() { return g_last_version; }

void WriteImageHeader(uint8_t* out, const ImageDescriptor& descriptor, uint32_t chunk_length) {
  std::memcpy(out, descriptor.magic, 4);
  std::memcpy(out + 4, kImagePlatformWord, 4);
  // Major 2 with minor 5 is stored as 0x00020005.
  WriteLe32(out + 8, (static_cast<uint32_t>(descriptor.major) << 16) | descriptor.highest_minor);
  WriteLe32(out + 12, chunk_length);
}

}  // namespace kwal
