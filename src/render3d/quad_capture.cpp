#include "render3d/quad_capture.h"

#include <cstring>

#include "render3d/quad_vertices.h"
#include "render3d/render_core_switches.h"

namespace kwal {
namespace {

QuadCapture* g_open = nullptr;

}  // namespace

QuadCapture::QuadCapture() : outer_(g_open) { g_open = this; }

QuadCapture::~QuadCapture() { g_open = outer_; }

void QuadCapture::Append(const void* data, std::size_t size) {
  const auto* first = static_cast<const std::byte*>(data);
  bytes_.insert(bytes_.end(), first, first + size);
}

bool CaptureTexturedQuad(const QuadVertex* vertices, int vertex_count, std::uint32_t flags,
                         const KzTexture* texture) {
  if (g_open == nullptr) return false;
  QuadCapture& capture = *g_open;
  // The texture's address stands for its pixels: they are the holder's to
  // keep unchanged or to add to the capture (QuadCapture::Append).
  capture.Append(&texture, sizeof(texture));
  capture.Append(&flags, sizeof(flags));
  capture.Append(&KzPointSample2D, sizeof(KzPointSample2D));
  capture.Append(&vertex_count, sizeof(vertex_count));
  capture.Append(vertices, sizeof(QuadVertex) * static_cast<std::size_t>(vertex_count));
  return true;
}

bool CaptureOtherDraw() {
  if (g_open == nullptr) return false;
  g_open->complete_ = false;
  return true;
}

}  // namespace kwal
