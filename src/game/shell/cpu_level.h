#pragma once
// The processor's SIMD level, from its feature bits.

#include <cstdint>

namespace kwal {

struct CpuFeatures {
  bool has_standard_leaf = false;  // the processor answers feature leaf 1
  std::uint32_t standard_edx = 0;  // leaf 1
  std::uint32_t extended_edx = 0;  // leaf 0x80000001 (0 when absent)
};

// 3 with SSE (standard bit 25), else 2 with 3DNow! (extended bit 31), else 1
// with MMX (standard bit 23), else 0; 0 without the standard leaf.
int CpuLevelFrom(const CpuFeatures& features);

// The running processor's features; all clear on processors without cpuid.
CpuFeatures ReadCpuFeatures();

int GetCpuLevel();

}  // namespace kwal
