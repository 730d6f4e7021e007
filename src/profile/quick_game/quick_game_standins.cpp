// STAND-IN: see quick_game_standins.h.
#include "profile/quick_game/quick_game_standins.h"

#include "engine/standin_trace.h"
#include "frontend/menu_cursor_context.h"
#include "platform/log.h"

namespace kwal {
namespace {

// Logs a refused quick battle choice and plays the refusal sound; the menu's own state is left
// alone.
constexpr int kRefusalSound = 6;

}  // namespace

void RefuseQuickBattleStandIn() {
  NoteStandInCall("GmQuickBattleClass");
  platform::LogDebug("quick game: the quick battle selection is a stand-in; not built yet");
  // Called without a null test, so the context's sound function must be set.
  GetMenuCursorContext().play_sound_id(kRefusalSound);
}

}  // namespace kwal
