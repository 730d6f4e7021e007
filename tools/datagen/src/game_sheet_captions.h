#pragma once
// The game sheet's words: captions, unit marks, banners and advice lines
// drawn over the stages, in Japanese, each kept to the part of its picture
// the game shows and clear of the digits drawn beside it.

#include <optional>

#include "dds_writer.h"

namespace kwal::datagen {

// The picture of game-sheet row `row` when it carries words; none for the
// rows drawn otherwise (digits, panels, lamps, targets, faces).
std::optional<Picture> GameSheetCaption(int row);

}  // namespace kwal::datagen
