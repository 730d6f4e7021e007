// STAND-IN: see mode_select_standins.h.
#include "profile/mode_select/mode_select_standins.h"

#include "engine/standin_trace.h"
#include "frontend/menu_cursor_context.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr int kRefusalSound = 6;

}  // namespace

// The call is traced and logged, then answered with the refusal sound. The entry goes only into
// the log, so each value is refused alike.
void RefuseUnbuiltModeSelectEntry(int entry) {
  NoteStandInCall("RefuseUnbuiltModeSelectEntry");
  platform::LogDebug("player mode select: entry %d is a stand-in; its screen is not built yet", entry);
  GetMenuCursorContext().play_sound_id(kRefusalSound);
}

}  // namespace kwal
