/*
 * Puts the play data back to its defaults by assigning fresh objects over the shared ones.
 */
#include "stage/play/reset_play_state.h"

#include "app/pause/pause_state.h"
#include "gamestate/play_log.h"
#include "stage/side_record.h"
#include "stage/stage_play_globals.h"
#include "stage/stage_resources.h"

namespace kwal {
namespace {

constexpr int kSideOutOfPlay = 9;

}  // namespace

std::int32_t ResetPlayState() {
  ResetGameSubsystems();
  ResetPlayLog();
  for (int side = 0; side < kPlaySideCount; ++side) {
    PlayerSideRecord& record = GetSideRecord(side);
    // The assignment wipes the whole record, so the side number and the out-of-play state must be
    // written after it.
    record = PlayerSideRecord{};
    record.side = side;
    record.state = kSideOutOfPlay;
  }
  GetSideGlobals() = SideGlobals{};
  GetStagePlayGlobals() = StagePlayGlobals{};
  GetPlayState() = PlayState{};
  GetPlayClock() = PlayClock{};
  ResetPause();
  return -1;
}

}  // namespace kwal
