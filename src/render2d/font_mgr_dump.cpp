// A picture of a font's glyph bitmap, for looking at the atlas by eye.
#include <fstream>
#include <vector>

#include "render2d/font_mgr_class.h"

namespace kwal {
namespace {

constexpr uint32_t kBmpHeaderSize = 54;

void PutLe(std::vector<uint8_t>* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A 24-bit bottom-up BMP of the bitmap. Rows need no padding: the atlas is
// 512 or 1024 pixels wide.
std::vector<uint8_t> EncodeBmp(const platform::GlyphCanvas& canvas) {
  const uint32_t width = canvas.width();
  const uint32_t height = canvas.height();
  const uint32_t image_size = width * height * 3;
  std::vector<uint8_t> out;
  out.reserve(kBmpHeaderSize + image_size);
  out.push_back('B');
  out.push_back('M');
  PutLe(&out, image_size + kBmpHeaderSize, 4);
  PutLe(&out, 0, 4);
  PutLe(&out, kBmpHeaderSize, 4);
  PutLe(&out, 40, 4);
  PutLe(&out, width, 4);
  PutLe(&out, height, 4);
  PutLe(&out, 1, 2);
  PutLe(&out, 24, 2);
  PutLe(&out, 0, 4);  // no compression
  PutLe(&out, image_size, 4);
  out.insert(out.end(), 16, 0);  // resolution and palette fields
  for (uint32_t row = height; row-- > 0;) {
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t pixel = canvas.At(x, row);
      out.push_back(static_cast<uint8_t>(pixel));
      out.push_back(static_cast<uint8_t>(pixel >> 8));
      out.push_back(static_cast<uint8_t>(pixel >> 16));
    }
  }
  return out;
}

}  // namespace

bool FontMgrClass::DumpAtlas(const std::filesystem::path& file) {
  if (staging_ == nullptr || canvas_ == nullptr) return false;
  platform::D3DLOCKED_RECT locked{};
  if (!platform::Succeeded(staging_->LockRect(0, &locked, nullptr, platform::D3DLOCK_READONLY))) return false;
  const std::vector<uint8_t> bytes = EncodeBmp(*canvas_);
  staging_->UnlockRect(0);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // A picture that never reached the disk is a failure the caller must see.
  return !out.fail();
}

}  // namespace kwal
