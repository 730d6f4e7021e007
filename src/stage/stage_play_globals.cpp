#include "stage/stage_play_globals.h"

#include <cstring>

namespace kwal {
namespace {

PlayState g_play_state;
PlayClock g_play_clock;
// The visit lists start empty (255), as at game start.
StagePlayGlobals g_globals = [] {
  StagePlayGlobals globals;
  std::memset(globals.visit_lists, kVisitNone, sizeof globals.visit_lists);
  return globals;
}();

}  // namespace

PlayState& GetPlayState() { return g_play_state; }
PlayClock& GetPlayClock() { return g_play_clock; }
StagePlayGlobals& GetStagePlayGlobals() { return g_globals; }

void ClearVisitLists() { std::memset(g_globals.visit_lists, kVisitNone, sizeof g_globals.visit_lists); }

}  // namespace kwal
