/*
 * Passes the side record book by address, not as a copy.
 */
#include "stage/stage_play_wiring.h"

#include "stage/side_record.h"
#include "typing/play_sides.h"

namespace kwal {

void InstallStagePlay() { SetPlaySides(&GetSideRecordBook()); }

}  // namespace kwal
