#pragma once
// The index buffer shared by everything that draws quads as indexed triangle
// lists (the shadow volumes' screen quads among them): 4,096 quads of four
// vertices each, two triangles per quad. The application makes it at start-up
// on its device and releases it at shut-down; the managed pool keeps it
// across a device reset.

#include <cstdint>

#include "platform/gfx/gfx_device.h"

namespace kwal {

inline constexpr std::uint32_t kSharedQuadCount = 4096;
inline constexpr std::uint32_t kIndicesPerQuad = 6;
// 49,152 bytes of 16-bit indices.
inline constexpr std::uint32_t kSharedQuadIndexBytes = kSharedQuadCount * kIndicesPerQuad * 2;

// The six indices of quad `quad`: 4q, 4q+1, 4q+3, 4q+3, 4q+1, 4q+2.
void FillQuadIndices(std::uint16_t* indices, std::uint32_t quad_count);

// Creates the buffer (16-bit indices, write-only, managed pool) on the device
// and fills it; an earlier one is released first. Answers the device's result.
platform::HRESULT CreateSharedQuadIndexBuffer(platform::GfxDevice* device);
void ReleaseSharedQuadIndexBuffer();
// Null before the start-up made it and after the shut-down.
platform::GfxIndexBuffer* GetSharedQuadIndexBuffer();

}  // namespace kwal
