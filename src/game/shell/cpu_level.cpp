/*
 * Gathers cpuid feature bits and ranks them as a level. Reading and ranking are separate, so the
 * ranking depends only on the struct it is handed.
 */
#include "game/shell/cpu_level.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace kwal {
namespace {

constexpr std::uint32_t kStandardSse = 1u << 25;
constexpr std::uint32_t kStandardMmx = 1u << 23;
constexpr std::uint32_t kExtended3DNow = 1u << 31;

}  // namespace

int CpuLevelFrom(const CpuFeatures& features) {
  if (!features.has_standard_leaf) return 0;
  // The highest level is tested first: 0x02800000 has bits 25 and 23 set and gives 3, not 1.
  if ((features.standard_edx & kStandardSse) != 0) return 3;
  if ((features.extended_edx & kExtended3DNow) != 0) return 2;
  if ((features.standard_edx & kStandardMmx) != 0) return 1;
  return 0;
}

CpuFeatures ReadCpuFeatures() {
  CpuFeatures features;
#if defined(__x86_64__) || defined(__i386__)
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
  // __get_cpuid checks that the leaf exists before asking for it.
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) != 0) {
    features.has_standard_leaf = true;
    features.standard_edx = edx;
  }
  // When this leaf is absent, extended_edx keeps its 0 and the 3DNow! test fails.
  if (__get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) != 0) features.extended_edx = edx;
#endif
  return features;
}

int GetCpuLevel() { return CpuLevelFrom(ReadCpuFeatures()); }

}  // namespace kwal
