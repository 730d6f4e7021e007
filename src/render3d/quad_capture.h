#pragma once
// `QuadCapture`: while one is open, the textured 2D quads drawn at once are
// not sent to the device but written down, byte for byte, as the device
// would get them (corners, flags, texture, filter). Two captures of the same
// bytes draw the same picture, so a drawing kept in a texture need not be
// drawn again. Any other draw reaching the device while a capture is open
// is dropped and marks the capture incomplete: its bytes then say nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kwal {

struct KzTexture;
struct QuadVertex;

class QuadCapture {
 public:
  QuadCapture();
  QuadCapture(const QuadCapture&) = delete;
  QuadCapture& operator=(const QuadCapture&) = delete;
  ~QuadCapture();

  // Extra bytes that belong to the picture (e.g. what a texture's cells hold).
  void Append(const void* data, std::size_t size);
  [[nodiscard]] bool Complete() const { return complete_; }
  [[nodiscard]] const std::vector<std::byte>& Bytes() const { return bytes_; }

 private:
  friend bool CaptureTexturedQuad(const QuadVertex*, int, std::uint32_t, const KzTexture*);
  friend bool CaptureOtherDraw();
  QuadCapture* outer_ = nullptr;
  std::vector<std::byte> bytes_;
  bool complete_ = true;
};

// True when a capture is open and took the quad (it must not be drawn).
bool CaptureTexturedQuad(const QuadVertex* vertices, int vertex_count, std::uint32_t flags,
                         const KzTexture* texture);
// True when a capture is open: the draw must be dropped.
bool CaptureOtherDraw();

}  // namespace kwal
