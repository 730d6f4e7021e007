#pragma once
// The kinds of word box the manager creates besides the plain box: the
// multi-word box (type 2), the marathon box (3), the zoom box (4), the three
// quiz boxes (5 to 7), the sequential box (8) and the staff-roll box (9).

#include <memory>

#include "typing/dash_word_box.h"
#include "typing/multi_word_box.h"
#include "typing/quiz_word_boxes.h"
#include "typing/sequential_word_box.h"
#include "typing/single_word_box.h"
#include "typing/staff_roll_word_box.h"
#include "typing/zoom_word_box.h"

namespace kwal {

// A box of the kind; a plain box for an unknown type. The multi-word box is
// made by the manager's group collection, not here.
std::unique_ptr<SingleWordBoxClass> MakeWordBoxOfType(int type);

}  // namespace kwal
