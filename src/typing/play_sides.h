#pragma once
// What the typing core needs of the two play sides, whose records belong to
// stage play: each judged key is counted for its side, a graded word's score
// goes to its side, and the play style doubles scores when both sides play.
// Stage play installs its side records.

#include <cstdint>

#include "typing/typing_judge.h"

namespace kwal {

// Play style values (the side setting).
inline constexpr int kNobodyPlays = -1;
inline constexpr int kSide0Alone = 0;
inline constexpr int kSide1Alone = 1;
inline constexpr int kBothSidesPlay = 2;

class PlaySides : public SideKeyCounter {
 public:
  virtual int PlayStyle() const = 0;
  virtual std::int32_t SideScore(int side) const = 0;
  virtual void SetSideScore(int side, std::int32_t score) = 0;

 protected:
  ~PlaySides() = default;
};

// The installed sides; null until stage play installs its records.
PlaySides* GetPlaySides();
void SetPlaySides(PlaySides* sides);

}  // namespace kwal
