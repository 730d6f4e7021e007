#pragma once
// Word-box placement: each frame every box asks for a free spot near where
// it wants to be. The placement keeps the rectangles placed this frame and
// pushes a new one out of any overlap by the shortest admissible move; boxes
// glide towards their spot at the speed the options choose, stay inside the
// screen, and the whole set shifts vertically when a placed box would leave
// the top or the bottom. The word-box manager holds the one placement of the
// running stage.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "typing/word_box_rect.h"

namespace kwal {

// Directions of a move, and none.
inline constexpr int kMoveUp = 0;
inline constexpr int kMoveDown = 1;
inline constexpr int kMoveRight = 2;
inline constexpr int kMoveLeft = 3;
inline constexpr int kNoDirection = -1;

// The bottom of the screen stays free of boxes (the HUD is there).
inline constexpr int kBoxFreeBottom = 75;
// Placed rectangles are kept this much smaller on every side, so that
// neighbouring boxes may overlap by up to twice as much at their borders.
inline constexpr int kPlacedInset = 8;
// A placement that finds no free spot gives up after this many restarts and
// keeps where it got to.
inline constexpr int kMaxPlacementRestarts = 16;

struct PlacementMove {
  int offset = 0;
  int direction = kNoDirection;
};

class WordBoxPlacement {
 public:
  WordBoxPlacement() { InitPlacement(); }

  // `InitPlacement`: nothing placed, no shift.
  void InitPlacement();
  // `PlaceRect`: the rectangle moved out of every overlap with the
  // rectangles placed from index `start` on, and registered.
  WordBoxRect PlaceRect(WordBoxRect rect, int start = 0, int forbidden = kNoDirection);
  // `AddPlacedRect`: registers the rectangle as it is.
  WordBoxRect AddPlacedRect(const WordBoxRect& rect);
  // `ComputePlacementShift`: the vertical shift that brings every placed
  // rectangle back inside the screen; one the search placed, back inside the
  // room it searched (below the stage's top bound, above the players'
  // panels).
  void ComputePlacementShift();
  // `GetPlacementShift`: horizontal and vertical; only the vertical is set.
  std::array<float, 2> GetPlacementShift() const { return shift_; }
  // `ResetPlacement`: for the next frame.
  void ResetPlacement();

  const std::vector<WordBoxRect>& Placed() const { return placed_; }

 private:
  WordBoxRect Search(WordBoxRect rect, int start, int forbidden, int restarts);
  // Whether the rectangle stands inside the bounds and over none of the
  // first `count` placed rectangles by more than their borders.
  bool IsClear(const WordBoxRect& rect, std::size_t count) const;
  // The clear spot of the rectangle's size nearest to it, if there is one.
  std::optional<WordBoxRect> NearestClearSpot(const WordBoxRect& rect, std::size_t count) const;

  std::vector<WordBoxRect> placed_;
  // Per placed rectangle: whether the search placed it (not registered as
  // it stands).
  std::vector<bool> searched_;
  std::array<PlacementMove, 4> moves_{};
  std::array<float, 2> shift_ = {0.0f, 0.0f};
};

// `RectsOverlap`: a corner or the centre of one lies inside the other.
bool RectsOverlap(const WordBoxRect& a, const WordBoxRect& b);
// `ScreenEdgeTest`: 2 left edge crossed, 3 right, 0 top, 1 bottom (above the
// free bottom strip), -1 none; tested in that order.
int ScreenEdgeTest(const WordBoxRect& rect);
// `KeepOnScreenSwitch`, a byte of the stage's play: while it is 1 boxes are
// neither moved inside the screen nor shifted back into it as a set, so that
// a box may wait below the screen (the second boss's own box during its
// approach); stage 23 always places its boxes freely. Every new word-box
// manager clears it.
extern std::uint8_t KeepOnScreenSwitch;

// Where the boxes' room starts at the top of the screen: 0 unless a stage
// keeps a strip there free for what it shows (a boss's life meter under the
// scores). Every new word-box manager sets it back to 0.
void SetWordBoxPlacementTop(int y);

// What the display shows over the boxes' room that the placement keeps in
// sight as it keeps the players' panels: each side's combo counter while it
// is shown (none: nothing). The display sets them every frame; every new
// word-box manager clears them.
void SetWordBoxHudArea(int side, std::optional<WordBoxRect> area);

// `ClampRectToScreen`: moved (not resized) inside the screen.
WordBoxRect ClampRectToScreen(WordBoxRect rect);
// `SmoothRectMove`: a step from the old rectangle towards the new one at the
// speed of the word-box movement option; a size change jumps.
WordBoxRect SmoothRectMove(const WordBoxRect& from, const WordBoxRect& to);

// The placement of the running stage's manager; null between stages.
WordBoxPlacement* GetWordBoxPlacement();
void SetWordBoxPlacement(WordBoxPlacement* placement);

}  // namespace kwal
