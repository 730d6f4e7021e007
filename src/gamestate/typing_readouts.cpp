/*
 * Turns stored typing totals into display values and ranks the keys of a key table. The value
 * functions convert one or two stored fields each and return 0 where a missing measurement would
 * mean dividing by zero. Both rankings sort the same way and differ in the end from which they
 * collect. Nothing here changes the statistics passed in.
 */
#include "gamestate/typing_readouts.h"

#include <algorithm>
#include <numeric>

namespace kwal {
namespace {

struct KeyOrderEntry {
  std::uint8_t code;
  bool measured;
  double hit_ratio;
  double interval;
};

// Unmeasured keys get 0 for both values and stay marked, so that FirstMeasured can pass over them.
std::array<KeyOrderEntry, 256> OrderKeys(const KeyStatsTable& keys) {
  std::array<KeyOrderEntry, 256> order{};
  for (int code = 0; code < 256; ++code) {
    const KeyTotalsRecord& record = keys[code];
    const bool measured = record.count != 0;
    order[code] = {static_cast<std::uint8_t>(code), measured, measured ? record.hit_ratio.get() : 0.0,
                   measured ? record.average_interval.get() : 0.0};
  }
  // A stable sort keeps keys that tie on both values in code order, which makes the ranking
  // repeatable.
  std::stable_sort(order.begin(), order.end(), [](const KeyOrderEntry& a, const KeyOrderEntry& b) {
    if (a.hit_ratio != b.hit_ratio) return a.hit_ratio < b.hit_ratio;
    return a.interval < b.interval;
  });
  return order;
}

// Works from either end, as it also accepts reverse iterators. With three measured keys, both
// rankings hold the same three in opposite order, followed by two zeros.
template <typename Iterator>
RankedKeys FirstMeasured(Iterator begin, Iterator end) {
  RankedKeys codes{};
  std::size_t found = 0;
  for (Iterator it = begin; it != end && found < codes.size(); ++it) {
    if (it->measured) codes[found++] = it->code;
  }
  return codes;
}

}  // namespace

float GetStatSpeed(const TypingTotals& totals) {
  const double speed = totals.speed;
  // The stored speed is in keys per minute: 300 gives 60000 / 300 = 200 ms per key.
  return speed == 0.0 ? 0.0f : static_cast<float>(60000.0 / speed);
}

float GetStatAcceleration(const TypingTotals& totals) {
  const double time = totals.second_half_time;
  if (time == 0.0) return 0.0f;
  const double first = totals.first_half_speed;
  const double second = totals.second_half_speed;
  // Only nine tenths of the first half's speed is subtracted, so an even pace still reads above 0:
  // 300 and 300 over 600 ms give (30 + 300 - 300) / 10 = 3.
  return static_cast<float>(std::max(0.0, ((first * 0.1 + second) - first) / (time / 60.0)));
}

float GetStatAccuracy(const TypingTotals& totals) { return static_cast<float>(totals.accuracy.get()); }

float GetStatReflex(const TypingTotals& totals) { return static_cast<float>(totals.reaction_time.get()); }

float GetStatJudgement(const TypingTotals& totals) {
  const std::uint32_t count = totals.judgement_count;
  if (count == 0) return 0.0f;
  return static_cast<float>(static_cast<double>(totals.judgement_successes) / count);
}

double GetKeyAverageInterval(const KeyTotalsRecord& record) { return record.average_interval; }

double GetKeyHitRatio(const KeyTotalsRecord& record) { return record.hit_ratio; }

RankedKeys GetWeakestKeys(const KeyStatsTable& keys) {
  const std::array<KeyOrderEntry, 256> order = OrderKeys(keys);
  return FirstMeasured(order.begin(), order.end());
}

RankedKeys GetStrongestKeys(const KeyStatsTable& keys) {
  const std::array<KeyOrderEntry, 256> order = OrderKeys(keys);
  return FirstMeasured(order.rbegin(), order.rend());
}

}  // namespace kwal
