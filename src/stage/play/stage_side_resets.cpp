/*
 * Clears the bonus notices and, with -1, excludes neither side from the keyboard.
 */
#include "stage/play/stage_side_resets.h"

#include "stage/display/bonus_disp.h"
#include "typing/word_box_mgr.h"

namespace kwal {

void ResetStageSideNotices() {
  ResetBonusDisplays();
  SetKeyboardExcludedSide(-1);
}

}  // namespace kwal
