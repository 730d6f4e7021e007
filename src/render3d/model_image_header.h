#pragma once
// The 16-byte header of the engine's file images: a four-byte magic ("LDMK"
// model images, "OD3K" object images, and the actor files' own), the bytes
// "XOBX", the version (major in the high 16 bits, minor in the low 16) and
// the length of the chunk that follows. All little-endian.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kwal {

inline constexpr size_t kImageHeaderSize = 16;

struct ImageDescriptor {
  char magic[4];
  uint16_t major;
  uint16_t highest_minor;
};

inline constexpr ImageDescriptor kModelImageDescriptor = {{'L', 'D', 'M', 'K'}, 6, 0};
inline constexpr ImageDescriptor kObjectImageDescriptor = {{'O', 'D', '3', 'K'}, 6, 0};
inline constexpr char kImagePlatformWord[4] = {'X', 'O', 'B', 'X'};

// Header results.
inline constexpr int32_t kImageAccepted = 0;
inline constexpr int32_t kImageDamaged = 3;  // shorter than its header or its stated chunk
inline constexpr int32_t kImageWrongVersion = 5;
inline constexpr int32_t kImageWrongMagic = 6;
inline constexpr int32_t kImageWrongPlatform = 7;

// `CheckImageHeader`: 0 with the chunk length handed out; otherwise the
// result, which is also recorded as the model code's last error
// (SetModelImageError). The version of the header examined is kept
// (LastImageVersion) as soon as the header is long enough to hold it.
int32_t CheckImageHeader(std::span<const uint8_t> image, uint32_t* chunk_length,
                         const ImageDescriptor& descriptor);
int32_t CheckModelImageHeader(std::span<const uint8_t> image, uint32_t* chunk_length);
int32_t CheckObjectImageHeader(std::span<const uint8_t> image, uint32_t* chunk_length);

// `SetModelImageError`: result 1 -> 4, 2 -> 5, 3 -> 6, 4 -> 10, 5 -> 8, 6 -> 7,
// 7 -> 8, 8 -> 9 as the last error; other results record nothing.
void SetModelImageError(int32_t result);

struct ImageVersion {
  uint16_t major = 0;
  uint16_t minor = 0;
};
ImageVersion LastImageVersion();

// Writes a header for `descriptor` (its major and highest minor) and the
// chunk length into the first 16 bytes of `out`.
void WriteImageHeader(uint8_t* out, const ImageDescriptor& descriptor, uint32_t chunk_length);

}  // namespace kwal
