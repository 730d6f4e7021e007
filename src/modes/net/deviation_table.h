#pragma once
// The event server's deviation download as the result screens read it: the
// mean and standard deviation of every record key with a pair. The network
// library fills it; the results below that library only read it.

#include <array>
#include <cstdint>

namespace kwal {

// The deviation table's 78 pairs: PL VAL and TP_, TA TS_ to FAW, the six WG,
// the ST, VS, MI, DM and BS keys and VD WNR.
inline constexpr int kDeviationPairCount = 78;

struct DeviationPair {
  float mean = 0;
  float deviation = 0;
};

// In the order of DeviationPairIndex.
struct DeviationTable {
  std::uint8_t valid = 0;
  std::array<DeviationPair, kDeviationPairCount> pairs{};
};

}  // namespace kwal
