#include "typing/play_sides.h"

namespace kwal {
namespace {

constexpr int kSideStateOut = 9;

class NoPlaySides final : public PlaySides {
 public:
  void CountJudgedKey(int, bool) override {}
  int PlayStyle() const override { return kNobodyPlays; }
  int SideState(int) const override { return kSideStateOut; }
  std::int32_t SideScore(int) const override { return 0; }
  void SetSideScore(int, std::int32_t) override {}
};

PlaySides* g_play_sides = nullptr;

bool IsInPlayState(int state) { return state == kSideStatePlaying || state == kSideStateInPlayAlt; }

}  // namespace

PlaySides* GetPlaySides() { return g_play_sides; }
void SetPlaySides(PlaySides* sides) { g_play_sides = sides; }

PlaySides& PlaySidesOrNone() {
  static NoPlaySides none;
  return g_play_sides != nullptr ? *g_play_sides : none;
}

bool IsSideInPlay(const PlaySides& sides, int side) { return IsInPlayState(sides.SideState(side)); }

// States 5 and 5, or 7 and 7, count; 5 with 7 does not, although IsSideInPlay holds for both.
bool BothSidesInPlay(const PlaySides& sides) {
  const int state = sides.SideState(0);
  return IsInPlayState(state) && sides.SideState(1) == state;
}

}  // namespace kwal
