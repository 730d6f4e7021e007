/*
 * Holds the single ring state that the boxes, the ring's start and the boss's hit handling share,
 * with the lookups that size and place a ring. A start fills the state, each typed box raises the
 * typed count, and the functions at the end turn that count into a cleared ring or put the ring
 * away.
 */
#include "boss/boss1/boss4_ring.h"

#include <algorithm>
#include <array>

namespace kwal {
namespace {

Boss4RingState g_ring;

// Boxes by difficulty 0, 1 to 3 and 4.
constexpr std::array<std::array<int, 3>, kBoss4RingKindCount> kBoxCounts = {{{5, 6, 7}, {2, 3, 4}, {4, 5, 6}}};
constexpr std::array<int, kBoss4RingKindCount> kWordKinds = {3, 3, 0};

// Ring kinds by counter 0 to 9.
constexpr std::array<int, 10> kEarlyRouteKinds = {0, 1, 0, 0, 0, 0, 2, 1, 1, 0};  // routes 13 to 25
constexpr std::array<int, 10> kLateRouteKinds = {0, 1, 0, 0, 2, 0, 0, 1, 1, 0};   // routes 28 to 40

}  // namespace

Boss4RingState& GetBoss4Ring() { return g_ring; }

void ResetBoss4Ring() {
  const std::uint32_t serial = g_ring.serial;
  // The serial survives the wipe and moves on, so boxes left from the old fight hold a different
  // one and remove themselves.
  g_ring = Boss4RingState{};
  g_ring.serial = serial + 1;
}

int Boss4RingBoxCount(int kind, int difficulty) {
  const auto& row = kBoxCounts[static_cast<std::size_t>(std::clamp(kind, 0, kBoss4RingKindCount - 1))];
  const int level = std::clamp(difficulty, 0, 4);
  if (level == 0) return row[0];
  return level == 4 ? row[2] : row[1];
}

int Boss4RingWordKind(int kind) {
  return kWordKinds[static_cast<std::size_t>(std::clamp(kind, 0, kBoss4RingKindCount - 1))];
}

int Boss4RingKind(int route, int counter) {
  // The counter is lowered after attacks and may dip below 0: such a ring
  // is the first one again.
  const std::size_t index = static_cast<std::size_t>(std::max(counter, 0));
  if (index >= kEarlyRouteKinds.size()) return kNoRing;
  if (route >= 13 && route <= 25) return kEarlyRouteKinds[index];
  if (route >= 28 && route <= 40) return kLateRouteKinds[index];
  return kNoRing;
}

int Boss4BoxAngleDegrees(int count, int index, int base_angle) {
  if (count <= 0) return base_angle % 360;
  // With 5 boxes and a base of 300, box 4 lands at 288 + 300 = 588, which wraps to 228.
  return static_cast<int>(360.0f / static_cast<float>(count) * static_cast<float>(index) +
                          static_cast<float>(base_angle)) %
         360;
}

std::int32_t Boss4BoxShare(std::int32_t segment_max, int count) {
  // A segment of 900 with 5 boxes gives 150 a box and leaves 150 for the last word.
  return count >= 0 ? segment_max / (count + 1) : 0;
}

bool Boss4BoxShareTakesTotal(int stage) { return stage == 42 || stage == 43 || stage == 51; }

void EndBoss4Ring() {
  g_ring.all_typed = 1;
  g_ring.mode = kRingNone;
  g_ring.box_count = -1;
  g_ring.typed_count = -1;
}

void NoteBoss4RingTyped() {
  // After an end box_count is -1, so a late call cannot mark a ring cleared.
  if (g_ring.box_count > 0 && g_ring.typed_count >= g_ring.box_count) g_ring.mode = kRingCleared;
}

}  // namespace kwal
