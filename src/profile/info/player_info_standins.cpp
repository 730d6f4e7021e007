// STAND-IN: see player_info_standins.h.
#include "profile/info/player_info_standins.h"

#include "app/menu/menu_cursor_context.h"
#include "engine/standin_trace.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr int kRefusalSound = 6;

}  // namespace

void RefuseCloneDataStandIn() {
  NoteStandInCall("RefuseCloneDataStandIn");
  platform::LogDebug("personal info: the clone data menu is a stand-in; its entry is refused");
  GetMenuCursorContext().play_sound_id(kRefusalSound);
}

}  // namespace kwal
