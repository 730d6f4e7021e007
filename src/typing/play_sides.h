#pragma once
// What the typing core needs of the two play sides, whose records belong to
// stage play: each judged key is counted for its side, a graded word's score
// goes to its side, the play style doubles scores when both sides play, and
// the side's player state says whether it is in play.
// Stage play installs its side records.

#include <cstdint>

#include "typing/typing_judge.h"

namespace kwal {

// Play style values (the side setting).
inline constexpr int kNobodyPlays = -1;
inline constexpr int kSide0Alone = 0;
inline constexpr int kSide1Alone = 1;
inline constexpr int kBothSidesPlay = 2;

// Player states in which a side is in play: keys are served to it and its
// spelling line is shown.
inline constexpr int kSideStatePlaying = 5;
inline constexpr int kSideStateInPlayAlt = 7;

class PlaySides : public SideKeyCounter {
 public:
  virtual int PlayStyle() const = 0;
  // The side's player state (0 to 13).
  virtual int SideState(int side) const = 0;
  virtual std::int32_t SideScore(int side) const = 0;
  virtual void SetSideScore(int side, std::int32_t score) = 0;

 protected:
  ~PlaySides() = default;
};

// The installed sides; null until stage play installs its records.
PlaySides* GetPlaySides();
void SetPlaySides(PlaySides* sides);

// The installed sides, or sides that count nothing and play nowhere (play
// style -1, every side in state 9) while none are installed.
PlaySides& PlaySidesOrNone();
// A side in state 5 or 7.
bool IsSideInPlay(const PlaySides& sides, int side);
// `BothSidesInPlay`: both sides in the same in-play state.
bool BothSidesInPlay(const PlaySides& sides);

}  // namespace kwal
