#pragma once
// The word quiz's captions (game sheet rows 272 to 288): one line telling
// the player what a quiz stage asks, drawn on a plate the width of the
// screen's caption band. Caption n is the stage's caption id.

#include "sheet_pictures.h"

namespace kwal::datagen {

inline constexpr int kQuizCaptionCount = 17;

// A 512 x 64 plate; captions outside 0 to 16 are a blank plate.
Picture QuizCaptionPicture(int caption);

}  // namespace kwal::datagen
