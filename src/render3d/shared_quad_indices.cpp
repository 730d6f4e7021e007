/*
 * Builds one device index buffer whose contents let vertices laid out four per quad be drawn as
 * triangle pairs, and keeps it in a single file-wide pointer. Creation first drops the previous
 * buffer, then fills the new one and publishes it as the last step, so the getter returns either
 * null or a finished buffer.
 */
#include "render3d/shared_quad_indices.h"

#include <cstring>
#include <vector>

namespace kwal {
namespace {

platform::GfxIndexBuffer* g_quad_indices = nullptr;

}  // namespace

void FillQuadIndices(std::uint16_t* indices, std::uint32_t quad_count) {
  for (std::uint32_t quad = 0; quad < quad_count; ++quad) {
    // Quad 2 starts at vertex 8 and yields 8, 9, 11, 11, 9, 10. The cast wraps from quad 16,384
    // on; the shared 4,096 quads end at vertex 16,383.
    const auto first = static_cast<std::uint16_t>(quad * 4);
    std::uint16_t* out = indices + quad * kIndicesPerQuad;
    out[0] = first;
    out[1] = static_cast<std::uint16_t>(first + 1);
    out[2] = static_cast<std::uint16_t>(first + 3);
    out[3] = static_cast<std::uint16_t>(first + 3);
    out[4] = static_cast<std::uint16_t>(first + 1);
    out[5] = static_cast<std::uint16_t>(first + 2);
  }
}

platform::HRESULT CreateSharedQuadIndexBuffer(platform::GfxDevice* device) {
  ReleaseSharedQuadIndexBuffer();
  if (device == nullptr) return platform::D3DERR_INVALIDCALL;
  platform::GfxIndexBuffer* buffer = nullptr;
  platform::HRESULT result =
      device->CreateIndexBuffer(kSharedQuadIndexBytes, platform::D3DUSAGE_WRITEONLY, platform::D3DFMT_INDEX16,
                                platform::D3DPOOL_MANAGED, &buffer);
  // A call that succeeds but gives no buffer is turned into E_FAIL, so success here implies a
  // usable pointer.
  if (platform::Failed(result) || buffer == nullptr) return platform::Failed(result) ? result : platform::E_FAIL;
  std::uint8_t* data = nullptr;
  result = buffer->Lock(0, kSharedQuadIndexBytes, &data, 0);
  if (platform::Failed(result) || data == nullptr) {
    buffer->Release();
    return platform::Failed(result) ? result : platform::E_FAIL;
  }
  std::vector<std::uint16_t> indices(kSharedQuadCount * kIndicesPerQuad);
  FillQuadIndices(indices.data(), kSharedQuadCount);
  std::memcpy(data, indices.data(), kSharedQuadIndexBytes);
  buffer->Unlock();
  g_quad_indices = buffer;
  return platform::D3D_OK;
}

void ReleaseSharedQuadIndexBuffer() {
  if (g_quad_indices == nullptr) return;
  g_quad_indices->Release();
  g_quad_indices = nullptr;
}

platform::GfxIndexBuffer* GetSharedQuadIndexBuffer() { return g_quad_indices; }

}  // namespace kwal
