#pragma once
// The current profile's figure on a profile screen's player board: the menu
// figure whose body is the profile's character model, holding the profile's
// held item, shown in a 122 x 266 rectangle of the board. The personal data
// hub and the profile mode select show it at the same place.

#include <cstdint>

namespace kwal {

class NpcMenuDispTask2;

inline constexpr std::int32_t kProfileFigureX = 29;
inline constexpr std::int32_t kProfileFigureY = 39;
inline constexpr std::int32_t kProfileFigureWidth = 122;
inline constexpr std::int32_t kProfileFigureHeight = 266;
inline constexpr float kProfileFigureDepth = 0.00009f;
// The player board the figure stands in (its foot at y 307).
inline constexpr std::int32_t kPlayerBoardBottom = 35 + 272;
// Beside the player board the navigator's board stands lower than beside
// its window elsewhere: its top (the navigator's head 8 below it) just under
// the player board's foot, so the player's figure no longer hides the head.
inline constexpr std::int32_t kNavigatorBoardTop = kPlayerBoardBottom + 1;
// Where a ring of entry plates runs across the player board (the mode
// select's, at y 200), the board and its figure stand just behind the
// plates (0.0001), so the ring's labels stay whole in front of them.
inline constexpr float kPlayerBoardBehindRingDepth = 0.00011f;

// The menu figure preset whose body is the current profile's character
// model; preset 0 when none matches.
int ProfileFigurePreset();
// The figure made, visible and moving, its left edge at `x`; null when the
// task heap is full.
NpcMenuDispTask2* ShowProfileFigure(std::int32_t x = kProfileFigureX);
// Hidden and killed; `figure` forgotten. Nothing for a null figure.
void HideProfileFigure(NpcMenuDispTask2*& figure);
// The figure's rectangle moved so that its left edge is at `x` (it follows
// a sliding board).
void MoveProfileFigure(NpcMenuDispTask2& figure, std::int32_t x);

}  // namespace kwal
