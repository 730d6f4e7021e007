#pragma once
// Where the pause's two question frames (the quit dialog and the pause
// menu's quit confirmation) and their cursors stand on the 640 x 480 virtual
// screen. The frame pictures carry the question and the answers, so their
// answers must sit where these cursors pulse.

namespace kwal {

// Both frames are centred at (x, 240); the x depends on the region.
constexpr float QuestionFrameX(int region) { return region == 2 ? 420.0f : 442.0f; }
inline constexpr float kQuestionFrameY = 240.0f;

// Both frames mark the chosen answer with the same cursor bar (the pause
// texture of that name), this many pixels high, anchored at its top centre.
inline constexpr int kChoiceBarHeight = 32;

// The quit dialog's cursor bar on "yes" or "no".
inline constexpr float kQuitCursorX = 336.0f;
inline constexpr float kQuitCursorYesY = 233.0f;
inline constexpr float kQuitCursorNoY = 261.0f;

// The confirmation's cursor bar on "yes" or "no".
inline constexpr float kConfirmationCursorX = 320.0f;
inline constexpr float kConfirmationCursorYesY = 236.0f;
inline constexpr float kConfirmationCursorNoY = 266.0f;

}  // namespace kwal
